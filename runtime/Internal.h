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
using _proxyrt::acquire;
using _proxyrt::acquireSlow;
using _proxyrt::FreeBlock;
using _proxyrt::t_state;
using _proxyrt::ThreadState;

// Converts the pending Java exception; out of line, so that the callers' fast path builds no
// text and keeps a small frame.
[[gnu::cold, gnu::noinline]] void raisePending();

// After a call that can raise a Java exception.
inline void check(JNIEnv* env) {
    if (__builtin_expect(env->ExceptionCheck() != JNI_FALSE, 0)) raisePending();
}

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
