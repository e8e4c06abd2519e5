// The JVM definition dialog.
#include "JvmDefinitionDlg.hpp"

#include <sys/stat.h>

#include "FittedText.hpp"
#include "GlobalSettingsFile.hpp"
#include "JdkLayout.hpp"
#include "JvmDiscovery.hpp"
#include "JvmPageTemplates.hpp"
#include "ListColumns.hpp"
#include "files/file_kind.h"
#include "ui/dialogs.h"

using namespace ui;
using namespace jvmPages;

namespace {

// What a home typed names when that is there and no folder ("a regular file", "a FIFO"); empty
// for a folder, and for a name that is not there, which is taken as typed. Only looked at: a
// FIFO is not opened.
std::string noFolder(const std::string& home) {
    struct stat st;
    if (::stat(home.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::string();
    return nuvix::files::fileKind(st.st_mode);
}

} // namespace

CJvmDefinitionDlg::CJvmDefinitionDlg(HWND parent) : Dialog((registerTemplates(), jvmDefinitionTemplate), parent) {
    onCommand(jdkBrowseId, BN_CLICKED, [this] { OnBrowseJdk(); });
    onCommand(jreBrowseId, BN_CLICKED, [this] { OnBrowseJre(); });
    onCommand(addArchiveId, BN_CLICKED, [this] { OnAddArchive(); });
    onCommand(editArchiveId, BN_CLICKED, [this] { OnEditArchive(); });
    onCommand(removeArchiveId, BN_CLICKED, [this] { OnRemoveArchive(); });
    onNotify(libraryListId, LVN_ITEMCHANGED, [this](NMHDR* h) { return OnLibraryChanged(h); });
    for (int edit : {nameEditId, jdkEditId, jreEditId})
        onCommand(edit, EN_CHANGE, [this, edit] { OnEditChanged(edit); });
}

void CJvmDefinitionDlg::Init(const std::string& title, const std::set<std::string>& archives, JvmDefinition jvm) {
    caption = title;
    extraArchives = archives;
    definition = std::move(jvm);
}

bool CJvmDefinitionDlg::onInitDialog() {
    setWindowText(caption);
    nameEdit.attachDlgItem(nameEditId, hwnd());
    jreEdit.attachDlgItem(jreEditId, hwnd());
    jdkEdit.attachDlgItem(jdkEditId, hwnd());
    jreBrowse.attachDlgItem(jreBrowseId, hwnd());
    libraries.attachDlgItem(libraryListId, hwnd());
    editArchive.attachDlgItem(editArchiveId, hwnd());
    removeArchive.attachDlgItem(removeArchiveId, hwnd());
    messageLine.attachDlgItem(messageLineId, hwnd());

    libraries.setExtendedStyle(libraries.getExtendedStyle() | LVS_EX_FULLROWSELECT);
    if (images.create(imageStrip, 16, 1, RGB(192, 192, 192))) libraries.setImageList(images.handle(), LVSIL_SMALL);
    libraries.insertColumn(0, "", LVCFMT_LEFT, 500);

    nameEdit.setWindowText(definition.name);
    jreEdit.setWindowText(definition.jreHome);
    jdkEdit.setWindowText(definition.jdkHome);

    // Until a row of an extra archive is selected there is nothing to edit or remove.
    EnableArchiveButtons(false);
    ListLibraries(definition.jreLibraries);

    if (jdkEdit.getWindowText().empty()) {
        jreEdit.enableWindow(false);
        jreBrowse.enableWindow(false);
    }
    return true;
}

std::string CJvmDefinitionDlg::BrowseFolder(const char* title, const Edit& start) {
    // The dialog starts in the folder of the edit without making it the process's working
    // folder, which the class path holds as ".".
    FolderDialogRequest request;
    request.owner = hwnd();
    request.title = title;
    request.initialFolder = start.getWindowText();
    request.flags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_VALIDATE;
    FolderDialogAnswer answer = BrowseForFolder(request);
    return answer.ok ? answer.path : std::string();
}

void CJvmDefinitionDlg::OnBrowseJdk() {
    const std::string folder = BrowseFolder("Select JDK Home", jdkEdit);
    if (folder.empty()) return;
    // A JDK home has a JRE below it, or (JDK 9 and later) is its own JRE home; any other
    // folder is ignored.
    const std::string jre = nuvix::jdk::jreHomeOfJdk(folder);
    if (jre.empty()) return;
    jdkEdit.setWindowText(folder);
    jreEdit.setWindowText(jre);
    jreEdit.enableWindow(true);
    jreBrowse.enableWindow(true);
    ScanLibraries();
}

void CJvmDefinitionDlg::OnBrowseJre() {
    const std::string folder = BrowseFolder("Select JRE Home", jreEdit);
    if (folder.empty()) return;
    jreEdit.setWindowText(folder);
    ScanLibraries();
}

void CJvmDefinitionDlg::ScanLibraries() {
    libraries.deleteAllItems();
    EnableArchiveButtons(false);
    scannedDefinition = JvmDefinition();
    scannedDefinition.name = nameEdit.getWindowText();
    scannedDefinition.jreHome = jreEdit.getWindowText();
    scannedDefinition.jdkHome = jdkEdit.getWindowText();
    // The same archives the global settings file lists for this JRE home (its lib, lib/ext and
    // lib/javaws folders, and a JDK's jmods).
    scannedDefinition.jreLibraries = jreLibraryArchives(scannedDefinition.jreHome);
    ListLibraries(scannedDefinition.jreLibraries);
}

void CJvmDefinitionDlg::ListLibraries(const std::set<std::string>& jreArchives) {
    // In the order a user looks for them: the JRE's archives by path, then the extra ones.
    for (const std::string& path : jreArchives) libraries.insertItem(libraries.getItemCount(), path, archiveImage);
    for (const std::string& path : extraArchives) libraries.insertItem(libraries.getItemCount(), path, archiveImage);
    FitListColumns(libraries, 1);
    SelectRow(0);
    selectedLibraryRow = 0;
}

LRESULT CJvmDefinitionDlg::OnLibraryChanged(NMHDR* header) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    selectedLibraryRow = change->iItem;
    const bool selected = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
    if ((change->uChanged & LVIF_STATE) && selected) {
        const std::string text = libraries.getItemText(change->iItem, 0);
        // The JRE's own archives can be neither replaced nor removed.
        EnableArchiveButtons(extraArchives.count(text) != 0);
    }
    return 0;
}

std::string CJvmDefinitionDlg::ChooseArchive(const std::string& initial) {
    FileDialogRequest request;
    request.owner = hwnd();
    request.filters = {{"Java Files(*.jar *.zip)", "*.jar;*.zip"},
                       {"Jar Files (*.jar)", "*.jar"},
                       {"Zip Files (*.zip)", "*.zip"}};
    request.initialFile = initial;
    request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    FileDialogAnswer answer = GetOpenFileName(request);
    return answer.ok && !answer.paths.empty() ? answer.paths.front() : std::string();
}

void CJvmDefinitionDlg::OnAddArchive() {
    const std::string path = ChooseArchive(std::string());
    if (path.empty()) return;
    const int existing = FindRow(path);
    if (existing >= 0) {
        SelectRow(existing);
        return;
    }
    extraArchives.insert(path);
    libraries.insertItem(libraries.getItemCount(), path, archiveImage);
    FitListColumns(libraries, 1);
}

void CJvmDefinitionDlg::OnEditArchive() {
    if (selectedLibraryRow < 0 || selectedLibraryRow >= libraries.getItemCount()) return;
    const std::string old = libraries.getItemText(selectedLibraryRow, 0);
    if (!extraArchives.count(old)) return;
    const int row = selectedLibraryRow;
    const std::string path = ChooseArchive(old);
    if (path.empty()) return;
    const int existing = FindRow(path);
    if (existing >= 0) {
        SelectRow(existing);
        return;
    }
    extraArchives.erase(old);
    extraArchives.insert(path);
    libraries.setItemText(row, 0, path);
    FitListColumns(libraries, 1);
    SelectRow(row);
}

void CJvmDefinitionDlg::OnRemoveArchive() {
    if (selectedLibraryRow < 0 || selectedLibraryRow >= libraries.getItemCount()) return;
    const std::string text = libraries.getItemText(selectedLibraryRow, 0);
    if (!extraArchives.count(text)) return;
    extraArchives.erase(text);
    libraries.deleteItem(selectedLibraryRow);
    FitListColumns(libraries, 1);
    const int rows = libraries.getItemCount();
    if (rows > 0) {
        SelectRow(rows - 1);
    } else {
        selectedLibraryRow = -1;
        EnableArchiveButtons(false);
    }
}

int CJvmDefinitionDlg::FindRow(const std::string& path) const {
    for (int row = 0, n = libraries.getItemCount(); row < n; ++row)
        if (libraries.getItemText(row, 0) == path) return row;
    return -1;
}

void CJvmDefinitionDlg::SelectRow(int row) {
    if (row < 0 || row >= libraries.getItemCount()) return;
    libraries.setItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    libraries.ensureVisible(row);
}

void CJvmDefinitionDlg::EnableArchiveButtons(bool enable) {
    editArchive.enableWindow(enable);
    removeArchive.enableWindow(enable);
}

void CJvmDefinitionDlg::onOK() {
    const std::string name = nameEdit.getWindowText();
    const std::string jdk = jdkEdit.getWindowText();
    const std::string jre = jreEdit.getWindowText();
    if (name.empty()) return Prompt(nameEditId, "Enter JVM Name");
    if (takenNames.count(name)) return Prompt(nameEditId, "Another JVM is named \"" + name + "\"");
    if (jdk.empty()) return Prompt(jdkEditId, "Enter JDK Path");
    if (const std::string kind = noFolder(jdk); !kind.empty())
        return Prompt(jdkEditId, "The JDK home is " + kind + ", no folder");
    if (jre.empty()) return Prompt(jreEditId, "Enter JRE Path");
    if (const std::string kind = noFolder(jre); !kind.empty())
        return Prompt(jreEditId, "The JRE home is " + kind + ", no folder");
    // A JDK whose platform classes are there but cannot be read would fail every Generate:
    // said here, where another home can still be chosen.
    const PlatformClassesProblem problem = platformClassesProblem(jre);
    if (problem)
        return Prompt(jreEditId, "The JDK's classes cannot be read: " + BelowHome(problem.file, jre) + ": " + problem.why);
    definition = scannedDefinition;
    definition.name = name;
    definition.jreHome = jre;
    definition.jdkHome = jdk;
    endDialog(IDOK);
}

std::string CJvmDefinitionDlg::BelowHome(const std::string& file, std::string home) {
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (file.size() > home.size() + 1 && file.compare(0, home.size(), home) == 0 && file[home.size()] == '/')
        return file.substr(home.size() + 1);
    return file;
}

void CJvmDefinitionDlg::Prompt(int editId, const std::string& text) {
    promptFor = editId;
    // Whole in the message line, however long the names in it are.
    messageLine.setWindowText(FitTextToControl(messageLine, text));
}

void CJvmDefinitionDlg::OnEditChanged(int editId) {
    // A JDK home typed by hand opens the JRE home to the user, as choosing one does.
    if (editId == jdkEditId && jreEdit.hwnd() && !jdkEdit.getWindowText().empty()) {
        jreEdit.enableWindow(true);
        jreBrowse.enableWindow(true);
    }
    if (promptFor == editId && messageLine.hwnd()) {
        promptFor = 0;
        messageLine.setWindowText("");
    }
}
