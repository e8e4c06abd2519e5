// The identifiers the registry knows the add-in by: the class id of Connect, the id of the
// add-in's type library, and their names. The module's class map and Connect's registry script
// both read them, so that neither of the two needs the other for them.
#pragma once
#include "com/guid.h"

namespace addin {

inline constexpr com::CLSID CLSID_Connect = com::guid("1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65");
inline constexpr com::GUID LIBID_AddIn = com::guid("031A937D-C09E-408F-9128-2CF295B562F7");

inline constexpr const char* progId = "NUVIX_DarovUZ7EDO.Connect.1";
inline constexpr const char* versionIndependentProgId = "NUVIX_DarovUZ7EDO.Connect";
inline constexpr const char* className = "Connect Class";
inline constexpr const char* typeLibraryName = "NUVIX_DarovUZ7EDOLib";
inline constexpr const char* typeLibraryHelp = "NUVIX_DarovUZ7EDO 1.0 Type Library";

} // namespace addin
