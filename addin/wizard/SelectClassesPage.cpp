// The page "Select Classes".
#include "SelectClassesPage.hpp"

#include "GeneratorDlg.hpp"
#include "WizardResources.hpp"

using namespace ui;

CSelectClassesPage::CSelectClassesPage()
    : Dialog(wizardResources::pageTemplate(wizardResources::selectClassesPage, 335, 258)) {
    onMessage(WM_DESTROY, [this](WPARAM w, LPARAM l) -> LRESULT {
        StopWorkerAndWait();
        return defaultProc(WM_DESTROY, w, l);
    });
}

CSelectClassesPage::~CSelectClassesPage() { StopWorkerAndWait(true); }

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
