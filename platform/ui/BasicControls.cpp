// The built-in buttons, statics, edits and combo boxes.
#include "Internal.hpp"

#include <algorithm>

namespace ui {
namespace detail {
namespace {

// --- Buttons -------------------------------------------------------------------------------
struct ButtonState : ControlState {
    // Holds the BST_ value that BM_GETCHECK and BM_GETSTATE return. BM_SETCHECK and user clicks
    // change it.
    UINT check = BST_UNCHECKED;
};

// Manual radio buttons count as well as auto ones, so group scans and painting treat both alike.
bool isRadio(DWORD style) {
    DWORD t = style & BS_TYPEMASK;
    return t == BS_AUTORADIOBUTTON || t == BS_RADIOBUTTON;
}

// The siblings of an auto radio button's group: from the nearest WS_GROUP at or before it up
// to, not including, the next WS_GROUP after it.
std::vector<HWND> radioGroup(HWND button) {
    HWND parent = GetParent(button);
    std::vector<HWND> kids = childWindows(parent);
    auto at = std::find(kids.begin(), kids.end(), button);
    // A button that is not among its parent's children gets an empty group.
    if (at == kids.end()) return {};
    // Walks back until a child has WS_GROUP, or to the first child. The button itself starts the
    // group if it has the style. For children A(WS_GROUP) B C D(WS_GROUP) and button C, begin
    // stops at A and end stops at D, giving A, B, C.
    auto begin = at;
    while (begin != kids.begin() && !(GetWindowLongPtrA(*begin, GWL_STYLE) & WS_GROUP)) --begin;
    // Starts after the button, so a WS_GROUP on the button marks it as the start of its group
    // rather than its end.
    auto end = at + 1;
    while (end != kids.end() && !(GetWindowLongPtrA(*end, GWL_STYLE) & WS_GROUP)) ++end;
    std::vector<HWND> group;
    // Other controls inside the range, such as statics, are skipped; only Button-class radios are
    // kept.
    for (auto it = begin; it != end; ++it)
        if (windowClassName(*it) == "Button" && isRadio(static_cast<DWORD>(GetWindowLongPtrA(*it, GWL_STYLE))))
            group.push_back(*it);
    return group;
}

// Disabled buttons and group boxes ignore clicks and send no notification. Push buttons and manual
// check or radio buttons change nothing and only notify.
void userClick(HWND h, WindowData& w, ButtonState& s) {
    if (w.style & WS_DISABLED) return;
    DWORD type = w.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return;
    if (type == BS_AUTOCHECKBOX) {
        s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        invalidateWindow(w, nullptr, true);
    } else if (type == BS_AUTORADIOBUTTON) {
        for (HWND other : radioGroup(h))
            if (other != h) SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        s.check = BST_CHECKED;
        invalidateWindow(w, nullptr, true);
    }
    // Sent after the state changes, so a parent that asks BM_GETCHECK in its handler sees the new
    // value.
    commandParent(h, BN_CLICKED);
}

void paintButton(HWND h, WindowData& w, ButtonState& s) {
    PaintDC dc(h);
    RECT r = clientRectOf(w);
    bool enabled = !(w.style & WS_DISABLED);
    COLORREF text = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    dc.selectFont(fontOf(h));
    DWORD type = w.style & BS_TYPEMASK;
    // Every type draws over a button-face background, which is why WM_ERASEBKGND can be skipped.
    dc.fillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        RECT face = r;
        // A default push button gets a one-pixel black frame, and its raised edge moves one pixel
        // inward.
        if (type == BS_DEFPUSHBUTTON) {
            dc.frameRect(face, RGB(0, 0, 0));
            face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
        }
        drawRaisedEdge(dc, face);
        drawTextIn(dc, w.text, r, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else if (type == BS_GROUPBOX) {
        SIZE t = dc.getTextExtent(w.text);
        // The frame starts half a text line down, so the caption sits across its top edge.
        int top = t.cy / 2;
        RECT frame{r.left, r.top + top, r.right, r.bottom};
        dc.frameRect(frame, GetSysColor(COLOR_BTNSHADOW));
        // A highlight frame offset one pixel down and right of the shadow frame gives the etched
        // line.
        dc.frameRect(RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom},
                     GetSysColor(COLOR_BTNHIGHLIGHT));
        if (!w.text.empty()) {
            // The label rectangle is filled with face colour to hide the frame behind the caption.
            // It reaches 4 pixels past the text, and the text starts 2 pixels in.
            RECT label{r.left + 8, r.top, r.left + 12 + t.cx, r.top + t.cy};
            dc.fillSolidRect(label, GetSysColor(COLOR_BTNFACE));
            drawTextIn(dc, w.text, RECT{label.left + 2, label.top, label.right, label.bottom}, text,
                       DT_LEFT | DT_SINGLELINE);
        }
    } else {
        // Centres the 13-pixel glyph. For example, a height of 20 puts its top 3 pixels down.
        int y = r.top + (r.height() - 13) / 2;
        if (isRadio(w.style)) {
            RECT circle{r.left, y, r.left + 13, y + 13};
            dc.drawEllipse(circle, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE),
                           GetSysColor(COLOR_BTNSHADOW));
            if (s.check == BST_CHECKED)
                dc.drawEllipse(RECT{r.left + 4, y + 4, r.left + 9, y + 9}, text, text);
        } else {
            drawCheckBox(dc, r.left, y, s.check == BST_CHECKED, enabled);
        }
        // The text starts 17 pixels in: the 13-pixel glyph plus a 4-pixel gap.
        drawTextIn(dc, w.text, RECT{r.left + 17, r.top, r.right, r.bottom}, text,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

LRESULT buttonProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookupOwn(h);
    auto* s = w ? dynamic_cast<ButtonState*>(w->control.get()) : nullptr;
    // Windows of this class without ButtonState get only default handling.
    if (!s) return DefWindowProcA(h, m, wParam, lParam);
    switch (m) {
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
        // Repaints only when the value actually changes.
        if (s->check != wParam) {
            s->check = static_cast<UINT>(wParam);
            invalidateWindow(*w, nullptr, true);
        }
        return 0;
    case BM_GETSTATE: return static_cast<LRESULT>(s->check);
    case BM_SETSTYLE:
        // Replaces the low 16 bits (button type and BS_ flags) and keeps the WS_ bits. DM_SETDEFID
        // uses this to switch default push buttons. A nonzero low word of lParam asks for a
        // repaint.
        w->style = (w->style & ~0xFFFFu) | LOWORD(wParam);
        if (LOWORD(static_cast<std::uintptr_t>(lParam))) invalidateWindow(*w, nullptr, true);
        return 0;
    case BM_CLICK:
    case UIM_CLICK: userClick(h, *w, *s); return 0;
    case WM_PAINT: paintButton(h, *w, *s); return 0;
    // Returning 1 skips erasing, because paintButton fills the whole client area.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

// --- Statics -------------------------------------------------------------------------------
LRESULT staticProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    // Statics handle only painting; everything else goes to the default procedure.
    if (m != WM_PAINT) return DefWindowProcA(h, m, wParam, lParam);
    WindowPtr w = lookupOwn(h);
    if (!w) return 0;
    PaintDC dc(h);
    RECT r = clientRectOf(*w);
    dc.selectFont(fontOf(h));
    DWORD type = w->style & SS_TYPEMASK;
    dc.fillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    switch (type) {
    case SS_BLACKRECT: dc.fillSolidRect(r, RGB(0, 0, 0)); break;
    case SS_GRAYRECT: dc.fillSolidRect(r, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: dc.fillSolidRect(r, RGB(255, 255, 255)); break;
    case SS_BLACKFRAME: dc.frameRect(r, RGB(0, 0, 0)); break;
    case SS_GRAYFRAME: dc.frameRect(r, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: dc.frameRect(r, RGB(255, 255, 255)); break;
    // An etched line is a shadow line with a highlight line just below it, or to its right for the
    // vertical kind.
    case SS_ETCHEDHORZ:
        dc.drawLine(r.left, r.top, r.right, r.top, GetSysColor(COLOR_BTNSHADOW));
        dc.drawLine(r.left, r.top + 1, r.right, r.top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        break;
    case SS_ETCHEDVERT:
        dc.drawLine(r.left, r.top, r.left, r.bottom, GetSysColor(COLOR_BTNSHADOW));
        dc.drawLine(r.left + 1, r.top, r.left + 1, r.bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
        break;
    // An etched frame is drawn as a single shadow-coloured frame.
    case SS_ETCHEDFRAME:
        dc.frameRect(r, GetSysColor(COLOR_BTNSHADOW));
        break;
    // Any other type, such as SS_LEFT, SS_CENTER or SS_RIGHT, is drawn as text.
    default: {
        if (w->style & SS_SUNKEN) {
            // A rectangle two pixels or less across cannot hold a sunken edge, so it is filled
            // with shadow colour instead.
            if (r.width() <= 2 || r.height() <= 2)
                dc.fillSolidRect(r, GetSysColor(COLOR_BTNSHADOW));
            else
                drawSunkenEdge(dc, r);
        }
        UINT format = DT_WORDBREAK;
        if (type == SS_CENTER) format |= DT_CENTER;
        if (type == SS_RIGHT) format |= DT_RIGHT;
        // SS_CENTERIMAGE turns word-wrapped text into one vertically centred line.
        if (w->style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        COLORREF c = (w->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        if (!w->text.empty()) drawTextIn(dc, w->text, r, c, format);
        break;
    }
    }
    return 0;
}

// --- Edits ---------------------------------------------------------------------------------
struct EditState : ControlState {
    // `top` counts whole lines, while `left` counts pixels, matching the units of the two scroll
    // axes.
    int top = 0;    // first line shown (multi-line edits)
    int left = 0;   // pixels scrolled across
};

// Splits at each '\n' and drops every '\r', so CRLF and LF text give the same lines. There is
// always at least one line, and a trailing newline adds an empty last line: "a\r\nb\n" gives "a",
// "b", "".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else if (c != '\r') lines.back() += c;
    }
    return lines;
}

// A multi-line edit's lines, their size and the bars they need.
struct EditExtent {
    std::vector<std::string> lines;
    // At least 1, so editVertical never divides by zero.
    int lineHeight = 1;
    int across = 0;
    ScrollBars bars;
};

EditExtent editExtent(HWND h, const WindowData& w) {
    EditExtent e;
    e.lines = linesOf(w.text);
    DC measure;
    measure.selectFont(fontOf(h));
    // Measures "Ag" so the height covers both ascenders and descenders.
    e.lineHeight = std::max<int>(1, measure.getTextExtent("Ag").cy);
    // The width is the widest line plus 4 pixels, for the 2-pixel left margin and some room at the
    // right.
    for (const auto& line : e.lines) e.across = std::max<int>(e.across, measure.getTextExtent(line).cx + 4);
    // The content height is every line plus 2 pixels, matching the 1-pixel top offset that
    // paintMultiLine uses.
    e.bars = fitScrollBars(clientRectOf(w), 0, e.across, static_cast<int>(e.lines.size()) * e.lineHeight + 2);
    return e;
}

ScrollAxis editVertical(const EditState& s, const EditExtent& e) {
    // The vertical page is the number of whole lines that fit in the view height less 2, and never
    // less than 1. For example, a view 100 high with 16-pixel lines gives (98)/16 = 6.
    return ScrollAxis{s.top, std::max(1, static_cast<int>(e.bars.view.height() - 2) / e.lineHeight),
                      static_cast<int>(e.lines.size())};
}

ScrollAxis editHorizontal(const EditState& s, const EditExtent& e) {
    // The horizontal axis is in pixels: the page is the view width and the total is the widest
    // line.
    return ScrollAxis{s.left, static_cast<int>(e.bars.view.width()), e.across};
}

bool multiLine(const WindowData& w) { return (w.style & ES_MULTILINE) != 0; }

void scrollEdit(HWND h, WindowData& w, EditState& s, int bar, WORD request, int thumb) {
    // The extent is recomputed on each scroll because the text may have changed since the last
    // one. A line step is one line vertically and 16 pixels across.
    EditExtent e = editExtent(h, w);
    if (bar == SB_VERT)
        s.top = scrolledPosition(editVertical(s, e), request, thumb, 1);
    else
        s.left = scrolledPosition(editHorizontal(s, e), request, thumb, 16);
    invalidateWindow(w, nullptr, true);
}

void paintMultiLine(HWND h, WindowData& w, EditState& s, DC& dc, COLORREF text) {
    EditExtent e = editExtent(h, w);
    // Clamps before drawing, so text that has shrunk cannot leave the view past its end. For
    // example, 10 lines with a page of 6 allow a top of 0 to 4.
    s.top = std::clamp(s.top, 0, std::max(0, editVertical(s, e).total - editVertical(s, e).page));
    s.left = std::clamp(s.left, 0, std::max(0, e.across - static_cast<int>(e.bars.view.width())));
    RECT client = clientRectOf(w);
    RECT view = e.bars.view;
    dc.selectFont(fontOf(h));
    int y = view.top + 1;
    // Stops after the last line, or once the next line would start below the view.
    for (std::size_t i = static_cast<std::size_t>(s.top); i < e.lines.size() && y < view.bottom; ++i) {
        // The view starts at the client's left edge, so what is scrolled off to the left is
        // outside the image; the bars cover what runs on at the right and bottom.
        if (!e.lines[i].empty())
            drawTextIn(dc, e.lines[i], RECT{view.left + 2 - s.left, y, view.right, y + e.lineHeight}, text,
                       DT_LEFT | DT_SINGLELINE);
        y += e.lineHeight;
    }
    // The bars are drawn last, over any text that runs under them.
    drawScrollBars(dc, client, e.bars, editHorizontal(s, e), editVertical(s, e), !(w.style & WS_DISABLED));
}

LRESULT editProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    switch (m) {
    case WM_SETTEXT: {
        // The default procedure stores the text first, so a parent that reads it on EN_UPDATE or
        // EN_CHANGE sees the new value.
        LRESULT r = DefWindowProcA(h, m, wParam, lParam);
        commandParent(h, EN_UPDATE);
        commandParent(h, EN_CHANGE);
        return r;
    }
    case EM_SETREADONLY:
        return onOwner(h, [wParam](WindowData& w) -> LRESULT {
            if (wParam)
                w.style |= ES_READONLY;
            else
                w.style &= ~ES_READONLY;
            invalidateWindow(w, nullptr, true);
            return TRUE;
        });
    // Typing replaces the whole text through WM_SETTEXT, so both notifications fire. A read-only
    // or disabled edit refuses it and returns FALSE.
    case UIM_TYPE: {
        WindowPtr w = lookupOwn(h);
        if (!w || (w->style & (ES_READONLY | WS_DISABLED))) return FALSE;
        return SendMessageA(h, WM_SETTEXT, 0, lParam);
    }
    case WM_PAINT: {
        WindowPtr w = lookupOwn(h);
        if (!w) return 0;
        PaintDC dc(h);
        RECT r = clientRectOf(*w);
        // Read-only and disabled edits use the face colour instead of the window colour.
        bool plain = (w->style & (ES_READONLY | WS_DISABLED)) != 0;
        dc.fillSolidRect(r, plain ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
        dc.selectFont(fontOf(h));
        COLORREF c = (w->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        auto* s = dynamic_cast<EditState*>(w->control.get());
        if (s && multiLine(*w)) {
            paintMultiLine(h, *w, *s, dc, c);
            return 0;
        }
        // A single-line edit shows one vertically centred line with 2-pixel side margins.
        drawTextIn(dc, w->text, RECT{r.left + 2, r.top, r.right - 2, r.bottom}, c,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_KEYDOWN:
    case UIM_SCROLLINFO: {
        WindowPtr w = lookupOwn(h);
        auto* s = w ? dynamic_cast<EditState*>(w->control.get()) : nullptr;
        // Single-line edits have no scroll state. Their scroll-info query answers FALSE, and
        // scroll and key messages get default handling.
        if (!s || !multiLine(*w)) return m == UIM_SCROLLINFO ? FALSE : DefWindowProcA(h, m, wParam, lParam);
        if (m == UIM_SCROLLINFO) {
            EditExtent e = editExtent(h, *w);
            auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
            // Fills the SCROLLINFO that lParam points to from the axis the caller asked for.
            return wParam == SB_VERT ? answerScrollInfo(editVertical(*s, e), e.bars.vertical, info)
                                     : answerScrollInfo(editHorizontal(*s, e), e.bars.horizontal, info);
        }
        if (m != WM_KEYDOWN) {
            // The scroll request is in the low word of wParam and the thumb position in the high
            // word.
            scrollEdit(h, *w, *s, m == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(static_cast<std::uintptr_t>(wParam)),
                       HIWORD(static_cast<std::uintptr_t>(wParam)));
            return 0;
        }
        // Without a caret, the keys move the view.
        switch (static_cast<int>(wParam)) {
        case VK_UP: scrollEdit(h, *w, *s, SB_VERT, SB_LINEUP, 0); break;
        case VK_DOWN: scrollEdit(h, *w, *s, SB_VERT, SB_LINEDOWN, 0); break;
        case VK_PRIOR: scrollEdit(h, *w, *s, SB_VERT, SB_PAGEUP, 0); break;
        case VK_NEXT: scrollEdit(h, *w, *s, SB_VERT, SB_PAGEDOWN, 0); break;
        case VK_HOME: scrollEdit(h, *w, *s, SB_VERT, SB_TOP, 0); break;
        case VK_END: scrollEdit(h, *w, *s, SB_VERT, SB_BOTTOM, 0); break;
        case VK_LEFT: scrollEdit(h, *w, *s, SB_HORZ, SB_LINELEFT, 0); break;
        case VK_RIGHT: scrollEdit(h, *w, *s, SB_HORZ, SB_LINERIGHT, 0); break;
        default: break;
        }
        return 0;
    }
    case UIM_CLICK: {
        WindowPtr w = lookupOwn(h);
        auto* s = w ? dynamic_cast<EditState*>(w->control.get()) : nullptr;
        // Clicks matter only on a multi-line, enabled edit, and only where they hit a scroll bar.
        if (!s || !multiLine(*w) || (w->style & WS_DISABLED)) return 0;
        EditExtent e = editExtent(h, *w);
        POINT p{GET_X_LPARAM(static_cast<std::uintptr_t>(lParam)), GET_Y_LPARAM(static_cast<std::uintptr_t>(lParam))};
        int bar;
        WORD request;
        // Only arrow and track-area hits scroll here; a hit that reports a thumb position does
        // not.
        if (scrollBarHit(clientRectOf(*w), e.bars, editHorizontal(*s, e), editVertical(*s, e), p, &bar, &request) &&
            bar >= 0 && request != SB_THUMBPOSITION)
            scrollEdit(h, *w, *s, bar, request, 0);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

// --- Combo boxes ---------------------------------------------------------------------------
struct ComboItem {
    std::string text;
    std::uintptr_t data = 0;
};
struct ComboState : ControlState {
    std::vector<ComboItem> items;
    // -1 means no item is selected.
    int current = -1;
};

// Searches case-insensitively, by prefix or by whole text. It starts just after `start` and wraps
// around, and starts at 0 when `start` is out of range. With 4 items and start 2, the order is 3,
// 0, 1, 2. An empty prefix matches the first item searched.
int findString(const ComboState& s, int start, const std::string& text, bool exact) {
    int n = static_cast<int>(s.items.size());
    if (n == 0) return static_cast<int>(CB_ERR);
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const std::string& t = s.items[static_cast<std::size_t>(i)].text;
        if (exact ? equalNoCase(t, text)
                  : (t.size() >= text.size() && equalNoCase(t.substr(0, text.size()), text)))
            return i;
    }
    return static_cast<int>(CB_ERR);
}

// A nonnegative index copies the item's text into the window text. -1 clears the text only for
// drop-down lists (the low two style bits); other styles keep their current text.
void selectCombo(WindowData& w, ComboState& s, int index) {
    s.current = index;
    if (index >= 0) w.text = s.items[static_cast<std::size_t>(index)].text;
    else if ((w.style & 0x3) == CBS_DROPDOWNLIST) w.text.clear();
    invalidateWindow(w, nullptr, true);
}

LRESULT comboProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookupOwn(h);
    auto* s = w ? dynamic_cast<ComboState*>(w->control.get()) : nullptr;
    if (!s) return DefWindowProcA(h, m, wParam, lParam);
    int count = static_cast<int>(s->items.size());
    // Many of the messages below read wParam as an item index.
    int index = static_cast<int>(wParam);
    switch (m) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const char* t = reinterpret_cast<const char*>(lParam);
        ComboItem item{t ? t : "", 0};
        int at = count;
        // CBS_SORT affects only CB_ADDSTRING. upper_bound places the new item after any that
        // compare equal, so duplicates keep the order they were added in.
        if (m == CB_ADDSTRING && (w->style & CBS_SORT)) {
            // After the entries that sort equal.
            auto place = std::upper_bound(s->items.begin(), s->items.end(), item, [](const ComboItem& a, const ComboItem& b) {
                return compareNoCase(a.text, b.text) < 0;
            });
            at = static_cast<int>(place - s->items.begin());
        } else if (m == CB_INSERTSTRING && index >= 0) {
            if (index > count) return CB_ERR;
            at = index;
        }
        s->items.insert(s->items.begin() + at, item);
        // Shifts the selection so it still points at the same item.
        if (s->current >= at) ++s->current;
        invalidateWindow(*w, nullptr, true);
        return at;
    }
    case CB_DELETESTRING:
        if (index < 0 || index >= count) return CB_ERR;
        s->items.erase(s->items.begin() + index);
        // Deleting the selected item clears the selection. The result is the number of items left.
        if (s->current == index) selectCombo(*w, *s, -1);
        else if (s->current > index) --s->current;
        return count - 1;
    case CB_RESETCONTENT:
        s->items.clear();
        selectCombo(*w, *s, -1);
        return 0;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return s->current;
    case CB_SETCURSEL:
        // Any out-of-range index, -1 included, clears the selection before reporting CB_ERR.
        if (index < 0 || index >= count) {
            selectCombo(*w, *s, -1);
            return CB_ERR;
        }
        selectCombo(*w, *s, index);
        return index;
    case CB_GETLBTEXT:
        if (index < 0 || index >= count) return CB_ERR;
        // The capacity passed is the item's length plus one for the terminator, the size a caller
        // learns from CB_GETLBTEXTLEN.
        return copyText(s->items[static_cast<std::size_t>(index)].text, reinterpret_cast<char*>(lParam),
                        static_cast<int>(s->items[static_cast<std::size_t>(index)].text.size()) + 1);
    case CB_GETLBTEXTLEN:
        if (index < 0 || index >= count) return CB_ERR;
        return static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)].text.size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const char* t = reinterpret_cast<const char*>(lParam);
        return findString(*s, index, t ? t : "", m == CB_FINDSTRINGEXACT);
    }
    case CB_SELECTSTRING: {
        const char* t = reinterpret_cast<const char*>(lParam);
        // Uses a prefix search, and changes the selection only when an item is found.
        int found = findString(*s, index, t ? t : "", false);
        if (found != CB_ERR) selectCombo(*w, *s, found);
        return found;
    }
    case CB_SETITEMDATA:
        if (index < 0 || index >= count) return CB_ERR;
        s->items[static_cast<std::size_t>(index)].data = static_cast<std::uintptr_t>(lParam);
        return TRUE;
    case CB_GETITEMDATA:
        if (index < 0 || index >= count) return CB_ERR;
        return static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)].data);
    case UIM_CHOOSE:
        if (index < 0 || index >= count || (w->style & WS_DISABLED)) return FALSE;
        // The parent's handler for CBN_DROPDOWN may change the items or destroy the box. The
        // window and index are therefore looked up and checked again before the selection is made.
        commandParent(h, CBN_DROPDOWN);
        if (WindowPtr again = lookupOwn(h)) {
            if (auto* st = dynamic_cast<ComboState*>(again->control.get());
                st && index < static_cast<int>(st->items.size()))
                selectCombo(*again, *st, index);
        }
        // The remaining notifications are sent even if that check skipped the selection.
        commandParent(h, CBN_SELCHANGE);
        commandParent(h, CBN_SELENDOK);
        commandParent(h, CBN_CLOSEUP);
        return TRUE;
    case WM_PAINT: {
        PaintDC dc(h);
        RECT r = clientRectOf(*w);
        bool enabled = !(w->style & WS_DISABLED);
        dc.fillSolidRect(r, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
        drawSunkenEdge(dc, r);
        // The drop button is 16 pixels wide, inset 2 pixels from the right, top and bottom.
        RECT button{r.right - 18, r.top + 2, r.right - 2, r.bottom - 2};
        dc.fillSolidRect(button, GetSysColor(COLOR_BTNFACE));
        drawRaisedEdge(dc, button);
        // The arrow tells the user that the box opens.
        drawArrow(dc, button, true, true, enabled);
        dc.selectFont(fontOf(h));
        const RECT textRect{r.left + 4, r.top, button.left - 2, r.bottom};
        // With CBS_PATH_ELLIPSIS, the text is shortened to fit the width left of the button.
        drawTextIn(dc, (w->style & CBS_PATH_ELLIPSIS) ? fittedPath(dc, w->text, textRect.width()) : w->text, textRect,
                   enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT),
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

} // namespace

void registerButtonClass() {
    WindowClass c;
    c.name = "Button";
    c.proc = buttonProc;
    c.background = GetSysColor(COLOR_BTNFACE);
    // The procedures find this per-window state through dynamic_cast. Statics register none, so
    // staticProc uses only the window's data.
    c.makeState = [] { return std::make_unique<ButtonState>(); };
    registerClass(std::move(c));
}

void registerStaticClass() {
    WindowClass c;
    c.name = "Static";
    c.proc = staticProc;
    c.background = GetSysColor(COLOR_BTNFACE);
    registerClass(std::move(c));
}

void registerEditClass() {
    WindowClass c;
    c.name = "Edit";
    c.proc = editProc;
    c.background = GetSysColor(COLOR_WINDOW);
    c.makeState = [] { return std::make_unique<EditState>(); };
    registerClass(std::move(c));
}

void registerComboBoxClass() {
    WindowClass c;
    c.name = "ComboBox";
    c.proc = comboProc;
    c.background = GetSysColor(COLOR_WINDOW);
    c.makeState = [] { return std::make_unique<ComboState>(); };
    registerClass(std::move(c));
}

} // namespace detail
} // namespace ui
