// Common dialogs (open a file, browse for a folder). Nothing is shown: each request goes to the
// installed responder (ui/msgbox.h), which answers it, and is recorded with its answer.
#pragma once
#include <string>
#include <vector>
#include "ui/types.h"

namespace ui {

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_STATUSTEXT = 0x0004;
inline constexpr UINT BIF_VALIDATE = 0x0020;

struct FileDialogRequest {
    HWND owner = nullptr;
    std::string title;
    // Pairs of a description and its pattern ("Jar Files (*.jar)", "*.jar").
    std::vector<std::pair<std::string, std::string>> filters;
    std::string initialFile;
    DWORD flags = 0;
};
struct FileDialogAnswer {
    bool ok = false;
    // One full path, or several when the request allows several.
    std::vector<std::string> paths;
};

struct FolderDialogRequest {
    HWND owner = nullptr;
    std::string title;
    std::string initialFolder;
    UINT flags = 0;
};
struct FolderDialogAnswer {
    bool ok = false;
    std::string path;
};

// Asks the responder, records the request with its answer and answers it.
FileDialogAnswer GetOpenFileName(const FileDialogRequest& request);
FolderDialogAnswer BrowseForFolder(const FolderDialogRequest& request);

struct FileDialogRecord {
    FileDialogRequest request;
    FileDialogAnswer answer;
};
struct FolderDialogRecord {
    FolderDialogRequest request;
    FolderDialogAnswer answer;
};
namespace commonDialogs {
std::vector<FileDialogRecord> recordedFiles();
std::vector<FolderDialogRecord> recordedFolders();
void clearRecorded();
} // namespace commonDialogs

} // namespace ui
