// The records that hold what the user chooses for one project in the generator wizard, and the
// description of one Java virtual machine. Plain values: the settings files fill and write
// them, the wizard's pages change them, the generation run reads them. All text is UTF-8;
// every map and set compares its keys byte by byte, which is the order the files list them in.
#pragma once
#include <map>
#include <set>
#include <string>

#include "GeneratorOptions.hpp"   // NameSubstitutionMap, shared with the proxy generator
#include "StringUtil.hpp"         // replaceChar, used with these records throughout the add-in

// The kind of a Java module; the project settings file stores it as a 16-bit number.
enum ModuleKind : short {
    MODULE_CLASS = 0,       // class file of a class
    MODULE_INTERFACE = 1,   // class file of an interface
    MODULE_ARCHIVE = 2,     // JAR or ZIP archive
    MODULE_OTHER = 3,       // any other file added as a module; contributes no classes
};

// Module path -> kind (a ModuleKind value, kept as read).
using ModuleMap = std::map<std::string, short>;

// Member keys: a member's name immediately followed by its JVM descriptor ("run(I)V").
using MemberKeySet = std::set<std::string>;

// The per-class choices of one selected class.
struct ClassSettings {
    MemberKeySet excludedMembers;   // members not wrapped for this class
    bool bUseGlobalFilter = true;   // the project's filter applies to this class
    std::string strClassPath;       // module (folder, archive or class file) the class came from
    bool bBytecodeMissing = false;  // not found on the current class path; never stored
    // Why the bytecode of a class marked missing cannot be read, as the load found it: the file
    // (or archive and entry) and what is wrong with it; both empty when it is not found at all.
    // Never stored.
    std::string strBytecodeLocation;
    std::string strBytecodeProblem;
    bool bIsInterfaceIml = false;   // interface implemented in C++ instead of proxied
    bool bIsMethodsIml = false;     // native methods implemented in C++
    bool bHasNativeMethods = false; // never stored: worked out again from the class
    bool bIsInterface = false;

    void excludeMember(std::string key) { excludedMembers.insert(std::move(key)); }
    void includeMember(std::string key) { excludedMembers.erase(key); }
};

bool operator==(const ClassSettings& a, const ClassSettings& b);
inline bool operator!=(const ClassSettings& a, const ClassSettings& b) { return !(a == b); }

// The project's member filter. The two _bAll flags are the other choice of the radio group
// that each _bExcludeInherited belongs to; only the eight exclude flags reach the generator.
struct GlobalFilterFlags {
    bool fields_bAll = true;
    bool fields_bExcludeInherited = false;
    bool fields_bExcludeRegular = false;
    bool fields_bExcludeProtected = false;
    bool fields_bExcludePrivate = false;
    bool methods_bAll = true;
    bool methods_bExcludeInherited = false;
    bool methods_bExcludeRegular = false;
    bool methods_bExcludeProtected = false;
    bool methods_bExcludePrivate = false;

    // All ten false: what a settings file without a filter section stands for.
    static GlobalFilterFlags allCleared();
};

bool operator==(const GlobalFilterFlags& a, const GlobalFilterFlags& b);
inline bool operator!=(const GlobalFilterFlags& a, const GlobalFilterFlags& b) { return !(a == b); }

// Dotted class name ("java.lang.String") -> its choices.
using SelectedClassMap = std::map<std::string, ClassSettings>;
using ClassNameSet = std::set<std::string>;

// Everything the wizard keeps for one project.
struct ProjectSettings {
    ModuleMap moduleMap;
    SelectedClassMap selectedClasses;
    GlobalFilterFlags globalFilter;
    ClassNameSet lastBuildClasses;      // proxied by the last run ("JNIProxy" files)
    ClassNameSet lastBuildInterfaces;   // implemented by the last run ("JNIImpl" files)
    NameSubstitutionMap nameSubstitutions;
    bool FLDPX = false;                 // generated fields get the prefix "fld_"
    bool MTHPX = false;                 // generated methods get the prefix "mth_"
};

bool operator==(const ProjectSettings& a, const ProjectSettings& b);
inline bool operator!=(const ProjectSettings& a, const ProjectSettings& b) { return !(a == b); }

// The generator options of the record's eight exclude flags and two prefix flags.
GeneratorOptions generatorOptions(const GlobalFilterFlags& filter, bool fieldPrefix, bool methodPrefix);
// The member filter of the record's exclude flags (none without a record): the options that
// the wizard's member lists are read under.
MemberFilterOptions memberFilterOptions(const GlobalFilterFlags* filter);

// One Java virtual machine. Its identity is its name: sets of definitions hold one per name,
// and two definitions compare by name alone.
struct JvmDefinition {
    std::string name;
    std::string jreHome;
    std::string jdkHome;                 // becomes JAVA_HOME while this JVM is current
    std::set<std::string> jreLibraries;  // the JRE's library archives, full paths
    std::set<std::string> addedPaths;    // extra archives added to the class path
};

inline bool operator<(const JvmDefinition& a, const JvmDefinition& b) { return a.name < b.name; }

// Definitions by name; the first one inserted under a name stays.
using JvmSet = std::set<JvmDefinition>;

// All five fields equal, where operator< looks at the name only.
bool sameDefinition(const JvmDefinition& a, const JvmDefinition& b);
