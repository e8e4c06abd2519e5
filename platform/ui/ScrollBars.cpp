// Scroll bars of the built-in lists, trees and multi-line edits: which bars a content needs,
// how they are drawn, where a click on them lands, and where a scroll request leads.
#include "Internal.hpp"

#include <algorithm>

namespace ui::detail {
namespace {

// The track between the two arrow buttons of a bar.
struct Track {
    // Pixel coordinates along the bar's own axis; start is the first pixel of the span and end is
    // one past its last, which is how scrollBarHit compares against them.
    int start;
    int end;
};

// Each arrow button takes scrollBarSize pixels, or half the bar when the bar is shorter than two
// buttons, so the track's length never goes negative. For example, a 20-pixel bar with a 16-pixel
// button size gets two 10-pixel buttons and an empty track.
Track trackOf(const RECT& bar, bool vertical) {
    int from = vertical ? bar.top : bar.left;
    int to = vertical ? bar.bottom : bar.right;
    int arrow = std::min(scrollBarSize, (to - from) / 2);
    return Track{from + arrow, to - arrow};
}

// The thumb's span in the track; empty when the track is too short for one.
Track thumbOf(const Track& track, const ScrollAxis& axis) {
    // The thumb is sized by page/total and is at least 8 pixels long. Its start moves across the
    // free room (length - size) in proportion to pos over total - page. For a 100-pixel track with
    // page 20, total 100 and pos 40, size is 20, range is 80 and the thumb starts 40 pixels in.
    int length = track.end - track.start;
    if (axis.total <= 0 || length < 8) return Track{track.start, track.start};
    int size = std::clamp(length * axis.page / axis.total, 8, length);
    // The floor of 1 keeps the division below defined when the page covers the whole content, and
    // the clamp of pos keeps the thumb inside the track.
    int range = std::max(1, axis.total - axis.page);
    int at = track.start + (length - size) * std::clamp(axis.pos, 0, range) / range;
    return Track{at, at + size};
}

// The background is painted first, then both arrow buttons, then the thumb on top. A disabled bar
// shows gray arrows and no thumb at all.
void drawBar(DC& dc, const RECT& bar, bool vertical, const ScrollAxis& axis, bool enabled) {
    dc.fillSolidRect(bar, RGB(224, 224, 224));
    Track track = trackOf(bar, vertical);
    RECT back = vertical ? RECT{bar.left, bar.top, bar.right, track.start} : RECT{bar.left, bar.top, track.start, bar.bottom};
    RECT next = vertical ? RECT{bar.left, track.end, bar.right, bar.bottom} : RECT{track.end, bar.top, bar.right, bar.bottom};
    for (const RECT& box : {back, next}) {
        dc.fillSolidRect(box, GetSysColor(COLOR_BTNFACE));
        drawRaisedEdge(dc, box);
    }
    drawArrow(dc, back, vertical, false, enabled);
    drawArrow(dc, next, vertical, true, enabled);
    if (!enabled) return;
    Track thumb = thumbOf(track, axis);
    if (thumb.end <= thumb.start) return;
    RECT box = vertical ? RECT{bar.left, thumb.start, bar.right, thumb.end} : RECT{thumb.start, bar.top, thumb.end, bar.bottom};
    dc.fillSolidRect(box, GetSysColor(COLOR_BTNFACE));
    drawRaisedEdge(dc, box);
}

} // namespace

// The arrow is drawn as four lines centred in the box, with half-widths 3, 2, 1 and 0. When
// forward, the offsets run -1 to 2, so the tip points down or right; otherwise they run 1 to -2,
// so the tip points up or left.
void drawArrow(DC& dc, const RECT& box, bool vertical, bool forward, bool enabled) {
    COLORREF color = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    // A small triangle drawn as lines of shrinking length.
    for (int i = 0; i < 4; ++i) {
        int half = 3 - i;
        int step = forward ? i - 1 : 1 - i;
        if (vertical)
            dc.drawLine(cx - half, cy + step, cx + half + 1, cy + step, color);
        else
            dc.drawLine(cx + step, cy - half, cx + step, cy + half + 1, color);
    }
}

// fixedTop counts only against the height used to decide on a vertical bar. The resulting view
// still starts at client.top.
ScrollBars fitScrollBars(const RECT& client, int fixedTop, int contentWidth, int contentHeight) {
    ScrollBars bars;
    // A bar takes room from the other direction, which may then need its own bar as well.
    for (int round = 0; round < 2; ++round) {
        int width = client.width() - (bars.vertical ? scrollBarSize : 0);
        int height = client.height() - fixedTop - (bars.horizontal ? scrollBarSize : 0);
        bars.horizontal = contentWidth > width;
        bars.vertical = contentHeight > height;
    }
    bars.view = RECT{client.left, client.top, client.right - (bars.vertical ? scrollBarSize : 0),
                     client.bottom - (bars.horizontal ? scrollBarSize : 0)};
    // When the client is smaller than a bar, the view is collapsed to an empty rectangle instead
    // of an inverted one.
    if (bars.view.right < bars.view.left) bars.view.right = bars.view.left;
    if (bars.view.bottom < bars.view.top) bars.view.bottom = bars.view.top;
    return bars;
}

// The vertical bar ends at view.bottom and the horizontal bar ends at view.right, so when both are
// shown neither covers the corner square. Any bar value other than SB_VERT yields the horizontal
// rectangle.
RECT scrollBarRect(const RECT& client, const ScrollBars& bars, int bar) {
    if (bar == SB_VERT)
        return RECT{client.right - scrollBarSize, client.top, client.right, bars.view.bottom};
    return RECT{client.left, client.bottom - scrollBarSize, bars.view.right, client.bottom};
}

void drawScrollBars(DC& dc, const RECT& client, const ScrollBars& bars, const ScrollAxis& horizontal,
                    const ScrollAxis& vertical, bool enabled) {
    if (bars.vertical) drawBar(dc, scrollBarRect(client, bars, SB_VERT), true, vertical, enabled);
    if (bars.horizontal) drawBar(dc, scrollBarRect(client, bars, SB_HORZ), false, horizontal, enabled);
    // The corner square left between the two bars is filled here.
    if (bars.vertical && bars.horizontal)
        dc.fillSolidRect(RECT{bars.view.right, bars.view.bottom, client.right, client.bottom}, GetSysColor(COLOR_BTNFACE));
}

// The vertical bar is tested before the horizontal one. The arrow areas give line requests, the
// track before or after the thumb gives page requests, and the thumb itself gives
// SB_THUMBPOSITION. When the thumb is empty, it sits at track.start, so every track point gives
// SB_PAGEDOWN. A corner hit sets bar to -1 and leaves request untouched.
bool scrollBarHit(const RECT& client, const ScrollBars& bars, const ScrollAxis& horizontal,
                  const ScrollAxis& vertical, POINT p, int* bar, WORD* request) {
    for (int which : {SB_VERT, SB_HORZ}) {
        if (!(which == SB_VERT ? bars.vertical : bars.horizontal)) continue;
        RECT r = scrollBarRect(client, bars, which);
        if (!r.contains(p)) continue;
        bool vertical_ = which == SB_VERT;
        Track track = trackOf(r, vertical_);
        Track thumb = thumbOf(track, vertical_ ? vertical : horizontal);
        int at = vertical_ ? p.y : p.x;
        *bar = which;
        if (at < track.start) *request = SB_LINEUP;
        else if (at >= track.end) *request = SB_LINEDOWN;
        else if (at < thumb.start) *request = SB_PAGEUP;
        else if (at >= thumb.end) *request = SB_PAGEDOWN;
        else *request = SB_THUMBPOSITION;
        return true;
    }
    // The corner between two bars belongs to neither, nor to the content.
    return bars.vertical && bars.horizontal && p.x >= bars.view.right && p.y >= bars.view.bottom
               ? (*bar = -1, true)
               : false;
}

// line is the step used for arrow requests, and page is at least 1. The result is always clamped
// into 0..total-page. For example, with total 50, page 10 and pos 38, SB_PAGEDOWN gives 48, which
// is clamped to 40. Any request not listed keeps pos but still clamps it.
int scrolledPosition(const ScrollAxis& axis, WORD request, int thumb, int line) {
    int last = std::max(0, axis.total - axis.page);
    int page = std::max(1, axis.page);
    int pos = axis.pos;
    switch (request) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION: pos = thumb; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = last; break;
    default: break;
    }
    return std::clamp(pos, 0, last);
}

// Every field is filled whatever fMask asks for. nMax is total - 1 because the range is inclusive,
// and nTrackPos simply mirrors nPos. The return value reports whether the bar is shown, not
// whether info was filled.
BOOL answerScrollInfo(const ScrollAxis& axis, bool shown, SCROLLINFO* info) {
    if (!info) return FALSE;
    info->nMin = 0;
    info->nMax = std::max(0, axis.total - 1);
    info->nPage = static_cast<UINT>(std::max(0, axis.page));
    info->nPos = axis.pos;
    info->nTrackPos = axis.pos;
    return shown ? TRUE : FALSE;
}

} // namespace ui::detail

namespace ui {

// The window answers its own UIM_SCROLLINFO, and its return value becomes the result. The caller's
// cbSize and fMask are copied onto the answer before it replaces *info, so only those two fields
// of the caller's structure survive.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    SCROLLINFO answer;
    BOOL shown = static_cast<BOOL>(SendMessageA(window, detail::UIM_SCROLLINFO, static_cast<WPARAM>(bar),
                                                reinterpret_cast<LPARAM>(&answer)));
    answer.cbSize = info->cbSize;
    answer.fMask = info->fMask;
    *info = answer;
    return shown;
}

} // namespace ui
