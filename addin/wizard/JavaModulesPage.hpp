// The page "Java modules": the project's archives and class files, added and removed by a
// worker that records each module's kind and keeps the selected classes in step.
#pragma once
#include "GradientProgressCtrl.hpp"
#include "Runnable.hpp"
#include "SettingsRecords.hpp"
#include "ui/wnd.h"

class CJavaModulesPage : public ui::Dialog, public CRunnable {
public:
    CJavaModulesPage();
    ~CJavaModulesPage() override;
    void SetData(CGradientProgressCtrl* progress, ModuleMap* moduleMap, SelectedClassMap* selectedClasses);
    // The worker's work; until the page's Add and Remove start one, it only ends a run.
    void Run() override;

private:
    CGradientProgressCtrl* progress = nullptr;
    ModuleMap* moduleMap = nullptr;
    SelectedClassMap* selectedClasses = nullptr;
};
