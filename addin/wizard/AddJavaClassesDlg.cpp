// The Add Java Classes dialog.
#include "AddJavaClassesDlg.hpp"

#include <vector>

#include "ClassFileLoader.hpp"
#include "JvmPageTemplates.hpp"

using namespace ui;
using namespace jvmPages;

namespace {

// The class name of an archive entry ("a/b/C.class" gives "a.b.C"); empty for a nested or
// anonymous class, whose name holds "$".
std::string classNameOfEntry(const std::string& entry) {
    const std::string ending = ".class";
    std::string name = entry;
    if (name.size() >= ending.size()) name.erase(name.size() - ending.size());
    if (name.find('$') != std::string::npos) return std::string();
    return replaceChar(replaceChar(name, '\\', '.'), '/', '.');
}

} // namespace

CAddJavaClassesDlg::CAddJavaClassesDlg(HWND parent) : Dialog((registerTemplates(), addJavaClassesTemplate), parent) {
    onCommand(moduleComboId, CBN_SELENDOK, [this] { ListClasses(); });
    onNotify(chosenClassListId, NM_DBLCLK, [this](NMHDR*) -> LRESULT {
        onOK();
        return 0;
    });
}

void CAddJavaClassesDlg::SetData(const ModuleMap* modules_, ChosenClassMap* chosen, const JvmDefinition* current) {
    moduleMap = modules_;
    chosenClasses = chosen;
    jvm = current;
}

bool CAddJavaClassesDlg::onInitDialog() {
    modules.attachDlgItem(moduleComboId, hwnd());
    classes.attachDlgItem(chosenClassListId, hwnd());
    classes.setExtendedStyle(classes.getExtendedStyle() | LVS_EX_FULLROWSELECT);
    classes.insertColumn(0, "Class Name", LVCFMT_LEFT, 500);

    if (moduleMap)
        for (const auto& [path, kind] : *moduleMap)
            if (kind == MODULE_ARCHIVE) modules.addString(path);
    if (jvm) {
        for (const std::string& path : jvm->jreLibraries) modules.addString(path);
        for (const std::string& path : jvm->addedPaths) modules.addString(path);
    }
    if (modules.getCount() > 0) {
        modules.setCurSel(0);
        ListClasses();
    }
    return true;
}

void CAddJavaClassesDlg::ListClasses() {
    const int chosen = modules.getCurSel();
    if (chosen < 0) return;
    classes.deleteAllItems();
    currentModule = modules.getLBText(chosen);
    HCURSOR previous = SetCursor(IDC_WAIT);
    std::vector<std::string> entries;
    listClassEntries(currentModule, entries);
    for (const std::string& entry : entries) {
        const std::string name = classNameOfEntry(entry);
        if (!name.empty()) classes.insertItem(classes.getItemCount(), name);
    }
    invalidate();
    SetCursor(previous);
}

void CAddJavaClassesDlg::onOK() {
    if (chosenClasses) {
        // Classes of the JVM's own archives are found through the class path: no module.
        const bool ofJvm = jvm && (jvm->addedPaths.count(currentModule) || jvm->jreLibraries.count(currentModule));
        for (int row = classes.getNextItem(-1, LVNI_SELECTED); row >= 0; row = classes.getNextItem(row, LVNI_SELECTED))
            (*chosenClasses)[classes.getItemText(row, 0)] = ofJvm ? std::string() : currentModule;
    }
    endDialog(IDOK);
}
