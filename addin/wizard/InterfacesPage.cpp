// The page "Implement Interfaces".
#include "InterfacesPage.hpp"

#include "ClassPageTemplates.hpp"

// The template and list id come from the shared class-page resources, and the list's single column
// is titled "Interface Name".
CInterfacesPage::CInterfacesPage()
    : CClassCheckPage(wizardResources::interfacesPage, classPages::interfacesListId, "Interface Name") {}

bool CInterfacesPage::Listed(const ClassSettings& s) const { return s.bIsInterface; }

bool CInterfacesPage::Flag(const ClassSettings& s) const { return s.bIsInterfaceIml; }

// The class name is not needed here; the check box writes straight into the class's implement
// flag, which Flag reads back.
void CInterfacesPage::Toggle(const std::string&, ClassSettings& settings, bool checked) {
    settings.bIsInterfaceIml = checked;
}
