// Shared inside the runtime library only.
#pragma once
#include "JNIHelpers.h"

#include <cstdint>

namespace jni_helpers {

namespace _proxyrt {
struct FreeBlock {
    FreeBlock* next;
};
} // namespace _proxyrt

namespace detail {

// The thread's block and environment (declared in the public header for its inline wrappers).
using _proxyrt::acquireSlow;
using _proxyrt::FreeBlock;
using _proxyrt::t_state;
using _proxyrt::ThreadState;

// Converts the pending Java exception; out of line, so that the callers' fast path builds no
// text and keeps a small frame.
[[gnu::cold, gnu::noinline]] void raisePending();
using _proxyrt::throwPending;

// After a call that can raise a Java exception.
inline void check(JNIEnv* env) {
    if (__builtin_expect(env->ExceptionCheck() != JNI_FALSE, 0)) throwPending(env, 0, nullptr);
}

// The calling thread's environment for a call of the library's own (a wrapper, getEnv). Such a
// call may leave a Java exception pending, so the object that a checked call answered before it
// no longer tells that none is.
inline JNIEnv* acquire() {
    ThreadState& t = t_state;
    t.checkedResult = nullptr;
    JNIEnv* env = t.env;
    return __builtin_expect(env != nullptr, 1) ? env : acquireSlow();
}

// After a checked call answered obj with no Java exception pending: making a holder for obj next
// needs no check of its own.
inline void noteChecked(jobject obj) { t_state.checkedResult = obj; }

// The runtime library that a load brought in, null before.
extern void* loadedJvmLibrary;
// Set once the virtual machine was destroyed: threads must not touch it any more.
extern std::atomic<bool> vmDestroyed;

// What proxies found of classes and members is looked up again after a change of the class
// loader or its class path, and forgotten with the virtual machine.
void classesChanged();
void machineChanged();

// Reports an error to the user of a program without a console of its own.
void reportError(const char* caption, const CSmartString& text);

} // namespace detail
} // namespace jni_helpers
