// Painting windows into their client images, the capture of a window with its children, and
// drawing helpers the built-in controls share.
#include "Internal.hpp"

#include <cairo.h>

#include <algorithm>

#include "ui/resources.h"

namespace ui {
using namespace detail;

namespace {

// A context drawing on a surface it does not own, with no text log.
class SurfaceDC : public DC {
public:
    // The surface stays owned by the caller. Since no text log is set, text drawn through this DC
    // is not recorded.
    explicit SurfaceDC(cairo_surface_t* surface) { attachSurface(surface); }
};

// Makes sure the window has a client image of its client size.
Bitmap& clientImage(WindowData& w) {
    // The image is at least 1x1 even for an empty client area. It is remade only when the size
    // changes, filled with the window background or the button face for CLR_NONE. Old content is
    // copied at the origin, so a grown window keeps its top-left painting and a shrunk one is
    // cropped.
    RECT client = clientRectOf(w);
    int cx = std::max<LONG>(1, client.right);
    int cy = std::max<LONG>(1, client.bottom);
    if (!w.image || w.image->width() != cx || w.image->height() != cy) {
        auto image = std::make_unique<Bitmap>();
        image->create(cx, cy, w.background == CLR_NONE ? GetSysColor(COLOR_BTNFACE) : w.background);
        if (w.image) {
            // Keep what was painted where the sizes overlap.
            cairo_t* cr = cairo_create(image->surface());
            cairo_set_source_surface(cr, w.image->surface(), 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        w.image = std::move(image);
    }
    return *w.image;
}

void drawNonClient(DC& dc, const WindowData& w, int ox, int oy) {
    RECT in = nonClientInsets(w.style, w.exStyle);
    RECT whole{ox, oy, ox + w.rect.width(), oy + w.rect.height()};
    // A window with no left and top inset has no frame, caption or edge to draw.
    if (in.left == 0 && in.top == 0) return;
    int edge = (w.exStyle & WS_EX_CLIENTEDGE) ? 2 : ((w.exStyle & WS_EX_STATICEDGE) ? 1 : 0);
    RECT frame{whole.left, whole.top, whole.right, whole.bottom};
    // The border is the left inset minus the edge width. For example, an inset of 4 with
    // WS_EX_CLIENTEDGE (2) leaves a 2-pixel border drawn as a raised edge; a 1-pixel border gets a
    // plain dark frame.
    int border = in.left - edge;
    if (border > 0) {
        dc.fillSolidRect(frame, GetSysColor(COLOR_BTNFACE));
        if (border >= 2) {
            drawRaisedEdge(dc, frame);
        } else {
            dc.frameRect(frame, GetSysColor(COLOR_3DDKSHADOW));
        }
    }
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        // The caption bar is 18 pixels tall inside the border. A small icon is drawn at most
        // 16x16, and the title is moved 18 pixels right to make room for it.
        RECT bar{whole.left + border, whole.top + border, whole.right - border,
                 whole.top + border + 18};
        dc.fillSolidRect(bar, GetSysColor(COLOR_ACTIVECAPTION));
        int textLeft = bar.left + 4;
        if (w.smallIcon) {
            if (const Bitmap* icon = iconBitmap(w.smallIcon)) {
                dc.drawBitmap(*icon, 0, 0, std::min(16, icon->width()), std::min(16, icon->height()),
                              bar.left + 2, bar.top + 1);
                textLeft += 18;
            }
        }
        LOGFONTA lf;
        GetFontInfo(defaultGuiFont(), &lf);
        lf.lfWeight = FW_BOLD;
        Font bold;
        bold.createIndirect(lf);
        HFONT old = dc.selectFont(bold.handle());
        dc.setBkMode(TRANSPARENT);
        drawTextIn(dc, w.text, RECT{textLeft, bar.top, bar.right - 2, bar.bottom},
                   GetSysColor(COLOR_CAPTIONTEXT), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        dc.selectFont(old);
    }
    if (edge) {
        // The edge rectangle starts edge pixels above the client top, so the sunken or flat edge
        // wraps the client area inside the border.
        RECT e{whole.left + border, whole.top + in.top - edge, whole.right - border,
               whole.bottom - border};
        if (edge == 2)
            drawSunkenEdge(dc, e);
        else
            dc.frameRect(e, GetSysColor(COLOR_BTNSHADOW));
    }
}

// Paints what is invalid and draws the window, then its visible children, on dc at ox, oy.
void compose(DC& dc, cairo_t* cr, HWND h, int ox, int oy) {
    // A window never painted, with no image and no invalid area, is invalidated whole so it paints
    // at least once. WM_PAINT is sent synchronously, and a procedure that leaves the window
    // invalid is validated to avoid repeated painting.
    WindowPtr w = lookupOwn(h);
    if (!w) return;
    if (!w->image && !w->invalid) invalidateWindow(*w, nullptr, true);
    if (w->invalid) {
        SendMessageA(h, WM_PAINT, 0, 0);
        if (WindowPtr again = lookupOwn(h); again && again->invalid) ValidateRect(h, nullptr);
    }
    // The window is looked up again because the paint procedure may have destroyed it.
    w = lookupOwn(h);
    if (!w) return;
    drawNonClient(dc, *w, ox, oy);
    RECT in = nonClientInsets(w->style, w->exStyle);
    RECT client = clientRectOf(*w);
    int cx = ox + in.left;
    int cy = oy + in.top;
    // The clip to the client area, saved and restored around the children, cuts each child off at
    // its parent's client edge.
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, client.right, client.bottom);
    cairo_clip(cr);
    if (w->image) {
        cairo_surface_flush(w->image->surface());
        cairo_set_source_surface(cr, w->image->surface(), cx, cy);
        cairo_paint(cr);
    }
    // The child list is copied because painting a child can change it. Children are placed
    // relative to the parent's client origin and drawn in list order, so later ones cover earlier
    // ones.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        WindowPtr cw = lookupOwn(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        compose(dc, cr, c, cx + cw->rect.left, cy + cw->rect.top);
    }
    cairo_restore(cr);
}

} // namespace

PaintDC::PaintDC(HWND window) : window_(window) {
    WindowPtr w = lookupOwn(window);
    if (!w) return;
    Bitmap& image = clientImage(*w);
    RECT client = clientRectOf(*w);
    // A valid window gets an empty paint rectangle. The invalid and erase state is cleared before
    // painting, so an invalidation made during painting schedules another WM_PAINT.
    paint_ = w->invalid ? w->update : RECT{};
    bool erase = w->erase;
    w->invalid = false;
    w->erase = false;
    w->update = RECT{};
    w->queue->needPaint.erase(window);
    attachSurface(image.surface());
    // Painting the whole client area clears the text log. A partial paint removes only the texts
    // whose origin lies inside the paint rectangle.
    if (paint_ == client) {
        w->texts.clear();
    } else {
        auto& t = w->texts;
        RECT p = paint_;
        t.erase(std::remove_if(t.begin(), t.end(), [&p](const DrawnText& d) { return p.contains(d.origin); }),
                t.end());
    }
    setTextLog(&w->texts, POINT{});
    selectClipRect(&paint_);
    // WM_ERASEBKGND gets this DC's pointer as wParam and is sent only when erasing was requested
    // and something is to be painted.
    if (erase && !paint_.empty())
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<DC*>(this)), 0);
}

PaintDC::~PaintDC() {
    // The flush makes later cairo reads of the client image, as in compose, see what was drawn.
    if (surface_) cairo_surface_flush(surface_);
}

// Unlike PaintDC, there is no clip, no erase and no validation, and drawn text is appended to the
// existing log.
ClientDC::ClientDC(HWND window) {
    WindowPtr w = lookupOwn(window);
    if (!w) return;
    attachSurface(clientImage(*w).surface());
    setTextLog(&w->texts, POINT{});
}

bool captureWindow(HWND window, Bitmap* image) {
    if (!image) return false;
    // The work runs on the window's owner thread through onOwner. The image covers the whole
    // window including its frame, at least 1x1, and it returns false when creating the image fails
    // or onOwner yields 0.
    return onOwner(window, [&](WindowData& w) -> LRESULT {
               if (!image->create(std::max<LONG>(1, w.rect.width()), std::max<LONG>(1, w.rect.height()),
                                  GetSysColor(COLOR_BTNFACE)))
                   return 0;
               SurfaceDC dc(image->surface());
               cairo_t* cr = cairo_create(image->surface());
               compose(dc, cr, window, 0, 0);
               cairo_destroy(cr);
               cairo_surface_flush(image->surface());
               return 1;
           }) != 0;
}

bool saveWindowPng(HWND window, const std::string& path) {
    Bitmap image;
    return captureWindow(window, &image) && image.savePng(path);
}

std::vector<DrawnText> paintedText(HWND window) {
    std::vector<DrawnText> out;
    // The log is copied on the owner thread, so the caller gets a snapshot.
    onOwner(window, [&](WindowData& w) -> LRESULT {
        out = w.texts;
        return 0;
    });
    return out;
}

namespace detail {

// The sunken edge is two pixels wide: shadow then dark shadow along the top and left, highlight
// then face along the bottom and right. drawRaisedEdge uses the same lines with the light and dark
// roles swapped.
void drawSunkenEdge(DC& dc, const RECT& r) {
    dc.drawLine(r.left, r.top, r.right - 1, r.top, GetSysColor(COLOR_BTNSHADOW));
    dc.drawLine(r.left, r.top, r.left, r.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
    dc.drawLine(r.left + 1, r.top + 1, r.right - 2, r.top + 1, GetSysColor(COLOR_3DDKSHADOW));
    dc.drawLine(r.left + 1, r.top + 1, r.left + 1, r.bottom - 2, GetSysColor(COLOR_3DDKSHADOW));
    dc.drawLine(r.left, r.bottom - 1, r.right, r.bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.drawLine(r.right - 1, r.top, r.right - 1, r.bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.drawLine(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2, GetSysColor(COLOR_BTNFACE));
    dc.drawLine(r.right - 2, r.top + 1, r.right - 2, r.bottom - 1, GetSysColor(COLOR_BTNFACE));
}

void drawRaisedEdge(DC& dc, const RECT& r) {
    dc.drawLine(r.left, r.top, r.right - 1, r.top, GetSysColor(COLOR_BTNFACE));
    dc.drawLine(r.left, r.top, r.left, r.bottom - 1, GetSysColor(COLOR_BTNFACE));
    dc.drawLine(r.left + 1, r.top + 1, r.right - 2, r.top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.drawLine(r.left + 1, r.top + 1, r.left + 1, r.bottom - 2, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.drawLine(r.left, r.bottom - 1, r.right, r.bottom - 1, GetSysColor(COLOR_3DDKSHADOW));
    dc.drawLine(r.right - 1, r.top, r.right - 1, r.bottom, GetSysColor(COLOR_3DDKSHADOW));
    dc.drawLine(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2, GetSysColor(COLOR_BTNSHADOW));
    dc.drawLine(r.right - 2, r.top + 1, r.right - 2, r.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
}

void drawCheckBox(DC& dc, int x, int y, bool checked, bool enabled) {
    // The box is 13x13 with a sunken edge. A disabled box uses the button-face fill and a grey
    // tick.
    RECT box{x, y, x + 13, y + 13};
    dc.fillSolidRect(box, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    drawSunkenEdge(dc, box);
    if (checked) {
        COLORREF c = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
        // A tick of three-pixel strokes.
        for (int i = 0; i < 3; ++i) {
            // The first stroke is three 1x3 columns stepping down from x+3, y+5. The second loop
            // draws four columns stepping up from x+6, forming the tick.
            dc.fillSolidRect(RECT{x + 3 + i, y + 5 + i, x + 4 + i, y + 8 + i}, c);
        }
        for (int i = 0; i < 4; ++i) {
            dc.fillSolidRect(RECT{x + 6 + i, y + 6 - i, x + 7 + i, y + 9 - i}, c);
        }
    }
}

// The old text colour and background mode are restored, so the caller's DC state is unchanged.
void drawTextIn(DC& dc, const std::string& text, const RECT& rect, COLORREF color, UINT format) {
    COLORREF old = dc.setTextColor(color);
    int oldMode = dc.setBkMode(TRANSPARENT);
    dc.drawText(text, rect, format);
    dc.setBkMode(oldMode);
    dc.setTextColor(old);
}

std::string fitted(const DC& dc, const std::string& text, int width) {
    if (dc.getTextExtent(text).cx <= width) return text;
    // The longest start of the text that fits with the dots, cut between characters.
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low < high) {
        // Rounding mid up keeps the search moving when high = low + 1. low ends as the largest
        // byte count whose prefix plus "..." fits.
        std::size_t mid = (low + high + 1) / 2;
        if (dc.getTextExtent(text.substr(0, mid) + "...").cx <= width) low = mid;
        else high = mid - 1;
    }
    while (low > 0 && low < text.size() && (static_cast<unsigned char>(text[low]) & 0xC0) == 0x80) --low;
    return low == 0 && dc.getTextExtent("...").cx > width ? std::string() : text.substr(0, low) + "...";
}

std::string fittedPath(const DC& dc, const std::string& path, int width) {
    if (dc.getTextExtent(path).cx <= width) return path;
    // The last "/" or "\" marks the name. With none, or only a leading one, the whole path is
    // shortened at its end instead.
    const std::size_t name = path.find_last_of("/\\");
    if (name == std::string::npos || name == 0) return fitted(dc, path, width);
    // The separator and name are kept after the dots. If even that tail is too wide, the tail
    // itself is cut at its end.
    const std::string tail = "..." + path.substr(name);
    if (dc.getTextExtent(tail).cx > width) return fitted(dc, tail, width);
    // Where each character of the start begins, up to the separator before the name.
    std::vector<std::size_t> starts;
    // starts holds the byte offset of each character start up to the separator, including the
    // separator itself. A search over its indices can then only cut between characters.
    for (std::size_t i = 0; i <= name; ++i)
        if (i == name || (static_cast<unsigned char>(path[i]) & 0xC0) != 0x80) starts.push_back(i);
    // Index 0 keeps nothing before the tail, which is already known to fit, so the search always
    // has a valid answer. For example, "/home/user/docs/file.txt" may become
    // "/home/u.../file.txt".
    std::size_t low = 0, high = starts.size() - 1;   // how many characters of the start are kept
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (dc.getTextExtent(path.substr(0, starts[mid]) + tail).cx <= width) low = mid;
        else high = mid - 1;
    }
    return path.substr(0, starts[low]) + tail;
}

} // namespace detail
} // namespace ui
