// Message boxes and common dialogs: answered by the installed responder and recorded.
#include "Internal.hpp"
#include "ui/msgbox.h"

#include <atomic>
#include <mutex>

namespace ui {
namespace {

// Gives the answers queued with the driver, else presses the default button or cancels.
class DefaultResponder final : public Responder {
public:
    int messageBox(HWND, const std::string&, const std::string&, UINT type) override {
        int answer;
        return detail::takeBoxAnswer(&answer) ? answer : defaultButton(type);
    }
    FileDialogAnswer openFile(const FileDialogRequest&) override {
        FileDialogAnswer answer;
        detail::takeFileAnswer(&answer);
        return answer;
    }
    FolderDialogAnswer browseFolder(const FolderDialogRequest&) override {
        FolderDialogAnswer answer;
        detail::takeFolderAnswer(&answer);
        return answer;
    }
};

DefaultResponder defaultResponder;
std::atomic<Responder*> current{&defaultResponder};
std::mutex recordLock;
std::vector<MessageBoxRecord> records;
std::vector<FileDialogRecord> fileRecords;
std::vector<FolderDialogRecord> folderRecords;

} // namespace

int defaultButton(UINT type) {
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},                // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},        // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},      // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},           // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},               // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},     // MB_RETRYCANCEL
    };
    UINT kind = type & 0x000F;
    if (kind > MB_RETRYCANCEL) kind = MB_OK;
    UINT which = (type & 0x0F00) >> 8;
    if (which > 2) which = 0;
    return buttons[kind][which];
}

Responder* setResponder(Responder* responder) {
    Responder* previous = current.exchange(responder ? responder : &defaultResponder);
    return previous == &defaultResponder ? nullptr : previous;
}

Responder& responder() { return *current.load(); }

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    std::string t = text ? text : "";
    // Win32 shows "Error" when no caption is given.
    std::string c = caption ? caption : "Error";
    int answer = current.load()->messageBox(owner, t, c, type);
    std::lock_guard<std::mutex> lock(recordLock);
    records.push_back({owner, std::move(t), std::move(c), type, answer});
    return answer;
}

FileDialogAnswer GetOpenFileName(const FileDialogRequest& request) {
    FileDialogAnswer answer = current.load()->openFile(request);
    if (!(request.flags & OFN_ALLOWMULTISELECT) && answer.paths.size() > 1) answer.paths.resize(1);
    if (answer.ok && answer.paths.empty()) answer.ok = false;
    std::lock_guard<std::mutex> lock(recordLock);
    fileRecords.push_back({request, answer});
    return answer;
}

FolderDialogAnswer BrowseForFolder(const FolderDialogRequest& request) {
    FolderDialogAnswer answer = current.load()->browseFolder(request);
    std::lock_guard<std::mutex> lock(recordLock);
    folderRecords.push_back({request, answer});
    return answer;
}

namespace boxes {
std::vector<MessageBoxRecord> recorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    return records;
}
void clearRecorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    records.clear();
}
} // namespace boxes

namespace commonDialogs {
std::vector<FileDialogRecord> recordedFiles() {
    std::lock_guard<std::mutex> lock(recordLock);
    return fileRecords;
}
std::vector<FolderDialogRecord> recordedFolders() {
    std::lock_guard<std::mutex> lock(recordLock);
    return folderRecords;
}
void clearRecorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    fileRecords.clear();
    folderRecords.clear();
}
} // namespace commonDialogs

} // namespace ui
