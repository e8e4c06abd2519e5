// The Add Java Classes dialog.
#include "AddJavaClassesDlg.hpp"

#include <vector>

#include "ArchiveReader.hpp"
#include "ClassFileLoader.hpp"
#include "JdkLayout.hpp"
#include "JvmPageTemplates.hpp"
#include "ListColumns.hpp"
#include "RuntimeImage.hpp"
#include "ui/msgbox.h"

using namespace ui;
using namespace jvmPages;

namespace {

// A part of a class name as Java writes it: a letter, '_' or '$' (or any byte of a non-ASCII
// character) first, then those or digits.
bool isJavaIdentifier(const std::string& part) {
    if (part.empty()) return false;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(part[i]);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// The class name of an archive entry ("a/b/C.class" gives "a.b.C"); empty for a nested or
// anonymous class, whose name holds "$", and for an entry that is no class: "package-info" and
// "module-info" and whatever lies in a folder no package can be named after, such as
// "META-INF/versions/9/...". Choosing one of those would give a proxy no compiler takes.
std::string classNameOfEntry(const std::string& entry) {
    const std::string ending = ".class";
    std::string name = entry;
    if (name.size() >= ending.size()) name.erase(name.size() - ending.size());
    if (name.find('$') != std::string::npos) return std::string();
    name = replaceChar(replaceChar(name, '\\', '.'), '/', '.');
    for (std::size_t start = 0;;) {
        const std::size_t dot = name.find('.', start);
        if (!isJavaIdentifier(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start)))
            return std::string();
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return name;
}

// What the combo offers for an archive: the archive, or for a runtime image each of its modules
// (as a JDK with jmods offers one archive per module). An image that cannot be read is offered
// as it is, so that choosing it says why it lists nothing.
std::vector<std::string> offeredArchives(const std::string& path) {
    std::vector<std::string> modules;
    std::string problem;
    if (!nuvix::jdk::isRuntimeImage(path) || !runtimeimage::listModules(path, modules, problem)) return {path};
    for (std::string& module : modules) module = path + "/" + module;
    return modules;
}

// The archive the combo's entry stands for: the image for one of its modules.
std::string archiveOf(const std::string& entry) {
    std::string image, module;
    return nuvix::jdk::splitImagePath(entry, image, module) ? image : entry;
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
    FitListColumns(classes, 1);

    const auto offer = [this](const std::string& path) {
        for (const std::string& entry : offeredArchives(path)) modules.addString(entry);
    };
    if (moduleMap)
        for (const auto& [path, kind] : *moduleMap)
            if (kind == MODULE_ARCHIVE) offer(path);
    if (jvm) {
        // A settings file written before the JVM's libraries left it out may still name the
        // archive the class path leaves off beside a runtime image: not offered either.
        const std::string leftOff = nuvix::jdk::archiveLeftOffBeside(jvm->jreHome);
        for (const std::string& path : jvm->jreLibraries)
            if (path != leftOff) offer(path);
        for (const std::string& path : jvm->addedPaths) offer(path);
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
    std::string problem;
    if (listClassEntries(currentModule, entries) == 0) {
        // No classes: an archive that holds none, or one that cannot be read, which the user
        // must hear of rather than see an empty list.
        std::vector<std::string> names;
        if (!archive::listEntries(currentModule, names, problem) && problem.empty()) problem = "it cannot be read";
    }
    for (const std::string& entry : entries) {
        const std::string name = classNameOfEntry(entry);
        if (!name.empty()) classes.insertItem(classes.getItemCount(), name);
    }
    FitListColumns(classes, 1);
    invalidate();
    SetCursor(previous);
    if (!problem.empty())
        MessageBoxA(hwnd(), ("The archive " + currentModule + " lists no classes: " + problem).c_str(), "NUVIX Error",
                    MB_OK | MB_ICONERROR);
}

void CAddJavaClassesDlg::onOK() {
    if (chosenClasses) {
        // Classes of the JVM's own archives are found through the class path: no module.
        const std::string archive = archiveOf(currentModule);
        const bool ofJvm = jvm && (jvm->addedPaths.count(currentModule) || jvm->jreLibraries.count(currentModule) ||
                                   jvm->addedPaths.count(archive) || jvm->jreLibraries.count(archive));
        for (int row = classes.getNextItem(-1, LVNI_SELECTED); row >= 0; row = classes.getNextItem(row, LVNI_SELECTED))
            (*chosenClasses)[classes.getItemText(row, 0)] = ofJvm ? std::string() : currentModule;
    }
    endDialog(IDOK);
}
