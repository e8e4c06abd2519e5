// Drawing without a display: device contexts over cairo image surfaces, fonts, solid brushes,
// bitmaps, image lists, and the capture of a window (with its children) as an image or PNG.
//
// A window paints into an image of its client area between BeginPaint and EndPaint (PaintDC);
// capturing a window paints what is invalid and composes the images of the window and its
// visible descendants, with a plain drawing of borders and caption bars. Every text a device
// context draws is also noted with its font, colour, origin and clip, so that tests can read
// what a window showed without comparing glyphs.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "ui/types.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace ui {

// --- Fonts ---------------------------------------------------------------------------------
// Font handles stay valid until DeleteFont; a window keeps the handle it is given and does not
// own it. "Times New Roman" and other serif faces draw with the machine's serif font, the rest
// with its sans-serif font; a negative height is the character height in pixels.
HFONT CreateFontIndirectA(const LOGFONTA* font);
BOOL GetFontInfo(HFONT font, LOGFONTA* out);
BOOL DeleteFont(HFONT font);
// The font of dialogs without a font of their own ("MS Sans Serif", 8 points).
HFONT defaultGuiFont();

// Owner of one font handle.
class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool createIndirect(const LOGFONTA& font);
    void deleteObject();
    HFONT handle() const { return font_; }
    // Hands the handle over and forgets it.
    HFONT release();
    void swap(Font& other) noexcept { std::swap(font_, other.font_); }

private:
    HFONT font_ = nullptr;
};

class Brush {
public:
    explicit Brush(COLORREF color) : color_(color) {}
    COLORREF color() const { return color_; }

private:
    COLORREF color_;
};

// --- Bitmaps -------------------------------------------------------------------------------
// An image of 32-bit pixels. Pixels read and written as COLORREF (alpha ignored on reading).
class Bitmap {
public:
    Bitmap() = default;
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    bool create(int width, int height, COLORREF fill = RGB(0, 0, 0));
    bool valid() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    COLORREF pixel(int x, int y) const;
    // Fully transparent pixels (as mask colours leave them) read as CLR_NONE.
    bool transparent(int x, int y) const;
    void setPixel(int x, int y, COLORREF color);
    bool savePng(const std::string& path) const;
    // Replaces the image with the PNG file's; false (and no image) when it cannot be read.
    bool loadPng(const std::string& path);
    // True when both images have the same size and every pixel alike.
    bool samePixels(const Bitmap& other) const;
    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_ = nullptr;
};

// --- Device contexts -----------------------------------------------------------------------
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_CALCRECT = 0x0400;   // measure only: answers the height, draws nothing
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int RASTERCAPS = 38;
inline constexpr int RC_PALETTE = 0x0100;

// One text drawn by a device context, in the client coordinates of the window painted.
struct DrawnText {
    std::string text;
    POINT origin;      // the reference point the alignment refers to
    RECT clip;         // the clip in force (the whole surface when none was set)
    COLORREF color = 0;
    UINT align = 0;
    LOGFONTA font;
};

class DC {
public:
    // A memory device context; it draws once a bitmap is selected into it.
    DC();
    virtual ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // Takes over the other context's text log and colour depth.
    bool createCompatibleDC(DC* like);
    // Selects a bitmap to draw on; answers the one it replaces (null for the first).
    Bitmap* selectBitmap(Bitmap* bitmap);
    // Copies w x h pixels from source (logical sx, sy) to this context (logical x, y).
    bool bitBlt(int x, int y, int w, int h, DC& source, int sx, int sy);

    COLORREF setTextColor(COLORREF color);
    int setBkMode(int mode);
    UINT setTextAlign(UINT align);
    HFONT selectFont(HFONT font);

    POINT setViewportOrg(int x, int y);
    POINT getViewportOrg() const { return viewportOrg_; }
    POINT setWindowOrg(int x, int y);
    POINT getWindowOrg() const { return windowOrg_; }

    // The clip, given in logical coordinates at the time of the call; null removes it.
    void selectClipRect(const RECT* rect);
    // The clip (or the whole surface) in logical coordinates.
    RECT getClipBox() const;

    void fillSolidRect(const RECT& rect, COLORREF color);
    void fillRect(const RECT& rect, const Brush& brush) { fillSolidRect(rect, brush.color()); }
    void frameRect(const RECT& rect, COLORREF color);
    // A one-pixel line from (x1, y1) up to, not including, (x2, y2); horizontal or vertical.
    void drawLine(int x1, int y1, int x2, int y2, COLORREF color);
    void drawEllipse(const RECT& rect, COLORREF fill, COLORREF outline);
    SIZE getTextExtent(const std::string& text) const;
    // The width of the widest of the texts, as getTextExtent measures each.
    LONG getWidestText(const std::vector<const std::string*>& texts) const;
    // Draws at the reference point with the current alignment, font, colour and clip.
    bool textOut(int x, int y, const std::string& text);
    // Lines are broken at blanks with DT_WORDBREAK; answers the text's height (and draws
    // nothing with DT_CALCRECT).
    int drawText(const std::string& text, const RECT& rect, UINT format);
    // Draws a bitmap region (a mask colour leaves pixels transparent when it is set).
    void drawBitmap(const Bitmap& bitmap, int sx, int sy, int w, int h, int x, int y);
    int getDeviceCaps(int index) const;

    // Where drawn texts are noted, and the offset of this context's device origin in the
    // painted window's client coordinates.
    void setTextLog(std::vector<DrawnText>* log, POINT deviceOffset);
    std::vector<DrawnText>* textLog() const { return log_; }
    POINT deviceOffset() const { return logOffset_; }

protected:
    void attachSurface(cairo_surface_t* surface);

private:
    std::size_t fittingStart(const std::string& word, std::size_t from, int width) const;
    POINT toDevice(int x, int y) const;
    void applyClip(cairo_t* cr) const;
    cairo_t* context() const { return cr_; }

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    Bitmap* bitmap_ = nullptr;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    UINT align_ = TA_LEFT | TA_TOP;
    HFONT font_ = nullptr;
    POINT viewportOrg_;
    POINT windowOrg_;
    bool hasClip_ = false;
    RECT clip_;   // device coordinates
    int colorDepth_ = 32;
    std::vector<DrawnText>* log_ = nullptr;
    POINT logOffset_;

    friend class PaintDC;
};

// Paints one window: BeginPaint when made (WM_ERASEBKGND first when the window asked for it),
// EndPaint when it goes. The context draws on the window's client image, clipped to the part
// that was invalid.
class PaintDC : public DC {
public:
    explicit PaintDC(HWND window);
    ~PaintDC() override;
    HWND window() const { return window_; }

private:
    HWND window_;
    RECT paint_;
};

// A context on a window's client image outside WM_PAINT (GetDC).
class ClientDC : public DC {
public:
    explicit ClientDC(HWND window);
};

// --- Image lists ---------------------------------------------------------------------------
class ImageList {
public:
    ImageList() = default;
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    bool create(int cx, int cy, int initial = 0, int grow = 1);
    // From a bitmap strip of the resources (ui/resources.h): images cx wide (and as high as
    // the strip); pixels of the mask colour are transparent.
    bool create(int bitmapResource, int cx, int grow, COLORREF mask);
    // Adds the images of a strip; answers the index of the first, -1 on failure.
    int add(const Bitmap& strip, COLORREF mask);
    int count() const;
    HIMAGELIST handle() const { return list_; }
    void destroy();

    static int count(HIMAGELIST list);
    static SIZE imageSize(HIMAGELIST list);
    static bool draw(HIMAGELIST list, int index, DC& dc, int x, int y);

private:
    HIMAGELIST list_ = nullptr;
};

// --- Capture -------------------------------------------------------------------------------
// Paints the window (and its visible descendants) where invalid and composes its image; the
// window's own thread does the work. False for a window that does not exist.
bool captureWindow(HWND window, Bitmap* image);
bool saveWindowPng(HWND window, const std::string& path);
// The texts the window's last paint drew, in its client coordinates.
std::vector<DrawnText> paintedText(HWND window);

} // namespace ui
