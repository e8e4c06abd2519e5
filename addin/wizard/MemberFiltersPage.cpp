// The page "Class Member Filters": the project's global member filter and the per-class choice
// of members, on two tabs. Bound before its window exists.
#include "MemberFiltersPage.hpp"

#include "WizardResources.hpp"

CMemberFiltersPage::CMemberFiltersPage()
    : ui::Dialog(wizardResources::pageTemplate(wizardResources::memberFiltersPage, 251, 201)) {}

void CMemberFiltersPage::SetData(GlobalFilterFlags* filter, SelectedClassMap* classes) {
    globalFilter = filter;
    selectedClasses = classes;
}
