// The page "Java modules": the project's archives and class files, added and removed by a
// worker that records each module's kind and keeps the selected classes in step.
#pragma once
#include "GradientProgressCtrl.hpp"
#include "SettingsRecords.hpp"
#include "WorkerPage.hpp"
#include "ui/wnd.h"

class CJavaModulesPage : public CWorkerPage {
public:
    CJavaModulesPage();
    void SetData(CGradientProgressCtrl* progress, ModuleMap* moduleMap, SelectedClassMap* selectedClasses);
    // The worker's work; until the page's Add and Remove start one, it only ends a run.
    void Run() override;

private:
    CGradientProgressCtrl* progress = nullptr;
    ModuleMap* moduleMap = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
};
