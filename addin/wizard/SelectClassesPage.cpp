// The page "Select Classes" and its worker.
#include "SelectClassesPage.hpp"

#include "ClassFileLoader.hpp"
#include "JavaClassName.hpp"
#include "JvmPageTemplates.hpp"
#include "ListColumns.hpp"
#include "PageCalls.hpp"
#include "ClassModel.hpp"
#include "ui/msgbox.h"

using namespace ui;
using namespace jvmPages;

// The comma expression registers the templates before the template is handed to CListPage.
CSelectClassesPage::CSelectClassesPage(WizardHost& wizard)
    : CListPage(wizard, (registerTemplates(), selectClassesTemplate), classListId, {addId, removeId},
                {descriptionId, labelId}) {
    onNotify(classListId, LVN_ITEMCHANGED, [this](NMHDR* h) { return OnItemChanged(h); });
    onCommand(addId, BN_CLICKED, [this] { OnAdd(); });
    onCommand(removeId, BN_CLICKED, [this] { OnRemove(); });
}

bool CSelectClassesPage::onInitDialog() {
    removeButton.attachDlgItem(removeId, hwnd());
    addButton.attachDlgItem(addId, hwnd());
    classList.attachDlgItem(classListId, hwnd());
    classList.setExtendedStyle(classList.getExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Masks out the strip's RGB(192,192,192) pixels, with each image 16 pixels wide. If the image
    // list cannot be created, the rows go without icons.
    if (imageList.create(imageStrip, 16, 1, RGB(192, 192, 192)))
        classList.setImageList(imageList.handle(), LVSIL_SMALL);
    classList.insertColumn(0, "Class name", LVCFMT_LEFT, 210);
    // A long module path loses its middle, not its end, as in the Java modules list.
    classList.insertColumn(1, "Location", LVCFMT_LEFT | LVCFMT_PATH_ELLIPSIS, 220);
    // With nothing bound yet both buttons start disabled. OnShown sets them again from the records
    // each time the page is shown.
    if (!moduleMap || moduleMap->empty()) addButton.enableWindow(false);
    if (!selectedClasses || selectedClasses->empty()) removeButton.enableWindow(false);
    return CListPage::onInitDialog();
}

void CSelectClassesPage::SetData(CGradientProgressCtrl* bar, ModuleMap* modules, SelectedClassMap* classes,
                                 JvmDefinition* jvm) {
    progress = bar;
    moduleMap = modules;
    selectedClasses = classes;
    currentJvm = jvm;
    if (HasClassSources()) addButton.enableWindow(true);
    if (selectedClasses && !selectedClasses->empty()) removeButton.enableWindow(true);
}

bool CSelectClassesPage::HasClassSources() const {
    // Classes can come from the JVM's libraries, its added paths or the loaded modules, and any
    // one of them is enough to enable Add.
    return (currentJvm && (!currentJvm->jreLibraries.empty() || !currentJvm->addedPaths.empty())) ||
           (moduleMap && !moduleMap->empty());
}

void CSelectClassesPage::OnShown() {
    addButton.enableWindow(HasClassSources());
    removeButton.enableWindow(selectedClasses && !selectedClasses->empty());
    if (!selectedClasses) return;
    // The list is emptied and refilled from the records, one row per selected class, with its
    // interface or class icon and its location.
    classList.deleteAllItems();
    for (const auto& [name, settings] : *selectedClasses) {
        const int row = classList.insertItem(classList.getItemCount(), name,
                                             settings.bIsInterface ? interfaceImage : classImage);
        classList.setItemText(row, 1, Location(name, settings));
    }
    FitColumns();
    // Remove finally follows the list's selection, overriding the enable from the records above.
    removeButton.enableWindow(classList.getSelectedCount() > 0);
}

LRESULT CSelectClassesPage::OnItemChanged(NMHDR*) {
    // While a worker runs the runnable is not idle, so a selection change cannot enable Remove
    // during a run.
    removeButton.enableWindow(classList.getSelectedCount() > 0 && IsIdle());
    return 0;
}

void CSelectClassesPage::OnAdd() {
    // The dialog fills chosenClasses, so it is emptied first and only this dialog's choice is
    // loaded.
    chosenClasses.clear();
    // Owned by the wizard, which it disables while it is open.
    CAddJavaClassesDlg dialog(hwnd());
    dialog.SetData(moduleMap, &chosenClasses, currentJvm);
    // Cancel leaves the records and the list untouched.
    if (dialog.DoModal() != IDOK) return;
    StartWorker(true);
}

void CSelectClassesPage::OnRemove() { StartWorker(false); }

void CSelectClassesPage::StartWorker(bool adding) {
    CInvokeLater* worker = BeginWorker();
    // Null while a previous worker is still at work, and the click is then ignored.
    if (!worker) return;
    addMode = adding;
    alreadySelected.clear();
    rowsToRemove.clear();
    // The worker reads only these copies, taken here on the user-interface thread: the names
    // already selected, the selected rows and the row where new classes begin.
    if (selectedClasses)
        for (const auto& entry : *selectedClasses) alreadySelected.insert(entry.first);
    rowsToRemove = SelectedRows(classList);
    firstNewRow = classList.getItemCount();
    worker->SetRunnable(this);
    addButton.enableWindow(false);
    worker->ResumeThread();
}

void CSelectClassesPage::Run() {
    if (progress) progress->setRange(0, 100);
    if (addMode)
        RunAdd();
    else
        RunRemove();
    // Runs after a stopped run too, so the columns fit whatever rows were changed before the stop.
    pageCalls::call(*this, [this] { FitColumns(); });
    EndRun(progress, addButton);
}

void CSelectClassesPage::FitColumns() { FitListColumns(classList, 2); }

void CSelectClassesPage::OnResized() { FitColumns(); }

std::string CSelectClassesPage::Location(const std::string& name, const ClassSettings& settings) {
    // A module path is shown as it is. A class marked missing its bytecode shows its path,
    // possibly empty, without any load.
    if (!settings.strClassPath.empty() || settings.bBytecodeMissing) return settings.strClassPath;
    // A class of the JVM keeps no module: it is found through the class path, and the user is
    // shown where (a JDK's module archive or runtime image). Loaded before, it comes from the
    // parse cache.
    ClassModel reader;
    reader.loadClassInfo(name, std::string());
    // Empty when the class cannot be found now.
    return reader.notFound() ? std::string() : classFoundIn(name);
}


void CSelectClassesPage::RunAdd() {
    // The run works on its own copy of the chosen classes.
    const ChosenClassMap chosen = chosenClasses;
    const std::size_t n = chosen.size();
    std::size_t i = 0;
    int index = firstNewRow;
    std::string problems;   // what the user must hear of the classes marked missing
    for (const auto& [name, module] : chosen) {
        ++i;
        // BeginStep reports step i to any watcher and ends the run when a stop was asked for.
        // Classes added in earlier steps stay added.
        if (!BeginStep(i)) return;
        ShowCount(progress, "Processed %d of %d classes", i, n, Percent(i, n));
        if (!alreadySelected.count(name)) {
            ClassModel reader;
            reader.loadClassInfo(name, module);
            // A class that is stopped half-way is not added at all.
            if (StopRequested()) return;
            // A class file that defines another class is not this class's bytecode.
            const bool otherClass = !reader.notFound() && reader.getClassName() != name;
            // Either case records the class as missing its bytecode, but it is still selected.
            const bool missing = reader.notFound() || otherClass;
            // The message names where the class was looked up: its module, or the class path when
            // no module was chosen.
            if (otherClass)
                problems += name + ": " + (module.empty() ? std::string("the class path") : module) +
                            " holds the class " + reader.getClassName() + " under its name\n";
            else if (reader.notFound())
                for (const ClassLoadProblem& problem : reader.loadProblems().unreadable())
                    if (problem.className == JavaClassName(name).internal()) problems += problem.text() + "\n";
            // Read here on the worker, so the call below only stores values.
            const bool isInterface = reader.getIsInterface();
            const bool natives = reader.getHasNativeMethods();
            // A class from no module shows where the class path found it. A missing one shows its
            // module, which may be empty.
            const std::string location = module.empty() && !missing ? classFoundIn(name) : module;
            // Generate logs why, as the box below says it.
            const ClassLoadProblem* unreadable = reader.notFound() ? reader.loadProblems().unreadableOf(name) : nullptr;
            // call waits until the lambda has run, so the locals it takes by reference still
            // exist. name and module are init-captured because structured bindings cannot be
            // captured directly before C++20.
            pageCalls::call(*this, [&, name = name, module = module] {
                // operator[] makes the record of a new class, and every field found by the load is
                // then written into it.
                ClassSettings& settings = (*selectedClasses)[name];
                settings.bBytecodeMissing = missing;
                settings.strBytecodeLocation = unreadable ? unreadable->location : std::string();
                settings.strBytecodeProblem = unreadable ? unreadable->reason : std::string();
                settings.strClassPath = module;
                settings.bIsInterface = isInterface;
                settings.bHasNativeMethods = natives;
                const int row = classList.insertItem(index, name, isInterface ? interfaceImage : classImage);
                classList.setItemText(row, 1, location);
            });
        }
        ++index;
    }
    // A stopped run shows no message box.
    if (!problems.empty() && !StopRequested())
        pageCalls::call(*this, [&] {
            // All problems are collected into one box after the loop, so the user answers it once.
            MessageBoxA(GetActiveWindow(),
                        ("These classes cannot be loaded; they are selected, but marked as missing their bytecode:\n" +
                         problems)
                            .c_str(),
                        "NUVIX Error", MB_OK | MB_ICONERROR);
        });
}

void CSelectClassesPage::RunRemove() {
    const std::size_t n = rowsToRemove.size();
    // Rows go from the highest index down, so deleting one does not shift the indices still to
    // come. i counts the steps from 1.
    std::size_t i = 1;
    for (std::size_t k = n; k-- > 0; ++i) {
        if (!BeginStep(i)) return;
        ShowCount(progress, "Removed %d of %d classes", i, n, Percent(k, n - 1));
        const SelectedRow& row = rowsToRemove[k];
        bool forget = false;
        pageCalls::call(*this, [&] {
            // A row whose name is no longer in the records is skipped, with forget left false.
            auto it = selectedClasses ? selectedClasses->find(row.text) : SelectedClassMap::iterator();
            if (!selectedClasses || it == selectedClasses->end()) return;
            // A class that was added as a single class file takes that module with it.
            const std::string& root = it->second.strClassPath;
            // Example: root "lib/" and class a.b.C give "lib/a/b/C.class". A root without a
            // trailing slash gets one added.
            const std::string classFile = root + (!root.empty() && root.back() == '/' ? "" : "/") +
                                          JavaClassName(row.text).internal() + ".class";
            if (moduleMap) moduleMap->erase(classFile);
            selectedClasses->erase(it);
            forget = true;
        });
        // Runs on the worker, outside the page call, and only for a class whose record was erased.
        if (forget) removeCachedClass(row.text);
        // A stop here leaves the row in the list, though its record is gone, until the list is
        // rebuilt from the records.
        if (StopRequested()) return;
        pageCalls::call(*this, [&] { classList.deleteItem(row.index); });
    }
}
