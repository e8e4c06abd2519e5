// The object layer: objects bound to windows, dialogs as objects, control wrappers, and the
// frame and static splitter that hold views.
#include "Internal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "ui/msgbox.h"

namespace ui {
using namespace detail;

// --- Wnd -------------------------------------------------------------------------------------
Wnd::~Wnd() {
    // Nothing to do for an object that was never bound to a window or was only attached; an
    // attached handle is left alive.
    if (!hwnd_ || !subclassed_) return;
    HWND h = hwnd_;
    // The handle and the created flag are copied out first because unbind() clears both hwnd_ and
    // created_. Only windows this object created are destroyed here; a subclassed window that
    // belongs to someone else is just released.
    bool destroy = created_;
    // Unbound first: the messages of the destruction must not reach a half-destroyed object.
    unbind();
    if (destroy) DestroyWindow(h);
}

Wnd* Wnd::fromHandle(HWND window) {
    // Yields null both when the handle has no entry in the window table and when the entry exists
    // but no object is bound to it.
    WindowPtr w = lookupOwn(window);
    return w ? w->object : nullptr;
}

HWND Wnd::detach() {
    // A subclassed window gets its previous window procedure back through unbind(); an
    // attached-only handle is simply forgotten. In both cases the window itself survives and the
    // caller owns the returned handle.
    HWND h = hwnd_;
    if (subclassed_)
        unbind();
    else
        hwnd_ = nullptr;
    return h;
}

bool Wnd::attachDlgItem(int id, HWND parent) {
    // Fails without touching this object when the parent has no child with that id.
    HWND h = GetDlgItem(parent, id);
    if (!h) return false;
    attach(h);
    return true;
}

void Wnd::bind(HWND window) {
    // Windows missing from the window table are ignored silently, leaving this object unbound.
    WindowPtr w = lookupOwn(window);
    if (!w) return;
    // The procedure in place before the object took over is kept so defaultProc() can forward
    // unhandled messages to it.
    superProc_ = w->proc;
    w->proc = &Wnd::staticProc;
    w->object = this;
    hwnd_ = window;
    subclassed_ = true;
}

void Wnd::unbind() {
    // The table entry is only restored when it still names this object. The old procedure is only
    // put back when staticProc is still installed, so a procedure installed later by other code is
    // left in place.
    if (WindowPtr w = lookup(hwnd_)) {
        if (w->object == this) {
            if (w->proc == &Wnd::staticProc) w->proc = superProc_;
            w->object = nullptr;
        }
    }
    // These fields are cleared even when the window has already left the table, so the object
    // always ends up unbound.
    hwnd_ = nullptr;
    superProc_ = nullptr;
    subclassed_ = false;
    created_ = false;
}

bool Wnd::subclassWindow(HWND window) {
    WindowPtr w = lookupOwn(window);
    // Refuses a window that already has an object and an object that is already subclassed, so one
    // window never has two objects and one object never has two windows.
    if (!w || w->object || subclassed_) return false;
    bind(window);
    return true;
}

bool Wnd::subclassDlgItem(int id, HWND parent) {
    HWND h = GetDlgItem(parent, id);
    return h && subclassWindow(h);
}

bool Wnd::createEx(DWORD exStyle, const char* className, const char* text, DWORD style,
                   const RECT& rect, HWND parent, int id, void* param) {
    // An object that is already bound cannot create a second window.
    if (subclassed_) return false;
    // The fields are gathered in a CREATESTRUCTA so preCreateWindow() can adjust them. Only
    // extended style, class, name, style and geometry are read back from it; parent, id and param
    // go to the call straight from the arguments.
    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.id = id;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.width();
    cs.cy = rect.height();
    cs.style = style;
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    preCreateWindow(cs);
    // The pending object is set only for the length of the creation call and is cleared whether or
    // not creation succeeded.
    setPendingObject(this);
    HWND h = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                             cs.cy, parent, id, param);
    setPendingObject(nullptr);
    if (!h) return false;
    // Marks the window as owned by this object, so the destructor destroys it.
    created_ = true;
    return true;
}

bool Wnd::create(HWND parent, int id, const RECT& rect, DWORD style, DWORD exStyle) {
    // A class that reports no window class name cannot be created this way. Such windows start
    // with an empty title.
    const char* cls = windowClass();
    return cls && createEx(exStyle, cls, "", style, rect, parent, id);
}

bool Wnd::destroyWindow() { return hwnd_ && DestroyWindow(hwnd_); }

bool Wnd::adopt(std::unique_ptr<Wnd> object) {
    // The object's lifetime is handed to the table entry of its own window. With a null object or
    // an unknown window, the unique_ptr parameter destroys the object on return.
    WindowPtr w = object ? lookupOwn(object->hwnd()) : nullptr;
    if (!w) return false;   // nothing to belong to: the object goes now
    w->owned = std::move(object);
    return true;
}

LRESULT Wnd::staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookupOwn(window);
    // A window with no bound object goes to DefWindowProcA rather than to any saved procedure,
    // since none is known without an object.
    Wnd* object = w ? w->object : nullptr;
    if (!object) return DefWindowProcA(window, message, wParam, lParam);
    // Exceptions are caught here so none escapes through the system's callback. Each one is logged
    // to stderr with the message number in hex and shown in a message box, and the message then
    // returns 0.
    try {
        return object->windowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ui: message 0x%x failed: %s\n", message, e.what());
        MessageBoxA(nullptr, e.what(), "Error", MB_OK | MB_ICONERROR);
    } catch (...) {
        std::fprintf(stderr, "ui: message 0x%x failed\n", message);
        MessageBoxA(nullptr, "Unexpected error", "Error", MB_OK | MB_ICONERROR);
    }
    return 0;
}

LRESULT Wnd::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Registered handlers go first; only messages with no handler reach the saved procedure.
    if (dispatch(message, wParam, lParam, &result)) return result;
    return defaultProc(message, wParam, lParam);
}

LRESULT Wnd::defaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // superProc_ is the procedure that bind() replaced.
    return CallWindowProcA(superProc_, hwnd_, message, wParam, lParam);
}

bool Wnd::reflected(UINT message, LPARAM lParam, LRESULT* result) {
    // Handles a WM_NOTIFY that a child sends to its parent by passing it back to the child's own
    // object. Only the sender's reflectedNotifies_ table is searched, keyed by notification code
    // alone.
    if (message != WM_NOTIFY || !lParam) return false;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    Wnd* c = header->hwndFrom ? fromHandle(header->hwndFrom) : nullptr;
    // A sender with no object gets no reflection. A window that notifies itself is skipped, so its
    // own notify table handles the message instead.
    if (!c || c == this) return false;
    auto it = c->reflectedNotifies_.find(header->code);
    if (it == c->reflectedNotifies_.end()) return false;
    *result = it->second(header);
    return true;
}

bool Wnd::dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Reflection comes before this window's own tables, so a child that handles a code itself
    // hides that code from its parent's onNotify handlers.
    if (reflected(message, lParam, result))
        return true;
    if (message == WM_COMMAND) {
        // WM_COMMAND is keyed by control id from the low word and notification code from the high
        // word. For example, a BN_CLICKED from control 1001 looks up {1001, BN_CLICKED}.
        auto it = commands_.find({static_cast<int>(LOWORD(wParam)), HIWORD(wParam)});
        if (it != commands_.end()) {
            // The handler is run from a copy because it may replace or erase its own entry.
            // Calling through the iterator would then run a destroyed function.
            auto handler = it->second;   // the handler may change the table
            handler();
            *result = 0;
            return true;
        }
    } else if (message == WM_NOTIFY && lParam) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Notifications are keyed by the sender's idFrom and the notification code.
        auto it = notifies_.find({static_cast<int>(header->idFrom), header->code});
        if (it != notifies_.end()) {
            // Run from a copy for the same reason as the command handler above.
            auto handler = it->second;
            *result = handler(header);
            return true;
        }
    }
    // A WM_COMMAND or WM_NOTIFY with no entry in its own table still falls through to the plain
    // message table.
    auto it = messages_.find(message);
    if (it == messages_.end()) return false;
    auto handler = it->second;
    *result = handler(wParam, lParam);
    return true;
}

// Each registering method replaces any handler already stored under the same key, so each key has
// at most one handler.
void Wnd::onMessage(UINT message, Handler handler) { messages_[message] = std::move(handler); }
void Wnd::onCommand(int id, WORD code, std::function<void()> handler) {
    commands_[{id, code}] = std::move(handler);
}
void Wnd::onNotify(int id, UINT code, std::function<LRESULT(NMHDR*)> handler) {
    notifies_[{id, code}] = std::move(handler);
}
void Wnd::onReflectedNotify(UINT code, std::function<LRESULT(NMHDR*)> handler) {
    reflectedNotifies_[code] = std::move(handler);
}

LRESULT Wnd::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageA(hwnd_, message, wParam, lParam);
}
bool Wnd::enableWindow(bool enable) const { return EnableWindow(hwnd_, enable ? TRUE : FALSE) != FALSE; }
bool Wnd::showWindow(int command) const { return ShowWindow(hwnd_, command) != FALSE; }
bool Wnd::isWindowVisible() const { return IsWindowVisible(hwnd_) != FALSE; }
void Wnd::setWindowText(const std::string& text) const { SetWindowTextA(hwnd_, text.c_str()); }
std::string Wnd::getWindowText() const { return windowText(hwnd_); }
HWND Wnd::getDlgItem(int id) const { return GetDlgItem(hwnd_, id); }
HWND Wnd::getParent() const { return GetParent(hwnd_); }
RECT Wnd::getClientRect() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    return r;
}
RECT Wnd::getWindowRect() const {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r;
}
void Wnd::moveWindow(const RECT& r, bool repaint) const {
    // The RECT overload converts right and bottom into width and height before the call.
    MoveWindow(hwnd_, r.left, r.top, r.width(), r.height(), repaint ? TRUE : FALSE);
}
void Wnd::moveWindow(int x, int y, int cx, int cy, bool repaint) const {
    MoveWindow(hwnd_, x, y, cx, cy, repaint ? TRUE : FALSE);
}
bool Wnd::setWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const {
    return SetWindowPos(hwnd_, after, x, y, cx, cy, flags) != FALSE;
}
DWORD Wnd::getStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)); }
bool Wnd::modifyStyle(DWORD remove, DWORD add, UINT swpFlags) const {
    DWORD old = getStyle();
    // Bits in remove are cleared before bits in add are set, so a bit in both ends up set. For
    // example, old 0x30 with remove 0x10 and add 0x04 gives 0x24.
    DWORD now = (old & ~remove) | add;
    // When nothing changes, the style is not written, no repositioning happens and the result is
    // false.
    if (now == old) return false;
    SetWindowLongPtrA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(now));
    // A style change is only pushed to the window when the caller passes SWP flags. Position, size
    // and z-order are always kept.
    if (swpFlags)
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    return true;
}
void Wnd::invalidate(bool erase) const { InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE); }
void Wnd::setFont(HFONT font, bool redraw) const {
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}
HFONT Wnd::getFont() const { return windowFont(hwnd_); }
void Wnd::screenToClient(POINT* point) const { ScreenToClient(hwnd_, point); }
void Wnd::screenToClient(RECT* rect) const {
    // The RECT is passed as its two corner POINTs, (left, top) and (right, bottom), hence the
    // count of 2.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(rect), 2);
}
void Wnd::clientToScreen(POINT* point) const { ClientToScreen(hwnd_, point); }
void Wnd::clientToScreen(RECT* rect) const {
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(rect), 2);
}
void Wnd::setFocus() const { SetFocus(hwnd_); }

// --- Dialog ----------------------------------------------------------------------------------
INT_PTR Dialog::doModal() {
    setPendingObject(this);
    // The pending object is set only for the length of the modal call, and the call's result is
    // returned unchanged.
    INT_PTR r = DialogBoxParamA(templateId_, parent_, nullptr, 0);
    setPendingObject(nullptr);
    return r;
}

bool Dialog::create(HWND parent) {
    setPendingObject(this);
    // A non-null argument takes precedence over the parent stored in the dialog.
    HWND h = CreateDialogParamA(templateId_, parent ? parent : parent_, nullptr, 0);
    setPendingObject(nullptr);
    if (!h) return false;
    WndAccess::markCreated(this);
    return true;
}

void Dialog::endDialog(INT_PTR result) { EndDialog(hwnd(), result); }

LRESULT Dialog::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Registered handlers run before the built-in handling, so a handler for WM_INITDIALOG, IDOK
    // or IDCANCEL replaces onInitDialog(), onOK() or onCancel().
    if (dispatch(message, wParam, lParam, &result)) return result;
    // The boolean result of onInitDialog() is returned as TRUE or FALSE for WM_INITDIALOG.
    if (message == WM_INITDIALOG) return onInitDialog() ? TRUE : FALSE;
    // Only button clicks on IDOK and IDCANCEL are turned into onOK() and onCancel(); other
    // commands reach defaultProc().
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            onOK();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            onCancel();
            return 0;
        }
    }
    return defaultProc(message, wParam, lParam);
}

// --- Controls --------------------------------------------------------------------------------
UINT Button::getCheck() const { return static_cast<UINT>(sendMessage(BM_GETCHECK)); }
void Button::setCheck(UINT check) const { sendMessage(BM_SETCHECK, check); }

int ComboBox::addString(const std::string& text) const {
    return static_cast<int>(sendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
void ComboBox::resetContent() const { sendMessage(CB_RESETCONTENT); }
int ComboBox::getCount() const { return static_cast<int>(sendMessage(CB_GETCOUNT)); }
int ComboBox::getCurSel() const { return static_cast<int>(sendMessage(CB_GETCURSEL)); }
int ComboBox::setCurSel(int index) const {
    return static_cast<int>(sendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
std::string ComboBox::getLBText(int index) const {
    // CB_GETLBTEXTLEN returns a negative error value for a bad index, which becomes an empty
    // string.
    int n = static_cast<int>(sendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    if (n < 0) return std::string();
    // One extra byte is allowed for the terminator the control writes, then trimmed. For a
    // 5-character item, the buffer holds 6 bytes and is resized to 5.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    sendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}
int ComboBox::findStringExact(int start, const std::string& text) const {
    return static_cast<int>(sendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start),
                                        reinterpret_cast<LPARAM>(text.c_str())));
}
int ComboBox::setItemData(int index, std::uintptr_t data) const {
    return static_cast<int>(sendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
std::uintptr_t ComboBox::getItemData(int index) const {
    return static_cast<std::uintptr_t>(sendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int ListView::insertColumn(int index, const std::string& title, int format, int width, int subItem) const {
    LVCOLUMNA c;
    // A negative width or subItem leaves that field out of the mask, so the control ignores the
    // value passed.
    c.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
    c.fmt = format;
    c.cx = width;
    c.pszText = const_cast<char*>(title.c_str());
    c.iSubItem = subItem;
    return static_cast<int>(sendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c)));
}
int ListView::getColumnWidth(int index) const {
    return static_cast<int>(sendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index)));
}
bool ListView::setColumnWidth(int index, int width) const {
    return sendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), width) != 0;
}
int ListView::insertItem(int index, const std::string& text, int image) const {
    LVITEMA item;
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = image;
    return insertItem(item);
}
int ListView::insertItem(const LVITEMA& item) const {
    return static_cast<int>(sendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}
bool ListView::setItem(const LVITEMA& item) const {
    return sendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}
bool ListView::setItemText(int index, int subItem, const std::string& text) const {
    LVITEMA item;
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text.c_str());
    return sendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != 0;
}
std::string ListView::getItemText(int index, int subItem) const {
    // Starts at 256 bytes and doubles until the text fits.
    std::string buffer(256, '\0');
    for (;;) {
        LVITEMA item;
        item.iSubItem = subItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        int n = static_cast<int>(sendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        // A count below size - 1 proves the text was not cut short. For example, a 256-byte buffer
        // returning 255 may be truncated, so the loop retries with 512. Negative counts become an
        // empty string.
        if (n < static_cast<int>(buffer.size()) - 1) {
            buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
            return buffer;
        }
        buffer.assign(buffer.size() * 2, '\0');
    }
}
bool ListView::setItemData(int index, LPARAM data) const {
    LVITEMA item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = data;
    return setItem(item);
}
LPARAM ListView::getItemData(int index) const {
    LVITEMA item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    sendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}
int ListView::getItemImage(int index) const {
    LVITEMA item;
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    // Preset to -1 so the result is -1 if the control leaves the field unwritten.
    item.iImage = -1;
    sendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}
bool ListView::deleteItem(int index) const { return sendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index)) != 0; }
bool ListView::deleteAllItems() const { return sendMessage(LVM_DELETEALLITEMS) != 0; }
int ListView::getItemCount() const { return static_cast<int>(sendMessage(LVM_GETITEMCOUNT)); }
bool ListView::setItemState(int index, UINT state, UINT mask) const {
    LVITEMA item;
    item.state = state;
    item.stateMask = mask;
    return sendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != 0;
}
UINT ListView::getItemState(int index, UINT mask) const {
    return static_cast<UINT>(sendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}
int ListView::getNextItem(int start, UINT flags) const {
    return static_cast<int>(sendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}
int ListView::getSelectedCount() const { return static_cast<int>(sendMessage(LVM_GETSELECTEDCOUNT)); }
bool ListView::getCheck(int index) const {
    // The state image index sits in bits 12 to 15, with 1 meaning unchecked and 2 meaning checked.
    // For example, 0x2000 shifts to 2, minus 1 gives 1, which is true. Index 0 wraps around as
    // unsigned, so it counts as unchecked.
    return ((getItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}
bool ListView::setCheck(int index, bool check) const {
    // INDEXTOSTATEIMAGEMASK(2) yields 0x2000, and only the state image bits are changed.
    return setItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
DWORD ListView::getExtendedStyle() const { return static_cast<DWORD>(sendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
DWORD ListView::setExtendedStyle(DWORD style) const {
    return static_cast<DWORD>(sendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
HIMAGELIST ListView::setImageList(HIMAGELIST list, int which) const {
    return reinterpret_cast<HIMAGELIST>(sendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
}
int ListView::findItem(const LVFINDINFOA& info, int start) const {
    return static_cast<int>(sendMessage(LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&info)));
}
int ListView::hitTest(LVHITTESTINFO* info) const {
    return static_cast<int>(sendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
bool ListView::getItemRect(int index, RECT* rect, int code) const {
    if (!rect) return false;
    // LVM_GETITEMRECT reads which part of the item to measure from rect->left, so the code must be
    // stored there before sending.
    rect->left = code;
    return sendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
}
bool ListView::ensureVisible(int index) const { return sendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index)) != 0; }

HTREEITEM TreeView::insertItem(const TVINSERTSTRUCTA& insert) const {
    return reinterpret_cast<HTREEITEM>(sendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}
HTREEITEM TreeView::insertItem(const std::string& text, HTREEITEM parent, HTREEITEM after) const {
    // Only TVIF_TEXT is set in the mask, so the zero image, state and data values are ignored by
    // the control.
    return insertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}
HTREEITEM TreeView::insertItem(UINT mask, const std::string& text, int image, int selectedImage,
                               UINT state, UINT stateMask, LPARAM data, HTREEITEM parent,
                               HTREEITEM after) const {
    TVINSERTSTRUCTA in;
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = mask;
    in.item.pszText = const_cast<char*>(text.c_str());
    in.item.iImage = image;
    in.item.iSelectedImage = selectedImage;
    in.item.state = state;
    in.item.stateMask = stateMask;
    in.item.lParam = data;
    return insertItem(in);
}
bool TreeView::deleteItem(HTREEITEM item) const {
    return sendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0;
}
// Deleting TVI_ROOT removes every item in the tree.
bool TreeView::deleteAllItems() const { return deleteItem(TVI_ROOT); }
std::string TreeView::getItemText(HTREEITEM item) const {
    // A fixed 1024-byte buffer is used, so longer text comes back cut to what the control wrote. A
    // failed query yields an empty string.
    std::string buffer(1024, '\0');
    TVITEMA t;
    t.mask = TVIF_TEXT | TVIF_HANDLE;
    t.hItem = item;
    t.pszText = buffer.data();
    t.cchTextMax = static_cast<int>(buffer.size());
    if (!sendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&t))) return std::string();
    // The length is taken from the terminator, since TVM_GETITEMA reports success rather than a
    // count.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}
bool TreeView::setItemText(HTREEITEM item, const std::string& text) const {
    TVITEMA t;
    t.mask = TVIF_TEXT | TVIF_HANDLE;
    t.hItem = item;
    t.pszText = const_cast<char*>(text.c_str());
    return sendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&t)) != 0;
}
LPARAM TreeView::getItemData(HTREEITEM item) const {
    TVITEMA t;
    t.mask = TVIF_PARAM | TVIF_HANDLE;
    t.hItem = item;
    sendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&t));
    return t.lParam;
}
bool TreeView::setItemData(HTREEITEM item, LPARAM data) const {
    TVITEMA t;
    t.mask = TVIF_PARAM | TVIF_HANDLE;
    t.hItem = item;
    t.lParam = data;
    return sendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&t)) != 0;
}
UINT TreeView::getItemState(HTREEITEM item, UINT mask) const {
    return static_cast<UINT>(sendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}
bool TreeView::setItemState(HTREEITEM item, UINT state, UINT mask) const {
    TVITEMA t;
    t.mask = TVIF_STATE | TVIF_HANDLE;
    t.hItem = item;
    t.state = state;
    t.stateMask = mask;
    return sendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&t)) != 0;
}
HTREEITEM TreeView::getNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(sendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}
bool TreeView::selectItem(HTREEITEM item) const {
    return sendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
}
bool TreeView::selectSetFirstVisible(HTREEITEM item) const {
    return sendMessage(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item)) != 0;
}
bool TreeView::expand(HTREEITEM item, UINT code) const {
    return sendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)) != 0;
}
bool TreeView::ensureVisible(HTREEITEM item) const {
    return sendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)) != 0;
}
bool TreeView::getCheck(HTREEITEM item) const {
    // Uses the same state image decoding as ListView::getCheck: index 2 means checked.
    return ((getItemState(item, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}
bool TreeView::setCheck(HTREEITEM item, bool check) const {
    return setItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}
int TreeView::getCount() const { return static_cast<int>(sendMessage(TVM_GETCOUNT)); }
HTREEITEM TreeView::hitTest(POINT point, UINT* flags) const {
    TVHITTESTINFO info;
    info.pt = point;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(sendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // The hit flags are optional; pass null to skip them.
    if (flags) *flags = info.flags;
    return item;
}
HIMAGELIST TreeView::setImageList(HIMAGELIST list, int which) const {
    return reinterpret_cast<HIMAGELIST>(sendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
}

int TabControl::insertItem(int index, const std::string& text) const {
    TCITEMA item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text.c_str());
    return static_cast<int>(sendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
bool TabControl::deleteAllItems() const { return sendMessage(TCM_DELETEALLITEMS) != 0; }
int TabControl::getItemCount() const { return static_cast<int>(sendMessage(TCM_GETITEMCOUNT)); }
int TabControl::getCurSel() const { return static_cast<int>(sendMessage(TCM_GETCURSEL)); }
int TabControl::setCurSel(int index) const {
    return static_cast<int>(sendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
}
std::string TabControl::getItemText(int index) const {
    // Zero-filled, so a failed query returns an empty string. Text longer than 255 characters is
    // cut short.
    char buffer[256] = {};
    TCITEMA item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    sendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}
void TabControl::adjustRect(bool larger, RECT* rect) const {
    // A true value turns a display rectangle into the window rectangle that holds it; false does
    // the reverse. The result is written back into rect.
    sendMessage(TCM_ADJUSTRECT, larger ? TRUE : FALSE, reinterpret_cast<LPARAM>(rect));
}

// PBM_SETRANGE32 takes both bounds as full 32-bit values.
void ProgressBar::setRange(int lower, int upper) const { sendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
void ProgressBar::getRange(int* lower, int* upper) const {
    PBRANGE range;
    // PBM_GETRANGE fills both fields of the PBRANGE. Either output pointer may be null.
    sendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    if (lower) *lower = range.iLow;
    if (upper) *upper = range.iHigh;
}
int ProgressBar::setPos(int position) const {
    return static_cast<int>(sendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
}
int ProgressBar::getPos() const { return static_cast<int>(sendMessage(PBM_GETPOS)); }
int ProgressBar::setStep(int step) const { return static_cast<int>(sendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
int ProgressBar::stepIt() const { return static_cast<int>(sendMessage(PBM_STEPIT)); }

// --- Frames and splitters -------------------------------------------------------------------
namespace detail {
// Both classes use DefWindowProcA; objects take over their windows' messages through the object
// layer rather than the class procedure. The frame background is the window system color and the
// splitter background the button-face color.
void registerFrameClasses() {
    WindowClass frame;
    frame.name = "UiFrame";
    frame.proc = DefWindowProcA;
    frame.style = CS_HREDRAW | CS_VREDRAW;
    frame.background = GetSysColor(COLOR_WINDOW);
    registerClass(std::move(frame));
    WindowClass splitter;
    splitter.name = "UiSplitter";
    splitter.proc = DefWindowProcA;
    splitter.background = GetSysColor(COLOR_BTNFACE);
    registerClass(std::move(splitter));
}
} // namespace detail

FrameWnd::FrameWnd() {
    // The frame refits its pane whenever its own size changes.
    onMessage(WM_SIZE, [this](WPARAM, LPARAM) -> LRESULT {
        recalcLayout();
        return 0;
    });
}

bool FrameWnd::create(const char* className, const char* title, DWORD style, const RECT& rect,
                      HWND parent) {
    // A null class name or title falls back to the "UiFrame" class and an empty title. The frame
    // itself gets id 0.
    return createEx(0, className ? className : "UiFrame", title ? title : "", style, rect, parent, 0);
}

void FrameWnd::recalcLayout() const {
    // Only the child with PANE_FIRST_ID is laid out; without one, resizing does nothing. That
    // child fills the whole client area, whose left and top are 0, so right and bottom are the
    // width and height.
    HWND pane = getDlgItem(PANE_FIRST_ID);
    if (!pane) return;
    RECT r = getClientRect();
    MoveWindow(pane, 0, 0, r.right, r.bottom, TRUE);
}

SplitterWnd::SplitterWnd() {
    // The panes are recomputed whenever the splitter's own size changes.
    onMessage(WM_SIZE, [this](WPARAM, LPARAM) -> LRESULT {
        recalcLayout();
        return 0;
    });
}

bool SplitterWnd::createStatic(HWND parent, int rows, int columns, DWORD style, int id) {
    // Grids run from 1x1 up to 16x16; anything outside that is rejected before any state changes.
    if (rows < 1 || columns < 1 || rows > 16 || columns > 16) return false;
    rows_ = rows;
    columns_ = columns;
    // Each entry is {ideal, minimum}. An ideal of -1 marks a size not yet set, which createPane()
    // fills in from the first pane placed there.
    columnInfo_.assign(static_cast<std::size_t>(columns), {-1, 0});
    rowInfo_.assign(static_cast<std::size_t>(rows), {-1, 0});
    RECT r;
    // The splitter starts out covering the parent's whole client area.
    GetClientRect(parent, &r);
    return createEx(0, "UiSplitter", "", style, r, parent, id);
}

bool SplitterWnd::createPane(int row, int column, std::unique_ptr<Wnd> view, SIZE initial) {
    // A null view or a cell outside the grid is rejected. If the view's own create() then fails,
    // the view is destroyed when the unique_ptr goes out of scope.
    if (!view || row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
    RECT r{0, 0, initial.cx, initial.cy};
    // The child id comes from paneId(row, column), which is how getPane() and recalcLayout() find
    // the pane again.
    if (!view->create(hwnd(), paneId(row, column), r, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE)) return false;
    auto& c = columnInfo_[static_cast<std::size_t>(column)];
    // Only the first pane in a column or row sets its ideal size. Later panes and setColumnInfo()
    // values that were set before are kept.
    if (c.first < 0) c.first = initial.cx;
    auto& rw = rowInfo_[static_cast<std::size_t>(row)];
    if (rw.first < 0) rw.first = initial.cy;
    if (!giveToWindow(std::move(view))) return false;
    recalcLayout();
    return true;
}

void SplitterWnd::setColumnInfo(int column, int ideal, int minimum) {
    if (column < 0 || column >= columns_) return;
    // The new sizes take effect at the next recalcLayout(), on the next WM_SIZE or createPane().
    columnInfo_[static_cast<std::size_t>(column)] = {ideal, minimum};
}

HWND SplitterWnd::getPane(int row, int column) const { return getDlgItem(paneId(row, column)); }

void SplitterWnd::recalcLayout() {
    if (!hwnd()) return;
    RECT r = getClientRect();
    // Splits a total length into cells separated by gaps of barSize. Every cell but the last gets
    // its ideal size, clipped to what is left, and the last takes whatever remains.
    auto sizes = [](const std::vector<std::pair<int, int>>& info, int total) {
        std::vector<int> out;
        int used = 0;
        for (std::size_t i = 0; i < info.size(); ++i) {
            int size;
            if (i + 1 == info.size()) {
                size = std::max(0, total - used);
            } else {
                // An ideal below the minimum collapses the cell to 0, and so does an unset ideal
                // of -1 with minimum 0. For example, entries {200,20} and {-1,0} over 500 pixels
                // give 200 and then 500 - 200 - barSize.
                size = info[i].first < info[i].second ? 0 : std::max(0, info[i].first);
                size = std::min(size, std::max(0, total - used));
            }
            out.push_back(size);
            used += size + barSize;
        }
        return out;
    };
    std::vector<int> widths = sizes(columnInfo_, r.right);
    std::vector<int> heights = sizes(rowInfo_, r.bottom);
    int y = 0;
    for (int row = 0; row < rows_; ++row) {
        int x = 0;
        for (int column = 0; column < columns_; ++column) {
            // A missing pane still takes up its cell and its gap, so the panes after it keep their
            // positions.
            if (HWND pane = getPane(row, column))
                MoveWindow(pane, x, y, widths[static_cast<std::size_t>(column)],
                           heights[static_cast<std::size_t>(row)], TRUE);
            x += widths[static_cast<std::size_t>(column)] + barSize;
        }
        y += heights[static_cast<std::size_t>(row)] + barSize;
    }
}

} // namespace ui
