// Headless windows with Win32's rules, and no display.
//
// A window belongs to the thread that made it, and only that thread touches its state. Each
// thread has a message queue. SendMessage to a window of the calling thread calls its
// procedure at once; to a window of another thread it queues the message for that thread and
// waits until the thread serves it, meanwhile serving the messages other threads send to the
// caller (so two threads sending to each other do not hang). A thread serves sent messages
// while it waits in GetMessage, PeekMessage, WaitMessage, a modal loop or a pumping wait
// (ui/thread.h). PostMessage only queues. Every other call on a foreign thread's window (its
// text, style, visibility, geometry, invalidation) is carried out by that thread the same way
// a sent message is, so the calling thread waits for it.
//
// WM_PAINT is made up, as Win32 does, when a thread's queue is empty and one of its visible
// windows has been invalidated; painting draws through cairo (ui/gdi.h).
#pragma once
#include <string>
#include <vector>
#include "ui/types.h"

namespace ui {

// --- Window classes ------------------------------------------------------------------------
// The built-in classes: "#32770" (dialog), "Button", "Static", "Edit", "ComboBox",
// "SysListView32", "SysTreeView32", "SysTabControl32", "msctls_progress32". Class names are
// compared without regard to case.
struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    // Colour of the background that WM_ERASEBKGND paints; CLR_NONE paints nothing.
    COLORREF background = CLR_NONE;
    const char* lpszClassName = nullptr;
};
// Registering a name again answers true when the class is the same, false otherwise.
bool RegisterClassA(const WNDCLASSA* windowClass);

// --- Creation and destruction ------------------------------------------------------------
// x, y are in the parent's client coordinates (screen coordinates for a top-level window);
// cx, cy are the whole window's size. Sends WM_NCCREATE, WM_CREATE (answer -1 refuses the
// window), WM_SIZE and WM_MOVE, and WM_SHOWWINDOW when WS_VISIBLE is given.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                     int y, int cx, int cy, HWND parent, int id, void* param = nullptr);
// Sends WM_DESTROY to the window and then to its children, then WM_NCDESTROY to the children
// and to the window. Only the window's own thread may destroy it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// --- Messages ------------------------------------------------------------------------------
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Answers FALSE for WM_QUIT. Serves sent messages while it waits.
BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove);
LRESULT DispatchMessageA(const MSG* message);
// Waits until a message arrives (or a worker ends, ui/thread.h), serving sent messages.
void WaitMessage();
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The screen position of the message being handled (the driver's pointer for simulated input).
DWORD GetMessagePos();
BOOL GetCursorPos(POINT* point);

// Win32's thread identity: small numbers, one per thread that used the window system.
DWORD GetCurrentThreadId();

// --- Relations -----------------------------------------------------------------------------
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
// The top-level window above a window (the window itself when it has no parent).
HWND GetAncestorRoot(HWND window);
std::vector<HWND> childWindows(HWND window);
std::string windowClassName(HWND window);

// --- State ---------------------------------------------------------------------------------
BOOL SetWindowTextA(HWND window, const char* text);
int GetWindowTextA(HWND window, char* buffer, int size);
int GetWindowTextLengthA(HWND window);
std::string windowText(HWND window);
LONG_PTR GetWindowLongPtrA(HWND window, int index);
// GWL_STYLE sends WM_STYLECHANGED; GWLP_WNDPROC subclasses and answers the previous procedure.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
// Sends WM_ENABLE when the state changes; answers whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
// The window's own flag. A user reaches a window only when it and all its ancestors are enabled.
BOOL IsWindowEnabled(HWND window);
// Sends WM_SHOWWINDOW when the state changes; answers whether it was visible before.
BOOL ShowWindow(HWND window, int command);
// True when the window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
HWND SetFocus(HWND window);
// The innermost modal dialog of the calling thread, else its last top-level window that is
// visible and enabled.
HWND GetActiveWindow();

// --- Geometry ------------------------------------------------------------------------------
BOOL MoveWindow(HWND window, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);
// Client rectangle: origin 0,0 and the size inside borders, caption and client edge.
BOOL GetClientRect(HWND window, RECT* rect);
// Window rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Converts points (rect: two points) from one window's client coordinates to another's; null
// means the screen.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// --- Painting ------------------------------------------------------------------------------
// rect null: the whole client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// Sends WM_PAINT at once when the window is invalid.
BOOL UpdateWindow(HWND window);

// --- Scroll bars ---------------------------------------------------------------------------
// A list, tree or multi-line edit shows a bar (SB_HORZ, SB_VERT) when its content overflows;
// WM_HSCROLL and WM_VSCROLL scroll it. Fills info with the bar's range (nMin..nMax), page and
// position, in rows (lists, trees), lines (edits) or pixels (across); answers whether the bar
// is shown.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);

// --- Fonts and icons of a window -----------------------------------------------------------
// Fonts are made by ui/gdi.h; a window keeps the handle it is given (it does not own it).
HFONT windowFont(HWND window);

// --- Cursor --------------------------------------------------------------------------------
inline const HCURSOR IDC_ARROW = reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(32512));
inline const HCURSOR IDC_WAIT = reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(32514));
HCURSOR SetCursor(HCURSOR cursor);

} // namespace ui
