// The implementation side of IUnknown: one atomic reference count per object, the interface
// query over the interfaces a class lists, and the module lock an object holds while it lives.
#pragma once
#include <atomic>

#include "com/module.h"
#include "com/unknown.h"

namespace com {

// class Connect : public com::Implements<Connect, IFirst, ISecond> { ... };
// Answers IUnknown with the first listed interface (the object's identity) and each listed
// interface by its id. A class that answers further ids (a base interface of a listed one)
// hides interfaceFor with its own and falls back to Implements::interfaceFor. The object is
// deleted by its last Release, so it is made with new and held through Ptr.
template <class Derived, class First, class... Rest>
class Implements : public First, public Rest... {
public:
    HRESULT QueryInterface(const IID& iid, void** object) noexcept override {
        if (!object)
            return E_POINTER;
        *object = static_cast<Derived*>(this)->interfaceFor(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    unsigned long AddRef() noexcept override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    unsigned long Release() noexcept override {
        const unsigned long left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

    // The interface of that id as a pointer of its own type, or null; adds no reference.
    void* interfaceFor(const IID& iid) noexcept {
        if (iid == IUnknown::interfaceId)
            return static_cast<IUnknown*>(static_cast<First*>(this));
        void* found = match<First>(iid);
        ((found = found ? found : match<Rest>(iid)), ...);
        return found;
    }

protected:
    Implements() = default;
    Implements(const Implements&) = delete;
    Implements& operator=(const Implements&) = delete;
    virtual ~Implements() = default;

private:
    template <class I>
    void* match(const IID& iid) noexcept {
        return iid == uuidof<I>() ? static_cast<I*>(this) : nullptr;
    }

    std::atomic<unsigned long> refs_{0};
};

// Held by every object whose life must keep its module loaded.
class ModuleLock {
public:
    explicit ModuleLock(Module& module) noexcept : module_(module) { module_.Lock(); }
    ~ModuleLock() { module_.Unlock(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;

private:
    Module& module_;
};

} // namespace com
