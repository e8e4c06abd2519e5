// The report-style list of classes or members that the "JNI Classes" page and the local filter
// page show in their split panes, and the frame with a static splitter that holds their panes.
#pragma once
#include <memory>
#include <string>

#include "ui/gdi.h"
#include "ui/wnd.h"

// Image indices of the shared strip (resource 147).
namespace memberImages {
inline constexpr int classImage = 0;
inline constexpr int interfaceImage = 1;
// The first image of each kind; the access adds 0 (default), 1 (public), 2 (protected) or
// 3 (private).
inline constexpr int method = 4;
inline constexpr int staticMethod = 8;
inline constexpr int constructor = 13;
inline constexpr int field = 18;
inline constexpr int staticField = 22;

// 0 default, 1 public, 2 protected, 3 private: the first of public, protected, private set.
int accessOffset(unsigned short accessFlags);
int fieldImage(unsigned short accessFlags);
int methodImage(unsigned short accessFlags);
int constructorImage(unsigned short accessFlags);
} // namespace memberImages

// One column, single selection, no label editing; every change of a row is told to the page
// three parents up (WM_USER+1 with the row and the list's window).
class CClassList : public ui::ListViewPane {
public:
    CClassList();

    // Appends a row with the text and image (state 0).
    int AddItem(const std::string& text, int image);
    // The same with the interface image when isInterface, else the class image.
    int AddItem(const std::string& text, bool isInterface);
    // Full-row selection and one left-aligned column; the title names the list.
    void SetColumn(const std::string& title);

protected:
    void preCreateWindow(ui::CREATESTRUCTA& cs) override;
    // The column keeps to what the list holds: as wide as the pane, wider only for a row that
    // needs it, so that a pane whose rows fit (or that is empty) has no bar to scroll across.
    ui::LRESULT windowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void fitColumn();
};

// What a page keeps of its split panes: the frame (owned by its window), the splitter, and the
// strip of small images its lists show.
struct CPaneFrame {
    ui::SplitterWnd splitter;
    ui::FrameWnd* frame = nullptr;
    ui::ImageList images;

    // In the page's WM_CREATE: a child frame holding a static splitter of one row and two
    // columns, a CClassList in pane (0, 0) and rightPane in pane (0, 1); column 0 is 250 pixels.
    bool create(ui::HWND page, std::unique_ptr<ui::Wnd> rightPane);
    // In the page's initialisation: the frame over the placeholder control, shown; the class
    // list with the strip of small images (resource 147, 16 x 16, light grey transparent) and
    // its column.
    void initialise(ui::HWND page, int placeholderId, const std::string& classColumn);

    ui::HWND pane(int column) const { return splitter.getPane(0, column); }
    CClassList* classList() const;
};
