// Intrusive reference counting for automation objects: a base that keeps the count and a
// smart pointer that holds one reference. Counts are atomic, so a reference may be handed to
// another thread; the objects themselves are not made thread-safe by this.
#pragma once
#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "com/error.h"

namespace com {

// Base of every reference-counted automation object. Interfaces derive from it virtually, so
// that an object implementing several of them has one count.
class RefCounted {
public:
    // Answer the new count; the last Release deletes the object.
    virtual unsigned long AddRef() noexcept { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    virtual unsigned long Release() noexcept {
        const unsigned long left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    RefCounted() noexcept = default;
    // A copy is a new object with references of its own.
    RefCounted(const RefCounted&) noexcept {}
    RefCounted& operator=(const RefCounted&) noexcept { return *this; }
    virtual ~RefCounted() = default;

private:
    std::atomic<unsigned long> refs_{0};
};

// Holds one reference to a T. Calling through an empty pointer throws Error(E_POINTER), as a
// call through a null interface pointer fails, instead of crashing.
template <class T>
class Ptr {
public:
    Ptr() noexcept = default;
    Ptr(std::nullptr_t) noexcept {}
    // Adds a reference to p.
    Ptr(T* p) noexcept : p_(p) {
        if (p_)
            p_->AddRef();
    }
    Ptr(const Ptr& other) noexcept : Ptr(other.p_) {}
    Ptr(Ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& other) noexcept : Ptr(static_cast<T*>(other.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(Ptr<U>&& other) noexcept : p_(other.detach()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const {
        if (!p_)
            throw Error(E_POINTER, "call through an empty interface pointer");
        return p_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    // Takes over a reference the caller owns, without adding one.
    void attach(T* p) noexcept {
        reset();
        p_ = p;
    }

private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const Ptr<T>& a, const Ptr<U>& b) noexcept { return a.get() == b.get(); }
template <class T, class U>
bool operator!=(const Ptr<T>& a, const Ptr<U>& b) noexcept { return a.get() != b.get(); }
template <class T>
bool operator==(const Ptr<T>& a, std::nullptr_t) noexcept { return !a; }
template <class T>
bool operator!=(const Ptr<T>& a, std::nullptr_t) noexcept { return static_cast<bool>(a); }

// A new T holding its first reference.
template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// The same object seen through another interface; empty when it does not implement it.
template <class U, class T>
Ptr<U> dynamicCast(const Ptr<T>& p) noexcept {
    return Ptr<U>(dynamic_cast<U*>(p.get()));
}

} // namespace com
