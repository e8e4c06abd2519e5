// Loading an in-process server library and calling its exports.
#include "com/server.h"

#include "win32/system.h"

namespace com {

namespace {
// Looks up the export by name and throws E_NOINTERFACE naming the file and the export when it is
// absent; the cast to Proc checks nothing, so Proc must match the export's real signature.
template <class Proc>
Proc exported(win32::HMODULE module, const char* name, const std::string& path) {
    win32::FARPROC proc = win32::GetProcAddress(module, name);
    if (!proc)
        throw Error(E_NOINTERFACE, path + " does not export " + name + ".");
    return reinterpret_cast<Proc>(proc);
}

// Why the loader refused the library, in its own words as LoadLibraryA kept them (dlerror is
// empty by now: LoadLibraryA took it), without the path they begin with, which the message
// names already.
std::string loaderReason(const std::string& path) {
    std::string why = win32::lastLoadError();
    // When the message starts with the path and ": ", those path.size() + 2 characters are cut, so
    // "a.dll: not found" becomes "not found"; a shorter message simply fails the comparison.
    if (why.compare(0, path.size() + 2, path + ": ") == 0)
        why.erase(0, path.size() + 2);
    // An empty reason, whether empty to begin with or only the path prefix, is replaced so the
    // thrown message never ends in ": .".
    return why.empty() ? std::string("the loader gave no reason") : why;
}
} // namespace

InprocServer::InprocServer(const std::string& path) : path_(path) {
    module_ = win32::LoadLibraryA(path.c_str());
    if (!module_)
        throw Error(HRESULT_FROM_WIN32(win32::GetLastError()), "Cannot load " + path + ": " + loaderReason(path) + ".");
    // A constructor that throws runs no destructor, so a missing export must free the library here
    // before the Error is rethrown.
    try {
        canUnloadNow_ = exported<DllCanUnloadNowProc>(module_, "DllCanUnloadNow", path);
        getClassObject_ = exported<DllGetClassObjectProc>(module_, "DllGetClassObject", path);
        registerServer_ = exported<DllRegisterServerProc>(module_, "DllRegisterServer", path);
        unregisterServer_ = exported<DllUnregisterServerProc>(module_, "DllUnregisterServer", path);
    } catch (...) {
        win32::FreeLibrary(module_);
        throw;
    }
}

// unload() nulls module_, so the library is never freed twice.
InprocServer::~InprocServer() {
    if (module_)
        win32::FreeLibrary(module_);
}

namespace {
// After unload() the stored function pointers point into freed code; each call checks this first
// and throws E_UNEXPECTED instead of calling them.
void requireLoaded(win32::HMODULE module, const std::string& path) {
    if (!module)
        throw Error(E_UNEXPECTED, path + " is no longer loaded.");
}
} // namespace

HRESULT InprocServer::DllCanUnloadNow() const {
    requireLoaded(module_, path_);
    return canUnloadNow_();
}
HRESULT InprocServer::DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) const {
    requireLoaded(module_, path_);
    return getClassObject_(clsid, iid, object);
}
HRESULT InprocServer::DllRegisterServer() const {
    requireLoaded(module_, path_);
    return registerServer_();
}
HRESULT InprocServer::DllUnregisterServer() const {
    requireLoaded(module_, path_);
    return unregisterServer_();
}

bool InprocServer::unload() {
    if (module_) {
        win32::FreeLibrary(module_);
        module_ = nullptr;
    }
    // Another load of the same file keeps it in the process, so this answers false even though
    // this object's hold is gone; a second call frees nothing more.
    return win32::GetModuleHandleA(path_.c_str()) == nullptr;
}

} // namespace com
