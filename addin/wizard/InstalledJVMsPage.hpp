// The page "Installed JVMs": the JVMs the add-in knows, the current one among them, and the
// rescan worker that rebuilds the class path from the current JVM and its extra archives and
// rechecks every selected class (is its bytecode found, does it have native methods).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "GlobalSettingsFile.hpp"
#include "GradientProgressCtrl.hpp"
#include "SettingsRecords.hpp"
#include "WorkerPage.hpp"
#include "ui/wnd.h"

class CInstalledJVMsPage : public CWorkerPage {
public:
    CInstalledJVMsPage();

    // Binds the page (its window exists) and reads the global settings file. The first rescan
    // is started by the wizard once every page is bound (StartRescan).
    void Init(CGradientProgressCtrl* progress, SelectedClassMap* selectedClasses, const JvmSet& installedJvms);
    JvmDefinition& GetCurrentJvm() { return globals.currentJvm; }
    // Starts the rescan when no rescan runs; a request while one runs is dropped. The worker
    // works on copies of the current JVM's JRE home, the extra archives and the classes to
    // check, made here on the user-interface thread.
    void StartRescan();
    void Run() override;

    // For tests: called on the worker before each class is checked, with its index (from 1).
    static std::function<void(CInstalledJVMsPage&, std::size_t)> testHookBeforeClass;

private:
    struct ClassCheck {
        std::string name;
        std::string module;
        bool missing = false;
        bool natives = false;
    };
    ui::LRESULT OnClassChecked(ui::LPARAM check);

    GlobalSettings globals;
    JvmSet installedJvms;
    CGradientProgressCtrl* progress = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
    // The rescan's inputs, copied when it starts.
    std::string rescanJreHome;
    std::set<std::string> rescanAddedPaths;
    std::vector<ClassCheck> rescanClasses;
};
