/*
 * Defines the process-wide generator options and name sets that the header declares, with their
 * setters, the name stems and the log file name. Every option starts false, the substitution map
 * starts null and the four name sets start empty. Each setter is a plain assignment with no check
 * and no lock, so a value set holds until the next call.
 */
#include "GeneratorOptions.hpp"

// Only the setters below change these flags.
bool fields_bExcludeInherited = false;
bool methods_bExcludeInherited = false;
bool fields_bExcludeRegular = false;
bool methods_bExcludeRegular = false;
bool fields_bExcludePrivate = false;
bool methods_bExcludePrivate = false;
bool fields_bExcludeProtected = false;
bool methods_bExcludeProtected = false;
bool FLDPX = false;
bool MTHPX = false;

void setFieldsExcludeInherited(bool value) { fields_bExcludeInherited = value; }
void setMethodsExcludeInherited(bool value) { methods_bExcludeInherited = value; }
void setFieldsExcludeRegular(bool value) { fields_bExcludeRegular = value; }
void setMethodsExcludeRegular(bool value) { methods_bExcludeRegular = value; }
void setFieldsExcludePrivate(bool value) { fields_bExcludePrivate = value; }
void setMethodsExcludePrivate(bool value) { methods_bExcludePrivate = value; }
void setFieldsExcludeProtected(bool value) { fields_bExcludeProtected = value; }
void setMethodsExcludeProtected(bool value) { methods_bExcludeProtected = value; }
void setFieldPrefix(bool value) { FLDPX = value; }
void setMethodPrefix(bool value) { MTHPX = value; }

// Only the pointer is stored; the caller keeps the map alive while it is set.
NameSubstitutionMap* nameSubstitutionMap = nullptr;
void setNameSubstitutions(NameSubstitutionMap* map) { nameSubstitutionMap = map; }

std::set<std::string> referencedClassNames;
std::set<std::string> proxiedClassNames;
std::set<std::string> implementedInterfaceNames;
std::set<std::string> delegatorClassNames;

// Empties the sets in place; nothing else is reset.
void clearGeneratedNames()
{
    referencedClassNames.clear();
    proxiedClassNames.clear();
    implementedInterfaceNames.clear();
    delegatorClassNames.clear();
}

namespace nameStems {
const std::string indent = "    ";
const std::string JNIProxy = "JNIProxy";
const std::string JNIImpl = "JNIImpl";
const std::string JNIDelegator = "JNIDelegator";
const std::string Native = "_Native";
const std::string native0 = "native0";
const std::string JNIImplementationOf = "JNIImplementationOf";
const std::string Delegator = "Delegator";
} // namespace nameStems

std::string getLogFileName() { return "/NUVIX.LOG"; }
