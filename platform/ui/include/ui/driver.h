// The input driver: a user's clicks, checks, selections, typing and keys, given through C++
// calls or a small script, and the answers to the message boxes and common dialogs that come.
//
// Input acts on the calling thread, which must be the thread of the windows it reaches (the
// user-interface thread). Input to a window a user could not reach (destroyed, hidden, or
// disabled itself or through an ancestor, such as the owner of a modal dialog) is refused with
// an InputError that names the window. Simulated input produces the notifications a mouse
// would: a click on a list row selects it (the old row's LVN_ITEMCHANGED first) and then sends
// NM_CLICK; a click on a row's or tree item's check box sends NM_CLICK first and then toggles
// the check (LVN_ITEMCHANGED for a list); GetMessagePos answers the clicked point meanwhile.
//
// Scripts. A queue of actions is consumed by modal loops (ui/dialog.h): whenever a loop has
// nothing queued, it takes the next action, so each action sees every message the previous
// one caused. Outside a modal loop, runAll() takes them one after the other, dispatching
// messages in between. An action that fails notes its error (errors()) and drops the rest of
// the queue; the open modal dialogs then end with IDCANCEL.
//
// The script language: UTF-8 text (a byte order mark at its start is taken off, as editors
// that write one mean nothing by it; UTF-16, and bytes that are not UTF-8, are refused in words,
// naming the line); one action per line; blank
// lines and lines starting with # are skipped; words are separated by blanks; a text is written in double quotes, and a quote
// or backslash inside it follows a backslash. A <target> is a control id (decimal or 0x
// hex), a window text in quotes, or the word dialog (the active dialog itself); it names a
// window inside the active dialog (the innermost modal dialog, else the last visible
// top-level window) that a user can see. An <item> is a row number (from 0) or a quoted
// text: a list row's first-column text, a tree item's path from its root item with ">"
// between the levels ("JNI Classes>Select Classes"), a tab's or a combo box entry's text.
//
//   click <target>                  press a button (check boxes and radio buttons toggle)
//   check <target> / uncheck <target>   set a check box, clicking only when it differs
//   type <target> "text"            replace an edit's text (EN_UPDATE, EN_CHANGE)
//   enter                           the default button of the active dialog (else IDOK)
//   escape                          IDCANCEL of the active dialog
//   select <target> <item> [<item>...]   choose list rows (several: as with Ctrl), a tree
//                                   item, a tab or a combo box entry (CBN_SELENDOK)
//   toggle <target> <item>          click the check box of a list row or tree item
//   double-click <target> <item>    double-click a list row or tree item
//   scroll <target> <where> [<n>]   scroll a list, tree or multi-line edit n times (1) as its
//                                   scroll bar's arrows and track do: up, down, pageup,
//                                   pagedown, top, bottom, left, right, pageleft, pageright
//   key <target> <key>              press a key in a list, tree or multi-line edit: up, down,
//                                   pageup, pagedown, home, end, left, right (lists and trees
//                                   move the selection and keep it in view)
//   answer <answer>                 answer the next message box: OK, CANCEL, YES, NO, ABORT,
//                                   RETRY, IGNORE or a number
//   file "path" ["path" ...]        answer the next file dialog with these paths
//   file cancel                     cancel the next file dialog
//   folder "path" / folder cancel   answer the next folder dialog
//   wait                            dispatch messages until every worker thread has ended
//   send <target> <message> [<wParam> [<lParam>]]   send a message (numbers, or WM_USER+n)
//   post <target> <message> [<wParam> [<lParam>]]   post a message
//   expect box "text"               the last message box shown had this text
//   expect text <target> "text"     a window's text
//   expect text <target> like "pattern"   a window's text, each * in the pattern standing for
//                                   any text
//   expect enabled|disabled|checked|unchecked|visible|hidden <target>
//   expect rows <target> <n>        a list's row count
//   expect top <target> <item>      the first row a list or tree shows
//   expect scrollbar <target> vertical|horizontal|none   the scroll bars a control shows
//   expect painted <target> "text" ["text"...]   the window, painted now, drew each text whole,
//                                   in this order from the top (left to right on a line)
//   expect font <target> "face"     every text the window draws now is in this face
//   expect fits <target>            the window, painted now, shows all its text inside itself;
//                                   a list or tree, each header and each text (a cell, an
//                                   item) of the rows wholly in view, whole and in its place
//   save <target> "file.png"        capture a window as a PNG
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "ui/dialogs.h"
#include "ui/types.h"

namespace ui::driver {

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- Finding windows -------------------------------------------------------------------------
// A window inside root (null: the active window) by a script target; throws when none is seen,
// when it is hidden, or when several visible windows match.
HWND find(const std::string& target, HWND root = nullptr);
// Like "Button 1036 "StoreSettings"".
std::string describe(HWND window);
// Throws unless a user could reach the window (exists, visible and enabled with its ancestors).
void checkReachable(HWND window);

// --- Input ---------------------------------------------------------------------------------
void click(HWND button);
void setChecked(HWND button, bool checked);
void type(HWND edit, const std::string& text);
// dialog null: the active dialog.
void pressEnter(HWND dialog = nullptr);
void pressEscape(HWND dialog = nullptr);
// With addToSelection the row is added as with Ctrl (multiple-selection lists).
void selectRow(HWND list, int row, bool addToSelection = false);
void selectRows(HWND list, const std::vector<int>& rows);
void toggleRow(HWND list, int row);
void doubleClickRow(HWND list, int row);
// The first row whose first column is text, -1 when none.
int rowByText(HWND list, const std::string& text);
void selectItem(HWND tree, HTREEITEM item);
void toggleItem(HWND tree, HTREEITEM item);
// request: SB_LINEUP ... SB_BOTTOM; bar: SB_VERT or SB_HORZ.
void scroll(HWND control, int bar, WORD request, int times = 1);
// A key (VK_UP, VK_NEXT, ...) pressed in a control, which takes the focus first.
void pressKey(HWND control, int key);
void doubleClickItem(HWND tree, HTREEITEM item);
// An item by its path of texts from a root item, levels separated by ">"; null when none.
HTREEITEM itemByPath(HWND tree, const std::string& path);
void selectTab(HWND tab, int index);
int tabByText(HWND tab, const std::string& text);
void chooseComboItem(HWND combo, int index);
int comboItemByText(HWND combo, const std::string& text);

// Dispatches what is queued for the calling thread now (sent and posted messages, paints).
void pump();
// Dispatches messages until every worker thread has ended and nothing is queued.
void waitForWorkers();

// --- Answers for the responder (any thread) ----------------------------------------------------
void answerNextBox(int answer);
void answerNextFileDialog(FileDialogAnswer answer);
void answerNextFolderDialog(FolderDialogAnswer answer);

// --- Scripts -------------------------------------------------------------------------------
// Appends the script's actions; throws InputError naming the line of a syntax error (nothing
// of that script is queued then).
void load(const std::string& script);
// The same for a script read from the file at path: an error names the file too ("the script
// <path>, line 2: unknown action ...").
void load(const std::string& script, const std::string& path);
// A script's bytes as load reads them: a UTF-8 byte order mark at the start taken off. Throws
// InputError for a script in UTF-16 (its byte order mark FF FE or FE FF), for a NUL byte,
// which no script holds (text in UTF-16 without its mark does), and for a byte that is not
// UTF-8 (a script saved in Latin-1), naming its line.
std::string scriptText(const std::string& bytes);
// A script line's action as load reads it, without the white space around it (a CR left of a
// CR LF line end, a form feed, a vertical tab included); empty for a line load skips: blank, or
// a comment.
std::string actionText(const std::string& line);
// The same for the script in a file; throws InputError naming the file when it cannot be read.
void loadFile(const std::string& path);
// Appends one C++ action.
void push(std::string description, std::function<void()> action);
// Runs the next action on the calling thread; false when there is none.
bool runNext();
// Runs every queued action, dispatching messages after each (input without a modal loop).
void runAll();
bool hasPending();
std::vector<std::string> errors();
void clearErrors();
// Empties the queue, the answers and the errors.
void reset();

} // namespace ui::driver
