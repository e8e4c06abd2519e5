// The page "Implement Native Methods": the selected classes with native methods whose natives
// are implemented in C++.
#include "NativeMethodsPage.hpp"

#include "WizardResources.hpp"

CNativeMethodsPage::CNativeMethodsPage()
    : ui::Dialog(wizardResources::pageTemplate(wizardResources::nativeMethodsPage, 252, 223)) {}

void CNativeMethodsPage::SetData(SelectedClassMap* classes) { selectedClasses = classes; }
