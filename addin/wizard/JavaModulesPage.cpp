// The page "Java modules".
#include "JavaModulesPage.hpp"

#include "GeneratorDlg.hpp"
#include "WizardResources.hpp"

using namespace ui;

CJavaModulesPage::CJavaModulesPage()
    : CWorkerPage(wizardResources::pageTemplate(wizardResources::javaModulesPage, 335, 257)) {}

void CJavaModulesPage::SetData(CGradientProgressCtrl* bar, ModuleMap* modules, SelectedClassMap* classes) {
    progress = bar;
    moduleMap = modules;
    selectedClasses = classes;
}

void CJavaModulesPage::Run() {
    if (!StopRequested()) CGeneratorDlg::EnableControls();
}
