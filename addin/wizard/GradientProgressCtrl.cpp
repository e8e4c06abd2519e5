// The wizard's progress bar: gradient, snake and the text over the bar.
#include "GradientProgressCtrl.hpp"

#include <algorithm>
#include <cstdlib>

using namespace ui;

namespace {

// Replaces the text-mode bits of the style on the control's own thread (wParam: the mode).
constexpr UINT PGM_SETTEXTMODE = WM_USER + 100;

// Scope guards: each sets one attribute of a context and puts the previous value back.
struct FontGuard {
    DC& dc;
    HFONT old;
    bool set;
    // selectFont returns the font that was selected before, and the destructor selects that font
    // again.
    FontGuard(DC& d, HFONT f) : dc(d), old(d.selectFont(f)), set(true) {}
    ~FontGuard() {
        if (set) dc.selectFont(old);
    }
};
struct TextColorGuard {
    DC& dc;
    COLORREF old;
    TextColorGuard(DC& d, COLORREF c) : dc(d), old(d.setTextColor(c)) {}
    ~TextColorGuard() { dc.setTextColor(old); }
};
struct BkModeGuard {
    DC& dc;
    int old;
    BkModeGuard(DC& d, int mode) : dc(d), old(d.setBkMode(mode)) {}
    ~BkModeGuard() { dc.setBkMode(old); }
};
struct TextAlignGuard {
    DC& dc;
    UINT old;
    TextAlignGuard(DC& d, UINT align) : dc(d), old(d.setTextAlign(align)) {}
    ~TextAlignGuard() { dc.setTextAlign(old); }
};

// One 8-bit channel of a COLORREF, which is laid out as 0x00BBGGRR: shift 0 gives red, 8 gives
// green and 16 gives blue. For 0x00336699, shift 8 gives 0x66.
int channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

} // namespace

// --- COffscreenDC ----------------------------------------------------------------------------
// Headless contexts never print, so the off-screen bitmap is always used.
COffscreenDC::COffscreenDC(DC* dc, const RECT* rect, bool copyFirst) : target_(dc) {
    // Without a rectangle, the target's whole clip box is drawn off screen.
    rect_ = rect ? *rect : dc->getClipBox();
    createCompatibleDC(dc);
    // Each side is at least one pixel, so an empty rectangle still yields a bitmap that can be
    // created and selected.
    bitmap_.create(std::max<LONG>(1, rect_.width()), std::max<LONG>(1, rect_.height()));
    selectBitmap(&bitmap_);
    // With the window origin at the rectangle's top-left, callers draw in the target's logical
    // coordinates, and (rect.left, rect.top) lands on the bitmap's first pixel.
    setWindowOrg(rect_.left, rect_.top);
    // What this context draws is noted where it will appear in the window.
    POINT vp = dc->getViewportOrg();
    POINT wo = dc->getWindowOrg();
    POINT offset = dc->deviceOffset();
    setTextLog(dc->textLog(), POINT{offset.x + rect_.left - wo.x + vp.x, offset.y + rect_.top - wo.y + vp.y});
    // With copyFirst, the bitmap starts as a copy of what the target shows, so pixels that are not
    // drawn keep their old content when the bitmap is copied back.
    if (copyFirst) bitBlt(rect_.left, rect_.top, rect_.width(), rect_.height(), *dc, rect_.left, rect_.top);
}

COffscreenDC::~COffscreenDC() {
    // The whole bitmap goes back to the target here. In OnPaint the PaintDC is declared first, so
    // it outlives this object and receives the copy before painting ends.
    target_->bitBlt(rect_.left, rect_.top, rect_.width(), rect_.height(), *this, rect_.left, rect_.top);
    selectBitmap(nullptr);
}

// --- CGradientProgressCtrl -------------------------------------------------------------------
CGradientProgressCtrl::CGradientProgressCtrl()
    : gradientColors{GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_ACTIVECAPTION)},
      backgroundColor(GetSysColor(COLOR_BTNFACE)),
      barTextColor(GetSysColor(COLOR_CAPTIONTEXT)),
      backgroundTextColor(GetSysColor(COLOR_BTNTEXT)) {}

// An empty or missing text and a zero mode both turn the text off: the mode bits become 0 and the
// window text becomes empty.
void CGradientProgressCtrl::SetText(const char* text, DWORD mode) {
    std::string t = text ? text : "";
    if (t.empty() || mode == 0) {
        t.clear();
        mode = 0;
    }
    // Only the text bits of mode reach the style.
    sendMessage(PGM_SETTEXTMODE, mode & TextMask);
    setWindowText(t);
}

void CGradientProgressCtrl::SetGradientColors(COLORREF first, COLORREF second) {
    gradientColors = {first, second};
}

// A count below one or a null array leaves the colours as they were. A single colour is doubled,
// because DrawGradient needs two and then draws one solid colour.
void CGradientProgressCtrl::SetGradientColors(int count, const COLORREF* colors) {
    if (count < 1 || !colors) return;
    gradientColors.assign(colors, colors + count);
    if (gradientColors.size() == 1) gradientColors.push_back(gradientColors.front());
}

void CGradientProgressCtrl::SetTextColors(COLORREF bar, COLORREF background) {
    barTextColor = bar;
    // With CLR_NONE both colours are the same, and DrawBarText draws the text only once.
    backgroundTextColor = background == CLR_NONE ? bar : background;
}

void CGradientProgressCtrl::SetGradientOnBar(bool on) {
    // The first mask is removed from the style and the second one is added.
    modifyStyle(on ? 0 : GradientOnBar, on ? GradientOnBar : 0, SWP_FRAMECHANGED);
}

LRESULT CGradientProgressCtrl::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // OnPaint fills the whole client area itself, so the background is not erased separately.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: OnPaint(); return 0;
    case PGM_SETTEXTMODE: {
        DWORD style = getStyle();
        SetWindowLongPtrA(hwnd(), GWL_STYLE,
                          static_cast<LONG_PTR>((style & ~TextMask) | (static_cast<DWORD>(wParam) & TextMask)));
        return 0;
    }
    case PBM_SETBARCOLOR:
        // With wParam zero, lParam is used for both ends of the gradient. CLR_DEFAULT is returned
        // rather than the previous colour.
        SetGradientColors(static_cast<COLORREF>(lParam), wParam ? static_cast<COLORREF>(wParam) : static_cast<COLORREF>(lParam));
        return static_cast<LRESULT>(CLR_DEFAULT);
    case CCM_SETBKCOLOR:
        backgroundColor = static_cast<COLORREF>(lParam);
        return static_cast<LRESULT>(CLR_DEFAULT);
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT: {
        LRESULT previous = 0;
        // PBM_STEPIT advances by the stored step. With the Snake style, AdvanceSnake sets the
        // position itself and its previous value is returned; otherwise the base control handles
        // the message. PBM_SETSTEP below is stored and also passed on.
        int value = message == PBM_STEPIT ? step : static_cast<int>(static_cast<std::intptr_t>(wParam));
        if (AdvanceSnake(&previous, value, message != PBM_SETPOS)) return previous;
        break;
    }
    case PBM_SETSTEP: step = static_cast<int>(static_cast<std::intptr_t>(wParam)); break;
    default: break;
    }
    return ProgressBar::windowProc(message, wParam, lParam);
}

// Maps a range measured along the bar into a rectangle of the inner area. A horizontal bar grows
// from the left, or from the right when Reversed. A vertical bar grows from the bottom, or from
// the top when Reversed. With inner left 10, right 110 and range 0..40, the result spans 10..50,
// or 70..110 reversed.
RECT CGradientProgressCtrl::RangeRect(const PaintInfo& info, Range range) {
    const RECT& r = info.inner;
    bool vertical = (info.style & PBS_VERTICAL) != 0;
    bool reversed = (info.style & Reversed) != 0;
    if (!vertical) {
        return reversed ? RECT{r.right - range.end, r.top, r.right - range.start, r.bottom}
                        : RECT{r.left + range.start, r.top, r.left + range.end, r.bottom};
    }
    return reversed ? RECT{r.left, r.top + range.start, r.right, r.top + range.end}
                    : RECT{r.left, r.bottom - range.end, r.right, r.bottom - range.start};
}

void CGradientProgressCtrl::OnPaint() {
    PaintDC paint(hwnd());
    COffscreenDC dc(&paint);
    RECT client = getClientRect();
    if (backgroundBrush)
        dc.fillRect(client, *backgroundBrush);
    else
        dc.fillSolidRect(client, backgroundColor);
    RECT inner{client.left + margins.left, client.top + margins.top, client.right - margins.right,
               client.bottom - margins.bottom};
    PBRANGE range;
    // The range and the position come from the base control through defaultProc, bypassing this
    // class's windowProc.
    defaultProc(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    int position = static_cast<int>(defaultProc(PBM_GETPOS, 0, 0));
    PaintInfo info{&dc, getStyle(), inner, position, range.iLow, range.iHigh};
    // An empty range has nothing to fill: only the background (no division by zero).
    if (info.lower > position || position > info.upper || info.upper == info.lower) return;
    int length = (info.style & PBS_VERTICAL) ? inner.height() : inner.width();
    double span = static_cast<double>(info.upper) - info.lower;
    Range whole{0, length};
    // With length 200, range 0..100 and position 25, filled is 0..50.
    Range filled{0, static_cast<int>(length * (position - info.lower) / span)};
    // In snake style the filled part starts at the tail: with the same numbers and tail 10, it
    // starts at 20.
    if (info.style & Snake) filled.start = static_cast<int>(length * (snakeTail - info.lower) / span);
    if (barBrush)
        dc.fillRect(RangeRect(info, filled), *barBrush);
    else
        DrawGradient(info, (info.style & GradientOnBar) ? filled : whole, filled);
    DrawBarText(info, whole, filled);
}

void CGradientProgressCtrl::DrawGradient(const PaintInfo& info, Range gradient, Range filled) {
    int n = static_cast<int>(gradientColors.size());
    if (n < 2) return;
    // The n colours give n-1 bands of equal width, and the last band ends exactly at gradient.end,
    // so rounding leaves no gap. Three colours over 0..100 give the bands 0..50 and 50..100.
    double width = static_cast<double>(gradient.end - gradient.start) / (n - 1);
    for (int i = 0; i < n - 1; ++i) {
        int start = gradient.start + static_cast<int>(i * width);
        int end = i == n - 2 ? gradient.end : gradient.start + static_cast<int>((i + 1) * width);
        // Bands that end before the filled part are skipped, and the loop stops after the band
        // that reaches the filled end.
        if (end < filled.start) continue;
        Range band{start, end};
        Range visible{std::max(start, filled.start), std::min(end, filled.end)};
        DrawBand(info, band, visible, gradientColors[static_cast<std::size_t>(i)],
                 gradientColors[static_cast<std::size_t>(i) + 1]);
        if (end >= filled.end) break;
    }
}

void CGradientProgressCtrl::DrawBand(const PaintInfo& info, Range band, Range visible, COLORREF from,
                                     COLORREF to) {
    int d[3] = {channel(to, 0) - channel(from, 0), channel(to, 8) - channel(from, 8),
                channel(to, 16) - channel(from, 16)};
    int length = band.end - band.start;
    // There is one stripe per step of the largest channel difference, at most one per pixel and at
    // least one. A difference of 255 over a 100-pixel band gives 100 stripes.
    int steps = std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
    steps = std::max(1, std::min(steps, length));
    DC& dc = *info.dc;
    bool palette = (dc.getDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    // A device without a palette and with fewer than 8 bits per pixel gets one stripe in the
    // band's first colour.
    if (!palette && dc.getDeviceCaps(BITSPIXEL) * dc.getDeviceCaps(PLANES) < 8) steps = 1;
    for (int t = 0; t < steps; ++t) {
        // The product is taken in long long, so t * length cannot overflow int.
        int start = band.start + static_cast<int>(static_cast<long long>(t) * length / steps);
        int end = t == steps - 1 ? band.end
                                 : band.start + static_cast<int>(static_cast<long long>(t + 1) * length / steps);
        if (end < visible.start) continue;
        // Each channel moves linearly from from toward to, truncated: with a difference of 255,
        // 100 stripes and stripe 50, a channel gains 127. The last stripe stops one step short of
        // to.
        COLORREF color = RGB(channel(from, 0) + t * d[0] / steps, channel(from, 8) + t * d[1] / steps,
                             channel(from, 16) + t * d[2] / steps);
        Range stripe{std::max(start, visible.start), std::min(end, visible.end)};
        dc.fillSolidRect(RangeRect(info, stripe), color);
        if (end >= visible.end) break;
    }
}

// In TextWindow mode the window text is shown as it is. Otherwise the window text is a format in
// which %d becomes the value, %% becomes a single % and every other character is copied; an empty
// text uses "%d%%" in percent mode and "%d" otherwise. "Step %d of 9" with 3 gives "Step 3 of 9".
std::string progressBarText(DWORD mode, const std::string& windowText, int value) {
    if ((mode & CGradientProgressCtrl::TextMask) == CGradientProgressCtrl::TextWindow) return windowText;
    std::string format = windowText;
    if (format.empty()) format = (mode & CGradientProgressCtrl::TextMask) == CGradientProgressCtrl::TextPercent ? "%d%%" : "%d";
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(value);
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void CGradientProgressCtrl::DrawBarText(const PaintInfo& info, Range whole, Range filled) {
    DWORD mode = info.style & TextMask;
    if (!mode) return;
    int value = 0;
    // The percentage is truncated: range 0..200 at position 50 gives 25. An empty range never gets
    // here, because OnPaint returns before drawing.
    if (mode == TextPercent)
        value = static_cast<int>((info.position - info.lower) * 100.0 / (static_cast<double>(info.upper) - info.lower));
    else if (mode == TextPosition)
        value = info.position;
    // A caller's text is drawn as text: it is never handed to a formatting function.
    std::string text = progressBarText(mode, getWindowText(), value);
    if (text.empty()) return;

    DC& dc = *info.dc;
    HFONT font = getFont();
    FontGuard fontGuard(dc, font);
    TextColorGuard colorGuard(dc, barTextColor);
    BkModeGuard modeGuard(dc, TRANSPARENT);
    // With TA_BOTTOM | TA_CENTER, the point given to textOut is the bottom centre of the text.
    TextAlignGuard alignGuard(dc, TA_BOTTOM | TA_CENTER);

    SIZE extent = dc.getTextExtent(text);
    LOGFONTA lf;
    // lfEscapement is in tenths of a degree. Only 0, 90, 180 and 270 degrees get a box and an
    // offset.
    int angle = (font && GetFontInfo(font, &lf)) ? lf.lfEscapement / 10 : 0;
    SIZE box;
    POINT offset;
    switch (angle) {
    case 0: box = SIZE{extent.cx, extent.cy}; offset = POINT{0, extent.cy}; break;
    case 90: box = SIZE{extent.cy, extent.cx}; offset = POINT{extent.cy, 0}; break;
    case 180: box = SIZE{extent.cx, extent.cy}; offset = POINT{0, -extent.cy}; break;
    case 270: box = SIZE{extent.cy, extent.cx}; offset = POINT{-extent.cy, 0}; break;
    default: break;   // any other angle: an empty box at the centre
    }
    // The centre of r, moved by half the offset so that the bottom-centre reference centres the
    // text. A rectangle 100 wide and 20 tall, with a text height of 16, gives (50, 18): the text
    // then spans 2..18.
    auto originOf = [&offset](const RECT& r) {
        return POINT{r.left + (r.width() + offset.x) / 2, r.top + (r.height() + offset.y) / 2};
    };
    POINT saved = dc.getViewportOrg();
    // Logical (0, 0) becomes the point that origin was, so texts are drawn at (0, 0).
    auto moveTo = [&](POINT origin) { dc.setViewportOrg(saved.x + origin.x, saved.y + origin.y); };
    bool vertical = (info.style & PBS_VERTICAL) != 0;
    // With TextInsideOnly, the text is centred on the filled part and drawn only when it fits
    // along the bar.
    if (info.style & TextInsideOnly) {
        int along = vertical ? box.cy : box.cx;
        if (along <= filled.end - filled.start) {
            POINT origin = originOf(RangeRect(info, filled));
            moveTo(origin);
            DrawClippedText(info, filled, text, origin);
        }
    } else {
        POINT origin = originOf(info.inner);
        moveTo(origin);
        // Two different colours split the text: the filled part is drawn in the bar colour, and
        // the parts before and after it in the background colour, so the text changes colour where
        // the bar ends.
        if (barTextColor == backgroundTextColor) {
            DrawClippedText(info, whole, text, origin);
        } else {
            if (filled.end > filled.start) DrawClippedText(info, filled, text, origin);
            if (whole.end > filled.end) {
                dc.setTextColor(backgroundTextColor);
                DrawClippedText(info, Range{filled.end, whole.end}, text, origin);
            }
            if (whole.start < filled.start) {
                dc.setTextColor(backgroundTextColor);
                DrawClippedText(info, Range{whole.start, filled.start}, text, origin);
            }
        }
    }
    // The clip and the viewport are put back here; the guards restore the font, colour, mode and
    // alignment when the method returns.
    dc.selectClipRect(nullptr);
    dc.setViewportOrg(saved.x, saved.y);
}

void CGradientProgressCtrl::DrawClippedText(const PaintInfo& info, Range range, const std::string& text,
                                            POINT origin) {
    RECT r = RangeRect(info, range);
    // The viewport was moved to origin, so the clip rectangle is shifted by origin into the same
    // logical coordinates as the text drawn at (0, 0).
    RECT shifted{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    info.dc->selectClipRect(&shifted);
    info.dc->textOut(0, 0, text);
}

// Without the Snake style this returns false, and the base control handles the message. A relative
// message moves the head forward by the size of the value, whatever its sign.
bool CGradientProgressCtrl::AdvanceSnake(LRESULT* previous, int value, bool relative) {
    if (!(getStyle() & Snake)) return false;
    PBRANGE range;
    defaultProc(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    int lower = range.iLow;
    int upper = range.iHigh;
    int position;
    if (relative) {
        int current = static_cast<int>(defaultProc(PBM_GETPOS, 0, 0));
        // Once the base position has stopped at upper while the head runs past it, the head is
        // taken as tail plus length, so the snake keeps moving beyond the end.
        if (current == upper && current - snakeTail < snakeLength) current = snakeTail + snakeLength;
        position = current + std::abs(value);
    } else {
        position = value;
    }
    // A head past upper plus the length wraps back by the span and flips Reversed. With range
    // 0..100, length 20 and a head at 125, the head becomes 5 and the snake runs the other way.
    if (position > upper + snakeLength) {
        position -= upper + snakeLength - lower;
        position = std::min(position, upper + snakeLength);
        DWORD style = getStyle();
        SetWindowLongPtrA(hwnd(), GWL_STYLE, static_cast<LONG_PTR>(style ^ Reversed));   // the snake turns
    } else if (position >= upper) {
        // A head between upper and upper plus the length asks for a repaint.
        invalidate();
    }
    // The tail never drops below the lower end of the range.
    snakeTail = std::max(position - snakeLength, lower);
    *previous = defaultProc(PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return true;
}
