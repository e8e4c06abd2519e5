// The page "Select Classes": the classes chosen for wrapping, with the module each came from,
// added (through the Add Java Classes dialog) and removed by a worker.
#pragma once
#include "GradientProgressCtrl.hpp"
#include "SettingsRecords.hpp"
#include "WorkerPage.hpp"
#include "ui/wnd.h"

class CSelectClassesPage : public CWorkerPage {
public:
    CSelectClassesPage();
    void SetData(CGradientProgressCtrl* progress, ModuleMap* moduleMap, SelectedClassMap* selectedClasses,
                 JvmDefinition* currentJvm);
    // The worker's work; until the page's Add and Remove start one, it only ends a run.
    void Run() override;

private:
    CGradientProgressCtrl* progress = nullptr;
    ModuleMap* moduleMap = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
    JvmDefinition* currentJvm = nullptr;
};
