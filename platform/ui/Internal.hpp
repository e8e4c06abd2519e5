// What the files of the window system share: the window records, the per-thread queues, the
// window classes and small helpers. Nothing here is part of the public interface.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/dialogs.h"
#include "ui/gdi.h"
#include "ui/window.h"
#include "ui/wnd.h"

namespace ui {

// The window system's access to the objects bound to windows.
struct WndAccess {
    static void bind(Wnd* object, HWND window) { object->bind(window); }
    // After WM_NCDESTROY: the object forgets the window, then its postNcDestroy runs.
    static void unbindAfterDestroy(Wnd* object) {
        object->unbind();
        object->postNcDestroy();
    }
    static void markCreated(Wnd* object) { object->created_ = true; }
};

} // namespace ui

namespace ui::detail {

struct ThreadQueue;

// A message sent from one thread to a window (or a call) of another, waiting to be served.
struct SentMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::function<LRESULT()> call;   // when set, run instead of a window procedure
    LRESULT result = 0;
    bool done = false;               // guarded by the sender's queue mutex
    std::shared_ptr<ThreadQueue> sender;
};

struct ThreadQueue {
    // Guarded by mutex: what other threads hand to this one.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quitCode = 0;
    bool alive = true;
    std::uint64_t wakeups = 0;
    DWORD threadId = 0;

    // Only the queue's own thread touches these.
    std::vector<HWND> windows;          // made by this thread, in creation order
    std::set<HWND> needPaint;           // invalid windows, by handle (parents first)
    std::vector<HWND> modal;            // modal dialogs, innermost last
    HWND focus = nullptr;
    DWORD messagePos = 0;
};

std::shared_ptr<ThreadQueue> currentQueue();
// The calling thread's queue when it has one already (null otherwise); does not make one.
ThreadQueue* existingQueue();
// A stamp to pass to waitForActivity: read it before looking at what the wait is for.
std::uint64_t wakeStamp(ThreadQueue& queue);
// Waits until a message is sent to the thread, the stamp is outdated, or (withPosted) a
// message is posted or a window needs painting.
void waitForActivity(ThreadQueue& queue, std::uint64_t stamp, bool withPosted);
// Serves every message other threads sent to the calling thread; answers how many.
int serveSent(ThreadQueue& queue);
// The windows of a thread that ends go without messages.
void forgetThreadWindows(ThreadQueue& queue);
// Runs fn on the queue's thread and waits for it, serving sent messages meanwhile.
LRESULT callAcross(const std::shared_ptr<ThreadQueue>& target, std::function<LRESULT()> fn);

// The behaviour state of a built-in control.
struct ControlState {
    virtual ~ControlState() = default;
};

struct DialogState {
    DLGPROC proc = nullptr;
    LPARAM param = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = IDOK;
};

struct WindowData {
    HWND handle = nullptr;
    std::string className;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    COLORREF background = CLR_NONE;
    int id = 0;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;                      // in the parent's client coordinates (screen: top-level)
    HWND parent = nullptr;          // child windows
    HWND owner = nullptr;           // top-level windows
    std::vector<HWND> children;     // bottom to top
    std::shared_ptr<ThreadQueue> queue;
    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;
    Wnd* object = nullptr;          // the object that subclasses the window
    std::unique_ptr<Wnd> owned;     // an object the window deletes after WM_NCDESTROY
    HFONT font = nullptr;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
    LONG_PTR userData = 0;
    bool destroying = false;
    std::atomic<bool> destroyed{false};

    // Painting.
    bool invalid = false;
    bool erase = false;
    RECT update;
    std::unique_ptr<Bitmap> image;  // the client area as last painted
    std::vector<DrawnText> texts;   // what the last paint drew
};
using WindowPtr = std::shared_ptr<WindowData>;

// The window of a handle, null when there is none (any thread).
WindowPtr lookup(HWND window);
// The window when it belongs to the calling thread, else null.
WindowPtr lookupOwn(HWND window);
// Runs fn with the window on its own thread (at once on the calling thread when it owns the
// window); answers fallback when the window or its thread has gone.
LRESULT onOwner(HWND window, const std::function<LRESULT(WindowData&)>& fn,
                LRESULT fallback = 0);
// Calls the window's procedure on the calling thread, which must own the window.
LRESULT callProcedure(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam);

struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    UINT style = 0;
    COLORREF background = CLR_NONE;
    std::function<std::unique_ptr<ControlState>()> makeState;
};
void registerClass(WindowClass windowClass);
// A copy of the class of that name (case-insensitive); false when there is none.
bool findClass(const std::string& name, WindowClass* out);
void ensureBuiltinClasses();
void registerButtonClass();
void registerStaticClass();
void registerEditClass();
void registerComboBoxClass();
void registerListViewClass();
void registerTreeViewClass();
void registerTabClass();
void registerProgressClass();
void registerDialogClass();
void registerFrameClasses();

// Creation with the dialog state of a dialog window.
HWND createWindow(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                  int y, int cx, int cy, HWND parent, int id, void* param,
                  std::unique_ptr<DialogState> dialog);
// The object the next window made on this thread is bound to before its first message.
void setPendingObject(Wnd* object);

// Borders, caption and client edge of a window, as insets from its window rectangle.
RECT nonClientInsets(DWORD style, DWORD exStyle);
RECT clientRectOf(const WindowData& window);
void invalidateWindow(WindowData& window, const RECT* rect, bool erase);

// Notifications to a control's parent.
LRESULT notifyParent(HWND control, UINT code, NMHDR* header);
void commandParent(HWND control, WORD code);

// Private messages of simulated input (ui/driver.h), handled by the built-in controls.
inline constexpr UINT UIM_CLICK = 0x7E00;        // lParam: client point; wParam: Ctrl held
inline constexpr UINT UIM_DBLCLK = 0x7E01;       // lParam: client point
inline constexpr UINT UIM_CHOOSE = 0x7E02;       // combo box: wParam index
inline constexpr UINT UIM_TYPE = 0x7E03;         // edit: lParam text
// A point on a part of an item: wParam row or tree item, lParam 0 label, 1 check box;
// answers MAKELONG(x, y) in client coordinates, or -1 when the item is not shown.
inline constexpr UINT UIM_ITEMPOINT = 0x7E04;
inline constexpr LPARAM PART_LABEL = 0;
inline constexpr LPARAM PART_CHECKBOX = 1;
// The state of a control's scroll bar: answers GetScrollInfo (wParam SB_HORZ or SB_VERT,
// lParam SCROLLINFO*), TRUE when that bar is shown.
inline constexpr UINT UIM_SCROLLINFO = 0x7E05;
// What a list or tree shows now, which is its rows rather than its window text: lParam
// ShownTexts*, filled with its headers' texts and those of the rows wholly in view (a cell's, an
// item's); answers TRUE. Other windows answer 0.
inline constexpr UINT UIM_SHOWNTEXTS = 0x7E06;
struct ShownText {
    std::string text;
    std::string where;   // "row 2, column 1", "column 0's header", for a failure to name it
    RECT place;          // where it is drawn whole (its cell, its header, its row), client coordinates
};
struct ShownTexts {
    RECT view;   // the part of the client area the control shows its content in
    std::vector<ShownText> texts;
};
// Sets the calling thread's message position (screen) for a simulated click.
void setMessagePos(POINT screen);

// Copies text into a caller's buffer of size bytes (NUL included); answers the length copied.
int copyText(const std::string& text, char* buffer, int size);
int compareNoCase(const std::string& a, const std::string& b);
bool equalNoCase(const std::string& a, const std::string& b);
// A window's font, or the default dialog font.
HFONT fontOf(HWND window);
// Drawing helpers shared by the controls.
void drawSunkenEdge(DC& dc, const RECT& rect);
void drawRaisedEdge(DC& dc, const RECT& rect);
void drawCheckBox(DC& dc, int x, int y, bool checked, bool enabled);
// A small triangle in the middle of box, pointing down (vertical, forward), up, right or left.
void drawArrow(DC& dc, const RECT& box, bool vertical, bool forward, bool enabled);
// Draws text left-aligned and vertically centred in a rectangle, clipped to it.
void drawTextIn(DC& dc, const std::string& text, const RECT& rect, COLORREF color, UINT format);
// A text as it fits its width: cut with "..." at its end when it is longer, so that a user sees
// there is more.
std::string fitted(const DC& dc, const std::string& text, int width);
// A path as it fits its width: its middle left out, so that its file's name ("/a.jar") stays
// whole after "..." with as much of its start as fits before; a name too wide for that is cut at
// its end as other texts are. The start is found by halving, a few measures however long it is.
std::string fittedPath(const DC& dc, const std::string& path, int width);
// The parent of a child window (never the owner of a top-level one).
HWND parentOf(HWND window);
// True when the window and the windows it is a child of are enabled.
bool reachableEnabled(HWND window);

// Scroll bars that the built-in lists, trees and multi-line edits draw inside their client
// area, along its right and bottom edges, when their content overflows.
inline constexpr int scrollBarSize = 16;
// One direction: pos, page and total in the units the control counts (rows or pixels).
struct ScrollAxis {
    int pos = 0;
    int page = 0;
    int total = 0;
};
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    RECT view;   // the part of the client area the content shows in
};
// The bars a content of that size needs in the client area; fixedTop is a header that stays
// put (it is not scrolled vertically but takes height).
ScrollBars fitScrollBars(const RECT& client, int fixedTop, int contentWidth, int contentHeight);
RECT scrollBarRect(const RECT& client, const ScrollBars& bars, int bar);
void drawScrollBars(DC& dc, const RECT& client, const ScrollBars& bars, const ScrollAxis& horizontal,
                    const ScrollAxis& vertical, bool enabled);
// True when p is on a bar (or the corner between two, bar -1); request is what a click there
// asks for (an arrow: a line; the track: a page; the thumb: SB_THUMBPOSITION).
bool scrollBarHit(const RECT& client, const ScrollBars& bars, const ScrollAxis& horizontal,
                  const ScrollAxis& vertical, POINT p, int* bar, WORD* request);
// The position a WM_HSCROLL/WM_VSCROLL request leads to, kept within the content.
int scrolledPosition(const ScrollAxis& axis, WORD request, int thumb, int line);
BOOL answerScrollInfo(const ScrollAxis& axis, bool shown, SCROLLINFO* info);

// Driver hooks used by modal loops.
enum class Idle { Acted, Wait, NoInput };
Idle driverIdle(HWND dialog);
void noteDriverError(const std::string& error);
// The next answer queued with the driver for the responder, when there is one.
bool takeBoxAnswer(int* answer);
bool takeFileAnswer(FileDialogAnswer* answer);
bool takeFolderAnswer(FolderDialogAnswer* answer);

} // namespace ui::detail
