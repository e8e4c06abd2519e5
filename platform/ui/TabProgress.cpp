// The built-in tab control and progress bar.
#include "Internal.hpp"

#include <algorithm>

namespace ui {
namespace detail {
namespace {

// --- Tab control ---------------------------------------------------------------------------
constexpr int tabHeight = 20;

// image stays -1 and param stays 0 until an insert or set message with TCIF_IMAGE or TCIF_PARAM
// supplies them.
struct TabItem {
    std::string text;
    int image = -1;
    LPARAM param = 0;
};
// current is an index into items, or -1 when there are no tabs.
struct TabState : ControlState {
    std::vector<TabItem> items;
    int current = -1;
};

// Returns null when h has no record or when its control state is not a TabState. The record comes
// back through keep, which the caller holds while it uses the state.
TabState* tabState(HWND h, WindowPtr* keep) {
    *keep = lookupOwn(h);
    return *keep ? dynamic_cast<TabState*>((*keep)->control.get()) : nullptr;
}

// Tabs are laid out left to right from x = 2. Each is 96 pixels wide under TCS_FIXEDWIDTH, or its
// text width plus 16 otherwise, and earlier widths accumulate: widths of 40 and 60 put tab 1 at
// 42..102. An index out of range gives an empty rectangle.
RECT tabRect(HWND h, const WindowData& w, const TabState& s, int index) {
    DC measure;
    measure.selectFont(fontOf(h));
    int x = 2;
    for (int i = 0; i <= index && i < static_cast<int>(s.items.size()); ++i) {
        int width = (w.style & TCS_FIXEDWIDTH) ? 96 : measure.getTextExtent(s.items[static_cast<std::size_t>(i)].text).cx + 16;
        if (i == index) return RECT{x, 2, x + width, 2 + tabHeight};
        x += width;
    }
    return RECT{};
}

// This is the path a click takes. A nonzero answer to TCN_SELCHANGING cancels the change. The
// state is fetched again afterwards because the handler may have removed tabs, and only then is
// current changed and TCN_SELCHANGE sent.
void selectTab(HWND h, int index) {
    WindowPtr w;
    TabState* s = tabState(h, &w);
    if (!s || index < 0 || index >= static_cast<int>(s->items.size()) || index == s->current) return;
    NMHDR changing;
    if (notifyParent(h, TCN_SELCHANGING, &changing)) return;
    s = tabState(h, &w);
    if (!s || index >= static_cast<int>(s->items.size())) return;
    s->current = index;
    invalidateWindow(*w, nullptr, true);
    NMHDR changed;
    notifyParent(h, TCN_SELCHANGE, &changed);
}

LRESULT tabProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    WindowPtr w;
    TabState* s = tabState(h, &w);
    if (!s) return DefWindowProcA(h, m, wParam, lParam);
    // The item index travels in wParam for most of the messages below.
    int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    int n = static_cast<int>(s->items.size());
    switch (m) {
    case TCM_INSERTITEMA: {
        auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (!item || index < 0) return -1;
        TabItem t;
        if (item->mask & TCIF_TEXT) t.text = item->pszText ? item->pszText : "";
        if (item->mask & TCIF_IMAGE) t.image = item->iImage;
        if (item->mask & TCIF_PARAM) t.param = item->lParam;
        // An index past the end appends. The position actually used is returned.
        int at = std::min(index, n);
        s->items.insert(s->items.begin() + at, t);
        // The first tab inserted becomes current. An insert at or before the current tab shifts
        // current so that the same tab stays selected.
        if (s->current < 0)
            s->current = 0;
        else if (at <= s->current)
            ++s->current;
        invalidateWindow(*w, nullptr, true);
        return at;
    }
    case TCM_SETITEMA:
    case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        if (!item || index < 0 || index >= n) return FALSE;
        TabItem& t = s->items[static_cast<std::size_t>(index)];
        if (m == TCM_SETITEMA) {
            if (item->mask & TCIF_TEXT) t.text = item->pszText ? item->pszText : "";
            if (item->mask & TCIF_IMAGE) t.image = item->iImage;
            if (item->mask & TCIF_PARAM) t.param = item->lParam;
            invalidateWindow(*w, nullptr, true);
        } else {
            // Text is copied into the caller's buffer through copyText, bounded by cchTextMax.
            if (item->mask & TCIF_TEXT) copyText(t.text, item->pszText, item->cchTextMax);
            if (item->mask & TCIF_IMAGE) item->iImage = t.image;
            if (item->mask & TCIF_PARAM) item->lParam = t.param;
        }
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (index < 0 || index >= n) return FALSE;
        s->items.erase(s->items.begin() + index);
        // Deleting the current tab selects the tab that now holds its index, or the new last tab.
        // For example, deleting current tab 2 of 3 leaves tab 1 current, and the index is -1 once
        // no tabs remain. Deleting a tab before the current one shifts current down to keep the
        // same tab.
        if (s->current == index) s->current = s->items.empty() ? -1 : std::min(index, static_cast<int>(s->items.size()) - 1);
        else if (s->current > index) --s->current;
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    case TCM_DELETEALLITEMS:
        s->items.clear();
        s->current = -1;
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    case TCM_GETITEMCOUNT: return n;
    case TCM_GETCURSEL: return s->current;
    // This changes the selection directly, without the TCN notifications that selectTab sends, and
    // returns the previous index.
    case TCM_SETCURSEL: {
        if (index < 0 || index >= n) return -1;
        int old = s->current;
        s->current = index;
        invalidateWindow(*w, nullptr, true);
        return old;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || index < 0 || index >= n) return FALSE;
        *rect = tabRect(h, *w, *s, index);
        return TRUE;
    }
    // A nonzero wParam grows a display rectangle into a window rectangle, and zero shrinks a
    // window rectangle to the display area. The shrink is 4 pixels on the left, right and bottom
    // and tabHeight + 4 on top, so 0,0,200,100 becomes 4,24,196,96.
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect) return 0;
        int d = wParam ? -1 : 1;
        rect->left += 4 * d;
        rect->top += (tabHeight + 4) * d;
        rect->right -= 4 * d;
        rect->bottom -= 4 * d;
        return 0;
    }
    // Returns the centre of the tab in client coordinates, packed as two 16-bit halves, or -1 for
    // an index out of range.
    case UIM_ITEMPOINT: {
        if (index < 0 || index >= n) return -1;
        RECT r = tabRect(h, *w, *s, index);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>((r.left + r.right) / 2),
                                             static_cast<WORD>((r.top + r.bottom) / 2)));
    }
    // lParam packs the client point. The first tab containing the point is selected through
    // selectTab. NM_CLICK is sent on every enabled click, including clicks outside any tab.
    case UIM_CLICK: {
        if (w->style & WS_DISABLED) return 0;
        POINT p{GET_X_LPARAM(static_cast<std::uintptr_t>(lParam)), GET_Y_LPARAM(static_cast<std::uintptr_t>(lParam))};
        for (int i = 0; i < n; ++i) {
            if (tabRect(h, *w, *s, i).contains(p)) {
                selectTab(h, i);
                break;
            }
        }
        NMHDR click;
        notifyParent(h, NM_CLICK, &click);
        return 0;
    }
    case WM_PAINT: {
        PaintDC dc(h);
        RECT r = clientRectOf(*w);
        dc.fillSolidRect(r, GetSysColor(COLOR_BTNFACE));
        dc.selectFont(fontOf(h));
        // The body's frame starts just below the tab row.
        RECT body{r.left, r.top + tabHeight + 2, r.right, r.bottom};
        drawRaisedEdge(dc, body);
        for (int i = 0; i < n; ++i) {
            RECT t = tabRect(h, *w, *s, i);
            // The current tab is grown 2 pixels on each side and on top and 1 pixel downward, so
            // it overlaps the body's top edge and stands out from the others.
            if (i == s->current) t = RECT{t.left - 2, t.top - 2, t.right + 2, t.bottom + 1};
            dc.fillSolidRect(t, GetSysColor(COLOR_BTNFACE));
            dc.drawLine(t.left, t.top, t.right, t.top, GetSysColor(COLOR_BTNHIGHLIGHT));
            dc.drawLine(t.left, t.top, t.left, t.bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
            dc.drawLine(t.right - 1, t.top, t.right - 1, t.bottom, GetSysColor(COLOR_3DDKSHADOW));
            drawTextIn(dc, s->items[static_cast<std::size_t>(i)].text, t, GetSysColor(COLOR_BTNTEXT),
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        return 0;
    }
    // Erasing is skipped because WM_PAINT fills the whole client itself.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

// --- Progress bar --------------------------------------------------------------------------
struct ProgressState : ControlState {
    // low may exceed high, and the range clamping below accepts either order.
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT in bar or background means the system colour is used when painting.
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
};

// Clamps into the range whichever of low and high is larger.
int clampPos(const ProgressState& s, int v) {
    if (s.low <= s.high) return std::clamp(v, s.low, s.high);
    return std::clamp(v, s.high, s.low);
}

LRESULT progressProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookupOwn(h);
    auto* s = w ? dynamic_cast<ProgressState*>(w->control.get()) : nullptr;
    if (!s) return DefWindowProcA(h, m, wParam, lParam);
    // Returns the old position. It repaints only when the clamped value actually differs from the
    // old one.
    auto setPos = [&](int v) {
        int old = s->pos;
        s->pos = clampPos(*s, v);
        if (s->pos != old) invalidateWindow(*w, nullptr, false);
        return old;
    };
    switch (m) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The old range is returned packed as two 16-bit halves, so values outside 0..65535 come
        // back truncated.
        LRESULT old = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s->low), static_cast<WORD>(s->high)));
        if (m == PBM_SETRANGE) {
            // PBM_SETRANGE carries two unsigned 16-bit halves, while PBM_SETRANGE32 takes full
            // ints. Either way pos is re-clamped into the new range.
            s->low = LOWORD(static_cast<std::uintptr_t>(lParam));
            s->high = HIWORD(static_cast<std::uintptr_t>(lParam));
        } else {
            s->low = static_cast<int>(static_cast<std::intptr_t>(wParam));
            s->high = static_cast<int>(lParam);
        }
        s->pos = clampPos(*s, s->pos);
        invalidateWindow(*w, nullptr, false);
        return old;
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = s->low;
            range->iHigh = s->high;
        }
        // A nonzero wParam returns low and zero returns high. The structure is filled only when
        // one is given.
        return wParam ? s->low : s->high;
    }
    case PBM_SETPOS: return setPos(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case PBM_DELTAPOS: return setPos(s->pos + static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case PBM_GETPOS: return s->pos;
    case PBM_SETSTEP: {
        int old = s->step;
        s->step = static_cast<int>(static_cast<std::intptr_t>(wParam));
        return old;
    }
    case PBM_STEPIT: {
        int v = s->pos + s->step;
        int span = s->high - s->low;
        // Stepping past high wraps around. With range 0..100, pos 95 and step 10, v becomes 0 +
        // 105 % 100 = 5. An empty or inverted range is not wrapped and only clamps.
        if (span > 0 && v > s->high) v = s->low + (v - s->low) % span;
        return setPos(v);
    }
    case PBM_SETBARCOLOR: {
        COLORREF old = s->bar;
        s->bar = static_cast<COLORREF>(lParam);
        invalidateWindow(*w, nullptr, false);
        return static_cast<LRESULT>(old);
    }
    case PBM_SETBKCOLOR: {
        COLORREF old = s->background;
        s->background = static_cast<COLORREF>(lParam);
        invalidateWindow(*w, nullptr, false);
        return static_cast<LRESULT>(old);
    }
    case WM_PAINT: {
        PaintDC dc(h);
        RECT r = clientRectOf(*w);
        dc.fillSolidRect(r, s->background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s->background);
        int span = s->high - s->low;
        if (span <= 0) return 0;
        bool vertical = (w->style & PBS_VERTICAL) != 0;
        int length = vertical ? r.height() : r.width();
        // The multiplication is done in long long so large lengths times positions cannot overflow
        // int. A 200-pixel bar at 25 of 0..100 fills 50 pixels.
        int filled = static_cast<int>(static_cast<long long>(length) * (s->pos - s->low) / span);
        COLORREF color = s->bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s->bar;
        RECT bar = vertical ? RECT{r.left, r.bottom - filled, r.right, r.bottom}
                            : RECT{r.left, r.top, r.left + filled, r.bottom};
        if (w->style & PBS_SMOOTH) {
            dc.fillSolidRect(bar, color);
        } else {
            // Without PBS_SMOOTH, the fill is drawn as blocks two thirds as long as the bar is
            // thick (at least 2), separated by 2-pixel gaps. An 18-pixel-high bar gets blocks of
            // 12 at 0, 14, 28 and so on, and the last block is cut at filled.
            int chunk = std::max(2, (vertical ? r.width() : r.height()) * 2 / 3);
            for (int at = 0; at < filled; at += chunk + 2) {
                int end = std::min(filled, at + chunk);
                RECT c = vertical ? RECT{r.left, r.bottom - end, r.right, r.bottom - at}
                                  : RECT{r.left + at, r.top, r.left + end, r.bottom};
                dc.fillSolidRect(c, color);
            }
        }
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

} // namespace

void registerTabClass() {
    WindowClass c;
    c.name = "SysTabControl32";
    c.proc = tabProc;
    c.background = GetSysColor(COLOR_BTNFACE);
    // makeState gives each new window of this class its own empty TabState.
    c.makeState = [] { return std::make_unique<TabState>(); };
    registerClass(std::move(c));
}

void registerProgressClass() {
    WindowClass c;
    c.name = "msctls_progress32";
    c.proc = progressProc;
    c.background = GetSysColor(COLOR_BTNFACE);
    // makeState gives each new window its own ProgressState, with range 0..100, step 10 and
    // default colours.
    c.makeState = [] { return std::make_unique<ProgressState>(); };
    registerClass(std::move(c));
}

} // namespace detail
} // namespace ui
