// The interfaces every object crossing a module boundary speaks: IUnknown (interface query
// and reference counting) and the class factory, with the typed interface query that callers
// use. Methods answer result codes and throw nothing; an object that supports an interface
// answers the same interface pointer to every query for it.
#pragma once
#include "com/guid.h"
#include "com/hresult.h"
#include "com/ptr.h"

namespace com {

class IUnknown {
public:
    static constexpr IID interfaceId = guid("512B6E30-484F-4A9F-8A81-F6BEC4F1E722");

    // Puts the object's interface of that id, with a reference added, into *object; answers
    // E_NOINTERFACE (and null) when the object has none, E_POINTER when object is null.
    virtual HRESULT QueryInterface(const IID& iid, void** object) noexcept = 0;
    virtual unsigned long AddRef() noexcept = 0;
    virtual unsigned long Release() noexcept = 0;

protected:
    // Objects end through Release, never through delete on an interface.
    ~IUnknown() = default;
};

// Makes the objects of one class for a client that knows only the class id.
class IClassFactory : public IUnknown {
public:
    static constexpr IID interfaceId = guid("144A8B5B-49D3-4108-8767-CC6CF13A590F");

    // A new object queried for iid. outer non-null asks for aggregation.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) noexcept = 0;
    // Keeps the module that serves the class loaded while locked (counted).
    virtual HRESULT LockServer(bool lock) noexcept = 0;

protected:
    ~IClassFactory() = default;
};

// The interface id of T: T::interfaceId. Interfaces declared without that member (the IDE's
// automation objects) specialise this.
template <class T>
struct InterfaceId {
    static constexpr const IID& value = T::interfaceId;
};
template <class T>
constexpr const IID& uuidof() noexcept {
    return InterfaceId<T>::value;
}

// Queries from for T; out is empty unless the answer is a success with an interface.
template <class T, class From>
HRESULT query(From* from, Ptr<T>& out) noexcept {
    out.reset();
    if (!from)
        return E_POINTER;
    void* object = nullptr;
    HRESULT hr = from->QueryInterface(uuidof<T>(), &object);
    if (SUCCEEDED(hr) && !object)
        hr = E_NOINTERFACE;  // a success without an interface is no interface
    if (SUCCEEDED(hr))
        out.attach(static_cast<T*>(object));
    return hr;
}

} // namespace com
