// The page "Java modules" and its worker.
#include "JavaModulesPage.hpp"

#include <strings.h>

#include "ArchiveReader.hpp"
#include "ClassFileLoader.hpp"
#include "JavaClassName.hpp"
#include "JvmPageTemplates.hpp"
#include "ListColumns.hpp"
#include "PageCalls.hpp"
#include "ClassModel.hpp"
#include "ui/dialogs.h"
#include "ui/msgbox.h"

using namespace ui;
using namespace jvmPages;

namespace {

// True when the last n characters of text equal ending with letter case ignored, so "LIB.JAR" ends
// with ".jar"; a text shorter than the ending gives false before the comparison could start before
// the text's first character.
bool endsWithNoCase(const std::string& text, const char* ending) {
    const std::size_t n = std::char_traits<char>::length(ending);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, ending) == 0;
}

bool isClassFile(const std::string& path) { return endsWithNoCase(path, ".class"); }

// Archives whose classes the class path reads: JARs, ZIPs, and a JDK's module archives.
bool isArchive(const std::string& path) {
    // Only the ending of the name decides; the file itself is not opened here.
    return endsWithNoCase(path, ".jar") || endsWithNoCase(path, ".zip") || endsWithNoCase(path, ".jmod");
}

// The file a class added as a class file came from: its class-path root and package path.
std::string classFileOf(const std::string& root, const std::string& className) {
    // The root and the class's internal path are joined with exactly one slash: a root of "/p" or
    // "/p/" with a class whose internal form is a/B both give "/p/a/B.class", and an empty root
    // gives a path that starts with the slash.
    return root + (!root.empty() && root.back() == '/' ? "" : "/") + JavaClassName(className).internal() + ".class";
}

// Why a class file gave no class, from the problems its reading met.
std::string whyUnreadable(const ClassLoadProblems& problems, const std::string& path) {
    // The answer is the first problem recorded at this very path that carries a reason; problems
    // of other locations and ones without a reason are passed over, and when none is left the
    // generic reason is given.
    for (const ClassLoadProblem& problem : problems.all()) {
        if (problem.location != path || problem.reason.empty()) continue;
        return problem.reason;
    }
    return "it holds no class";
}

} // namespace

// registerTemplates runs inside the comma expression before the template id is handed on, so the
// template exists when the base page is built from it; it registers only once however many pages
// are made.
CJavaModulesPage::CJavaModulesPage(WizardHost& wizard)
    : CListPage(wizard, (registerTemplates(), javaModulesTemplate), moduleListId, {addId, removeId}, {descriptionId}) {
    onNotify(moduleListId, LVN_ITEMCHANGED, [this](NMHDR* h) { return OnItemChanged(h); });
    onCommand(addId, BN_CLICKED, [this] { OnAdd(); });
    onCommand(removeId, BN_CLICKED, [this] { OnRemove(); });
}

int CJavaModulesPage::ImageOf(short kind) {
    // Kinds from MODULE_CLASS through MODULE_OTHER are their own index in the image strip; any
    // other value falls back to otherFileImage.
    return kind >= MODULE_CLASS && kind <= MODULE_OTHER ? kind : otherFileImage;
}

bool CJavaModulesPage::onInitDialog() {
    moduleList.attachDlgItem(moduleListId, hwnd());
    addButton.attachDlgItem(addId, hwnd());
    removeButton.attachDlgItem(removeId, hwnd());
    moduleList.setExtendedStyle(moduleList.getExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The list gets small icons only when the strip is created; otherwise rows are listed without
    // pictures.
    if (images.create(imageStrip, 16, 1, RGB(192, 192, 192))) moduleList.setImageList(images.handle(), LVSIL_SMALL);
    // A long path loses its middle, not its end: two archives of one folder stay told apart.
    moduleList.insertColumn(0, "Java modules", LVCFMT_LEFT | LVCFMT_PATH_ELLIPSIS, 400);
    // Nothing is selected yet, so Remove starts disabled.
    removeButton.enableWindow(false);
    return CListPage::onInitDialog();
}

void CJavaModulesPage::SetData(CGradientProgressCtrl* bar, ModuleMap* modules, SelectedClassMap* classes) {
    progress = bar;
    moduleMap = modules;
    selectedClasses = classes;
}

void CJavaModulesPage::OnShown() {
    moduleList.deleteAllItems();
    removeButton.enableWindow(false);   // no row is selected now
    if (!moduleMap) return;
    // Rows follow the record's iteration order, each with the icon of its stored kind.
    for (const auto& [path, kind] : *moduleMap) moduleList.insertItem(moduleList.getItemCount(), path, ImageOf(kind));
    FitColumns();
}

// The one column takes the list's width: no empty header beside it, and a path loses its middle
// only when it is wider than the whole list.
void CJavaModulesPage::FitColumns() const { FitListColumns(moduleList, 1); }

LRESULT CJavaModulesPage::OnItemChanged(NMHDR*) {
    // Remove is offered only while rows are selected and no worker is running, since a running
    // worker works from a copy of the selection taken when it started.
    removeButton.enableWindow(moduleList.getSelectedCount() > 0 && IsIdle());
    return 0;
}

void CJavaModulesPage::OnAdd() {
    FileDialogRequest request;
    request.owner = hwnd();
    request.filters = {{"Java Files(*.jar *.zip *.class)", "*.jar;*.zip;*.class"},
                       {"Jar Files (*.jar)", "*.jar"},
                       {"Zip Files (*.zip)", "*.zip"},
                       {"Class Files (*.class)", "*.class"}};
    request.flags = OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    const FileDialogAnswer answer = GetOpenFileName(request);
    if (!answer.ok) return;
    // The paths go into a set, so a file chosen twice is read once and the files are handled in
    // sorted order; empty answers are dropped.
    filesToAdd.clear();
    for (const std::string& path : answer.paths)
        if (!path.empty()) filesToAdd.insert(path);
    // Both buttons stay disabled while the worker runs; EndRun is given the Add button when the
    // run ends.
    addButton.enableWindow(false);
    removeButton.enableWindow(false);
    StartWorker(1);
}

void CJavaModulesPage::OnRemove() {
    removeButton.enableWindow(false);
    StartWorker(0);
}

void CJavaModulesPage::StartWorker(int nextOperation) {
    CInvokeLater* worker = BeginWorker();
    // When BeginWorker gives no worker, nothing is copied and no operation starts.
    if (!worker) return;
    operation = nextOperation;
    // The worker reads these copies instead of moduleMap, selectedClasses and the list, which
    // change only inside pageCalls::call while it runs; each start first clears the copies of the
    // previous run.
    knownModules.clear();
    classModules.clear();
    rowsToRemove.clear();
    if (moduleMap)
        for (const auto& entry : *moduleMap) knownModules.insert(entry.first);
    if (selectedClasses)
        for (const auto& [name, settings] : *selectedClasses) classModules[name] = settings.strClassPath;
    // The selection is taken now, before the thread starts, so rows the user selects later do not
    // join this removal.
    rowsToRemove = SelectedRows(moduleList);
    worker->SetRunnable(this);
    worker->ResumeThread();
}

void CJavaModulesPage::Run() {
    if (operation == 1)
        RunAdd();
    else
        RunRemove();
    // EndRun follows either operation, including one that a failed step ended early.
    EndRun(progress, addButton);
}

void CJavaModulesPage::ReportUnreadable(const std::string& path, const std::string& why) {
    const std::string text = "There are problems in parsing Class: " + path + (why.empty() ? "" : "\n" + why);
    pageCalls::call(*this, [&] { MessageBoxA(GetActiveWindow(), text.c_str(), "NUVIX Error", MB_OK | MB_ICONERROR); });
}

void CJavaModulesPage::ReportUnreadableArchive(const std::string& path, const std::string& why) {
    const std::string text = "The archive " + path + " cannot be read: " + why + "\nIt is listed, but gives no classes.";
    pageCalls::call(*this, [&] { MessageBoxA(GetActiveWindow(), text.c_str(), "NUVIX Error", MB_OK | MB_ICONERROR); });
}

void CJavaModulesPage::RunAdd() {
    if (progress) progress->setRange(0, 100);
    const std::size_t n = filesToAdd.size();
    std::size_t i = 0;
    for (const std::string& path : filesToAdd) {
        ++i;
        // i counts from 1, so the first of three files reads "Processed 1 of 3 modules"; a false
        // BeginStep ends the run with the remaining files unread.
        if (!BeginStep(i)) return;
        ShowCount(progress, "Processed %d of %d modules", i, n, Percent(i, n));
        // A path already listed when the worker started still counts toward the progress, but it
        // is neither read again nor listed twice.
        if (knownModules.count(path)) continue;
        // A file that is neither a class file nor an archive is still listed, with the kind
        // MODULE_OTHER and its icon.
        short kind = MODULE_OTHER;
        std::string className;
        std::string classModule;
        bool classHasNatives = false;
        if (isClassFile(path)) {
            ClassModel reader;
            // A class file whose loading throws is reported with the exception's text, or with no
            // reason for a throw of another type, and is left out of the list.
            try {
                reader.loadClassInfoFromFile(path);
            } catch (const std::exception& e) {
                ReportUnreadable(path, e.what());
                continue;
            } catch (...) {
                ReportUnreadable(path, std::string());
                continue;
            }
            className = reader.getClassName();
            if (className.empty()) {
                // Not added: the user hears which file and why, as the generation log would say.
                ReportUnreadable(path, whyUnreadable(reader.loadProblems(), path));
                continue;
            }
            // The kind chooses the row's icon and, below, the class's interface flag.
            kind = reader.getIsInterface() ? MODULE_INTERFACE : MODULE_CLASS;
            classModule = reader.getModulePath();
            classHasNatives = reader.getHasNativeMethods();
        } else if (isArchive(path)) {
            kind = MODULE_ARCHIVE;
            // Listed whatever it holds, as the user chose it; one that cannot be read is named.
            std::vector<std::string> entries;
            std::string why;
            // The entries are read only to learn whether the archive opens; an unreadable one is
            // reported and is still listed as an archive.
            if (!archive::listEntries(path, entries, why))
                ReportUnreadableArchive(path, why.empty() ? std::string("it is no archive") : why);
        }
        // This check comes after the slow reading and before any record changes, so a stop leaves
        // this file wholly unlisted rather than half recorded.
        if (StopRequested()) return;
        pageCalls::call(*this, [&] {
            // Only a readable class file leaves className set. The map's operator[] adds the class
            // or overwrites its settings, so a second file of the same class moves it to that
            // file's module.
            if (!className.empty() && selectedClasses) {
                ClassSettings& settings = (*selectedClasses)[className];
                settings.strClassPath = classModule;
                settings.bIsInterface = kind == MODULE_INTERFACE;
                settings.bHasNativeMethods = classHasNatives;
            }
            moduleList.insertItem(moduleList.getItemCount(), path, ImageOf(kind));
            // The record and the row are added together, which keeps moduleMap and the list alike.
            if (moduleMap) (*moduleMap)[path] = kind;
            FitColumns();
        });
    }
}

void CJavaModulesPage::RunRemove() {
    if (progress) progress->setRange(0, 100);
    const std::size_t n = rowsToRemove.size();
    // From the bottom up, so that deleting a row does not move the rows still to come; the
    // text counts up while the bar runs down.
    for (std::size_t k = n; k-- > 0;) {
        // k runs from n-1 down to 0 while i = n - k runs from 1 to n: for three rows the steps are
        // k = 2, 1, 0, with texts "1 of 3", "2 of 3" and "3 of 3" and Percent(2,2), Percent(1,2)
        // and Percent(0,2).
        const std::size_t i = n - k;
        if (!BeginStep(i)) return;
        ShowCount(progress, "Removed %d of %d modules", i, n, Percent(k, n - 1));
        // Because the indices ascend, rowsToRemove[k] is the highest index still to go.
        const SelectedRow& row = rowsToRemove[k];
        std::vector<std::string> dropped;
        // The class file is read again to learn its class; if that throws, the failure is reported
        // and the row stays, with none of its classes dropped.
        if (isClassFile(row.text)) {
            ClassModel reader;
            try {
                reader.loadClassInfoFromFile(row.text);
            } catch (const std::exception& e) {
                ReportUnreadable(row.text, e.what());
                continue;
            } catch (...) {
                ReportUnreadable(row.text, std::string());
                continue;
            }
            if (!reader.getClassName().empty()) {
                dropped.push_back(reader.getClassName());
            } else {
                // The file is gone or damaged: its class is the one that lay there.
                for (const auto& [name, module] : classModules)
                    if (classFileOf(module, name) == row.text) dropped.push_back(name);
            }
        } else {
            // Any other module drops every selected class whose recorded module is exactly this
            // row's path.
            for (const auto& [name, module] : classModules)
                if (module == row.text) dropped.push_back(name);
        }
        // These classes leave the cache of parsed classes on the worker, before the page's records
        // change.
        for (const std::string& name : dropped) removeCachedClass(name);
        pageCalls::call(*this, [&] {
            if (selectedClasses)
                for (const std::string& name : dropped) selectedClasses->erase(name);
            // The records are erased even when a stop was asked; in that case only the row and the
            // column fit stay as they were.
            if (moduleMap) moduleMap->erase(row.text);
            if (!StopRequested()) {
                // row.index still points at the right row because every row with a higher index
                // was deleted in an earlier step.
                moduleList.deleteItem(row.index);
                FitColumns();
            }
        });
    }
}
