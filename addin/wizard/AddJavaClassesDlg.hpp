// The dialog "Add Java Classes": the archives the project can take classes from (its archive
// modules and the current JVM's library and extra archives) in a combo box, the classes of the
// chosen one in a list. It answers each class the user selects with the module the generator
// must remember for it: the archive when it is a module of the project, nothing when the
// archive belongs to the JVM, whose classes the class path finds anyway.
#pragma once
#include <map>
#include <string>

#include "SettingsRecords.hpp"
#include "ui/wnd.h"

// Dotted class name -> its module path, or empty.
using ChosenClassMap = std::map<std::string, std::string>;

class CAddJavaClassesDlg : public ui::Dialog {
public:
    explicit CAddJavaClassesDlg(ui::HWND parent = nullptr);

    // Before DoModal; the dialog writes only chosenClasses, and only on OK.
    void SetData(const ModuleMap* moduleMap, ChosenClassMap* chosenClasses, const JvmDefinition* jvm);
    ui::INT_PTR DoModal() { return doModal(); }

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    void ListClasses();

    const ModuleMap* moduleMap = nullptr;
    ChosenClassMap* chosenClasses = nullptr;
    const JvmDefinition* jvm = nullptr;
    std::string currentModule;

    ui::ComboBox modules;
    ui::ListView classes;
};
