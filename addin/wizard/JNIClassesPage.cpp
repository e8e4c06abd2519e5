// The page "JNI Classes": the selected classes and, for the chosen one, the members that
// generation collects for it.
#include "JNIClassesPage.hpp"

#include "WizardResources.hpp"

CJNIClassesPage::CJNIClassesPage()
    : ui::Dialog(wizardResources::pageTemplate(wizardResources::jniClassesPage, 297, 251)) {}

void CJNIClassesPage::SetData(SelectedClassMap* classes, GlobalFilterFlags* filter) {
    selectedClasses = classes;
    globalFilter = filter;
}
