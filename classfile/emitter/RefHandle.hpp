#ifndef NUVIX_EMITTER_REFHANDLE_HPP
#define NUVIX_EMITTER_REFHANDLE_HPP

#include <new>

// Intrusive reference counting for the emitter's model objects. The object remembers the
// handle that owns it (its `handle` field), so a reference made from a raw pointer at any
// time joins the existing count instead of starting a second one. Counts are plain ints:
// the model lives on the one thread that runs a generation.

template <class T>
class RefHandle {
public:
    explicit RefHandle(T* obj) : object(obj), count(1) {
        if (object != nullptr && object->handle == nullptr)
            object->handle = this;
    }

    virtual ~RefHandle() {
        delete object;
    }

    // The object's existing handle with one more reference, or a new handle (count 1).
    // Null for a null object or when no handle can be allocated.
    static RefHandle* getRef(T* obj) {
        if (obj == nullptr)
            return nullptr;
        if (obj->handle != nullptr) {
            obj->handle->addRef();
            return obj->handle;
        }
        return new (std::nothrow) RefHandle(obj);
    }

    void addRef() { ++count; }

    // True when this was the last reference.
    bool release() { return --count == 0; }

    T* get() const { return object; }
    int getCount() const { return count; }

private:
    RefHandle(const RefHandle&) = delete;
    RefHandle& operator=(const RefHandle&) = delete;

    T* const object;
    int count;
};

template <class T>
class CountedRef {
public:
    constexpr CountedRef() noexcept : handle(nullptr) {}

    CountedRef(T* obj) : handle(RefHandle<T>::getRef(obj)) {}

    CountedRef(const CountedRef& other) : handle(other.handle) {
        if (handle != nullptr)
            handle->addRef();
    }

    ~CountedRef() { drop(handle); }

    CountedRef& operator=(T* obj) {
        // Take the new reference before letting go of the old one, so that assigning the
        // object already held never deletes it.
        RefHandle<T>* next = RefHandle<T>::getRef(obj);
        RefHandle<T>* previous = handle;
        handle = next;
        drop(previous);
        return *this;
    }

    CountedRef& operator=(const CountedRef& other) {
        if (handle == other.handle)
            return *this;
        if (other.handle != nullptr)
            other.handle->addRef();
        RefHandle<T>* previous = handle;
        handle = other.handle;
        drop(previous);
        return *this;
    }

    T* get() const { return handle != nullptr ? handle->get() : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool isNull() const { return get() == nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    // Number of references sharing the handle; 0 for a null reference.
    int useCount() const { return handle != nullptr ? handle->getCount() : 0; }
    const RefHandle<T>* getHandle() const { return handle; }

    friend bool operator==(const CountedRef& a, const CountedRef& b) { return a.get() == b.get(); }
    friend bool operator!=(const CountedRef& a, const CountedRef& b) { return a.get() != b.get(); }

private:
    static void drop(RefHandle<T>* h) {
        if (h != nullptr && h->release())
            delete h;
    }

    RefHandle<T>* handle;
};

#endif
