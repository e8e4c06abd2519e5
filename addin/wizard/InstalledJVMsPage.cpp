// The page "Installed JVMs" and its rescan worker.
#include "InstalledJVMsPage.hpp"

#include <cstring>

#include "ClassFileLoader.hpp"
#include "ClassModel.hpp"
#include "JvmDefinitionDlg.hpp"
#include "JvmPageTemplates.hpp"
#include "ListColumns.hpp"
#include "PageCalls.hpp"
#include "RegistryAccess.hpp"
#include "ui/msgbox.h"
#include "win32/registry.h"
#include "win32/system.h"

using namespace ui;
using namespace jvmPages;

namespace {

JvmDefinition named(const std::string& name) {
    JvmDefinition key;
    key.name = name;
    return key;
}

// The check box of a row changed from one state to another; a new row getting its first, empty
// box is no change the user made.
bool checkToggled(const NMLISTVIEW& change) {
    if (!(change.uChanged & LVIF_STATE)) return false;
    const UINT before = change.uOldState & LVIS_STATEIMAGEMASK;
    const UINT after = change.uNewState & LVIS_STATEIMAGEMASK;
    return before != 0 && before != after;
}

// The user's JAVA_HOME under HKEY_CURRENT_USER "Environment" as the stored string, or nothing
// when it is missing, is no string, or does not fit the buffer.
std::optional<std::string> storedJavaHome(win32::HKEY environment) {
    char buffer[1050] = {};
    win32::DWORD type = 0;
    win32::DWORD size = sizeof buffer - 1;
    if (win32::RegQueryValueExA(environment, "JAVA_HOME", nullptr, &type, reinterpret_cast<win32::BYTE*>(buffer),
                                &size) != win32::ERROR_SUCCESS ||
        (type != win32::REG_SZ && type != win32::REG_EXPAND_SZ))
        return std::nullopt;
    return std::string(buffer, strnlen(buffer, size));
}

} // namespace

CInstalledJVMsPage::CInstalledJVMsPage(WizardHost& wizard)
    : CListPage(wizard, (registerTemplates(), installedJvmsTemplate), jvmListId, {addId, editId, removeId},
                {descriptionId, labelId}) {
    onNotify(jvmListId, LVN_ITEMCHANGED, [this](NMHDR* h) { return OnItemChanged(h); });
    onCommand(addId, BN_CLICKED, [this] { OnAdd(); });
    onCommand(editId, BN_CLICKED, [this] { OnEdit(); });
    onCommand(removeId, BN_CLICKED, [this] { OnRemove(); });
}

bool CInstalledJVMsPage::onInitDialog() {
    jvmList.attachDlgItem(jvmListId, hwnd());
    addButton.attachDlgItem(addId, hwnd());
    editButton.attachDlgItem(editId, hwnd());
    removeButton.attachDlgItem(removeId, hwnd());
    jvmList.setExtendedStyle(jvmList.getExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    jvmList.insertColumn(0, "Name", LVCFMT_LEFT, 90);
    // A long home loses its middle, not its last folder, as in the Java modules list.
    jvmList.insertColumn(1, "JRE Location", LVCFMT_LEFT | LVCFMT_PATH_ELLIPSIS, 180);
    jvmList.insertColumn(2, "JDK Location", LVCFMT_LEFT | LVCFMT_PATH_ELLIPSIS, 180);
    settingsFile.emplace(installationFolder());
    return CListPage::onInitDialog();
}

void CInstalledJVMsPage::Init(CGradientProgressCtrl* bar, SelectedClassMap* classes, const JvmSet& jvms) {
    progress = bar;
    selectedClasses = classes;
    installedJvms = jvms;
    binding = true;
    for (const JvmDefinition& jvm : installedJvms) AppendRow(jvm);
    if (!LoadGlobals()) CheckCurrentJvm();
    for (const JvmDefinition& jvm : globals.extraJvms)
        if (!IsRegistryJvm(jvm.name)) AppendRow(jvm);
    if (!globals.currentJvm.name.empty()) {
        const int row = FindRow(globals.currentJvm.name);
        if (row >= 0) CheckAndSelect(row);
    }
    binding = false;
}

bool CInstalledJVMsPage::LoadGlobals() {
    if (!settingsFile) settingsFile.emplace(installationFolder());
    const bool read = settingsFile->load(globals, hwnd());
    saveSuppressed = false;
    return read;
}

void CInstalledJVMsPage::SaveGlobals() {
    if (saveSuppressed) return;
    if (!settingsFile) settingsFile.emplace(installationFolder());
    settingsFile->save(globals, hwnd());
}

// --- The list ------------------------------------------------------------------------------------

LRESULT CInstalledJVMsPage::OnItemChanged(NMHDR* header) {
    const auto& change = *reinterpret_cast<const NMLISTVIEW*>(header);
    const int row = change.iItem;
    if (row < 0 || row >= jvmList.getItemCount()) return 0;
    if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED)) selectedRow = row;
    if (quietRows) return 0;
    if (checkToggled(change)) {
        // One row stays checked: checking a row moves the check to it, and the only check
        // cannot be taken away. A checked row is also selected, so that it becomes the current
        // JVM even when none was checked before (a box that shows checked is the choice kept).
        const bool checked = jvmList.getCheck(row);
        int checkedRows = 0;
        int other = -1;
        for (int i = 0, n = jvmList.getItemCount(); i < n; ++i) {
            if (!jvmList.getCheck(i)) continue;
            ++checkedRows;
            if (i != row) other = i;
        }
        if (checked) {
            if (checkedRows == 2) jvmList.setCheck(other, false);
            CheckAndSelect(row);
        } else if (!checked && checkedRows == 0) {
            CheckAndSelect(row);
        }
    }
    if (jvmList.getItemState(row, LVIS_SELECTED)) {
        CheckCurrentJvm();
        const std::string name =
            selectedRow >= 0 && selectedRow < jvmList.getItemCount() ? jvmList.getItemText(selectedRow, 0) : "";
        // While a rescan runs it keeps the buttons; its end sets them.
        if (IsIdle()) {
            editButton.enableWindow(name == globals.currentJvm.name);
            removeButton.enableWindow(CanRemove(selectedRow));
        }
    }
    return 0;
}

void CInstalledJVMsPage::CheckCurrentJvm() {
    if (quietRows) return;
    const int row = FirstCheckedRow();
    JvmDefinition& current = globals.currentJvm;
    const std::string name = row >= 0 ? jvmList.getItemText(row, 0) : "";
    const std::string jre = row >= 0 ? jvmList.getItemText(row, 1) : "";
    const std::string jdk = row >= 0 ? jvmList.getItemText(row, 2) : "";
    if (name == current.name && jre == current.jreHome && jdk == current.jdkHome) return;
    current.name = name;
    current.jreHome = jre;
    current.jdkHome = jdk;
    SaveGlobals();
    StartRescan();
}

int CInstalledJVMsPage::FindRow(const std::string& name) const {
    for (int row = 0, n = jvmList.getItemCount(); row < n; ++row)
        if (jvmList.getItemText(row, 0) == name) return row;
    return -1;
}

int CInstalledJVMsPage::FirstCheckedRow() const {
    for (int row = 0, n = jvmList.getItemCount(); row < n; ++row)
        if (jvmList.getCheck(row)) return row;
    return -1;
}

int CInstalledJVMsPage::AppendRow(const JvmDefinition& jvm) {
    const int row = jvmList.insertItem(jvmList.getItemCount(), jvm.name);
    SetRowTexts(row, jvm);
    return row;
}

void CInstalledJVMsPage::SetRowTexts(int row, const JvmDefinition& jvm) {
    jvmList.setItemText(row, 1, jvm.jreHome);
    jvmList.setItemText(row, 2, jvm.jdkHome);
    jvmList.setItemText(row, 0, jvm.name);
    FitColumns();
}

void CInstalledJVMsPage::FitColumns() const { FitListColumns(jvmList, 3); }

void CInstalledJVMsPage::CheckAndSelect(int row) {
    jvmList.setCheck(row, true);
    jvmList.setItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool CInstalledJVMsPage::CanRemove(int row) const {
    // Only a JVM defined by hand can go, and not while it is the current one: removing that
    // would leave no JVM to build against.
    if (row < 0 || row >= jvmList.getItemCount() || jvmList.getCheck(row)) return false;
    const std::string name = jvmList.getItemText(row, 0);
    return name != globals.currentJvm.name && !IsRegistryJvm(name) && globals.extraJvms.count(named(name)) != 0;
}

bool CInstalledJVMsPage::IsRegistryJvm(const std::string& name) const {
    return installedJvms.count(named(name)) != 0;
}

// --- The buttons ---------------------------------------------------------------------------------

void CInstalledJVMsPage::OnAdd() {
    CJvmDefinitionDlg dialog(hwnd());
    dialog.Init("Add JDK", globals.addedPaths, JvmDefinition());
    std::set<std::string> listed;
    for (int row = 0, n = jvmList.getItemCount(); row < n; ++row) listed.insert(jvmList.getItemText(row, 0));
    dialog.SetTakenNames(std::move(listed));
    if (dialog.DoModal() != IDOK) return;
    globals.currentJvm = dialog.GetDefinition();
    globals.addedPaths = dialog.GetExtraArchives();
    globals.currentJvm.addedPaths = globals.addedPaths;
    if (FindRow(globals.currentJvm.name) < 0) {
        globals.extraJvms.insert(globals.currentJvm);
        CheckAndSelect(AppendRow(globals.currentJvm));
    }
    SaveGlobals();
    StartRescan();
}

void CInstalledJVMsPage::OnEdit() {
    CJvmDefinitionDlg dialog(hwnd());
    dialog.Init("Edit JDK", globals.addedPaths, globals.currentJvm);
    if (dialog.DoModal() != IDOK) return;
    const JvmDefinition edited = dialog.GetDefinition();
    const std::string oldName = globals.currentJvm.name;
    const int checked = FirstCheckedRow();
    // The edit lands on the current JVM's row, unless its new name is another row's: then on
    // that row, and the old one keeps its definition.
    int row = checked;
    const int sameName = FindRow(edited.name);
    if (sameName >= 0) row = sameName;
    globals.currentJvm = edited;
    globals.addedPaths = dialog.GetExtraArchives();
    globals.currentJvm.addedPaths = globals.addedPaths;
    if (row == checked && oldName != edited.name) globals.extraJvms.erase(named(oldName));
    if (!IsRegistryJvm(edited.name)) {
        globals.extraJvms.erase(named(edited.name));
        globals.extraJvms.insert(globals.currentJvm);
    }
    quietRows = true;
    if (row < 0)
        row = AppendRow(edited);
    else
        SetRowTexts(row, edited);
    quietRows = false;
    CheckAndSelect(row);
    SaveGlobals();
    StartRescan();
}

void CInstalledJVMsPage::OnRemove() {
    if (!CanRemove(selectedRow)) return;
    globals.extraJvms.erase(named(jvmList.getItemText(selectedRow, 0)));
    jvmList.deleteItem(selectedRow);
    FitColumns();
    const int rows = jvmList.getItemCount();
    if (rows > 0) {
        jvmList.setItemState(rows - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        selectedRow = -1;
        removeButton.enableWindow(false);
        editButton.enableWindow(false);
    }
    SaveGlobals();
}

// --- The rescan ----------------------------------------------------------------------------------

void CInstalledJVMsPage::StartRescan() {
    if (!IsIdle() || binding) return;
    CInvokeLater* worker = BeginWorker();
    if (!worker) return;
    rescan = RescanWork();
    rescan.jreHome = globals.currentJvm.jreHome;
    rescan.jdkHome = globals.currentJvm.jdkHome;
    rescan.addedPaths = globals.addedPaths;
    rescan.checkClasses = selectedClasses != nullptr;
    if (selectedClasses)
        for (const auto& [name, settings] : *selectedClasses) rescan.classes.emplace_back(name, settings.strClassPath);
    addButton.enableWindow(false);
    editButton.enableWindow(false);
    removeButton.enableWindow(false);
    worker->SetRunnable(this);
    worker->ResumeThread();
}

void CInstalledJVMsPage::Run() {
    const RescanWork work = rescan;
    resetClassPath(work.jreHome);
    for (const std::string& path : work.addedPaths) addClassPathEntry(path);
    if (work.checkClasses && !StopRequested()) {
        if (progress) progress->setRange(0, 100);
        const std::size_t n = work.classes.size();
        for (std::size_t i = 1; i <= n; ++i) {
            if (!BeginStep(i)) {
                MarkIdle();
                return;
            }
            ShowProgress(progress, "Processing bytecode...", Percent(i, n));
            const auto& [name, module] = work.classes[i - 1];
            ClassModel reader;
            reader.loadClassInfo(name, module);
            // A class file that defines another class is not this class's bytecode.
            const bool missing = reader.notFound() || reader.getClassName() != name;
            const bool natives = reader.getHasNativeMethods();
            const ClassLoadProblem* unreadable = reader.notFound() ? reader.loadProblems().unreadableOf(name) : nullptr;
            pageCalls::call(*this, [&, name = name] {
                auto it = selectedClasses->find(name);
                if (it == selectedClasses->end()) return;
                it->second.bBytecodeMissing = missing;
                it->second.strBytecodeLocation = unreadable ? unreadable->location : std::string();
                it->second.strBytecodeProblem = unreadable ? unreadable->reason : std::string();
                it->second.bHasNativeMethods = natives;
            });
        }
    }
    // The page is idle again as its controls come back, so that a choice the user makes at once
    // starts the next rescan rather than finding this one still ending.
    if (!StopRequested())
        pageCalls::call(*this, [&] {
            FinishRescan(work.jdkHome);
            MarkIdle();
        });
    MarkIdle();
}

void CInstalledJVMsPage::FinishRescan(const std::string& jdkHome) {
    removeButton.enableWindow(CanRemove(jvmList.getNextItem(-1, LVNI_SELECTED)));
    // A JVM without a JDK home leaves JAVA_HOME as it is, rather than emptying it.
    if (!jdkHome.empty()) win32::SetEnvironmentVariableA("JAVA_HOME", jdkHome.c_str());
    ResetProgress(progress);
    EnableWizardControls();
    addButton.enableWindow(true);
    editButton.enableWindow(true);
    SetJavaHome(jdkHome);
}

void CInstalledJVMsPage::SetJavaHome(const std::string& jdkHome) {
    if (!jdkHome.empty()) {
        // Every user profile has this key; a registry that lacks it yet gets it.
        RegistryKey environment;
        const win32::REGSAM access = win32::KEY_READ | win32::KEY_WRITE;
        if (!environment.open(win32::HKEY_CURRENT_USER, "Environment", access) &&
            !environment.create(win32::HKEY_CURRENT_USER, "Environment", access, nullptr)) {
            MessageBoxA(hwnd(), "Cannot access environment variables!", "Error", MB_OK | MB_ICONERROR);
        } else if (storedJavaHome(environment.get()) != jdkHome) {
            if (win32::RegSetValueExA(environment.get(), "JAVA_HOME", 0, win32::REG_SZ,
                                      reinterpret_cast<const win32::BYTE*>(jdkHome.c_str()),
                                      static_cast<win32::DWORD>(jdkHome.size() + 1)) != win32::ERROR_SUCCESS)
                MessageBoxA(hwnd(), "Cannot set environment variables!", "Error", MB_OK | MB_ICONERROR);
        }
    }
    win32::DWORD_PTR result = 0;
    win32::SendMessageTimeoutA(win32::HWND_BROADCAST, win32::WM_SETTINGCHANGE, 0,
                               reinterpret_cast<win32::LPARAM>("Environment"), win32::SMTO_ABORTIFHUNG, 2000, &result);
}
