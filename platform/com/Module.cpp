// The in-process server's module: class factories, the lock count and registration.
#include "com/module.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "com/error.h"
#include "com/object.h"

namespace com {

namespace {

// Makes the objects of one class. A factory keeps the module locked while a client holds
// it, so that the library is not unloaded under a pointer into it.
class ClassFactory : public Implements<ClassFactory, IClassFactory> {
public:
    ClassFactory(Module& module, const ClassEntry& entry) : lock_(module), module_(module), entry_(entry) {}

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) noexcept override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return entry_.createInstance(module_, outer, iid, object);
    }
    HRESULT LockServer(bool lock) noexcept override {
        if (lock)
            module_.Lock();
        else
            module_.Unlock();
        return S_OK;
    }

private:
    ModuleLock lock_;
    Module& module_;
    const ClassEntry& entry_;
};

} // namespace

Module::Module(std::vector<ClassEntry> classes, TypeLibraryInfo typeLibrary)
    : classes_(std::move(classes)), typeLibrary_(std::move(typeLibrary)) {}

HRESULT Module::DllCanUnloadNow() const noexcept { return GetLockCount() == 0 ? S_OK : S_FALSE; }

HRESULT Module::DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) noexcept {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ClassEntry& entry : classes_) {
        if (entry.clsid != clsid)
            continue;
        return guard([&] {
            Ptr<ClassFactory> factory = make<ClassFactory>(*this, entry);
            return factory->QueryInterface(iid, object);
        });
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::DllRegisterServer() noexcept {
    for (ClassEntry& entry : classes_)
        if (const HRESULT hr = entry.updateRegistry(*this, true); FAILED(hr))
            return hr;
    // Making the script may fail too, and nothing may leave a server's entry point.
    return guard([&] { return UpdateRegistryFromScript(typeLibraryScript(), true); });
}

HRESULT Module::DllUnregisterServer() noexcept {
    // Every step runs; the first failure is answered with its description, which the steps
    // after it would otherwise clear.
    HRESULT first = S_OK;
    std::string why;
    const auto keepFirst = [&](HRESULT hr) {
        std::string description = TakeErrorInfo();
        if (FAILED(hr) && SUCCEEDED(first)) {
            first = hr;
            why.swap(description);
        }
    };
    for (ClassEntry& entry : classes_)
        keepFirst(entry.updateRegistry(*this, false));
    keepFirst(guard([&] { return UpdateRegistryFromScript(typeLibraryScript(), false); }));
    if (FAILED(first) && !why.empty()) {
        try {
            SetErrorInfo(why);
        } catch (...) {
        }
    }
    return first;
}

HRESULT Module::UpdateRegistryFromScript(const RegistryScript& script, bool registering) noexcept {
    return guard([&] { return runRegistryScript(script, registering, replacements()); });
}

void Module::AddReplacement(const std::string& name, const std::string& text) { added_[name] = text; }

std::string Module::ModulePath() const {
    Dl_info info{};
    if (!dladdr(this, &info) || !info.dli_fname)
        return std::string();
    // The name the library was loaded by may be relative; the registry keeps full paths.
    std::unique_ptr<char, decltype(&std::free)> full(realpath(info.dli_fname, nullptr), &std::free);
    return full ? std::string(full.get()) : std::string(info.dli_fname);
}

Replacements Module::replacements() const {
    Replacements all = added_;
    all["MODULE"] = ModulePath();
    return all;
}

// What registering a type library writes: its version key with the help string, the file
// that holds it, its flags and its help folder.
RegistryScript Module::typeLibraryScript() const {
    char version[16];
    std::snprintf(version, sizeof version, "%x.%x", unsigned(typeLibrary_.majorVersion),
                  unsigned(typeLibrary_.minorVersion));
    const std::string path = ModulePath();
    std::string folder;
    for (char c : path.substr(0, path.find_last_of('/') + 1))
        folder += c == '%' ? std::string("%%") : std::string(1, c);  // a literal text of the script
    RegistryKey versionKey = RegistryKey(version).forceRemove().set(typeLibrary_.helpString);
    versionKey.with({RegistryKey("0").with({RegistryKey("win32").set("%MODULE%")}), RegistryKey("FLAGS").set("0"),
                     RegistryKey("HELPDIR").set(folder)});
    RegistryKey library = RegistryKey(toString(typeLibrary_.libid)).with({versionKey});
    return RegistryScript{win32::HKEY_CLASSES_ROOT, {RegistryKey("TypeLib").noRemove().with({library})}};
}

} // namespace com
