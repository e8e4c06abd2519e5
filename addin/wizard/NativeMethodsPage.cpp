// The page "Implement Native Methods".
#include "NativeMethodsPage.hpp"

#include "ClassPageTemplates.hpp"
#include "ClassModel.hpp"

CNativeMethodsPage::CNativeMethodsPage()
    : CClassCheckPage(wizardResources::nativeMethodsPage, classPages::nativesListId, "Class Name") {}

bool CNativeMethodsPage::Listed(const ClassSettings& s) const { return !s.bIsInterface && s.bHasNativeMethods; }

bool CNativeMethodsPage::Flag(const ClassSettings& s) const { return s.bIsMethodsIml; }

void CNativeMethodsPage::Toggle(const std::string& name, ClassSettings& settings, bool checked) {
    // Either way the class's own natives are wrapped or implemented again, never excluded: an
    // implemented native cannot be left out, and switching the implementation off wraps it.
    ClassModel model(name);
    model.setFiltersOn(false);
    model.loadMembers(std::string());
    for (const MethodInfo& native : model.nativeMethods()) settings.includeMember(memberKey(native));
    settings.bIsMethodsIml = checked;
}
