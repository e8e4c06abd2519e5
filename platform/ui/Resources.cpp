// Resources by number: dialog templates, bitmaps drawn on first use, icons, and image lists.
#include "Internal.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "ui/resources.h"

namespace ui {
namespace {

// A resource picture is its size and a draw function. made caches the bitmap from its first
// request.
struct Picture {
    int width = 0;
    int height = 0;
    std::function<void(Bitmap&)> draw;
    std::unique_ptr<Bitmap> made;
};

std::mutex resourceLock;
std::map<int, DialogTemplate> dialogs;
std::map<int, Picture> bitmaps;
std::map<int, Picture> icons;

// A failed create returns null and leaves made empty, so the next request tries again. The pointer
// stays valid until the entry is replaced or removed.
const Bitmap* make(Picture& p) {
    if (!p.made) {
        auto b = std::make_unique<Bitmap>();
        if (!b->create(p.width, p.height, RGB(192, 192, 192))) return nullptr;
        if (p.draw) p.draw(*b);
        p.made = std::move(b);
    }
    return p.made.get();
}

// An icon handle is this base plus the resource id, and iconBitmap subtracts it to find the entry.
constexpr std::uintptr_t iconBase = 0x3000000;

struct ImageListData {
    int cx = 16;
    int cy = 16;
    std::vector<std::unique_ptr<Bitmap>> images;
};
std::mutex listLock;
std::unordered_map<HIMAGELIST, std::shared_ptr<ImageListData>> lists;
// Image-list handles step up by 0x10 from this base and are never reused.
std::uintptr_t nextList = 0x4000000;

// The shared_ptr lets a caller keep using the data after a concurrent destroy removes the map
// entry.
std::shared_ptr<ImageListData> listOf(HIMAGELIST h) {
    std::lock_guard<std::mutex> lock(listLock);
    auto it = lists.find(h);
    return it == lists.end() ? nullptr : it->second;
}

} // namespace

SIZE dialogBaseUnits(HFONT font) {
    DC measure;
    measure.selectFont(font);
    // Dividing by 26 and then halving with +1 averages over the 52 letters, rounded. For example,
    // 338 pixels gives 13 then 7 (6.5 rounded up), and 312 gives 6.
    SIZE alphabet = measure.getTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width of the 52 letters, rounded to the nearest pixel; the font's height.
    return SIZE{std::max<LONG>(1, (alphabet.cx / 26 + 1) / 2), std::max<LONG>(1, alphabet.cy)};
}

// Fonts are cached per face and point size and never deleted. The height converts points to pixels
// at 96 DPI, rounded, and is negative as a character height: 8 points gives -(768 + 36) / 72 =
// -11.
HFONT dialogFont(const std::string& face, int points) {
    static std::mutex lock;
    static std::map<std::pair<std::string, int>, HFONT> made;
    std::lock_guard<std::mutex> guard(lock);
    auto key = std::make_pair(face, points);
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    LOGFONTA lf;
    lf.lfHeight = -(points * 96 + 36) / 72;
    lf.lfWeight = FW_NORMAL;
    face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
    HFONT f = CreateFontIndirectA(&lf);
    made[key] = f;
    return f;
}

// Horizontal units are quarters of the base width and vertical units eighths of the base height,
// each rounded half away from zero. With base 6x13, left 10 maps to (60 + 2) / 4 = 15 and top 10
// to (130 + 4) / 8 = 16.
RECT MapDialogRect(const DialogTemplate& dialog, RECT rect) {
    // Measured once per face and size: every control of every dialog asks.
    static std::mutex lock;
    static std::map<std::pair<std::string, int>, SIZE> measured;
    SIZE base;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto key = std::make_pair(dialog.fontFace, dialog.fontSize);
        auto it = measured.find(key);
        if (it == measured.end())
            it = measured.emplace(key, dialogBaseUnits(dialogFont(dialog.fontFace, dialog.fontSize))).first;
        base = it->second;
    }
    auto mx = [&base](LONG v) { return static_cast<LONG>((v * base.cx + (v >= 0 ? 2 : -2)) / 4); };
    auto my = [&base](LONG v) { return static_cast<LONG>((v * base.cy + (v >= 0 ? 4 : -4)) / 8); };
    return RECT{mx(rect.left), my(rect.top), mx(rect.right), my(rect.bottom)};
}

namespace resources {

// A template with an existing id replaces the old one.
void addDialog(DialogTemplate dialog) {
    std::lock_guard<std::mutex> lock(resourceLock);
    int id = dialog.id;
    dialogs[id] = std::move(dialog);
}

// The pointer refers into the map, so it stays usable after the lock is released until that id is
// replaced or removed.
const DialogTemplate* dialog(int id) {
    std::lock_guard<std::mutex> lock(resourceLock);
    auto it = dialogs.find(id);
    return it == dialogs.end() ? nullptr : &it->second;
}

void addBitmap(int id, int width, int height, std::function<void(Bitmap&)> draw) {
    std::lock_guard<std::mutex> lock(resourceLock);
    Picture p;
    p.width = width;
    p.height = height;
    p.draw = std::move(draw);
    bitmaps[id] = std::move(p);
}

// The bitmap is drawn on the first request and then served from the cache.
const Bitmap* bitmap(int id) {
    std::lock_guard<std::mutex> lock(resourceLock);
    auto it = bitmaps.find(id);
    return it == bitmaps.end() ? nullptr : make(it->second);
}

void addIcon(int id, int size, std::function<void(Bitmap&)> draw) {
    std::lock_guard<std::mutex> lock(resourceLock);
    Picture p;
    p.width = size;
    p.height = size;
    p.draw = std::move(draw);
    icons[id] = std::move(p);
}

void removeDialog(int id) {
    std::lock_guard<std::mutex> lock(resourceLock);
    dialogs.erase(id);
}

void removeBitmap(int id) {
    std::lock_guard<std::mutex> lock(resourceLock);
    bitmaps.erase(id);
}

void removeIcon(int id) {
    std::lock_guard<std::mutex> lock(resourceLock);
    icons.erase(id);
}

} // namespace resources

// It returns null unless an icon is registered under the id. The handle only encodes the id, and
// the picture is made when iconBitmap first asks for it.
HICON LoadIconA(int resourceId) {
    std::lock_guard<std::mutex> lock(resourceLock);
    if (!icons.count(resourceId)) return nullptr;
    return reinterpret_cast<HICON>(iconBase + static_cast<std::uintptr_t>(resourceId));
}

const Bitmap* iconBitmap(HICON icon) {
    auto v = reinterpret_cast<std::uintptr_t>(icon);
    // Values below iconBase cannot be icon handles, so they yield null.
    if (v < iconBase) return nullptr;
    std::lock_guard<std::mutex> lock(resourceLock);
    auto it = icons.find(static_cast<int>(v - iconBase));
    return it == icons.end() ? nullptr : make(it->second);
}

// --- Image lists ---------------------------------------------------------------------------
ImageList::~ImageList() { destroy(); }

// Any previous list is destroyed first, so a failed create leaves none. The last two arguments are
// ignored here.
bool ImageList::create(int cx, int cy, int, int) {
    destroy();
    if (cx <= 0 || cy <= 0) return false;
    auto data = std::make_shared<ImageListData>();
    data->cx = cx;
    data->cy = cy;
    std::lock_guard<std::mutex> lock(listLock);
    nextList += 0x10;
    list_ = reinterpret_cast<HIMAGELIST>(nextList);
    lists[list_] = data;
    return true;
}

// Each image is cx wide and as tall as the strip. It fails if the resource is missing or yields no
// image.
bool ImageList::create(int bitmapResource, int cx, int grow, COLORREF mask) {
    const Bitmap* strip = resources::bitmap(bitmapResource);
    if (!strip) return false;
    if (!create(cx, strip->height(), 0, grow)) return false;
    return add(*strip, mask) >= 0;
}

int ImageList::add(const Bitmap& strip, COLORREF mask) {
    auto data = listOf(list_);
    if (!data || !strip.valid()) return -1;
    int first = static_cast<int>(data->images.size());
    // The strip is cut left to right into width / cx images, and leftover columns are dropped. For
    // example, a 50-pixel strip with cx 16 gives 3 images.
    int n = strip.width() / data->cx;
    for (int i = 0; i < n; ++i) {
        auto image = std::make_unique<Bitmap>();
        image->create(data->cx, data->cy);
        for (int y = 0; y < data->cy; ++y) {
            for (int x = 0; x < data->cx; ++x) {
                COLORREF c = strip.pixel(i * data->cx + x, y);
                // Pixels equal to mask, or already transparent, become CLR_NONE.
                image->setPixel(x, y, (c == mask || c == CLR_NONE) ? CLR_NONE : c);
            }
        }
        data->images.push_back(std::move(image));
    }
    // It returns the index of the first added image, or -1 when the strip is narrower than one
    // image.
    return n > 0 ? first : -1;
}

int ImageList::count() const { return count(list_); }

// Only the map entry is removed. A caller still holding the data through listOf can finish with
// it.
void ImageList::destroy() {
    if (!list_) return;
    std::lock_guard<std::mutex> lock(listLock);
    lists.erase(list_);
    list_ = nullptr;
}

// An unknown handle counts 0 images.
int ImageList::count(HIMAGELIST list) {
    auto data = listOf(list);
    return data ? static_cast<int>(data->images.size()) : 0;
}

SIZE ImageList::imageSize(HIMAGELIST list) {
    auto data = listOf(list);
    return data ? SIZE{data->cx, data->cy} : SIZE{};
}

bool ImageList::draw(HIMAGELIST list, int index, DC& dc, int x, int y) {
    auto data = listOf(list);
    // An unknown list or an index out of range draws nothing and returns false.
    if (!data || index < 0 || index >= static_cast<int>(data->images.size())) return false;
    dc.drawBitmap(*data->images[static_cast<std::size_t>(index)], 0, 0, data->cx, data->cy, x, y);
    return true;
}

} // namespace ui
