// Win32-shaped types, messages, styles and structures of the headless window system: what the
// add-in's dialogs, pages and controls exchange. Values are those of the Win32 headers, so that
// code written against the Win32 rules reads the same here.
#pragma once
#include <cstdint>
#include <string>
#include "win32/types.h"

namespace ui {

using win32::BOOL;
using win32::BYTE;
using win32::DWORD;
using win32::HWND;
using win32::LONG;
using win32::LPARAM;
using win32::LRESULT;
using win32::UINT;
using win32::WPARAM;
using win32::TRUE;
using win32::FALSE;
using WORD = std::uint16_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using COLORREF = DWORD;

// Each handle type is a pointer to its own declared but undefined struct, so an HFONT cannot be
// passed where an HICON or HCURSOR is expected without a cast. Code outside the window system can
// only compare, store and hand back such a handle, never look inside it.
struct HFONT__;
using HFONT = HFONT__*;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;
// Besides real items, this type also carries the insert positions TVI_ROOT to TVI_SORT below.
// Those are negative integers cast to the handle type and never point at an item.
struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
// A RECT is half-open: left and top belong to it, right and bottom do not. For example, {0, 0, 10,
// 5} has width() 10 and height() 5, and contains (9, 4) but not (10, 4).
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    LONG width() const { return right - left; }
    LONG height() const { return bottom - top; }
    // Inverted rectangles count as empty too. {5, 0, 5, 10} is empty because its width is 0, and
    // {8, 0, 3, 10} is empty with a negative width() of -5, so callers need not check for a
    // negative size separately.
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};
// Equality compares all four edges, so two empty rectangles at different places are unequal even
// though both hold no point.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Only RECT has an inequality operator; POINT and SIZE offer == alone, so code needing != on them
// writes !(a == b).
inline bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

// time and pt start at zero, so a MSG built in code rather than taken from a queue reports time 0
// and position (0, 0).
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// These take an unsigned pointer-sized value, so a negative LPARAM converts before masking.
// LOWORD(0x00050003) is 3 and HIWORD(0x00050003) is 5; on 64-bit targets HIWORD ignores every bit
// above 31.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Puts lo in bits 0 to 15 and hi in bits 16 to 31, so MAKELONG(3, 5) is 0x00050003, the inverse of
// LOWORD and HIWORD.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// The packed value is an unsigned 32-bit DWORD, so with a 64-bit LPARAM a hi word of 0xFFFF stays
// positive (0xFFFF0000) instead of sign-extending.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// Signed coordinates packed in a message position or lParam.
constexpr int GET_X_LPARAM(std::uintptr_t v) { return static_cast<std::int16_t>(LOWORD(v)); }
// Going through int16_t makes 0xFFFF read as -1, so a position left of or above a window's origin
// keeps its sign. Plain LOWORD would give 65535 for the same bits.
constexpr int GET_Y_LPARAM(std::uintptr_t v) { return static_cast<std::int16_t>(HIWORD(v)); }

// Red goes in the low byte and blue in bits 16 to 23, and each argument is masked to 8 bits. So
// RGB(0x12, 0x34, 0x56) is 0x00563412, and RGB(256, 0, 0) gives 0 rather than spilling into green.
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
// These are the inverses of RGB. For example, GetBValue(0x00563412) shifts right 16 and masks to
// get 0x56.
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }
// RGB always leaves the top byte zero, while both of these set it. So neither value can equal any
// real colour, and each can mark a colour that is absent or left to the control.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// --- Dialog answers ----------------------------------------------------------------------
inline constexpr int IDOK = 1;
// These are the button answers of a message box or dialog, one value per button, starting at IDOK
// 1. They are compared with ==, never combined as bits.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// --- Window messages ---------------------------------------------------------------------
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_STYLECHANGED = 0x007D;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
// This list is not in numeric order: WM_INITDIALOG (0x0110) comes after WM_HSCROLL (0x0114) and
// WM_VSCROLL (0x0115). Check the value, not the position, before adding a message.
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
// Messages private to a window class start here. DM_* and PBM_* below are built on it, so their
// numbers overlap: DM_SETDEFID and PBM_SETRANGE are both WM_USER + 1, and the window receiving the
// message decides its meaning.
inline constexpr UINT WM_USER = 0x0400;

// --- Scroll bars and keys ------------------------------------------------------------------
inline constexpr int SB_HORZ = 0;
// These choose which of a window's two scroll bars a scroll call means. They are not the requests
// carried by the scroll messages.
inline constexpr int SB_VERT = 1;
// WM_HSCROLL / WM_VSCROLL requests (LOWORD of wParam; SB_THUMBPOSITION has the position in
// the HIWORD).
inline constexpr WORD SB_LINEUP = 0;
// Each LEFT/UP, RIGHT/DOWN, TOP/LEFT and BOTTOM/RIGHT pair shares one value. A switch over the
// request may list only one name of each pair, since duplicate case labels do not compile.
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
// The position travels in the 16-bit HIWORD, so this request can only report positions 0 to 65535.
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
// cbSize defaults to the struct's own size, so a default-constructed SCROLLINFO is ready to pass.
// fMask then chooses which of the following fields are read or written.
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
// SIF_ALL covers SIF_RANGE, SIF_PAGE and SIF_POS plus the 0x10 bit, which has no name here. To
// read a single request, test a bit such as mask & SIF_POS rather than comparing the mask with
// SIF_ALL.
inline constexpr UINT SIF_ALL = 0x17;
// Virtual keys (WM_KEYDOWN's wParam).
inline constexpr int VK_PRIOR = 0x21;
// VK_PRIOR is the Page Up key and VK_NEXT Page Down, numbered just below End, Home and the four
// arrows (0x23 to 0x28).
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// DM_GETDEFID answers with this value in the HIWORD and the default button's id in the LOWORD. So
// MAKELONG(id, DC_HASDEFID) is such an answer, and its HIWORD tells a real id from none.
inline constexpr WORD DC_HASDEFID = 0x534B;

inline constexpr WPARAM ICON_SMALL = 0;
// These are WM_SETICON's wParam, choosing which of a window's two icons the HICON in lParam
// replaces.
inline constexpr WPARAM ICON_BIG = 1;

// WM_SIZE kinds.
inline constexpr WPARAM SIZE_RESTORED = 0;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
// These ShowWindow commands are plain values, not bits: SW_SHOW (5) and SW_SHOWNA (8) are compared
// whole.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// SetWindowPos.
inline const HWND HWND_TOP = nullptr;
// SWP_* are bits combined with |. SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER (0x7) leaves position,
// size and order alone, as used when only a frame change or show state is wanted.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
// Showing and hiding are separate bits in the same flags word, so one SetWindowPos call can move a
// window and show or hide it at once.
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Get/SetWindowLongPtr.
inline constexpr int GWLP_WNDPROC = -4;
// These indices are negative, so they never collide with the zero-or-positive byte offsets that
// address a window's own extra storage.
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;

// GetWindow relations.
inline constexpr UINT GW_HWNDNEXT = 2;
// The GetWindow relations are values, not bits, so only one relation is asked per call.
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// PeekMessage.
inline constexpr UINT PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is 0, so test the flags with (flags & PM_REMOVE) rather than (flags & PM_NOREMOVE),
// which is always false.
inline constexpr UINT PM_REMOVE = 0x0001;

// GetExitCodeThread of a thread that still runs.
inline constexpr DWORD STILL_ACTIVE = 259;

// --- Window styles -----------------------------------------------------------------------
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is 0, so an overlapped window is recognised by neither WS_POPUP nor WS_CHILD being
// set, never by testing a bit.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000). A caption test should be (style
// & WS_CAPTION) == WS_CAPTION, since a plain border alone also passes (style & WS_CAPTION) != 0.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// Extended styles go in the separate exStyle word, not in style. Their small bit values would mean
// something else in the low word of a control's style.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Dialog styles occupy low style bits that controls use for their own kinds, so DS_* is read only
// on a dialog's window.
inline constexpr DWORD DS_3DLOOK = 0x0004;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;

// Window class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
// Class styles belong to a registered window class, not to a window's style word.
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// --- Buttons -----------------------------------------------------------------------------
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
// A button's kind is a 4-bit number under BS_TYPEMASK, not a set of bits. BS_AUTORADIOBUTTON (0x9)
// and BS_AUTOCHECKBOX (0x3) both contain 0x1, so test (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
// never style & BS_DEFPUSHBUTTON.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_TYPEMASK = 0xF;
// These are the button messages; BM_CLICK presses the button the way a user would.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0;
// BM_SETCHECK's wParam and BM_GETCHECK's answer use these check states.
inline constexpr WPARAM BST_CHECKED = 1;
// BN_CLICKED reaches the parent in the HIWORD of WM_COMMAND's wParam, with the button's id in the
// LOWORD. Because the code is 0, MAKEWPARAM(id, BN_CLICKED) equals the id alone.
inline constexpr WORD BN_CLICKED = 0;

// --- Statics -----------------------------------------------------------------------------
inline constexpr DWORD SS_LEFT = 0x00;
// A static's kind is a 5-bit number under SS_TYPEMASK. SS_ETCHEDFRAME (0x12) contains SS_RIGHT's
// bit, so compare (style & SS_TYPEMASK) with a kind. SS_NOTIFY, SS_CENTERIMAGE and SS_SUNKEN lie
// above the mask and are independent bits.
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_ETCHEDHORZ = 0x10;
inline constexpr DWORD SS_ETCHEDVERT = 0x11;
inline constexpr DWORD SS_ETCHEDFRAME = 0x12;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr DWORD SS_SUNKEN = 0x1000;

// --- Edits -------------------------------------------------------------------------------
inline constexpr DWORD ES_LEFT = 0x0000;
// Edit styles are independent bits, except ES_LEFT, which is 0 and so means none of the alignment
// bits.
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
// These are edit notification codes, carried in the HIWORD of WM_COMMAND's wParam with the edit's
// id in the LOWORD.
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;

// --- Combo boxes -------------------------------------------------------------------------
inline constexpr DWORD CBS_SIMPLE = 0x0001;
// The three combo kinds form a 2-bit number: CBS_DROPDOWNLIST (0x3) is CBS_SIMPLE | CBS_DROPDOWN.
// So (style & 0x3) == CBS_DROPDOWN is needed, because style & CBS_DROPDOWN also matches a
// drop-down list.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
// Ours, not the system's: the entries are paths, and the one shown, too wide for the box, loses
// its middle, keeping its file's name, as LVCFMT_PATH_ELLIPSIS does in a list's column.
inline constexpr DWORD CBS_PATH_ELLIPSIS = 0x8000;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// Combo messages answer CB_ERR (-1) instead of an index when they fail or find nothing. For
// example, CB_GETCURSEL gives it with no selection.
inline constexpr LRESULT CB_ERR = -1;
// These are combo notification codes, sent in the HIWORD of WM_COMMAND's wParam.
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD CBN_SELENDOK = 9;

// --- Common-control notifications ----------------------------------------------------------
struct NMHDR {
    // Every notification structure below starts with an NMHDR. A WM_NOTIFY lParam is therefore
    // read first as an NMHDR, and code then picks the larger structure it actually points at.
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
// These codes are negative numbers stored as unsigned values; NM_CLICK is 0xFFFFFFFE. Compare them
// with ==, never with < or >.
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
inline constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

// --- List views ----------------------------------------------------------------------------
inline constexpr DWORD LVS_ICON = 0x0000;
// The list's view is a 2-bit number under LVS_TYPEMASK. LVS_LIST (0x3) contains LVS_REPORT's bit,
// so compare (style & LVS_TYPEMASK) == LVS_REPORT.
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_SORTDESCENDING = 0x0020;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;
// These extended list styles are set with LVM_SETEXTENDEDLISTVIEWSTYLE, not in the window style.
// There, 0x0004 would read as LVS_SINGLESEL.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// List messages are offsets from LVM_FIRST. Those ending in A carry char text.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_GETITEMA = LVM_FIRST + 5;
inline constexpr UINT LVM_SETITEMA = LVM_FIRST + 6;
inline constexpr UINT LVM_INSERTITEMA = LVM_FIRST + 7;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_FINDITEMA = LVM_FIRST + 13;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_GETCOLUMNA = LVM_FIRST + 25;
inline constexpr UINT LVM_SETCOLUMNA = LVM_FIRST + 26;
inline constexpr UINT LVM_INSERTCOLUMNA = LVM_FIRST + 27;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
// Widths LVM_SETCOLUMNWIDTH takes for a column sized to what it holds: its widest text (never
// narrower than its title); and that or its title, the last column filling the rest of the list.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
// This block is out of numeric order (LVM_SCROLL is LVM_FIRST + 20, below LVM_GETCOLUMNA), so
// check values rather than position before adding one.
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_GETITEMTEXTA = LVM_FIRST + 45;
inline constexpr UINT LVM_SETITEMTEXTA = LVM_FIRST + 46;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;

// An item's mask says which LVITEMA fields a set call reads or a get call fills; the other fields
// are ignored.
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
// LVIS_FOCUSED and LVIS_SELECTED are single bits. The state image index lives in bits 12 to 15
// under LVIS_STATEIMAGEMASK and is written with INDEXTOSTATEIMAGEMASK.
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// LVNI_ALL is 0, so LVM_GETNEXTITEM with it takes the next item without any state condition.
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
// These find flags combine: LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP matches a prefix and continues
// from the top after the last item.
inline constexpr UINT LVFI_PARAM = 0x0001;
inline constexpr UINT LVFI_STRING = 0x0002;
inline constexpr UINT LVFI_PARTIAL = 0x0008;
inline constexpr UINT LVFI_WRAP = 0x0020;
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// LVHT_ONITEM is icon, label and state icon together (0xE). Test (flags & LVHT_ONITEM) != 0,
// because equality holds only when all three are reported.
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
// These choose which image list LVM_SETIMAGELIST and LVM_GETIMAGELIST mean.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
// Alignment uses the two low bits. LVCFMT_PATH_ELLIPSIS lies far above them, so fmt & 0x3 still
// gives the alignment when it is set.
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
// Ours, not the system's: the column's texts are paths, and one too wide for the column loses
// its middle, keeping its file's name ("/home/me/pro.../a.jar"), as DrawText's path ellipsis
// does, where a page would otherwise draw its rows itself.
inline constexpr int LVCFMT_PATH_ELLIPSIS = 0x01000000;
// These choose which part of an item LVM_GETITEMRECT measures.
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;

// Notification codes count down from LVN_FIRST. For example, LVN_ITEMCHANGED is LVN_FIRST - 1,
// which is (UINT)-101.
inline constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;

// Shifts an image index into bits 12 to 15, so index 2 gives 0x2000. Indexes above 15 spill past
// LVIS_STATEIMAGEMASK and TVIS_STATEIMAGEMASK, since 16 gives 0x10000.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

// iSubItem 0 is the item itself and higher values are its columns. For a get, pszText points at
// the caller's buffer of cchTextMax chars, which the caller owns.
struct LVITEMA {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};
// mask chooses the fields. iSubItem ties the column to the sub-item index that LVITEMA uses for
// its text.
struct LVCOLUMNA {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};
// psz is read with LVFI_STRING and lParam with LVFI_PARAM; flags decide which one matters.
struct LVFINDINFOA {
    UINT flags = 0;
    const char* psz = nullptr;
    LPARAM lParam = 0;
};
// iItem starts at -1, the value meaning no item, alongside flags such as LVHT_NOWHERE.
struct LVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};
// uChanged holds LVIF_* bits naming what changed. uOldState and uNewState are meaningful when it
// includes LVIF_STATE.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};
// NM_CLICK and NM_DBLCLK of a list view.
struct NMITEMACTIVATE {
    // The fields up to lParam repeat NMLISTVIEW's in order, so a handler reading only those fields
    // treats both alike; uKeyFlags is extra.
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
// This bit in uKeyFlags is set when Ctrl was held during the click.
inline constexpr UINT LVKF_CONTROL = 0x0002;

// --- Tree views ----------------------------------------------------------------------------
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
// Tree styles are independent bits and combine freely.
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
inline constexpr DWORD TVS_CHECKBOXES = 0x0100;
inline constexpr DWORD TVS_TRACKSELECT = 0x0200;
inline constexpr DWORD TVS_FULLROWSELECT = 0x1000;

// Tree messages are offsets from TV_FIRST.
inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_INSERTITEMA = TV_FIRST + 0;
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
inline constexpr UINT TVM_GETITEMA = TV_FIRST + 12;
inline constexpr UINT TVM_SETITEMA = TV_FIRST + 13;
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
inline constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;

// TVIF_HANDLE says hItem names the item to get or set. The other bits choose which TVITEMA fields
// are used.
inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
// Selection and expansion are single bits; the state image uses bits 12 to 15 like a list's.
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

// These are consecutive sentinel values, not items. TVI_ROOT is used as hParent for a top-level
// item, and the others as hInsertAfter.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

// These relations for TVM_GETNEXTITEM are values, not bits; one is asked per call.
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x5;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x6;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr UINT TVGN_CARET = 0x9;
inline constexpr UINT TVGN_LASTVISIBLE = 0xA;
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
// TVE_TOGGLE is TVE_COLLAPSE | TVE_EXPAND (0x3), so test an action with == rather than with a bit.
inline constexpr UINT TVE_TOGGLE = 0x3;
// This is NMTREEVIEWA.action for selection changes: how the change came about.
inline constexpr UINT TVC_UNKNOWN = 0x0;
inline constexpr UINT TVC_BYMOUSE = 0x1;
inline constexpr UINT TVC_BYKEYBOARD = 0x2;
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
// TVHT_ONITEM (0x46) leaves out the indent, the button and the space right of the label. So a
// click on an expand button does not count as being on the item.
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
// These choose the tree's normal or state image list.
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;

// Notification codes count down from TVN_FIRST (-400). For example, TVN_SELCHANGED is -402 as a
// UINT.
inline constexpr UINT TVN_FIRST = static_cast<UINT>(-400);
inline constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
inline constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;
inline constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
inline constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;

// cChildren lets an item show an expand button before any child is inserted. lParam is the
// caller's own value.
struct TVITEMA {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};
// hInsertAfter is an item or one of TVI_FIRST, TVI_LAST and TVI_SORT.
struct TVINSERTSTRUCTA {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEMA item;
};
// itemOld and itemNew give the item before and after a change, for example the old and new
// selection in TVN_SELCHANGED.
struct NMTREEVIEWA {
    NMHDR hdr;
    UINT action = 0;
    TVITEMA itemOld;
    TVITEMA itemNew;
    POINT ptDrag;
};
// hItem starts null; flags tell where on or beside an item the point fell.
struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

// --- Tab controls --------------------------------------------------------------------------
inline constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
// Tab messages are offsets from TCM_FIRST.
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;
inline constexpr UINT TCM_SETITEMA = TCM_FIRST + 6;
inline constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
// These mask bits choose which TCITEMA fields are used.
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCIF_PARAM = 0x0008;
// Counting down from TCN_FIRST, TCN_SELCHANGING is -552 and TCN_SELCHANGE is -551.
inline constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;
// iImage defaults to -1, meaning a tab without an image.
struct TCITEMA {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// --- Progress bars -------------------------------------------------------------------------
inline constexpr DWORD PBS_SMOOTH = 0x01;
// Progress styles are independent bits.
inline constexpr DWORD PBS_VERTICAL = 0x04;
// PBM_SETRANGE packs both limits into 16-bit halves of lParam, so limits above 65535 need
// PBM_SETRANGE32, which takes the low limit in wParam and the high one in lParam.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
// PBM_GETRANGE fills a PBRANGE with both limits.
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;
inline constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
inline constexpr UINT CCM_FIRST = 0x2000;
// PBM_SETBKCOLOR is the common-control message CCM_SETBKCOLOR, not a WM_USER offset like the other
// PBM_* messages.
inline constexpr UINT CCM_SETBKCOLOR = CCM_FIRST + 1;
inline constexpr UINT PBM_SETBKCOLOR = CCM_SETBKCOLOR;
// iLow and iHigh are the bar's range as PBM_GETRANGE reports it.
struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

// --- Window creation -----------------------------------------------------------------------
struct CREATESTRUCTA {
    // Fields run cy before cx and y before x. Positional or designated initialisers must follow
    // this order, or width and height swap places.
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    int id = 0;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// WM_STYLECHANGED's lParam.
struct STYLESTRUCT {
    // These are a window's styles before and after a change, sent in WM_STYLECHANGED's lParam.
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

// --- Fonts ---------------------------------------------------------------------------------
struct LOGFONTA {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    // The face name array holds 32 chars including the terminating zero, so at most 31 characters
    // fit.
    char lfFaceName[32] = {};
};
// Font weights are on the 0 to 1000 scale: 400 is normal and 700 bold.
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
// These are precision and quality bytes for LOGFONTA's lfOutPrecision, lfClipPrecision and
// lfQuality.
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;
inline constexpr BYTE PROOF_QUALITY = 2;

// --- System colours ------------------------------------------------------------------------
inline constexpr int COLOR_ACTIVECAPTION = 2;
// These are indexes passed to GetSysColor, not colours themselves.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
// Returns the colour for a COLOR_* index in RGB's byte layout, readable with GetRValue, GetGValue
// and GetBValue.
COLORREF GetSysColor(int index);

} // namespace ui
