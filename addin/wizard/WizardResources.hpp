// The wizard's resources: the dialog templates of the wizard and its pages, the add-in's icon
// and the strip of small images that the class, member and module lists share.
#pragma once

namespace wizardResources {

inline constexpr int generatorDialog = 129;
inline constexpr int installedJvmsPage = 130;
inline constexpr int javaModulesPage = 131;
inline constexpr int jniClassesPage = 132;
inline constexpr int substituteNamesPage = 133;
inline constexpr int localFilterPage = 134;
inline constexpr int nativeMethodsPage = 135;
inline constexpr int interfacesPage = 136;
inline constexpr int selectClassesPage = 138;
inline constexpr int globalFilterPage = 151;
inline constexpr int memberFiltersPage = 152;
inline constexpr int imageStrip = 147;     // 16 x 16 images, light grey (192, 192, 192) transparent
inline constexpr int addinIcon = 205;

// Registers the wizard's template, the icon and the image strip (once).
void registerAll();
// Removes every resource of the wizard, its pages' templates too (the add-in library calls
// this before it is unloaded); a later registerAll registers them again.
void unregisterAll();
// Registers a child page's template of cx x cy dialog units (font 8 "MS Sans Serif") unless
// one of that number exists, and answers the number.
int pageTemplate(int id, int cx, int cy);

} // namespace wizardResources
