// Dialogs made from templates (ui/resources.h): modal with a loop of their own, or modeless,
// as child pages. A dialog's procedure returns TRUE for what it handled; the rest gets the
// default dialog handling (WM_CLOSE becomes IDCANCEL; DM_GETDEFID; the background).
//
// A modal loop dispatches its thread's messages. When nothing is queued it takes the next
// action of the input driver (ui/driver.h), so scripted input reaches a dialog in order and
// without sleeping. With no action left: while a worker thread runs (ui/thread.h) the loop
// waits for messages; otherwise nothing could ever change, so the driver notes the error
// "no input for dialog ..." and the dialog ends with IDCANCEL rather than hang.
#pragma once
#include "ui/resources.h"
#include "ui/window.h"

namespace ui {

// Makes the dialog window (hidden), its controls, sends WM_SETFONT to each and WM_INITDIALOG
// with param, then shows it when the template has WS_VISIBLE.
HWND CreateDialogParamA(int templateId, HWND parent, DLGPROC procedure, LPARAM param);
HWND CreateDialogIndirectParamA(const DialogTemplate& dialog, HWND parent, DLGPROC procedure,
                                LPARAM param);
// Disables the owner, makes and shows the dialog, runs its modal loop until EndDialog, then
// destroys it and enables the owner again. Answers EndDialog's result, -1 when the dialog
// could not be made.
INT_PTR DialogBoxParamA(int templateId, HWND owner, DLGPROC procedure, LPARAM param);
INT_PTR DialogBoxIndirectParamA(const DialogTemplate& dialog, HWND owner, DLGPROC procedure,
                                LPARAM param);
// Ends a modal dialog's loop (the window goes when the loop returns); hides a modeless one.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Buttons of a dialog.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
std::string dlgItemText(HWND dialog, int id);

} // namespace ui
