// The page "Installed JVMs": the JVMs the add-in knows (from the registry and defined by hand),
// the checked one being the current JVM, and the rescan worker that rebuilds the class path
// from the current JVM's JRE home and extra archives, rechecks every selected class (is its
// bytecode found, does it have native methods) and makes the JVM's JDK the user's JAVA_HOME.
// Every change of the JVM choice or of the definitions is written to the global settings file.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GlobalSettingsFile.hpp"
#include "GradientProgressCtrl.hpp"
#include "ListPage.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CInstalledJVMsPage : public CListPage {
public:
    // wizard: the wizard that makes the page and owns it.
    explicit CInstalledJVMsPage(WizardHost& wizard);

    // Binds the page (its window exists): lists the registry's JVMs, reads the global settings
    // file, lists the JVMs defined by hand and checks the current one. The first rescan is
    // started by the wizard once every page is bound (StartRescan).
    void Init(CGradientProgressCtrl* progress, SelectedClassMap* selectedClasses, const JvmSet& installedJvms);
    JvmDefinition& GetCurrentJvm() { return globals.currentJvm; }
    // Whether a row of the list is checked: the user has chosen a JVM.
    bool HasCheckedJvm() const { return FirstCheckedRow() >= 0; }
    // Starts the rescan when none runs; a request while one runs is dropped. The worker works
    // on copies of the current JVM's homes, the extra archives and the classes to check, made
    // here on the user-interface thread.
    void StartRescan();
    void Run() override;

    // Writes the global settings file (nothing until the first LoadGlobals has ended).
    void SaveGlobals();
    // Reads it; false when there was no readable file (the defaults are kept then).
    bool LoadGlobals();

protected:
    bool onInitDialog() override;
    void OnShown() override { FitColumns(); }
    void OnResized() override { FitColumns(); }

private:
    // Names and paths whole: each column as wide as its texts, the last one the rest.
    void FitColumns() const;
    struct RescanWork {
        std::string jreHome;
        std::string jdkHome;
        std::set<std::string> addedPaths;
        std::vector<std::pair<std::string, std::string>> classes;   // name, module
        bool checkClasses = false;
    };

    ui::LRESULT OnItemChanged(ui::NMHDR* header);
    void OnAdd();
    void OnEdit();
    void OnRemove();
    // The checked row's texts are the current JVM; a change is saved and rescanned.
    void CheckCurrentJvm();
    // The end of a rescan on the user-interface thread: buttons, progress bar, JAVA_HOME.
    void FinishRescan(const std::string& jdkHome);
    void SetJavaHome(const std::string& jdkHome);

    int FindRow(const std::string& name) const;
    int FirstCheckedRow() const;
    int AppendRow(const JvmDefinition& jvm);
    void SetRowTexts(int row, const JvmDefinition& jvm);
    void CheckAndSelect(int row);
    bool IsRegistryJvm(const std::string& name) const;
    // Remove is offered for a JVM defined by hand that is not the current one.
    bool CanRemove(int row) const;

    GlobalSettings globals;
    std::optional<GlobalSettingsFile> settingsFile;
    bool saveSuppressed = true;
    int selectedRow = -1;
    JvmSet installedJvms;
    CGradientProgressCtrl* progress = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
    // While Init binds the page, a change of the current JVM waits for the wizard's first
    // rescan; while the page changes rows itself, the rows do not yet show one JVM.
    bool binding = false;
    bool quietRows = false;
    RescanWork rescan;

    ui::ListView jvmList;
    ui::Button addButton;
    ui::Button editButton;
    ui::Button removeButton;
};
