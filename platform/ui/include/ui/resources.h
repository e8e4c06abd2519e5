// Resources by number: dialog templates (controls with ids, classes, texts, styles and
// positions in dialog units), bitmaps and icons. A module registers its own once, before it
// makes its windows, and removes them before it is unloaded; a number registered again
// replaces the earlier resource.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ui/gdi.h"
#include "ui/types.h"

namespace ui {

struct ControlTemplate {
    int id = -1;
    std::string className;   // a built-in class ("Button", "Static", ...) or a registered one
    std::string text;
    DWORD style = 0;         // WS_CHILD is implied
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;              // client size, dialog units
    int cy = 0;
    std::string fontFace = "MS Sans Serif";
    int fontSize = 8;        // points
    std::vector<ControlTemplate> controls;
};

// The dialog font of a face and size (points at 96 pixels an inch): one font per face and size,
// shared by every dialog that asks for it and never deleted (like the system's stock fonts).
HFONT dialogFont(const std::string& face, int points);
// A font's dialog base units: across, the average width of "A".."Z" and "a".."z" rounded to a
// pixel; down, the font's height. A dialog unit is a quarter of the first, an eighth of the
// second.
SIZE dialogBaseUnits(HFONT font);
// Dialog units to pixels for the template's font, so that a template lays out for the font
// its dialog is drawn with.
RECT MapDialogRect(const DialogTemplate& dialog, RECT rect);

namespace resources {
void addDialog(DialogTemplate dialog);
// Null when no dialog of that number is registered.
const DialogTemplate* dialog(int id);

// A bitmap made on first use by draw (so a module registers pictures without drawing them).
void addBitmap(int id, int width, int height, std::function<void(Bitmap&)> draw);
// Null when no bitmap of that number is registered.
const Bitmap* bitmap(int id);

void addIcon(int id, int size, std::function<void(Bitmap&)> draw);

// Forget a resource. A module that is unloaded takes its resources with it: a bitmap or icon
// keeps the module's drawing code, which must not outlive the module's image.
void removeDialog(int id);
void removeBitmap(int id);
void removeIcon(int id);
} // namespace resources

// Icons: handles of registered icon resources (null when absent).
HICON LoadIconA(int resourceId);
const Bitmap* iconBitmap(HICON icon);

} // namespace ui
