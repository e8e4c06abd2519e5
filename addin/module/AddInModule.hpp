// The add-in library's module: the process-wide module object that lives from the library's
// loading to its unloading, with its lock count, its one creatable class Connect and the
// identifiers the registry knows the add-in by.
#pragma once
#include "com/module.h"

namespace addin {

// The class id of Connect and the id of the add-in's type library.
inline constexpr com::CLSID CLSID_Connect = com::guid("1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65");
inline constexpr com::GUID LIBID_AddIn = com::guid("031A937D-C09E-408F-9128-2CF295B562F7");

inline constexpr const char* progId = "NUVIX_DarovUZ7EDO.Connect.1";
inline constexpr const char* versionIndependentProgId = "NUVIX_DarovUZ7EDO.Connect";
inline constexpr const char* className = "Connect Class";
inline constexpr const char* typeLibraryName = "NUVIX_DarovUZ7EDOLib";
inline constexpr const char* typeLibraryHelp = "NUVIX_DarovUZ7EDO 1.0 Type Library";

class CAddInModule : public com::Module {
public:
    CAddInModule();
    // The add-in's resources go with the library, as a library's own resources do.
    ~CAddInModule();
};

// The module of this library.
CAddInModule& addInModule();

} // namespace addin
