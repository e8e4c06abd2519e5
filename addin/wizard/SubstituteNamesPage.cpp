// The page "Substitute Names": the project's name substitutions and its two prefix flags.
#include "SubstituteNamesPage.hpp"

#include "WizardResources.hpp"

CSubstituteNamesPage::CSubstituteNamesPage()
    : ui::Dialog(wizardResources::pageTemplate(wizardResources::substituteNamesPage, 350, 251)) {}

void CSubstituteNamesPage::SetData(NameSubstitutionMap* map, bool* fieldPrefix, bool* methodPrefix) {
    substitutions = map;
    fieldPrefixFlag = fieldPrefix;
    methodPrefixFlag = methodPrefix;
}
