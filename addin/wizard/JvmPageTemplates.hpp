// The dialog templates of the wizard's JVM and module pages and their two dialogs: "Installed
// JVMs", "Java modules", "Select Classes", the JVM definition dialog and "Add Java Classes",
// and the numbers of their controls.
#pragma once

namespace jvmPages {

// Template numbers.
inline constexpr int installedJvmsTemplate = 130;
inline constexpr int javaModulesTemplate = 131;
inline constexpr int jvmDefinitionTemplate = 137;
inline constexpr int selectClassesTemplate = 138;
inline constexpr int addJavaClassesTemplate = 139;
// The strip of small images shared by the class, member and module lists.
inline constexpr int imageStrip = 147;
// Its pictures: a class, an interface, an archive, any other file.
inline constexpr int classImage = 0;
inline constexpr int interfaceImage = 1;
inline constexpr int archiveImage = 2;
inline constexpr int otherFileImage = 3;

// Controls of the pages.
inline constexpr int descriptionId = 1011;
inline constexpr int labelId = 1016;
inline constexpr int jvmListId = 1003;
inline constexpr int addId = 1004;
inline constexpr int editId = 1005;
inline constexpr int removeId = 1006;
inline constexpr int moduleListId = 1007;
inline constexpr int classListId = 1029;

// Controls of the JVM definition dialog.
inline constexpr int nameEditId = 1018;
inline constexpr int jreEditId = 1020;
inline constexpr int jdkEditId = 1021;
inline constexpr int jreBrowseId = 1023;
inline constexpr int libraryListId = 1024;
inline constexpr int addArchiveId = 1025;
inline constexpr int editArchiveId = 1026;
inline constexpr int removeArchiveId = 1027;
inline constexpr int messageLineId = 1028;
inline constexpr int jdkBrowseId = 1029;

// Controls of the Add Java Classes dialog.
inline constexpr int moduleComboId = 1030;
inline constexpr int chosenClassListId = 1029;

// Registers the five templates (once; a template of the same number registered earlier is
// replaced, so that a page always finds its controls).
void registerTemplates();

} // namespace jvmPages
