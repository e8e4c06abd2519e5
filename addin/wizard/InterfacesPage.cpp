// The page "Implement Interfaces": the selected interfaces that are implemented in C++.
#include "InterfacesPage.hpp"

#include "WizardResources.hpp"

CInterfacesPage::CInterfacesPage()
    : ui::Dialog(wizardResources::pageTemplate(wizardResources::interfacesPage, 264, 205)) {}

void CInterfacesPage::SetData(SelectedClassMap* classes) { selectedClasses = classes; }
