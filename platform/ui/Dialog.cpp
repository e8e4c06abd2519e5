// Dialogs from templates, the default dialog procedure and modal loops.
#include "Internal.hpp"

#include <algorithm>
#include <map>

#include "ui/thread.h"

namespace ui {
using namespace detail;

namespace {

// The height, in dialog units, of a closed drop-down combo box: one line of the dialog's font.
constexpr LONG closedComboHeight = 14;

// Null both for a missing window and for a window that is not a dialog.
DialogState* dialogOf(const WindowPtr& w) { return w ? w->dialog.get() : nullptr; }

void modalLoop(HWND dialog) {
    auto q = currentQueue();
    for (;;) {
        // The dialog is looked up again on each pass, because a dispatched message may end it or
        // destroy it.
        WindowPtr w = lookupOwn(dialog);
        if (!w || !w->dialog || w->dialog->ended) return;
        // The stamp is read before the queue is checked and then passed to the wait, so the wait
        // can tell whether anything arrived since.
        std::uint64_t stamp = wakeStamp(*q);
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                // Posts the quit again, so the loop outside the dialog also stops.
                PostQuitMessage(static_cast<int>(m.wParam));
                return;
            }
            DispatchMessageA(&m);
            continue;
        }
        switch (driverIdle(dialog)) {
        case Idle::Acted: break;
        case Idle::Wait: waitForActivity(*q, stamp, true); break;
        // When the driver has no more input, the dialog ends as cancelled.
        case Idle::NoInput: EndDialog(dialog, IDCANCEL); break;
        }
    }
}

} // namespace

namespace detail {

void registerDialogClass() {
    WindowClass c;
    c.name = "#32770";
    // Dialog windows use DefDlgProcA as their window procedure.
    c.proc = DefDlgProcA;
    c.background = GetSysColor(COLOR_BTNFACE);
    registerClass(std::move(c));
}

} // namespace detail

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookupOwn(dialog);
    DialogState* d = dialogOf(w);
    if (!d) return DefWindowProcA(dialog, message, wParam, lParam);
    if (d->proc) {
        // The dialog's own procedure goes first; any nonzero result ends handling here.
        INT_PTR r = d->proc(dialog, message, wParam, lParam);
        if (r) return r;
    }
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A close becomes a Cancel click unless a Cancel control exists and is disabled. Without
        // that control, the click is still sent, with a null handle.
        if (cancel && !IsWindowEnabled(cancel)) return 0;
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    // The high word is DC_HASDEFID, so the low word always counts as a valid ID.
    case DM_GETDEFID: return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(d->defaultId), DC_HASDEFID));
    case DM_SETDEFID: {
        HWND old = GetDlgItem(dialog, d->defaultId);
        d->defaultId = static_cast<int>(wParam);
        // The old default reverts to a plain push button and the new one gets the default style,
        // each repainted through BM_SETSTYLE.
        if (old) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (HWND now = GetDlgItem(dialog, d->defaultId))
            SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    default: return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParamA(const DialogTemplate& t, HWND parent, DLGPROC procedure,
                                LPARAM param) {
    HFONT font = dialogFont(t.fontFace, t.fontSize);
    RECT client = MapDialogRect(t, RECT{0, 0, t.cx, t.cy});
    RECT pos = MapDialogRect(t, RECT{t.x, t.y, t.x, t.y});
    // The window size is the mapped client area plus the frame and caption insets for these
    // styles.
    RECT in = nonClientInsets(t.style, t.exStyle);
    auto state = std::make_unique<DialogState>();
    state->proc = procedure;
    state->param = param;
    // The first default push button in the template supplies the dialog's default ID.
    for (const auto& c : t.controls) {
        if (c.className == "Button" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            state->defaultId = c.id;
            break;
        }
    }
    // The dialog is created hidden and shown only after WM_INITDIALOG, once all its controls
    // exist.
    HWND h = createWindow(t.exStyle, "#32770", t.caption.c_str(), t.style & ~WS_VISIBLE, pos.left,
                          pos.top, client.right + in.left + in.right,
                          client.bottom + in.top + in.bottom, parent, 0, nullptr,
                          std::move(state));
    if (!h) return nullptr;
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND focus = nullptr;
    for (const auto& c : t.controls) {
        // A drop-down combo box's template height includes its dropped list; closed, the
        // window is one line high.
        const bool dropDown = equalNoCase(c.className, "ComboBox") && (c.style & 0x3) != CBS_SIMPLE;
        // A template cy of 100 becomes 14 dialog units, while a smaller height is kept as it is.
        const LONG cy = dropDown ? std::min<LONG>(c.cy, closedComboHeight) : c.cy;
        RECT r = MapDialogRect(t, RECT{c.x, c.y, c.x + c.cx, c.y + cy});
        HWND ctl = CreateWindowExA(c.exStyle, c.className.c_str(), c.text.c_str(), c.style | WS_CHILD,
                                   r.left, r.top, r.width(), r.height(), h, c.id);
        // If any control fails, the whole dialog is destroyed.
        if (!ctl) {
            DestroyWindow(h);
            return nullptr;
        }
        SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first enabled tab-stop control becomes the focus candidate passed in WM_INITDIALOG.
        if (!focus && (c.style & WS_TABSTOP) && !(c.style & WS_DISABLED)) focus = ctl;
    }
    LRESULT r = SendMessageA(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param);
    // The dialog procedure may destroy the dialog during WM_INITDIALOG.
    if (!IsWindow(h)) return nullptr;
    // Focus is set only when WM_INITDIALOG returned nonzero.
    if (r && focus && IsWindow(focus)) SetFocus(focus);
    if (t.style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return h;
}

HWND CreateDialogParamA(int templateId, HWND parent, DLGPROC procedure, LPARAM param) {
    const DialogTemplate* t = resources::dialog(templateId);
    if (!t) {
        // A missing template clears the pending object and yields no window.
        setPendingObject(nullptr);
        return nullptr;
    }
    return CreateDialogIndirectParamA(*t, parent, procedure, param);
}

INT_PTR DialogBoxIndirectParamA(const DialogTemplate& t, HWND owner, DLGPROC procedure,
                                LPARAM param) {
    HWND top = owner ? GetAncestorRoot(owner) : nullptr;
    // EnableWindow returns nonzero when the window was already disabled. The owner is re-enabled
    // later only if this call disabled it.
    bool reenable = top && !EnableWindow(top, FALSE);
    DialogTemplate modal = t;
    // The copy drops WS_VISIBLE, so the dialog appears only after it is marked modal.
    modal.style &= ~WS_VISIBLE;
    HWND h = CreateDialogIndirectParamA(modal, top, procedure, param);
    if (!h) {
        if (reenable) EnableWindow(top, TRUE);
        return -1;
    }
    auto q = currentQueue();
    WindowPtr w = lookupOwn(h);
    w->dialog->modal = true;
    q->modal.push_back(h);
    // An EndDialog made during WM_INITDIALOG skips showing the dialog and its loop.
    if (!w->dialog->ended) {
        ShowWindow(h, SW_SHOW);
        modalLoop(h);
    }
    q->modal.erase(std::remove(q->modal.begin(), q->modal.end(), h), q->modal.end());
    INT_PTR result = IsWindow(h) ? w->dialog->result : w->dialog->ended ? w->dialog->result : IDCANCEL;
    // The owner is enabled again before the dialog is destroyed.
    if (reenable) EnableWindow(top, TRUE);
    DestroyWindow(h);
    return result;
}

INT_PTR DialogBoxParamA(int templateId, HWND owner, DLGPROC procedure, LPARAM param) {
    const DialogTemplate* t = resources::dialog(templateId);
    if (!t) {
        setPendingObject(nullptr);
        return -1;
    }
    return DialogBoxIndirectParamA(*t, owner, procedure, param);
}

// Only marks the dialog ended and records the result. A modeless dialog is hidden, and a modal one
// is left for its loop to finish.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    return static_cast<BOOL>(onOwner(dialog, [dialog, result](WindowData& w) -> LRESULT {
        if (!w.dialog) return FALSE;
        w.dialog->ended = true;
        w.dialog->result = result;
        if (!w.dialog->modal) ShowWindow(dialog, SW_HIDE);
        return TRUE;
    }));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND b = GetDlgItem(dialog, id);
    if (!b) return FALSE;
    SendMessageA(b, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND b = GetDlgItem(dialog, id);
    return b ? static_cast<UINT>(SendMessageA(b, BM_GETCHECK, 0, 0)) : 0;
}

// Sets every ID from first to last, skips missing ones and always returns TRUE.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id) {
        if (HWND b = GetDlgItem(dialog, id))
            SendMessageA(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

std::string dlgItemText(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    return c ? windowText(c) : std::string();
}

} // namespace ui
