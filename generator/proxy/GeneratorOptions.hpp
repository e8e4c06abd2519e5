// The options of one generation (member filters and name prefixes), the user's name
// substitutions, the name stems of generated files and classes, and the names of the shared
// files and of the log. The options are values that a run carries down with it; nothing here
// is process-wide state.
#pragma once
#include "MemberFilterOptions.hpp"

#include <map>
#include <string>

struct GeneratorOptions {
    MemberFilterOptions filter;
    // Prefix options: "fld_" for generated field members, "mth_" for generated methods.
    bool FLDPX = false;
    bool MTHPX = false;
};

// The user's name substitutions (name -> replacement).
using NameSubstitutionMap = std::map<std::string, std::string>;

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

// The shared declaration files of an output folder: "defproxies.h", which includes every
// generated header, and "defproxies.cpp". Spelt here alone: the writer, the run's commit and the
// add-in's project must name the same files.
extern const char* const defProxiesHeaderName;
extern const char* const defProxiesSourceName;

// "NUVIX.LOG": the generation log in the output folder.
extern const char* const logFileBaseName;
// "/NUVIX.LOG": appended directly to the output folder to name the log.
std::string getLogFileName();
// The log of an output folder (which ends with a separator, or is empty for the working folder).
std::string logFilePath(const std::string& folder);
