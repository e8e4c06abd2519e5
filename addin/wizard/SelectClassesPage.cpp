// The page "Select Classes".
#include "SelectClassesPage.hpp"

#include "GeneratorDlg.hpp"
#include "WizardResources.hpp"

using namespace ui;

CSelectClassesPage::CSelectClassesPage()
    : CWorkerPage(wizardResources::pageTemplate(wizardResources::selectClassesPage, 335, 258)) {}

void CSelectClassesPage::SetData(CGradientProgressCtrl* bar, ModuleMap* modules, SelectedClassMap* classes,
                                 JvmDefinition* jvm) {
    progress = bar;
    moduleMap = modules;
    selectedClasses = classes;
    currentJvm = jvm;
}

void CSelectClassesPage::Run() {
    if (!StopRequested()) CGeneratorDlg::EnableControls();
}
