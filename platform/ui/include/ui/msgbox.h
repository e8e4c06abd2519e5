// Message boxes with Win32-shaped flags and answers, and the responder that answers every
// dialog the user would have had to answer. Nothing is shown: each box goes to the installed
// responder, which answers it, and is recorded so that a host or a test can see what the user
// would have been told.
#pragma once
#include <string>
#include <vector>
#include "ui/dialogs.h"
#include "ui/gdi.h"
#include "ui/types.h"

namespace ui {

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONHAND = MB_ICONERROR;
inline constexpr UINT MB_ICONSTOP = MB_ICONERROR;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    int answer;
};

// Answers the boxes and common dialogs. The default responder gives the answers queued with
// the driver (ui/driver.h) in order, and otherwise presses each box's default button and
// cancels each common dialog. Called on the thread that shows the box.
class Responder {
public:
    virtual ~Responder() = default;
    virtual int messageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) = 0;
    virtual FileDialogAnswer openFile(const FileDialogRequest&) { return {}; }
    virtual FolderDialogAnswer browseFolder(const FolderDialogRequest&) { return {}; }
};

// The button a user pressing Enter would choose.
int defaultButton(UINT type);

// Installs responder (null: the default one) and answers the one it replaces.
Responder* setResponder(Responder* responder);
// The responder installed now (never null).
Responder& responder();

// Asks the responder, records the box with its answer and answers it. Callable from any thread.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Draws the box as a user would see it (caption, icon, text and buttons, the default one
// framed) into image. Nothing is shown: a hidden window of the calling thread is painted and
// goes again.
bool paintMessageBox(const MessageBoxRecord& box, Bitmap* image);

namespace boxes {
std::vector<MessageBoxRecord> recorded();
void clearRecorded();
} // namespace boxes

} // namespace ui
