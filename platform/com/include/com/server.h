// A client's hold on an in-process server library: loaded by file, reached only through its
// four exported functions, and unloaded when the client lets it go.
#pragma once
#include <string>

#include "com/module.h"
#include "com/ptr.h"
#include "com/unknown.h"
#include "win32/types.h"

namespace com {

class InprocServer {
public:
    // Loads the library and finds its four exports; throws Error naming the file and what is
    // wrong (the loader's message, or the missing export) otherwise.
    explicit InprocServer(const std::string& path);
    // Unloads the library if the client has not.
    ~InprocServer();
    InprocServer(const InprocServer&) = delete;
    InprocServer& operator=(const InprocServer&) = delete;

    const std::string& path() const { return path_; }
    bool loaded() const { return module_ != nullptr; }

    HRESULT DllCanUnloadNow() const;
    HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) const;
    HRESULT DllRegisterServer() const;
    HRESULT DllUnregisterServer() const;

    // A new object of clsid queried for T, through the class's factory; failures throw Error.
    template <class T>
    Ptr<T> create(const CLSID& clsid) const {
        void* raw = nullptr;
        checkCall(DllGetClassObject(clsid, IClassFactory::interfaceId, &raw));
        Ptr<IClassFactory> factory;
        factory.attach(static_cast<IClassFactory*>(raw));
        raw = nullptr;
        checkCall(factory->CreateInstance(nullptr, uuidof<T>(), &raw));
        Ptr<T> object;
        object.attach(static_cast<T*>(raw));
        return object;
    }

    // Unloads the library; answers whether it has left the process (nothing else holds it).
    bool unload();

private:
    std::string path_;
    win32::HMODULE module_ = nullptr;
    DllCanUnloadNowProc canUnloadNow_ = nullptr;
    DllGetClassObjectProc getClassObject_ = nullptr;
    DllRegisterServerProc registerServer_ = nullptr;
    DllUnregisterServerProc unregisterServer_ = nullptr;
};

} // namespace com
