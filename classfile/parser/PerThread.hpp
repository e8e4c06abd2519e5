// Per-thread data of code that lives in the add-in library, which its host unloads. A
// thread_local object with a destructor would keep that library loaded for as long as its
// thread lives (the C library does not unmap a library whose thread-local destructors are
// still to run), and the user-interface thread that generates outlives the add-in. These
// hold their data through a thread key instead: cleaned up when a thread ends, and for the
// thread that destroys the holder (the one unloading the library, or exiting) when it goes;
// the key goes with the holder, so no code of an unloaded library runs at a later thread end.
#pragma once
#include <pthread.h>

#include <memory>
#include <stdexcept>

// Calls cleanup(data) for the data a thread gave to watch() when that thread ends.
class ThreadEndCleanup {
public:
    explicit ThreadEndCleanup(void (*cleanup)(void*)) : cleanup_(cleanup)
    {
        created_ = pthread_key_create(&key_, cleanup) == 0;
    }
    ~ThreadEndCleanup()
    {
        if (!created_)
            return;
        if (void* data = pthread_getspecific(key_)) {
            pthread_setspecific(key_, nullptr);
            cleanup_(data);
        }
        pthread_key_delete(key_);
    }
    ThreadEndCleanup(const ThreadEndCleanup&) = delete;
    ThreadEndCleanup& operator=(const ThreadEndCleanup&) = delete;

    // False when the system had no key left to give.
    bool watch(void* data) { return created_ && pthread_setspecific(key_, data) == 0; }
    void* watched() const { return created_ ? pthread_getspecific(key_) : nullptr; }

private:
    void (*cleanup_)(void*);
    pthread_key_t key_{};
    bool created_ = false;
};

// One T per thread, made on the thread's first get().
template <class T>
class PerThread {
public:
    T& get()
    {
        if (void* data = cleanup_.watched())
            return *static_cast<T*>(data);
        std::unique_ptr<T> made(new T());
        if (!cleanup_.watch(made.get()))
            throw std::runtime_error("no thread key left for per-thread data");
        return *made.release();
    }

private:
    ThreadEndCleanup cleanup_{[](void* data) { delete static_cast<T*>(data); }};
};
