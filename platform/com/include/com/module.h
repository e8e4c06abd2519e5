// The module object of an in-process server: its lock count, its map of creatable classes
// with their class factories and registry scripts, the type library it registers, and the
// work behind the server's four exported functions. A server keeps one Module for as long as
// it is loaded.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "com/registrar.h"
#include "com/unknown.h"

namespace com {

class Module;

// The functions an in-process server exports, as a host finds them by name.
using DllCanUnloadNowProc = HRESULT (*)();
using DllGetClassObjectProc = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllRegisterServerProc = HRESULT (*)();
using DllUnregisterServerProc = HRESULT (*)();

// One creatable class of the module.
struct ClassEntry {
    CLSID clsid;
    // A new object of module queried for iid (outer non-null asks for aggregation); the object
    // locks the module it is given, not one it finds for itself.
    HRESULT (*createInstance)(Module& module, IUnknown* outer, const IID& iid, void** object);
    // Writes (registering) or removes the class's keys, typically through
    // Module::UpdateRegistryFromScript.
    HRESULT (*updateRegistry)(Module& module, bool registering);
};

// What the registry says of the module's type library.
struct TypeLibraryInfo {
    GUID libid;
    unsigned short majorVersion;
    unsigned short minorVersion;
    std::string helpString;
};

class Module {
public:
    Module(std::vector<ClassEntry> classes, TypeLibraryInfo typeLibrary);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // The lock count: live objects, class factories and LockServer locks. Answer the new count.
    long Lock() noexcept { return locks_.fetch_add(1, std::memory_order_relaxed) + 1; }
    long Unlock() noexcept { return locks_.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    long GetLockCount() const noexcept { return locks_.load(std::memory_order_acquire); }

    // S_OK when nothing holds the module, else S_FALSE.
    HRESULT DllCanUnloadNow() const noexcept;
    // The class factory of clsid queried for iid; CLASS_E_CLASSNOTAVAILABLE for a class the
    // module does not serve.
    HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) noexcept;
    // Every class's registration, then the type library's; stops at and answers the first failure.
    HRESULT DllRegisterServer() noexcept;
    // Every class's unregistration, then the type library's; answers the first failure, else S_OK.
    HRESULT DllUnregisterServer() noexcept;

    // Runs script in one direction with the module's replacements: MODULE (the file that
    // holds the module) and those added.
    HRESULT UpdateRegistryFromScript(const RegistryScript& script, bool registering) noexcept;
    void AddReplacement(const std::string& name, const std::string& text);

    // The full path of the shared library (or program) this module object lives in.
    std::string ModulePath() const;

private:
    Replacements replacements() const;
    RegistryScript typeLibraryScript() const;

    std::vector<ClassEntry> classes_;
    TypeLibraryInfo typeLibrary_;
    Replacements added_;
    std::atomic<long> locks_{0};
};

} // namespace com
