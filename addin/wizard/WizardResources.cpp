// The wizard's dialog template, icon and image strip.
#include "WizardResources.hpp"

#include <cmath>
#include <functional>
#include <mutex>

#include "ui/resources.h"

using namespace ui;

namespace wizardResources {
namespace {

// Builds the wizard's main template in dialog units: the page tree on the left, a title and a
// framed page area on the right, and a progress bar and buttons along the bottom. Generate and
// Close take the standard OK and Cancel ids 1 and 2, so Enter (Generate is the default push
// button) and Escape act on them.
void addGeneratorDialog() {
    DialogTemplate d;
    d.id = generatorDialog;
    d.caption = "Nuvix JNI Generator";
    d.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION;   // no system menu
    d.cx = 491;
    d.cy = 319;
    const DWORD shown = WS_VISIBLE;
    // Each control is id, class, text, style, then x, y, width and height; id -1 marks the etched
    // separators. The page frame 1002 starts at x 132 and is 355 wide, so it ends at 487, four
    // units short of the dialog's width.
    d.controls = {
        {1000, "SysTreeView32", "Tree1",
         shown | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
             TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS | TVS_FULLROWSELECT,
         4, 4, 119, 283},
        {-1, "Static", "", shown | SS_ETCHEDVERT, 127, 4, 1, 285},
        {-1, "Static", "", shown | SS_ETCHEDHORZ, 128, 29, 359, 1},
        {1001, "Static", "", shown | SS_CENTER, 147, 4, 340, 22},
        {1002, "Static", "", shown | SS_WHITEFRAME, 132, 34, 355, 253},
        {-1, "Static", "", shown | SS_ETCHEDHORZ, 4, 289, 483, 1},
        {1017, "msctls_progress32", "Progress1", shown | WS_BORDER | PBS_SMOOTH, 4, 301, 324, 14},
        {1, "Button", "Generate", shown | WS_TABSTOP | BS_DEFPUSHBUTTON, 331, 301, 50, 14},
        {1036, "Button", "StoreSettings", shown | WS_TABSTOP | BS_PUSHBUTTON, 384, 301, 50, 14},
        {2, "Button", "Close", shown | WS_TABSTOP | BS_PUSHBUTTON, 437, 301, 50, 14},
    };
    resources::addDialog(d);
}

// Paints, in the 16 x 16 cell that starts ox pixels in, each pixel where inside holds; image i of
// the strip starts at ox = 16 * i.
void fill(Bitmap& b, int ox, const std::function<bool(int, int)>& inside, COLORREF color) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (inside(x, y)) b.setPixel(ox + x, y, color);
}

// Pictures of the strip, by index: 0 class, 1 interface, 2 archive, 3 other file; members by
// access (default, public, protected, private): 4-7 methods, 8-11 static methods,
// 13-16 constructors, 18-21 fields and constants, 22-25 static ones.
void drawStrip(Bitmap& b) {
    // Indexed as the access order above: default, public, protected, private.
    const COLORREF access[4] = {RGB(0, 96, 192), RGB(0, 160, 0), RGB(224, 160, 0), RGB(208, 0, 0)};
    // Each shape is tested against the cell's centre at 7.5, halfway between pixels 7 and 8, so it
    // comes out symmetric.
    auto circle = [](double r) {
        return [r](int x, int y) { return std::hypot(x - 7.5, y - 7.5) <= r; };
    };
    auto ring = [](int x, int y) {
        double d = std::hypot(x - 7.5, y - 7.5);
        return d <= 6.5 && d >= 4.0;
    };
    auto square = [](int x, int y) { return x >= 3 && x <= 12 && y >= 3 && y <= 12; };
    auto diamond = [](int x, int y) { return std::abs(x - 7.5) + std::abs(y - 7.5) <= 6.5; };
    // A black 5 x 5 corner (x and y from 11 to 15), painted over a member's shape to mark it
    // static.
    auto staticMark = [](int x, int y) { return x >= 11 && y >= 11; };
    fill(b, 0, circle(6.5), RGB(230, 120, 0));
    fill(b, 16, ring, RGB(120, 60, 200));
    fill(b, 32, [](int x, int y) { return x >= 2 && x <= 13 && y >= 4 && y <= 13; }, RGB(150, 100, 40));
    fill(b, 32, [](int x, int y) { return x >= 2 && x <= 13 && y == 7; }, RGB(90, 60, 20));
    fill(b, 48, [](int x, int y) { return x >= 3 && x <= 12 && y >= 1 && y <= 14; }, RGB(255, 255, 255));
    fill(b, 48, [](int x, int y) { return (x == 3 || x == 12 || y == 1 || y == 14) && x >= 3 && x <= 12 && y >= 1 && y <= 14; },
         RGB(96, 96, 96));
    // For access a, methods go to cell 4 + a, static methods to 8 + a, constructors to 13 + a,
    // fields to 18 + a and static fields to 22 + a; cells 12 and 17 stay unpainted.
    for (int a = 0; a < 4; ++a) {
        fill(b, (4 + a) * 16, square, access[a]);
        fill(b, (8 + a) * 16, square, access[a]);
        fill(b, (8 + a) * 16, staticMark, RGB(0, 0, 0));
        fill(b, (13 + a) * 16, diamond, access[a]);
        fill(b, (18 + a) * 16, circle(4.5), access[a]);
        fill(b, (22 + a) * 16, circle(4.5), access[a]);
        fill(b, (22 + a) * 16, staticMark, RGB(0, 0, 0));
    }
}

void drawIcon(Bitmap& b) {
    fill(b, 0, [](int x, int y) { return std::hypot((x - 7.5) / 1.2, y - 7.5) <= 6; }, RGB(110, 60, 20));
    fill(b, 0, [](int x, int y) { return std::abs(x - 7.5 - (y - 7.5) * 0.3) < 0.8 && std::abs(y - 7.5) < 5; },
         RGB(240, 220, 180));
}

// Guards registered, so that concurrent registerAll and unregisterAll calls neither add twice nor
// interleave.
std::mutex registrationLock;
bool registered = false;

} // namespace

void registerAll() {
    std::lock_guard<std::mutex> guard(registrationLock);
    if (registered)
        return;
    addGeneratorDialog();
    // 26 cells of 16 pixels, 416 pixels wide, one for each picture index 0 to 25.
    resources::addBitmap(imageStrip, 26 * 16, 16, drawStrip);
    resources::addIcon(addinIcon, 16, drawIcon);
    registered = true;
}

void unregisterAll() {
    std::lock_guard<std::mutex> guard(registrationLock);
    // The page templates are removed here too, since pageTemplate adds them outside registerAll.
    for (int page : {installedJvmsPage, javaModulesPage, jniClassesPage, substituteNamesPage, localFilterPage,
                     nativeMethodsPage, interfacesPage, selectClassesPage, globalFilterPage, memberFiltersPage})
        resources::removeDialog(page);
    resources::removeDialog(generatorDialog);
    resources::removeBitmap(imageStrip);
    resources::removeIcon(addinIcon);
    registered = false;
}

int pageTemplate(int id, int cx, int cy) {
    // A lock of its own makes the look-up and the add one step, so two threads asking for the same
    // id add one template.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // A template already under this id is kept as it is, even when cx and cy differ.
    if (!resources::dialog(id)) {
        DialogTemplate d;
        d.id = id;
        d.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
        d.cx = cx;
        d.cy = cy;
        resources::addDialog(d);
    }
    return id;
}

} // namespace wizardResources
