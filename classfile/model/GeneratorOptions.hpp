// Module-level state of the proxy generator that outlives every generator object: the member
// filter and prefix options, the user's name substitutions, the four generated-name sets and
// the name stems of generated files and classes. Nothing here is locked: the wizard keeps one
// activity at a time on it.
#pragma once
#include <map>
#include <set>
#include <string>

// Member-filter options (all false at load). The member walker reads the two ExcludeInherited
// flags; the generator's member intake reads the others.
extern bool fields_bExcludeInherited;
extern bool methods_bExcludeInherited;
extern bool fields_bExcludeRegular;
extern bool methods_bExcludeRegular;
extern bool fields_bExcludePrivate;
extern bool methods_bExcludePrivate;
extern bool fields_bExcludeProtected;
extern bool methods_bExcludeProtected;
// Prefix options: "fld_" for generated field members, "mth_" for generated methods.
extern bool FLDPX;
extern bool MTHPX;

void setFieldsExcludeInherited(bool value);
void setMethodsExcludeInherited(bool value);
void setFieldsExcludeRegular(bool value);
void setMethodsExcludeRegular(bool value);
void setFieldsExcludePrivate(bool value);
void setMethodsExcludePrivate(bool value);
void setFieldsExcludeProtected(bool value);
void setMethodsExcludeProtected(bool value);
void setFieldPrefix(bool value);
void setMethodPrefix(bool value);

// The user's name substitutions (name -> replacement); not owned, null outside a generation run.
using NameSubstitutionMap = std::map<std::string, std::string>;
extern NameSubstitutionMap* nameSubstitutionMap;
void setNameSubstitutions(NameSubstitutionMap* map);

// Dotted names that feed the shared declaration files.
extern std::set<std::string> referencedClassNames;
extern std::set<std::string> proxiedClassNames;
extern std::set<std::string> implementedInterfaceNames;
extern std::set<std::string> delegatorClassNames;
// Empties all four name sets.
void clearGeneratedNames();

// Stems from which generated file, class and method names are formed.
namespace nameStems {
extern const std::string indent;              // one indentation step: four blanks
extern const std::string JNIProxy;            // "JNIProxy"
extern const std::string JNIImpl;             // "JNIImpl"
extern const std::string JNIDelegator;        // "JNIDelegator"
extern const std::string Native;              // "_Native" (an identifier may not begin with _ and a capital)
extern const std::string native0;             // "native0"
extern const std::string JNIImplementationOf; // "JNIImplementationOf"
extern const std::string Delegator;           // "Delegator"
} // namespace nameStems

// "/NUVIX.LOG": appended directly to the output folder to name the failure log.
std::string getLogFileName();
