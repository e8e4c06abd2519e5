// The page "Java modules".
#include "JavaModulesPage.hpp"

#include "GeneratorDlg.hpp"
#include "WizardResources.hpp"

using namespace ui;

CJavaModulesPage::CJavaModulesPage()
    : Dialog(wizardResources::pageTemplate(wizardResources::javaModulesPage, 335, 257)) {
    onMessage(WM_DESTROY, [this](WPARAM w, LPARAM l) -> LRESULT {
        StopWorkerAndWait();
        return defaultProc(WM_DESTROY, w, l);
    });
}

CJavaModulesPage::~CJavaModulesPage() { StopWorkerAndWait(true); }

void CJavaModulesPage::SetData(CGradientProgressCtrl* bar, ModuleMap* modules, SelectedClassMap* classes) {
    progress = bar;
    moduleMap = modules;
    selectedClasses = classes;
}

void CJavaModulesPage::Run() {
    if (!StopRequested()) CGeneratorDlg::EnableControls();
}
