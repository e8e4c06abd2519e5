// The object layer over the window system: a C++ object bound to a window receives its
// messages through a small table of handlers (or by overriding windowProc), dialogs from
// templates as objects, wrappers over the built-in controls, a frame window with a static
// splitter, and views that are list or tree controls.
//
// A notification (WM_NOTIFY) first goes back to the control's own object when that object
// has a reflected handler for it; only otherwise does the parent handle it. Handlers run on the
// window's thread.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "ui/window.h"

namespace ui {

class Wnd {
public:
    Wnd() = default;
    // Gives a subclassed window its previous procedure back; destroys a window that this
    // object created.
    virtual ~Wnd();
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    HWND hwnd() const { return hwnd_; }
    // The object that subclasses a window (null for none).
    static Wnd* fromHandle(HWND window);

    // A wrapper only: calls act on the window, its messages do not reach this object.
    void attach(HWND window) { hwnd_ = window; }
    HWND detach();
    bool attachDlgItem(int id, HWND parent);
    // Routes the window's messages through windowProc; the previous procedure is the default.
    bool subclassWindow(HWND window);
    bool subclassDlgItem(int id, HWND parent);

    // Creates a window bound to this object before its first message (WM_NCCREATE).
    bool createEx(DWORD exStyle, const char* className, const char* text, DWORD style,
                  const RECT& rect, HWND parent, int id, void* param = nullptr);
    // Creates a child of the class windowClass() names (views, controls).
    bool create(HWND parent, int id, const RECT& rect, DWORD style, DWORD exStyle = 0);
    bool destroyWindow();

    // The window owns object from now on and deletes it after WM_NCDESTROY. object must be
    // bound to a window of the calling thread; answers the object (null, and the object is
    // deleted, when it has no window).
    template <class T>
    static T* giveToWindow(std::unique_ptr<T> object) {
        T* raw = object.get();
        return adopt(std::unique_ptr<Wnd>(object.release())) ? raw : nullptr;
    }

    LRESULT sendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool enableWindow(bool enable = true) const;
    bool showWindow(int command) const;
    bool isWindowVisible() const;
    void setWindowText(const std::string& text) const;
    std::string getWindowText() const;
    HWND getDlgItem(int id) const;
    HWND getParent() const;
    RECT getClientRect() const;
    RECT getWindowRect() const;
    void moveWindow(const RECT& rect, bool repaint = true) const;
    void moveWindow(int x, int y, int cx, int cy, bool repaint = true) const;
    bool setWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const;
    DWORD getStyle() const;
    bool modifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0) const;
    void invalidate(bool erase = true) const;
    void setFont(HFONT font, bool redraw = true) const;
    HFONT getFont() const;
    void screenToClient(POINT* point) const;
    void screenToClient(RECT* rect) const;
    void clientToScreen(POINT* point) const;
    void clientToScreen(RECT* rect) const;
    void setFocus() const;

protected:
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Reflection and the handler table; true when something handled the message.
    bool dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The procedure the window had before this object (the class's behaviour).
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void preCreateWindow(CREATESTRUCTA&) {}
    // The window class create() makes.
    virtual const char* windowClass() const { return nullptr; }
    // After WM_NCDESTROY, with the object already unbound.
    virtual void postNcDestroy() {}

    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;
    void onMessage(UINT message, Handler handler);
    void onCommand(int id, WORD code, std::function<void()> handler);
    void onNotify(int id, UINT code, std::function<LRESULT(NMHDR*)> handler);
    void onReflectedNotify(UINT code, std::function<LRESULT(NMHDR*)> handler);

private:
    static LRESULT staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static bool adopt(std::unique_ptr<Wnd> object);
    bool reflected(UINT message, LPARAM lParam, LRESULT* result);
    void bind(HWND window);
    void unbind();

    HWND hwnd_ = nullptr;
    WNDPROC superProc_ = nullptr;
    bool subclassed_ = false;
    bool created_ = false;
    std::map<UINT, Handler> messages_;
    std::map<std::pair<int, WORD>, std::function<void()>> commands_;
    std::map<std::pair<int, UINT>, std::function<LRESULT(NMHDR*)>> notifies_;
    std::map<UINT, std::function<LRESULT(NMHDR*)>> reflectedNotifies_;

    friend struct WndAccess;
};

class Dialog : public Wnd {
public:
    explicit Dialog(int templateId, HWND parent = nullptr)
        : templateId_(templateId), parent_(parent) {}
    // Runs the dialog modally (ui/dialog.h); answers endDialog's result, -1 on failure.
    INT_PTR doModal();
    // Creates the dialog modelessly (a child page when the template says WS_CHILD).
    bool create(HWND parent = nullptr);
    void endDialog(INT_PTR result);
    int templateId() const { return templateId_; }

protected:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual bool onInitDialog() { return true; }
    virtual void onOK() { endDialog(IDOK); }
    virtual void onCancel() { endDialog(IDCANCEL); }

private:
    int templateId_;
    HWND parent_;
};

// --- Controls ------------------------------------------------------------------------------
class Button : public Wnd {
public:
    UINT getCheck() const;
    void setCheck(UINT check) const;

protected:
    const char* windowClass() const override { return "Button"; }
};

class Static : public Wnd {
protected:
    const char* windowClass() const override { return "Static"; }
};

class Edit : public Wnd {
protected:
    const char* windowClass() const override { return "Edit"; }
};

class ComboBox : public Wnd {
public:
    int addString(const std::string& text) const;
    void resetContent() const;
    int getCount() const;
    int getCurSel() const;
    int setCurSel(int index) const;
    std::string getLBText(int index) const;
    // Whole texts compared without regard to case, searching after start (-1: from the top).
    int findStringExact(int start, const std::string& text) const;
    int setItemData(int index, std::uintptr_t data) const;
    std::uintptr_t getItemData(int index) const;

protected:
    const char* windowClass() const override { return "ComboBox"; }
};

class ListView : public Wnd {
public:
    int insertColumn(int index, const std::string& title, int format = LVCFMT_LEFT,
                     int width = -1, int subItem = -1) const;
    int getColumnWidth(int index) const;
    bool setColumnWidth(int index, int width) const;
    int insertItem(int index, const std::string& text, int image = -1) const;
    int insertItem(const LVITEMA& item) const;
    bool setItem(const LVITEMA& item) const;
    bool setItemText(int index, int subItem, const std::string& text) const;
    std::string getItemText(int index, int subItem) const;
    bool setItemData(int index, LPARAM data) const;
    LPARAM getItemData(int index) const;
    int getItemImage(int index) const;
    bool deleteItem(int index) const;
    bool deleteAllItems() const;
    int getItemCount() const;
    bool setItemState(int index, UINT state, UINT mask) const;
    UINT getItemState(int index, UINT mask) const;
    int getNextItem(int start, UINT flags) const;
    int getSelectedCount() const;
    bool getCheck(int index) const;
    bool setCheck(int index, bool check = true) const;
    DWORD getExtendedStyle() const;
    DWORD setExtendedStyle(DWORD style) const;
    HIMAGELIST setImageList(HIMAGELIST list, int which) const;
    int findItem(const LVFINDINFOA& info, int start = -1) const;
    int hitTest(LVHITTESTINFO* info) const;
    bool getItemRect(int index, RECT* rect, int code) const;
    bool ensureVisible(int index) const;

protected:
    const char* windowClass() const override { return "SysListView32"; }
};

class TreeView : public Wnd {
public:
    HTREEITEM insertItem(const TVINSERTSTRUCTA& insert) const;
    HTREEITEM insertItem(const std::string& text, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST) const;
    HTREEITEM insertItem(UINT mask, const std::string& text, int image, int selectedImage,
                         UINT state, UINT stateMask, LPARAM data, HTREEITEM parent,
                         HTREEITEM after) const;
    bool deleteItem(HTREEITEM item) const;
    bool deleteAllItems() const;
    std::string getItemText(HTREEITEM item) const;
    bool setItemText(HTREEITEM item, const std::string& text) const;
    LPARAM getItemData(HTREEITEM item) const;
    bool setItemData(HTREEITEM item, LPARAM data) const;
    UINT getItemState(HTREEITEM item, UINT mask) const;
    bool setItemState(HTREEITEM item, UINT state, UINT mask) const;
    HTREEITEM getNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM getRootItem() const { return getNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM getChildItem(HTREEITEM item) const { return getNextItem(item, TVGN_CHILD); }
    HTREEITEM getNextSiblingItem(HTREEITEM item) const { return getNextItem(item, TVGN_NEXT); }
    HTREEITEM getParentItem(HTREEITEM item) const { return getNextItem(item, TVGN_PARENT); }
    HTREEITEM getSelectedItem() const { return getNextItem(nullptr, TVGN_CARET); }
    bool itemHasChildren(HTREEITEM item) const { return getChildItem(item) != nullptr; }
    bool selectItem(HTREEITEM item) const;
    bool selectSetFirstVisible(HTREEITEM item) const;
    bool expand(HTREEITEM item, UINT code) const;
    bool ensureVisible(HTREEITEM item) const;
    bool getCheck(HTREEITEM item) const;
    bool setCheck(HTREEITEM item, bool check = true) const;
    int getCount() const;
    HTREEITEM hitTest(POINT point, UINT* flags) const;
    HIMAGELIST setImageList(HIMAGELIST list, int which) const;

protected:
    const char* windowClass() const override { return "SysTreeView32"; }
};

class TabControl : public Wnd {
public:
    int insertItem(int index, const std::string& text) const;
    bool deleteAllItems() const;
    int getItemCount() const;
    int getCurSel() const;
    int setCurSel(int index) const;
    std::string getItemText(int index) const;
    // larger false: the display area of a window rectangle; true: the reverse.
    void adjustRect(bool larger, RECT* rect) const;

protected:
    const char* windowClass() const override { return "SysTabControl32"; }
};

class ProgressBar : public Wnd {
public:
    void setRange(int lower, int upper) const;
    void getRange(int* lower, int* upper) const;
    int setPos(int position) const;
    int getPos() const;
    int setStep(int step) const;
    int stepIt() const;

protected:
    const char* windowClass() const override { return "msctls_progress32"; }
};

// --- Frames, splitters and views -------------------------------------------------------------
// The id of a frame's first pane, and of a splitter's pane (0, 0); pane (r, c) is
// PANE_FIRST_ID + r * 16 + c.
inline constexpr int PANE_FIRST_ID = 0xE900;

// A child frame that keeps its pane (the child whose id is PANE_FIRST_ID) over its client area.
class FrameWnd : public Wnd {
public:
    FrameWnd();
    // className: a class registered with RegisterClassA; null for the frame class of its own.
    bool create(const char* className, const char* title, DWORD style, const RECT& rect,
                HWND parent);
    void recalcLayout() const;
};

// A static splitter: rows x columns of panes with bars between them. Columns take their
// ideal widths from the left, the last column the rest; rows likewise.
class SplitterWnd : public Wnd {
public:
    SplitterWnd();
    bool createStatic(HWND parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      int id = PANE_FIRST_ID);
    // Creates the view window for pane (row, column); the pane's window owns the view.
    template <class View>
    View* createView(int row, int column, std::unique_ptr<View> view, SIZE initial) {
        View* raw = view.get();
        return createPane(row, column, std::unique_ptr<Wnd>(view.release()), initial)
                   ? raw
                   : nullptr;
    }
    void setColumnInfo(int column, int ideal, int minimum);
    HWND getPane(int row, int column) const;
    int paneId(int row, int column) const { return PANE_FIRST_ID + row * 16 + column; }
    void recalcLayout();
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Width of the bar between two panes, pixels.
    static constexpr int barSize = 7;

private:
    bool createPane(int row, int column, std::unique_ptr<Wnd> view, SIZE initial);

    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::pair<int, int>> columnInfo_;
    std::vector<std::pair<int, int>> rowInfo_;
};

// A view that is a list control: a child of a splitter or frame, bordered.
class ListViewPane : public ListView {};
// A view that is a tree control.
class TreeViewPane : public TreeView {};

} // namespace ui
