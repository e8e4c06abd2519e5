// Windows: the table of live windows, window classes, creation and destruction, relations,
// state and geometry, and the default window procedure.
#include "Internal.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <unordered_map>

namespace ui {
namespace detail {
namespace {

// Guards table and nextHandle. In this file it is held only around map access and handle
// allocation, never while a message is sent.
std::mutex tableLock;
// Every registered window by handle. Entries stay until finishDestroy or forgetThreadWindows
// erases them, but lookup already hides any entry whose destroyed flag is set.
std::unordered_map<HWND, WindowPtr> table;
// allocateHandle adds 0x10 before use, so the first handle is 0x10010 and the next 0x10020. The
// counter only grows, so handles are not handed out twice.
std::uintptr_t nextHandle = 0x10000;

std::mutex classLock;
// Keys are lower-cased, so lookups ignore case, and registering "Foo" after "FOO" replaces the
// earlier entry.
std::map<std::string, WindowClass> classes;   // by lower-case name

// Set by setPendingObject and consumed by the next createWindow on this thread, which binds it to
// the new handle. Each early return in createWindow clears it, so it cannot attach itself to a
// later, unrelated window.
thread_local Wnd* pendingObject = nullptr;

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values, which
// would be undefined.
std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Precondition: the caller holds tableLock, as createWindow does, so two threads never read the
// same counter value.
HWND allocateHandle() {
    nextHandle += 0x10;
    return reinterpret_cast<HWND>(nextHandle);
}

} // namespace

// Gives null for a null, unknown or destroyed handle. The returned shared pointer keeps the data
// alive for the caller even if the entry is erased afterwards.
WindowPtr lookup(HWND window) {
    if (!window) return nullptr;
    std::lock_guard<std::mutex> lock(tableLock);
    auto it = table.find(window);
    if (it == table.end() || it->second->destroyed.load()) return nullptr;
    return it->second;
}

// Like lookup, but it also rejects windows owned by another thread's queue. Use it where the data
// is touched directly rather than marshalled through onOwner.
WindowPtr lookupOwn(HWND window) {
    WindowPtr w = lookup(window);
    if (!w || w->queue.get() != existingQueue()) return nullptr;
    return w;
}

// Runs fn on the window's data on its owning thread: directly when the caller owns it, otherwise
// through callAcross on the owner's queue. fallback is returned when the window is gone, or when
// it vanished before the other thread got to run fn, in which case ran stays false.
LRESULT onOwner(HWND window, const std::function<LRESULT(WindowData&)>& fn, LRESULT fallback) {
    WindowPtr w = lookup(window);
    if (!w) return fallback;
    if (w->queue.get() == existingQueue()) return fn(*w);
    bool ran = false;
    LRESULT r = callAcross(w->queue, [&]() -> LRESULT {
        // The window is looked up again on the owning thread because it may have been destroyed
        // between the first lookup and the moment the call runs.
        WindowPtr again = lookup(window);
        if (!again) return 0;
        ran = true;
        return fn(*again);
    });
    return ran ? r : fallback;
}

// A null proc falls back to DefWindowProcA, so such a window still keeps its text and font and
// gets default painting.
LRESULT callProcedure(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = window->proc;
    if (!proc) return DefWindowProcA(window->handle, message, wParam, lParam);
    return proc(window->handle, message, wParam, lParam);
}

// Replaces any existing class whose name matches regardless of case.
void registerClass(WindowClass windowClass) {
    std::lock_guard<std::mutex> lock(classLock);
    std::string key = lower(windowClass.name);
    classes[key] = std::move(windowClass);
}

// Copies the class out while the lock is held, so the caller keeps a stable value even if the
// class is registered again meanwhile.
bool findClass(const std::string& name, WindowClass* out) {
    std::lock_guard<std::mutex> lock(classLock);
    auto it = classes.find(lower(name));
    if (it == classes.end()) return false;
    *out = it->second;
    return true;
}

// The built-in classes are registered exactly once. RegisterClassA calls this before its own
// lookup, so a user class that reuses a built-in name is compared against the built-in instead of
// being registered ahead of it.
void ensureBuiltinClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerDialogClass();
        registerButtonClass();
        registerStaticClass();
        registerEditClass();
        registerComboBoxClass();
        registerListViewClass();
        registerTreeViewClass();
        registerTabClass();
        registerProgressClass();
        registerFrameClasses();
    });
}

void setPendingObject(Wnd* object) { pendingObject = object; }

// The first matching frame rule wins: a thick frame gives 4, a full caption or dialog frame gives
// 3, and a plain border gives 1. A client edge then adds 2, or a static edge adds 1, and a full
// caption puts 18 more on top. Example: WS_THICKFRAME|WS_CAPTION with WS_EX_CLIENTEDGE gives left,
// right and bottom 6 and top 24.
RECT nonClientInsets(DWORD style, DWORD exStyle) {
    RECT r;
    int border = 0;
    // The caption test further down requires every WS_CAPTION bit to be set, not just any one of
    // them.
    if (style & WS_THICKFRAME)
        border = 4;
    else if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) ||
             (exStyle & WS_EX_DLGMODALFRAME))
        border = 3;
    else if (style & WS_BORDER)
        border = 1;
    if (exStyle & WS_EX_CLIENTEDGE)
        border += 2;
    else if (exStyle & WS_EX_STATICEDGE)
        border += 1;
    r.left = r.right = r.bottom = border;
    r.top = border + ((style & WS_CAPTION) == WS_CAPTION ? 18 : 0);
    return r;
}

// The client size is the window size minus the insets, clamped at 0. Example: a 200x100 window
// with insets of 4 on the sides and bottom and 22 on top gives right 192 and bottom 74.
RECT clientRectOf(const WindowData& w) {
    RECT in = nonClientInsets(w.style, w.exStyle);
    RECT r;
    r.right = std::max<LONG>(0, w.rect.width() - in.left - in.right);
    r.bottom = std::max<LONG>(0, w.rect.height() - in.top - in.bottom);
    return r;
}

// Keeps a single bounding rectangle, not a region. The new area is merged with any pending one,
// clipped to the client area, and the handle is queued in needPaint. Example: a pending
// {0,0,10,10} plus {5,5,300,20} in a 100x50 client becomes {0,0,100,20}. Each caller here reaches
// it on the owning thread.
void invalidateWindow(WindowData& w, const RECT* rect, bool erase) {
    RECT client = clientRectOf(w);
    RECT add = rect ? *rect : client;
    // An empty pending rectangle is replaced rather than merged, so its corner cannot stretch the
    // union.
    if (w.invalid && !w.update.empty()) {
        w.update.left = std::min(w.update.left, add.left);
        w.update.top = std::min(w.update.top, add.top);
        w.update.right = std::max(w.update.right, add.right);
        w.update.bottom = std::max(w.update.bottom, add.bottom);
    } else {
        w.update = add;
    }
    w.update.left = std::max<LONG>(w.update.left, 0);
    w.update.top = std::max<LONG>(w.update.top, 0);
    w.update.right = std::min(w.update.right, client.right);
    w.update.bottom = std::min(w.update.bottom, client.bottom);
    w.invalid = true;
    // The erase request is sticky: once any invalidation asks for it, it stays set until
    // ValidateRect clears it.
    w.erase = w.erase || erase;
    w.queue->needPaint.insert(w.handle);
}

// Fills the sender fields of header from the control's own data and sends WM_NOTIFY to the direct
// parent. It returns 0 without touching header when the control is gone or has no parent.
LRESULT notifyParent(HWND control, UINT code, NMHDR* header) {
    WindowPtr w = lookup(control);
    if (!w || !w->parent) return 0;
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(w->id);
    header->code = code;
    return SendMessageA(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id),
                        reinterpret_cast<LPARAM>(header));
}

// The id goes in the low word and the code in the high word, so an id wider than 16 bits is
// truncated.
void commandParent(HWND control, WORD code) {
    WindowPtr w = lookup(control);
    if (!w || !w->parent) return;
    SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
                 reinterpret_cast<LPARAM>(control));
}

// Copies at most size-1 bytes and always writes the terminator. The result is the count copied,
// without the terminator. Example: "Hello" into size 4 gives "Hel" and 3. A null buffer or a size
// of 0 or less writes nothing and gives 0.
int copyText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

// Byte-wise, case-insensitive comparison giving -1, 0 or 1. When one string is a prefix of the
// other, the shorter sorts first, so "ab" against "ABC" gives -1.
int compareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalNoCase(const std::string& a, const std::string& b) { return compareNoCase(a, b) == 0; }

// Asks through WM_GETFONT, so a procedure that answers the message decides the font. A null answer
// falls back to defaultGuiFont.
HFONT fontOf(HWND window) {
    HFONT f = windowFont(window);
    return f ? f : defaultGuiFont();
}

// Follows only the parent link, never the owner, so a top-level owned window yields null here,
// unlike GetParent.
HWND parentOf(HWND window) {
    return reinterpret_cast<HWND>(
        onOwner(window, [](WindowData& w) -> LRESULT { return reinterpret_cast<LRESULT>(w.parent); }));
}

// Any disabled window up the parent chain makes the window count as disabled. The walk stops at
// the first window without a parent.
bool reachableEnabled(HWND window) {
    for (HWND h = window; h; h = parentOf(h))
        if (!IsWindowEnabled(h)) return false;
    return true;
}

// Checks the class and parent, then builds the data and publishes it in the table and the queue.
// Next it appends the window to its parent's children, binds the pending object, and sends
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE. Last it invalidates the whole window and shows it
// if WS_VISIBLE was requested. Null is returned whenever the window no longer exists at the end.
HWND createWindow(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                  int y, int cx, int cy, HWND parent, int id, void* param,
                  std::unique_ptr<DialogState> dialog) {
    // findClass below must see the built-in classes even if none were registered yet.
    ensureBuiltinClasses();
    WindowClass cls;
    if (!className || !findClass(className, &cls)) {
        pendingObject = nullptr;
        return nullptr;
    }
    WindowPtr parentData;
    if (parent) {
        parentData = lookup(parent);
        // A dead or unknown parent fails creation before anything is allocated.
        if (!parentData) {
            pendingObject = nullptr;
            return nullptr;
        }
    }
    // The window belongs to the creating thread's queue, so onOwner later runs its work on this
    // thread.
    auto q = currentQueue();
    auto w = std::make_shared<WindowData>();
    w->className = cls.name;
    w->proc = cls.proc;
    w->classStyle = cls.style;
    w->background = cls.background;
    w->id = id;
    // Creation messages run on a hidden window. If WS_VISIBLE were kept, the final ShowWindow
    // would find no change and send no WM_SHOWWINDOW.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    // A negative size is clamped to 0. Example: x 10 and cx -5 give left and right both 10.
    w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    w->queue = q;
    w->dialog = std::move(dialog);
    if (cls.makeState) w->control = cls.makeState();
    // A child records its parent. A non-child given a parent is instead owned by the root of that
    // parent's chain, not by the parent itself.
    if (style & WS_CHILD)
        w->parent = parent;
    else if (parent)
        w->owner = GetAncestorRoot(parent);
    {
        // Allocation and insertion happen under one lock, so no thread can see the handle before
        // its data is in the table.
        std::lock_guard<std::mutex> lock(tableLock);
        w->handle = allocateHandle();
        table[w->handle] = w;
    }
    HWND h = w->handle;
    // The queue keeps its windows in creation order. GetActiveWindow scans this list from the
    // back.
    q->windows.push_back(h);
    if (w->parent) {
        // The parent may belong to another thread, so the append runs there. The children order
        // set here is what GW_CHILD, GW_HWNDNEXT and GetDlgItem walk.
        onOwner(w->parent, [h](WindowData& p) -> LRESULT {
            p.children.push_back(h);
            return 0;
        });
    }
    // The binding happens before the first message is sent, so the object is attached by the time
    // WM_NCCREATE arrives.
    if (Wnd* object = pendingObject) {
        pendingObject = nullptr;
        WndAccess::bind(object, h);
    }
    // The text is stored directly rather than through WM_SETTEXT, so no procedure call or
    // invalidation happens before WM_NCCREATE.
    w->text = text ? text : "";

    // cs lives on this stack and is valid only during the two sends below. lpszName and lpszClass
    // point at the caller's strings.
    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.id = id;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.style = style;
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // A zero result from WM_NCCREATE, or -1 from WM_CREATE, destroys the window and returns null.
    // DefWindowProcA answers WM_NCCREATE with TRUE, so procedures that pass it on are accepted.
    if (!SendMessageA(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(h);
        return nullptr;
    }
    if (SendMessageA(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    // A procedure may have destroyed the window while handling WM_CREATE.
    if (!IsWindow(h)) return nullptr;
    // The client size is sent truncated to 16 bits for each dimension.
    RECT client = clientRectOf(*w);
    SendMessageA(h, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    SendMessageA(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    // Looked up again because a WM_SIZE or WM_MOVE handler may have destroyed the window.
    if (WindowPtr again = lookupOwn(h)) invalidateWindow(*again, nullptr, true);
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return IsWindow(h) ? h : nullptr;
}

// Sends WM_DESTROY to the window, then to its children.
static void sendDestroy(HWND h) {
    WindowPtr w = lookupOwn(h);
    if (!w) return;
    SendMessageA(h, WM_DESTROY, 0, 0);
    // Works on a copy because a WM_DESTROY handler can change the children list.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        WindowPtr cw = lookup(c);
        if (!cw) continue;
        if (cw->queue == w->queue) {
            // Setting the flag first makes a DestroyWindow call on this child during its own
            // WM_DESTROY return TRUE without starting a second pass.
            cw->destroying = true;
            sendDestroy(c);
        } else {
            // A child of another thread goes with its own thread's DestroyWindow.
            onOwner(c, [c](WindowData&) -> LRESULT { return DestroyWindow(c); });
        }
    }
}

// Sends WM_NCDESTROY to the children, then to the window, and forgets them.
static void finishDestroy(HWND h) {
    WindowPtr w = lookupOwn(h);
    if (!w) return;
    // A copy is required: each child's finishDestroy erases itself from this same list through
    // onOwner on the parent.
    std::vector<HWND> children = w->children;
    for (HWND c : children) finishDestroy(c);
    SendMessageA(h, WM_NCDESTROY, 0, 0);
    // The object is unbound only after WM_NCDESTROY, so it is still attached for that last
    // message.
    if (w->object) WndAccess::unbindAfterDestroy(w->object);
    // From here on, lookup and IsWindow treat the handle as gone, even though its table entry is
    // erased only further down.
    w->destroyed = true;
    if (w->parent) {
        onOwner(w->parent, [h](WindowData& p) -> LRESULT {
            p.children.erase(std::remove(p.children.begin(), p.children.end(), h),
                             p.children.end());
            return 0;
        });
    }
    auto& q = *w->queue;
    q.windows.erase(std::remove(q.windows.begin(), q.windows.end(), h), q.windows.end());
    q.needPaint.erase(h);
    if (q.focus == h) q.focus = nullptr;
    // The owned object is moved out and released last, after the entry is erased and outside
    // tableLock. Its destructor therefore sees a handle that is already invalid.
    std::unique_ptr<Wnd> owned = std::move(w->owned);
    {
        std::lock_guard<std::mutex> lock(tableLock);
        table.erase(h);
    }
    owned.reset();
}

// Marks each table entry of this queue destroyed and removes it from the table without sending any
// message. It then empties the queue's window and paint lists.
void forgetThreadWindows(ThreadQueue& q) {
    std::vector<WindowPtr> gone;
    {
        std::lock_guard<std::mutex> lock(tableLock);
        for (HWND h : q.windows) {
            auto it = table.find(h);
            if (it == table.end()) continue;
            it->second->destroyed = true;
            gone.push_back(it->second);
            table.erase(it);
        }
    }
    q.windows.clear();
    q.needPaint.clear();
    // Clears the object pointer on each removed window's data, so anything still holding that data
    // no longer reaches the object.
    for (auto& w : gone) w->object = nullptr;
    gone.clear();
}

} // namespace detail

using namespace detail;

// Needs a name and a procedure. If the name already exists, built-ins included and ignoring case,
// nothing is replaced: the result is true only when proc, style and background all match the
// existing class.
bool RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return false;
    ensureBuiltinClasses();
    WindowClass existing;
    if (findClass(windowClass->lpszClassName, &existing))
        return existing.proc == windowClass->lpfnWndProc && existing.style == windowClass->style &&
               existing.background == windowClass->background;
    WindowClass c;
    c.name = windowClass->lpszClassName;
    c.proc = windowClass->lpfnWndProc;
    c.style = windowClass->style;
    c.background = windowClass->background;
    registerClass(std::move(c));
    return true;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                     int y, int cx, int cy, HWND parent, int id, void* param) {
    return createWindow(exStyle, className, text, style, x, y, cx, cy, parent, id, param, nullptr);
}

// Only the owning thread may destroy a window. The destroying flag turns nested calls, such as one
// from a WM_DESTROY handler, into a plain TRUE. The window is hidden first, and only a window
// without a parent gets WM_SHOWWINDOW FALSE for it.
BOOL DestroyWindow(HWND window) {
    WindowPtr w = lookupOwn(window);
    if (!w) return FALSE;   // not a window, or another thread's
    if (w->destroying) return TRUE;
    w->destroying = true;
    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        if (!w->parent) SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
    }
    sendDestroy(window);
    finishDestroy(window);
    return TRUE;
}

// A window flagged destroyed is no longer a window, even while its table entry remains.
BOOL IsWindow(HWND window) { return lookup(window) != nullptr; }

// A child yields its parent, a top-level window its owner, and null when it has neither.
HWND GetParent(HWND window) {
    return reinterpret_cast<HWND>(onOwner(window, [](WindowData& w) -> LRESULT {
        return reinterpret_cast<LRESULT>(w.parent ? w.parent : w.owner);
    }));
}

// Climbs parent links, never owners, up to the first window without a parent. It gives null if any
// link along the way is dead.
HWND GetAncestorRoot(HWND window) {
    HWND h = window;
    for (;;) {
        WindowPtr w = lookup(h);
        if (!w) return nullptr;
        HWND parent = reinterpret_cast<HWND>(
            onOwner(h, [](WindowData& d) -> LRESULT { return reinterpret_cast<LRESULT>(d.parent); }));
        if (!parent) return h;
        h = parent;
    }
}

// A snapshot copy taken on the owning thread. It is empty when the window is gone.
std::vector<HWND> childWindows(HWND window) {
    std::vector<HWND> out;
    onOwner(window, [&](WindowData& w) -> LRESULT {
        out = w.children;
        return 0;
    });
    return out;
}

// GW_CHILD gives the front of the children list: the earliest child still there, since
// SetWindowPos with HWND_TOP moves a child to the back.
HWND GetWindow(HWND window, UINT relation) {
    if (relation == GW_CHILD) {
        auto kids = childWindows(window);
        return kids.empty() ? nullptr : kids.front();
    }
    if (relation == GW_OWNER) {
        return reinterpret_cast<HWND>(onOwner(window, [](WindowData& w) -> LRESULT {
            return reinterpret_cast<LRESULT>(w.owner);
        }));
    }
    // Siblings exist only for child windows. An owned top-level window gets null even though
    // GetParent returns its owner.
    if (relation == GW_HWNDNEXT || relation == GW_HWNDPREV) {
        HWND parent = GetParent(window);
        WindowPtr w = lookup(window);
        if (!parent || !w || !w->parent) return nullptr;
        auto kids = childWindows(parent);
        auto it = std::find(kids.begin(), kids.end(), window);
        if (it == kids.end()) return nullptr;
        if (relation == GW_HWNDNEXT) return (it + 1 == kids.end()) ? nullptr : *(it + 1);
        return it == kids.begin() ? nullptr : *(it - 1);
    }
    return nullptr;
}

// Scans only direct children, in list order. With duplicate ids, the first match wins.
HWND GetDlgItem(HWND dialog, int id) {
    for (HWND c : childWindows(dialog))
        if (GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    return static_cast<int>(onOwner(window, [](WindowData& w) -> LRESULT { return w.id; }));
}

std::string windowClassName(HWND window) {
    WindowPtr w = lookup(window);
    return w ? w->className : std::string();
}

// Goes through the procedure, so a control can intercept it. Null text is sent as an empty string.
BOOL SetWindowTextA(HWND window, const char* text) {
    return static_cast<BOOL>(
        SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int GetWindowTextA(HWND window, char* buffer, int size) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

// Asks for the length first and reserves one extra byte for the terminator. The string is then cut
// to the count actually copied. Example: length 5 gives a 6-byte buffer, a count of 5, and a
// 5-character result.
std::string windowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    if (n <= 0) return std::string();
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    int got = GetWindowTextA(window, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(got, 0)));
    return s;
}

// Unknown indexes give 0. For a dead window the result is onOwner's fallback.
LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    return onOwner(window, [index](WindowData& w) -> LRESULT {
        switch (index) {
        case GWL_STYLE: return static_cast<LRESULT>(w.style);
        case GWL_EXSTYLE: return static_cast<LRESULT>(w.exStyle);
        case GWLP_ID: return w.id;
        case GWLP_USERDATA: return w.userData;
        case GWLP_WNDPROC: return reinterpret_cast<LRESULT>(w.proc);
        default: return 0;
        }
    });
}

// Only GWL_STYLE sends a message: WM_STYLECHANGED, after the new style is stored, and the old
// style returned is read back from the struct afterwards. The other indexes swap values silently.
// A new GWLP_WNDPROC is used from the next callProcedure on.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    return onOwner(window, [index, value, window](WindowData& w) -> LRESULT {
        switch (index) {
        case GWL_STYLE: {
            STYLESTRUCT change{w.style, static_cast<DWORD>(value)};
            w.style = static_cast<DWORD>(value);
            SendMessageA(window, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE),
                         reinterpret_cast<LPARAM>(&change));
            return static_cast<LRESULT>(change.styleOld);
        }
        case GWL_EXSTYLE: {
            DWORD old = w.exStyle;
            w.exStyle = static_cast<DWORD>(value);
            return static_cast<LRESULT>(old);
        }
        case GWLP_ID: {
            int old = w.id;
            w.id = static_cast<int>(value);
            return old;
        }
        case GWLP_USERDATA: {
            LONG_PTR old = w.userData;
            w.userData = value;
            return old;
        }
        case GWLP_WNDPROC: {
            WNDPROC old = w.proc;
            w.proc = reinterpret_cast<WNDPROC>(value);
            return reinterpret_cast<LRESULT>(old);
        }
        default: return 0;
        }
    });
}

// Returns the previous disabled state. When nothing changes, no message is sent. Example:
// disabling an enabled window sends WM_ENABLE FALSE, invalidates it, and returns 0.
BOOL EnableWindow(HWND window, BOOL enable) {
    return static_cast<BOOL>(onOwner(window, [window, enable](WindowData& w) -> LRESULT {
        bool wasDisabled = (w.style & WS_DISABLED) != 0;
        if (wasDisabled == !enable) return wasDisabled;
        if (enable)
            w.style &= ~WS_DISABLED;
        else
            w.style |= WS_DISABLED;
        SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
        if (WindowPtr again = lookupOwn(window)) invalidateWindow(*again, nullptr, true);
        return wasDisabled;
    }));
}

BOOL IsWindowEnabled(HWND window) {
    return static_cast<BOOL>(onOwner(window, [](WindowData& w) -> LRESULT {
        return (w.style & WS_DISABLED) == 0;
    }));
}

// Every command other than SW_HIDE shows the window. The result is the previous visibility.
// Showing invalidates the window and puts back in needPaint any still-invalid descendants owned by
// this thread.
BOOL ShowWindow(HWND window, int command) {
    return static_cast<BOOL>(onOwner(window, [window, command](WindowData& w) -> LRESULT {
        bool was = (w.style & WS_VISIBLE) != 0;
        bool show = command != SW_HIDE;
        if (was == show) return was;
        if (show)
            w.style |= WS_VISIBLE;
        else
            w.style &= ~WS_VISIBLE;
        SendMessageA(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (show) {
            if (WindowPtr again = lookupOwn(window)) invalidateWindow(*again, nullptr, true);
            // Children left invalid while this window was hidden are painted now too.
            std::function<void(HWND)> reveal = [&reveal](HWND h) {
                for (HWND c : childWindows(h)) {
                    if (WindowPtr cw = lookupOwn(c); cw && cw->invalid) cw->queue->needPaint.insert(c);
                    reveal(c);
                }
            };
            reveal(window);
        }
        return was;
    }));
}

// Visible only if the window and every parent up the chain have WS_VISIBLE. Owners are not
// consulted.
BOOL IsWindowVisible(HWND window) {
    if (!window) return FALSE;
    for (HWND h = window; h;) {
        WindowPtr w = lookup(h);
        if (!w) return FALSE;
        HWND parent = nullptr;
        bool visible = onOwner(h, [&parent](WindowData& d) -> LRESULT {
                           parent = d.parent;
                           return (d.style & WS_VISIBLE) != 0;
                       }) != 0;
        if (!visible) return FALSE;
        h = parent;
    }
    return TRUE;
}

// Focus is per-thread queue state, and only windows of this thread, or null, are accepted. The old
// window gets WM_KILLFOCUS before the new one gets WM_SETFOCUS, and focus has already changed when
// both arrive.
HWND SetFocus(HWND window) {
    auto q = currentQueue();
    HWND old = q->focus;
    if (old == window) return old;
    if (window && !lookupOwn(window)) return nullptr;
    q->focus = window;
    if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

// The most recent live modal window wins. Otherwise the result is the last-created visible,
// enabled window without a parent on this thread.
HWND GetActiveWindow() {
    ThreadQueue* q = existingQueue();
    if (!q) return nullptr;
    for (auto it = q->modal.rbegin(); it != q->modal.rend(); ++it)
        if (IsWindow(*it)) return *it;
    for (auto it = q->windows.rbegin(); it != q->windows.rend(); ++it) {
        WindowPtr w = lookup(*it);
        if (w && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) return *it;
    }
    return nullptr;
}

// Moving keeps the size unless SWP_NOSIZE is absent too. Example: {10,10,110,60} moved to 20,30
// with SWP_NOSIZE becomes {20,30,120,80}. Only HWND_TOP reorders, by moving the child to the end
// of its parent's list. WM_SIZE carries the new client size, and WM_MOVE carries the window
// position.
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
    return static_cast<BOOL>(onOwner(window, [=](WindowData& w) -> LRESULT {
        RECT old = w.rect;
        RECT r = old;
        if (!(flags & SWP_NOMOVE)) {
            r.right = x + old.width();
            r.bottom = y + old.height();
            r.left = x;
            r.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            r.right = r.left + std::max(cx, 0);
            r.bottom = r.top + std::max(cy, 0);
        }
        w.rect = r;
        if (!(flags & SWP_NOZORDER) && after == HWND_TOP && w.parent) {
            HWND self = window;
            onOwner(w.parent, [self](WindowData& p) -> LRESULT {
                auto it = std::find(p.children.begin(), p.children.end(), self);
                if (it != p.children.end()) {
                    p.children.erase(it);
                    p.children.push_back(self);
                }
                return 0;
            });
        }
        bool sized = old.width() != r.width() || old.height() != r.height();
        bool moved = old.left != r.left || old.top != r.top;
        if (sized) {
            RECT client = clientRectOf(w);
            SendMessageA(window, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
        }
        if (moved)
            SendMessageA(window, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
        if (WindowPtr again = lookupOwn(window)) {
            // SWP_FRAMECHANGED repaints even without a size change, because the insets may differ.
            // It sends no WM_SIZE, though.
            if ((sized || (flags & SWP_FRAMECHANGED)) && !(flags & SWP_NOREDRAW))
                invalidateWindow(*again, nullptr, true);
        }
        if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
        if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
        return TRUE;
    }));
}

// Never reorders. A repaint of FALSE becomes SWP_NOREDRAW.
BOOL MoveWindow(HWND window, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, cx, cy, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

// Derived from the stored style on each call, so a style change through SetWindowLongPtrA affects
// the result at once.
BOOL GetClientRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    return static_cast<BOOL>(onOwner(window, [rect](WindowData& w) -> LRESULT {
        *rect = clientRectOf(w);
        return TRUE;
    }));
}

// The screen position of a window's client origin.
static bool clientOrigin(HWND window, POINT* out) {
    POINT p;
    HWND h = window;
    bool first = true;
    // Climbs parents, adding each window's position plus its left and top insets. Any dead link
    // fails the whole mapping.
    while (h) {
        HWND parent = nullptr;
        bool ok = onOwner(h, [&](WindowData& w) -> LRESULT {
                      RECT in = nonClientInsets(w.style, w.exStyle);
                      p.x += w.rect.left + in.left;
                      p.y += w.rect.top + in.top;
                      parent = w.parent;
                      return 1;
                  }) != 0;
        if (!ok) return false;
        first = false;
        h = parent;
    }
    (void)first;
    *out = p;
    return true;
}

// A child's stored rect is relative to its parent's client origin, so that origin is added to it.
BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    RECT own;
    RECT in;
    HWND parent = nullptr;
    if (!onOwner(window, [&](WindowData& w) -> LRESULT {
            own = w.rect;
            in = nonClientInsets(w.style, w.exStyle);
            parent = w.parent;
            return 1;
        }))
        return FALSE;
    POINT origin;
    if (parent && !clientOrigin(parent, &origin)) return FALSE;
    *rect = RECT{own.left + origin.x, own.top + origin.y, own.right + origin.x, own.bottom + origin.y};
    return TRUE;
}

// The inverse of ScreenToClient.
BOOL ClientToScreen(HWND window, POINT* point) {
    POINT origin;
    if (!point || !clientOrigin(window, &origin)) return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    POINT origin;
    if (!point || !clientOrigin(window, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// Shifts every point by the difference between the two client origins. The return value packs dx
// and dy as 16-bit words. Example: origins (50,40) and (10,10) give dx 40 and dy 30, so (5,5)
// becomes (45,35).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a;
    POINT b;
    if (from && !clientOrigin(from, &a)) return 0;
    if (to && !clientOrigin(to, &b)) return 0;
    LONG dx = a.x - b.x;
    LONG dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The lambda captures its own copy of the rectangle for the owner thread. has tells a null
// argument apart from a copied rectangle.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    RECT copy;
    if (rect) copy = *rect;
    bool has = rect != nullptr;
    return static_cast<BOOL>(onOwner(window, [=](WindowData& w) -> LRESULT {
        invalidateWindow(w, has ? &copy : nullptr, erase != FALSE);
        return TRUE;
    }));
}

// Clears the invalid flag, the erase request and the update rectangle, and drops the handle from
// needPaint.
BOOL ValidateRect(HWND window, const RECT*) {
    return static_cast<BOOL>(onOwner(window, [](WindowData& w) -> LRESULT {
        w.invalid = false;
        w.erase = false;
        w.update = RECT{};
        w.queue->needPaint.erase(w.handle);
        return TRUE;
    }));
}

// Paints synchronously only when the window is invalid and visible through its whole parent chain.
// If the WM_PAINT handler leaves it invalid, it is validated here so it does not stay queued.
BOOL UpdateWindow(HWND window) {
    return static_cast<BOOL>(onOwner(window, [window](WindowData& w) -> LRESULT {
        if (w.invalid && IsWindowVisible(window)) {
            SendMessageA(window, WM_PAINT, 0, 0);
            if (WindowPtr again = lookupOwn(window)) {
                if (again->invalid) ValidateRect(window, nullptr);
            }
        }
        return TRUE;
    }));
}

HFONT windowFont(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

namespace {
// Process-wide and atomic. SetCursor returns the previous value.
std::atomic<HCURSOR> cursor{IDC_ARROW};
}
HCURSOR SetCursor(HCURSOR c) { return cursor.exchange(c); }

// Messages for dead windows or another thread's windows give 0. WM_SETICON treats every wParam
// other than ICON_SMALL as the big icon. WM_ERASEBKGND returns 1 after filling the client area
// with the class background, and 0 when that background is CLR_NONE.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookupOwn(window);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    }
    case WM_GETTEXT:
        return copyText(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<std::uintptr_t>(lParam))) invalidateWindow(*w, nullptr, true);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        HICON old = wParam == ICON_SMALL ? w->smallIcon : w->bigIcon;
        (wParam == ICON_SMALL ? w->smallIcon : w->bigIcon) = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: {
        PaintDC dc(window);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (w->background == CLR_NONE) return 0;
        DC* dc = reinterpret_cast<DC*>(wParam);
        if (dc) dc->fillSolidRect(clientRectOf(*w), w->background);
        return 1;
    }
    default: return 0;
    }
}

// Returns constant values, and any index not listed gives RGB(0,0,0).
COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT: return RGB(10, 36, 106);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    default: return RGB(0, 0, 0);
    }
}

} // namespace ui
