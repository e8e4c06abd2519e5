// The four functions the add-in library exports, the only symbols it makes visible (see
// wrapgen.map): what a host needs to register the add-in, make its objects and know when the
// library may go.
#include <type_traits>

#include "AddInModule.hpp"

using com::HRESULT;

extern "C" {

HRESULT DllCanUnloadNow() { return addin::addInModule().DllCanUnloadNow(); }

HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) {
    return addin::addInModule().DllGetClassObject(clsid, iid, object);
}

HRESULT DllRegisterServer() { return addin::addInModule().DllRegisterServer(); }

HRESULT DllUnregisterServer() { return addin::addInModule().DllUnregisterServer(); }

} // extern "C"

static_assert(std::is_same_v<decltype(&DllCanUnloadNow), com::DllCanUnloadNowProc>);
static_assert(std::is_same_v<decltype(&DllGetClassObject), com::DllGetClassObjectProc>);
static_assert(std::is_same_v<decltype(&DllRegisterServer), com::DllRegisterServerProc>);
static_assert(std::is_same_v<decltype(&DllUnregisterServer), com::DllUnregisterServerProc>);
