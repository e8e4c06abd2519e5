// The dialog templates of the wizard's class pages: "JNI Classes", "Substitute Names", the
// member filter page with its global and local tabs, "Implement Native Methods" and "Implement
// Interfaces", and the numbers of their controls.
#pragma once
#include "WizardResources.hpp"

namespace classPages {

// The templates are numbered as wizardResources (WizardResources.hpp) names them.

// Controls.
inline constexpr int descriptionId = 1011;     // a page's description
inline constexpr int placeholderId = 1013;     // where the frame with the two panes goes
inline constexpr int classesLabelId = 1016;
inline constexpr int substitutionListId = 1037;
inline constexpr int oldNameId = 1038;
inline constexpr int newNameId = 1039;
inline constexpr int oldNameLabelId = 1040;
inline constexpr int newNameLabelId = 1041;
inline constexpr int addId = 1004;
inline constexpr int updateId = 1043;
inline constexpr int substituteMessageId = 1042;   // why a substitution was refused
inline constexpr int deleteId = 1044;
inline constexpr int fieldPrefixId = 1068;
inline constexpr int methodPrefixId = 1069;
inline constexpr int filtersDescriptionId = 1047;
inline constexpr int filterTabsId = 1046;
inline constexpr int memberComboId = 1066;
inline constexpr int memberComboLabelId = 1067;
inline constexpr int nativesListId = 1071;
inline constexpr int interfacesListId = 1070;
// The global filter's controls.
inline constexpr int fieldsAllId = 1053;
inline constexpr int fieldsExceptInheritedId = 1054;
inline constexpr int methodsAllId = 1055;
inline constexpr int methodsExceptInheritedId = 1056;
inline constexpr int fieldsRegularId = 1057;
inline constexpr int methodsRegularId = 1058;
inline constexpr int fieldsPrivateId = 1059;
inline constexpr int fieldsProtectedId = 1060;
inline constexpr int methodsPrivateId = 1061;
inline constexpr int methodsProtectedId = 1062;

// Registers the seven templates (once; a template of the same number registered earlier is
// replaced, so that a page always finds its controls), and the wizard's resources that the
// pages use, such as the image strip.
void registerTemplates();

} // namespace classPages
