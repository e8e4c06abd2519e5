// Fonts, bitmaps and device contexts over cairo image surfaces.
#include "Internal.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ui {
namespace {

// Emulates a GDI-style drawing API on cairo image surfaces. Font handles are counter values keyed
// into a mutex-guarded map of LOGFONTA records, which are turned into a cairo toy font face each
// time text is measured or drawn. Bitmap owns an ARGB32 image surface and reads or writes its
// pixels directly, flushing before access and marking the surface dirty after. DC gets a cairo
// context only once a bitmap is selected, maps logical to device coordinates through the window
// and viewport origins, and keeps an optional device-space clip that each drawing call applies
// inside a save/restore pair. Text widths come from per-thread tables of cached ASCII advances
// while the context's matrix has no scale or rotation, and from cairo's own layout otherwise.
std::mutex fontLock;
// Each handle maps to its own copy of the font record, from CreateFontIndirectA until DeleteFont.
std::unordered_map<HFONT, LOGFONTA> fonts;
// Handles step by 0x10 from here, so the first is 0x2000010; values are never reused after
// deletion.
std::uintptr_t nextFont = 0x2000000;

// COLORREF keeps red in the low byte, so shift 0 is red, 8 green and 16 blue; 0x0000FF gives red
// 1.0 and the others 0.
double channel(COLORREF c, int shift) { return ((c >> shift) & 0xFF) / 255.0; }

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, channel(c, 0), channel(c, 8), channel(c, 16));
}

std::string lowerCase(const char* s) {
    std::string out(s);
    // The cast to unsigned char keeps tolower defined for bytes above 0x7F.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The machine's family for a Windows face name.
const char* familyOf(const LOGFONTA& lf) {
    // Order matters: "mono" is tested before "sans", and "sans" before "serif", so "MS Sans Serif"
    // maps to sans-serif even though it contains "serif". Any face matching nothing also gets
    // sans-serif.
    std::string face = lowerCase(lf.lfFaceName);
    if (face.find("courier") != std::string::npos || face.find("mono") != std::string::npos)
        return "monospace";
    if (face.find("sans") != std::string::npos) return "sans-serif";
    if (face.find("times") != std::string::npos || face.find("roman") != std::string::npos ||
        face.find("serif") != std::string::npos || face.find("georgia") != std::string::npos)
        return "serif";
    return "sans-serif";
}

double pixelSize(const LOGFONTA& lf) {
    // A negative height is the character height in pixels; a positive one is a cell height, so 20
    // gives 16; zero gives 11.
    if (lf.lfHeight < 0) return -lf.lfHeight;
    if (lf.lfHeight > 0) return lf.lfHeight * 0.8;   // a cell height holds some leading
    return 11;
}

void selectCairoFont(cairo_t* cr, const LOGFONTA& lf) {
    // Cairo's toy API has only two weights, so 600 and above count as bold.
    cairo_select_font_face(cr, familyOf(lf),
                           lf.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           lf.lfWeight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, pixelSize(lf));
}

LOGFONTA fontOrDefault(HFONT font) {
    LOGFONTA lf;
    // A null or unknown handle falls back to the default GUI font's record.
    if (!font || !GetFontInfo(font, &lf)) GetFontInfo(defaultGuiFont(), &lf);
    return lf;
}

// A scratch surface for measuring text when a context has none.
cairo_t* measuringContext() {
    // Each thread gets its own 1x1 surface and context, so measuring needs no lock; they live
    // until the thread ends.
    thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    // A null record yields a null handle and leaves the map untouched.
    if (!font) return nullptr;
    std::lock_guard<std::mutex> lock(fontLock);
    // The counter is advanced under the lock so two threads never get the same handle.
    nextFont += 0x10;
    HFONT h = reinterpret_cast<HFONT>(nextFont);
    fonts[h] = *font;
    // The stored face name is forced to end inside its array, so later lowercasing and string
    // comparisons stop there.
    fonts[h].lfFaceName[sizeof(font->lfFaceName) - 1] = '\0';
    return h;
}

BOOL GetFontInfo(HFONT font, LOGFONTA* out) {
    std::lock_guard<std::mutex> lock(fontLock);
    auto it = fonts.find(font);
    if (it == fonts.end()) return FALSE;
    // With a null out the call just tests whether the handle exists.
    if (out) *out = it->second;
    return TRUE;
}

BOOL DeleteFont(HFONT font) {
    std::lock_guard<std::mutex> lock(fontLock);
    return fonts.erase(font) ? TRUE : FALSE;
}

HFONT defaultGuiFont() {
    // The lambda runs once, on first use; this handle is never deleted, so every fallback can rely
    // on it.
    static HFONT font = [] {
        LOGFONTA lf;
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        return CreateFontIndirectA(&lf);
    }();
    return font;
}

Font::~Font() { deleteObject(); }

// Any font already held is deleted before the new one is made, so a failing call leaves the object
// empty.
bool Font::createIndirect(const LOGFONTA& font) {
    deleteObject();
    font_ = CreateFontIndirectA(&font);
    return font_ != nullptr;
}

void Font::deleteObject() {
    if (font_) DeleteFont(font_);
    font_ = nullptr;
}

// After release the caller owns the handle, and neither deleteObject nor the destructor will free
// it.
HFONT Font::release() {
    HFONT f = font_;
    font_ = nullptr;
    return f;
}

// --- Bitmaps -------------------------------------------------------------------------------
Bitmap::~Bitmap() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The moved-from bitmap is left empty, so only one destructor frees the surface.
Bitmap::Bitmap(Bitmap&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    // The self-move check keeps the surface from being destroyed and then kept.
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = other.surface_;
        other.surface_ = nullptr;
    }
    return *this;
}

bool Bitmap::create(int width, int height, COLORREF fill) {
    // The old surface is dropped before validating, so a failing call leaves the bitmap empty.
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo returns an error surface rather than null on failure, and that object must still be
    // destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    surface_ = s;
    cairo_t* cr = cairo_create(s);
    setColor(cr, fill);
    // Painting covers the whole surface with the opaque fill colour.
    cairo_paint(cr);
    cairo_destroy(cr);
    return true;
}

// An empty bitmap reports 0 by 0.
int Bitmap::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Bitmap::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

COLORREF Bitmap::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return CLR_NONE;
    // Flushing makes cairo finish pending drawing before the raw bytes are read.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t v;
    // Cairo stores ARGB32 as one native-endian 32-bit word with premultiplied colour, so the word
    // is read whole and split by shifts.
    std::memcpy(&v, data + y * stride + x * 4, 4);
    unsigned a = v >> 24;
    // A fully transparent pixel has no colour, so it reports CLR_NONE, as does any point outside
    // the bitmap.
    if (a == 0) return CLR_NONE;
    // Premultiplied channels are divided back by alpha: with alpha 128 a stored red of 64 gives
    // 64*255/128 = 127; min keeps rounding from passing 255.
    auto unpremultiply = [a](unsigned c) { return a == 255 ? c : std::min(255u, c * 255 / a); };
    return RGB(static_cast<int>(unpremultiply((v >> 16) & 0xFF)),
               static_cast<int>(unpremultiply((v >> 8) & 0xFF)),
               static_cast<int>(unpremultiply(v & 0xFF)));
}

bool Bitmap::transparent(int x, int y) const { return pixel(x, y) == CLR_NONE; }

void Bitmap::setPixel(int x, int y, COLORREF color) {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t v;
    // Written pixels are either fully opaque, where premultiplied and plain colour agree, or all
    // zero for CLR_NONE.
    if (color == CLR_NONE)
        v = 0;
    else
        v = 0xFF000000u | (std::uint32_t(GetRValue(color)) << 16) |
            (std::uint32_t(GetGValue(color)) << 8) | std::uint32_t(GetBValue(color));
    std::memcpy(data + y * stride + x * 4, &v, 4);
    // Marking dirty tells cairo the bytes changed behind its back, so later drawing from this
    // surface sees them.
    cairo_surface_mark_dirty(surface_);
}

bool Bitmap::savePng(const std::string& path) const {
    if (!surface_) return false;
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Bitmap::loadPng(const std::string& path) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // On failure the bitmap stays empty, since the old surface is already gone.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Pixels are read as 32 bits: an image of another format is copied into one.
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                           cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(copy);
        // Painting onto the ARGB32 copy converts any other format, such as RGB24, into the layout
        // pixel() expects.
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = copy;
    }
    surface_ = s;
    return true;
}

bool Bitmap::samePixels(const Bitmap& other) const {
    // Two empty bitmaps never compare equal.
    if (!surface_ || !other.surface_ || width() != other.width() || height() != other.height()) return false;
    cairo_surface_flush(surface_);
    cairo_surface_flush(other.surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    if (stride != cairo_image_surface_get_stride(other.surface_)) return false;
    const unsigned char* a = cairo_image_surface_get_data(surface_);
    const unsigned char* b = cairo_image_surface_get_data(other.surface_);
    // Only width*4 bytes of each row are compared, because the padding up to the stride may hold
    // arbitrary bytes.
    for (int y = 0; y < height(); ++y)
        if (std::memcmp(a + y * stride, b + y * stride, static_cast<std::size_t>(width()) * 4) != 0) return false;
    return true;
}

// --- Device contexts -----------------------------------------------------------------------
DC::DC() = default;

DC::~DC() {
    // Only the context is destroyed; the surface belongs to the selected Bitmap.
    if (cr_) cairo_destroy(cr_);
}

void DC::attachSurface(cairo_surface_t* surface) {
    if (cr_) cairo_destroy(cr_);
    cr_ = nullptr;
    surface_ = surface;
    if (surface_) {
        cr_ = cairo_create(surface_);
        // Antialiasing off keeps filled rectangles and lines on whole pixels; drawEllipse turns it
        // back on for itself.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    }
}

// Only the text log, its offset and the colour depth are copied; the new DC has no surface until
// selectBitmap is called. It always succeeds.
bool DC::createCompatibleDC(DC* like) {
    if (like) {
        log_ = like->log_;
        logOffset_ = like->logOffset_;
        colorDepth_ = like->colorDepth_;
    }
    return true;
}

// The DC does not own the bitmap, which must outlive its selection; the previous one is returned
// so a caller can put it back. A fresh context replaces the old one, but the clip survives because
// it is kept in the DC.
Bitmap* DC::selectBitmap(Bitmap* bitmap) {
    Bitmap* old = bitmap_;
    bitmap_ = bitmap;
    attachSurface(bitmap ? bitmap->surface() : nullptr);
    return old;
}

POINT DC::toDevice(int x, int y) const {
    // With window origin (10,0) and viewport origin (0,5), the logical point (12,3) maps to device
    // (2,8). Only origins are applied, never scaling.
    return POINT{x - windowOrg_.x + viewportOrg_.x, y - windowOrg_.y + viewportOrg_.y};
}

void DC::applyClip(cairo_t* cr) const {
    // The caller must wrap this in save/restore, since cairo_clip persists on the context and
    // consumes the current path.
    if (!hasClip_) return;
    cairo_rectangle(cr, clip_.left, clip_.top, clip_.width(), clip_.height());
    cairo_clip(cr);
}

bool DC::bitBlt(int x, int y, int w, int h, DC& source, int sx, int sy) {
    // Fails with no destination context, no source surface, or a non-positive size.
    if (!cr_ || !source.surface_ || w <= 0 || h <= 0) return false;
    // The source is flushed so its pending drawing is in the bytes being copied.
    cairo_surface_flush(source.surface_);
    POINT d = toDevice(x, y);
    POINT s = source.toDevice(sx, sy);
    cairo_save(cr_);
    applyClip(cr_);
    // SOURCE replaces destination pixels, alpha included, instead of blending them.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    // The pattern origin is d - s so that source point s lands on d: d=(5,5), s=(2,3) gives origin
    // (3,2).
    cairo_set_source_surface(cr_, source.surface_, d.x - s.x, d.y - s.y);
    cairo_rectangle(cr_, d.x, d.y, w, h);
    cairo_fill(cr_);
    cairo_restore(cr_);
    return true;
}

// Each setter returns the previous value so a caller can restore it.
COLORREF DC::setTextColor(COLORREF color) {
    COLORREF old = textColor_;
    textColor_ = color;
    return old;
}

int DC::setBkMode(int mode) {
    int old = bkMode_;
    bkMode_ = mode;
    return old;
}

UINT DC::setTextAlign(UINT align) {
    UINT old = align_;
    align_ = align;
    return old;
}

// The handle is not checked here; an unknown one falls back to the default font when used.
HFONT DC::selectFont(HFONT font) {
    HFONT old = font_;
    font_ = font;
    return old;
}

POINT DC::setViewportOrg(int x, int y) {
    POINT old = viewportOrg_;
    viewportOrg_ = POINT{x, y};
    return old;
}

POINT DC::setWindowOrg(int x, int y) {
    POINT old = windowOrg_;
    windowOrg_ = POINT{x, y};
    return old;
}

// A null rect removes the clip.
void DC::selectClipRect(const RECT* rect) {
    if (!rect) {
        hasClip_ = false;
        return;
    }
    // The clip is converted to device units now, so later origin changes do not move it.
    POINT a = toDevice(rect->left, rect->top);
    POINT b = toDevice(rect->right, rect->bottom);
    // Corners are reordered, so a rectangle given with swapped edges still clips the same area.
    clip_ = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    hasClip_ = true;
}

// Device coordinates are turned back into logical ones by reversing toDevice; with no clip and no
// surface the box is empty, shifted by the origins.
RECT DC::getClipBox() const {
    RECT device = hasClip_ ? clip_ : RECT{0, 0, 0, 0};
    if (!hasClip_ && surface_)
        device = RECT{0, 0, cairo_image_surface_get_width(surface_),
                      cairo_image_surface_get_height(surface_)};
    LONG dx = windowOrg_.x - viewportOrg_.x;
    LONG dy = windowOrg_.y - viewportOrg_.y;
    return RECT{device.left + dx, device.top + dy, device.right + dx, device.bottom + dy};
}

void DC::fillSolidRect(const RECT& rect, COLORREF color) {
    // Only the origin is translated; width and height pass through unchanged in pixels.
    if (!cr_ || rect.empty()) return;
    POINT a = toDevice(rect.left, rect.top);
    cairo_save(cr_);
    applyClip(cr_);
    setColor(cr_, color);
    cairo_rectangle(cr_, a.x, a.y, rect.width(), rect.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

// Each edge is a one-pixel strip inside the rectangle; corners are filled twice with the same
// opaque colour.
void DC::frameRect(const RECT& r, COLORREF color) {
    fillSolidRect(RECT{r.left, r.top, r.right, r.top + 1}, color);
    fillSolidRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    fillSolidRect(RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    fillSolidRect(RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

// Only horizontal and vertical lines are drawn, and the larger end is excluded: (0,5)-(3,5) fills
// x 0, 1 and 2 on row 5.
void DC::drawLine(int x1, int y1, int x2, int y2, COLORREF color) {
    if (y1 == y2)
        fillSolidRect(RECT{std::min(x1, x2), y1, std::max(x1, x2), y1 + 1}, color);
    else if (x1 == x2)
        fillSolidRect(RECT{x1, std::min(y1, y2), x1 + 1, std::max(y1, y2)}, color);
}

void DC::drawEllipse(const RECT& rect, COLORREF fill, COLORREF outline) {
    if (!cr_ || rect.empty()) return;
    POINT a = toDevice(rect.left, rect.top);
    cairo_save(cr_);
    // The clip first: setting it consumes the current path, so the ellipse is traced after it.
    applyClip(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    // The device matrix is kept so it can be restored before stroking; otherwise the line width
    // would be scaled with the ellipse.
    cairo_matrix_t device;
    cairo_get_matrix(cr_, &device);
    cairo_translate(cr_, a.x + rect.width() / 2.0, a.y + rect.height() / 2.0);
    cairo_scale(cr_, rect.width() / 2.0, rect.height() / 2.0);
    // The radius is 0.92 of each half-size, so for a 20-pixel width the path sits at 9.2 pixels
    // and a 1-pixel stroke reaches 9.7, inside the rectangle.
    cairo_arc(cr_, 0, 0, 0.92, 0, 2 * M_PI);
    cairo_set_matrix(cr_, &device);
    setColor(cr_, fill);
    // The path is preserved so the outline strokes the same ellipse that was filled.
    cairo_fill_preserve(cr_);
    setColor(cr_, outline);
    cairo_set_line_width(cr_, 1);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

namespace {

// What cairo's text layout gives for the printable ASCII characters of one font: it places each
// glyph where the one before ends, without kerning, so such a text is as wide as its
// characters' advances added up in order, exactly as cairo adds them. A list measures
// thousands of texts; this takes a table lookup a character instead of a layout a text.
struct FontAdvances {
    // Face, height, italic and bold together cover every input selectCairoFont uses, so equal keys
    // give equal cairo fonts.
    std::string face;              // what chooses the font: the face, its height, weight and slant
    LONG lfHeight;
    bool italic;
    bool bold;
    // The height is measured when the table is made; advances are filled in lazily, one character
    // at a time.
    double height;                 // ascent and descent
    // Indexed by character minus 0x20, covering the 95 printable ASCII characters; known marks
    // which entries are filled.
    std::array<double, 95> advance;
    std::array<bool, 95> known;
};

// Only the linear part is checked: scaling or rotation would change advances in user space, while
// a translation does not.
bool identity(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0;
}

// The returned reference stays valid only until the next call on this thread, which may grow or
// clear the vector.
FontAdvances& advancesOf(const LOGFONTA& lf) {
    // A few fonts per thread; the table is dropped whole should a program use many.
    thread_local std::vector<FontAdvances> tables;
    const bool italic = lf.lfItalic != 0, bold = lf.lfWeight >= 600;
    for (FontAdvances& t : tables)
        if (t.lfHeight == lf.lfHeight && t.italic == italic && t.bold == bold && t.face == lf.lfFaceName) return t;
    if (tables.size() >= 32) tables.clear();
    FontAdvances t{lf.lfFaceName, lf.lfHeight, italic, bold, 0, {}, {}};
    cairo_t* cr = measuringContext();
    // Save and restore keep the font from lingering on the shared measuring context.
    cairo_save(cr);
    selectCairoFont(cr, lf);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_restore(cr);
    t.height = fe.ascent + fe.descent;
    tables.push_back(t);
    return tables.back();
}

// The advance of a text of printable ASCII characters as cairo_text_extents answers it on a
// context whose current point is at x0; false for any other text.
bool asciiAdvance(const LOGFONTA& lf, FontAdvances& t, const std::string& text, double x0, double* advance) {
    // Non-ASCII text is rejected before anything is measured, so the caller lays out the whole
    // text with cairo.
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    // Summing from the current point, then subtracting it, repeats cairo's own order of additions
    // so rounding agrees.
    double x = x0;
    for (unsigned char c : text) {
        const std::size_t i = c - 0x20;
        if (!t.known[i]) {
            // A missing character is measured alone once per font and thread, then reused.
            cairo_t* cr = measuringContext();
            cairo_save(cr);
            selectCairoFont(cr, lf);
            const char one[2] = {static_cast<char>(c), 0};
            cairo_text_extents_t te;
            cairo_text_extents(cr, one, &te);
            cairo_restore(cr);
            t.advance[i] = te.x_advance;
            t.known[i] = true;
        }
        x += t.advance[i];
    }
    *advance = x - x0;
    return true;
}

} // namespace

SIZE DC::getTextExtent(const std::string& text) const {
    // Without a selected bitmap the thread's measuring context is used, so sizes can be taken
    // before drawing.
    cairo_t* cr = cr_ ? cr_ : measuringContext();
    if (identity(cr)) {
        const LOGFONTA lf = fontOrDefault(font_);
        double x0 = 0, y0 = 0, advance = 0;
        // Cairo's layout starts at the context's current point, so the cached sum starts there
        // too.
        if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
        FontAdvances& t = advancesOf(lf);
        // Empty text takes this path and gives width 0 with the font's full height.
        if (asciiAdvance(lf, t, text, x0, &advance))
            return SIZE{static_cast<LONG>(std::lround(advance)), static_cast<LONG>(std::lround(t.height))};
    }
    // This path covers non-ASCII text and contexts with scale or rotation.
    cairo_save(cr);
    selectCairoFont(cr, fontOrDefault(font_));
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_restore(cr);
    return SIZE{static_cast<LONG>(std::lround(te.x_advance)),
                static_cast<LONG>(std::lround(fe.ascent + fe.descent))};
}

// An empty list gives 0.
LONG DC::getWidestText(const std::vector<const std::string*>& texts) const {
    LONG widest = 0;
    cairo_t* cr = cr_ ? cr_ : measuringContext();
    // With a transformed context each text is measured in full.
    if (!identity(cr)) {
        for (const std::string* text : texts) widest = std::max(widest, getTextExtent(*text).cx);
        return widest;
    }
    const LOGFONTA lf = fontOrDefault(font_);
    double x0 = 0, y0 = 0;
    if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
    // The table is looked up once for the whole list.
    FontAdvances& t = advancesOf(lf);
    double most = 0;
    for (const std::string* text : texts) {
        double advance = 0;
        if (asciiAdvance(lf, t, *text, x0, &advance))
            most = std::max(most, advance);
        else
            widest = std::max(widest, getTextExtent(*text).cx);
    }
    // Rounding once after taking the maximum gives the same result as rounding each width, because
    // lround never reverses order.
    return std::max(widest, static_cast<LONG>(std::lround(most)));
}

bool DC::textOut(int x, int y, const std::string& text) {
    LOGFONTA lf = fontOrDefault(font_);
    POINT d = toDevice(x, y);
    // The entry is logged before any drawing, even when the DC has no context, in device units
    // shifted by the log offset.
    if (log_) {
        DrawnText t;
        t.text = text;
        t.origin = POINT{d.x + logOffset_.x, d.y + logOffset_.y};
        // The logged clip is the active clip, else the whole surface, else an empty rectangle.
        RECT c = hasClip_ ? clip_ : RECT{0, 0, 0, 0};
        if (!hasClip_ && surface_)
            c = RECT{0, 0, cairo_image_surface_get_width(surface_),
                     cairo_image_surface_get_height(surface_)};
        t.clip = RECT{c.left + logOffset_.x, c.top + logOffset_.y, c.right + logOffset_.x,
                      c.bottom + logOffset_.y};
        t.color = textColor_;
        t.align = align_;
        t.font = lf;
        log_->push_back(t);
    }
    // Without a context the text is only logged, and the call reports false.
    if (!cr_) return false;
    cairo_save(cr_);
    applyClip(cr_);
    selectCairoFont(cr_, lf);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, text.c_str(), &te);
    double dx = 0;
    // TA_CENTER shares a bit with TA_RIGHT in GDI, so it is tested for all its bits before
    // TA_RIGHT alone.
    if ((align_ & TA_CENTER) == TA_CENTER)
        dx = -te.x_advance / 2;
    else if (align_ & TA_RIGHT)
        dx = -te.x_advance;
    // Cairo draws at the baseline, so top alignment moves down by the ascent; TA_BASELINE, whose
    // bits include TA_BOTTOM's, is tested first for the same reason.
    double dy = fe.ascent;   // TA_TOP
    if ((align_ & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (align_ & TA_BOTTOM)
        dy = -fe.descent;
    cairo_translate(cr_, d.x, d.y);
    // Escapement is in tenths of a degree counterclockwise; with y pointing down, cairo needs a
    // negative angle, so 900 turns the text to run upward.
    cairo_rotate(cr_, -lf.lfEscapement / 10.0 * M_PI / 180.0);
    if (bkMode_ == OPAQUE) {
        setColor(cr_, bkColor_);
        // The opaque box covers the advance from the top of the ascent to the bottom of the
        // descent, in the rotated frame.
        cairo_rectangle(cr_, dx, dy - fe.ascent, te.x_advance, fe.ascent + fe.descent);
        cairo_fill(cr_);
    }
    setColor(cr_, textColor_);
    cairo_move_to(cr_, dx, dy);
    cairo_show_text(cr_, text.c_str());
    cairo_restore(cr_);
    return true;
}

// How many bytes of `word` from `from` on fit `width` (at least one character), ending after
// their last "/" or "\\" when that keeps more than half of them; npos when all the rest fits.
// Only as much is measured as one line holds, so that a word of any length is broken into lines
// at a cost that grows with its length.
std::size_t DC::fittingStart(const std::string& word, std::size_t from, int width) const {
    // next skips UTF-8 continuation bytes, so no cut ever splits a multi-byte character.
    auto next = [&](std::size_t i) {
        ++i;
        while (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    // At least one character is always taken, even when it alone is wider than width.
    std::size_t fits = next(from);
    if (fits >= word.size())
        return getTextExtent(word.substr(from)).cx <= width ? std::string::npos : word.size() - from;
    bool whole = true;
    // Prefixes grow one character at a time and stop at the first one too wide; reaching the full
    // length means the rest fits.
    for (std::size_t i = next(fits); i <= word.size(); i = next(i)) {
        if (getTextExtent(word.substr(from, i - from)).cx > width) {
            whole = false;
            break;
        }
        fits = i;
    }
    if (whole) return std::string::npos;
    // Looked for in this line alone.
    const std::size_t slash = std::string_view(word).substr(from, fits - from).find_last_of("/\\");
    // The slash offset is relative to from: with 10 bytes fitting, a slash at offset 6 keeps 7
    // bytes (14 > 10), but one at offset 3 would keep 4 (8 < 10), so all 10 are cut instead.
    if (slash != std::string::npos && from + slash + 1 < fits && 2 * (slash + 1) > fits - from) return slash + 1;
    return fits - from;
}

int DC::drawText(const std::string& text, const RECT& rect, UINT format) {
    // "Ag" gives a height covering ascender and descender, used for every line.
    SIZE line = getTextExtent("Ag");
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(text);
    } else {
        std::string current;
        std::size_t i = 0;
        auto flush = [&] {
            lines.push_back(current);
            current.clear();
        };
        // Running to text.size() inclusive handles a trailing empty word, so empty text still
        // yields one line.
        while (i <= text.size()) {
            std::size_t end = text.find_first_of(" \n", i);
            if (end == std::string::npos) end = text.size();
            std::string word = text.substr(i, end - i);
            std::string candidate = current.empty() ? word : current + " " + word;
            bool fits = false;   // the line, as it now is, known to fit the rectangle
            // A line breaks before a word only when it already holds something; a sole over-wide
            // word is cut into pieces below.
            if ((format & DT_WORDBREAK) && !current.empty() &&
                getTextExtent(candidate).cx > rect.width()) {
                flush();
                current = word;
            } else {
                // Under word breaking a non-empty line reaching here is known to fit; a line that
                // was empty is not, so a lone word gets measured.
                fits = !current.empty();
                current = candidate;
            }
            // A word wider than the rectangle (a long path) is broken where it reaches the edge,
            // after a folder separator when one is near, rather than drawn past the edge. A line
            // that fits whole has no start that does not (a character never narrows a text),
            // so only one that is too wide is looked at a piece at a time: one measure a word.
            if ((format & DT_WORDBREAK) && !fits && current.size() > 1 && getTextExtent(current).cx > rect.width()) {
                std::size_t from = 0;
                while (current.size() - from > 1) {
                    const std::size_t cut = fittingStart(current, from, rect.width());
                    if (cut == std::string::npos) break;
                    // Each cut piece becomes its own line; the tail stays in current, to be joined
                    // with the words that follow.
                    lines.push_back(current.substr(from, cut));
                    from += cut;
                    // A rest no longer than the line just cut is measured whole first: it mostly
                    // fits (a word's last piece) and is then not looked at a start at a time. A
                    // longer rest is not, so that a word of any length costs what its length does.
                    const std::size_t rest = current.size() - from;
                    if (rest > 1 && rest <= cut && getTextExtent(current.substr(from)).cx <= rect.width()) break;
                }
                current.erase(0, from);
            }
            // A newline ends the line even when it is empty, so blank lines are kept.
            if (end < text.size() && text[end] == '\n') flush();
            i = end + 1;
        }
        // Text with no content still yields one line, so the total is one line height.
        if (!current.empty() || lines.empty()) flush();
    }
    int total = static_cast<int>(lines.size()) * line.cy;
    // DT_CALCRECT only returns the height; the rectangle is not changed.
    if (format & DT_CALCRECT) return total;
    int y = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect.top + (rect.height() - line.cy) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom - line.cy;
    }
    // The caller's clip is saved here and restored at the end, so drawText leaves it unchanged.
    bool hadClip = hasClip_;
    RECT oldClip = clip_;
    RECT clip = rect;
    if (hadClip) {
        // Intersect with the clip in force (both in device units once selected).
        selectClipRect(&clip);
        // Both clips are in device units by now, so the new one is narrowed edge by edge to lie
        // inside the old.
        clip_.left = std::max(clip_.left, oldClip.left);
        clip_.top = std::max(clip_.top, oldClip.top);
        clip_.right = std::min(clip_.right, oldClip.right);
        clip_.bottom = std::min(clip_.bottom, oldClip.bottom);
    } else {
        selectClipRect(&clip);
    }
    // Text is drawn with top-left alignment so the caller's alignment cannot shift the lines; the
    // old one is restored afterwards.
    UINT oldAlign = setTextAlign(TA_LEFT | TA_TOP);
    for (const auto& l : lines) {
        int x = rect.left;
        if (format & (DT_CENTER | DT_RIGHT)) {
            int w = getTextExtent(l).cx;
            // DT_CENTER wins when both flags are set: rect width 100 and text 40 give x = left +
            // 30.
            x = (format & DT_CENTER) ? rect.left + (rect.width() - w) / 2 : rect.right - w;
        }
        // Empty lines draw and log nothing but still take their height.
        if (!l.empty()) textOut(x, y, l);
        y += line.cy;
    }
    setTextAlign(oldAlign);
    hasClip_ = hadClip;
    clip_ = oldClip;
    return total;
}

void DC::drawBitmap(const Bitmap& bitmap, int sx, int sy, int w, int h, int x, int y) {
    // Unlike bitBlt this blends with the default operator, and sx, sy are bitmap pixels that
    // bypass toDevice.
    if (!cr_ || !bitmap.surface()) return;
    cairo_surface_flush(bitmap.surface());
    POINT d = toDevice(x, y);
    cairo_save(cr_);
    applyClip(cr_);
    cairo_set_source_surface(cr_, bitmap.surface(), d.x - sx, d.y - sy);
    cairo_rectangle(cr_, d.x, d.y, w, h);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

int DC::getDeviceCaps(int index) const {
    switch (index) {
    // BITSPIXEL reports the depth copied in by createCompatibleDC; anything not listed answers 0.
    case BITSPIXEL: return colorDepth_;
    case PLANES: return 1;
    case RASTERCAPS: return 0;   // no palette
    default: return 0;
    }
}

// Passing null stops logging; a non-null vector must outlive the DC and any compatible DCs that
// copied it.
void DC::setTextLog(std::vector<DrawnText>* log, POINT deviceOffset) {
    log_ = log;
    logOffset_ = deviceOffset;
}

} // namespace ui
