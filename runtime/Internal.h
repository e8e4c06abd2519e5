// Shared inside the runtime library only.
#pragma once
#include "JNIHelpers.h"

#include <cstdint>

namespace jni_helpers {
namespace detail {

struct FreeBlock {
    FreeBlock* next;
};

// What the calling thread's fast paths read, in one block: making and dropping a proxy reads
// both the environment and the holder free list, and one block is one TLS access instead of two.
// Trivially constructed, so reading it costs no initialisation check. Initial-exec: the block is
// found at a fixed offset from the thread pointer (two instructions, no descriptor call); its 32
// bytes fit the static TLS room that the C library keeps for libraries loaded later, too.
struct ThreadState {
    // The thread's environment, or null.
    JNIEnv* env;
    // Holders dropped by this thread, kept for the next it makes (see JObject.cpp): the last one
    // dropped in spare, more in the list. spare is 0 while the thread keeps none (before the owner
    // that frees them at the thread's end is made, and after that end), 1 when empty, else the
    // block; freeRoom is how many more the list takes.
    std::uintptr_t spare;
    FreeBlock* freeHead;
    unsigned freeRoom;
    bool freeOwnerMade;
    bool freeEnded;
};
extern thread_local ThreadState t_state [[gnu::tls_model("initial-exec")]];

JNIEnv* acquireSlow();

// The calling thread's environment; attaches the thread when it has none.
inline JNIEnv* acquire() {
    JNIEnv* env = t_state.env;
    return __builtin_expect(env != nullptr, 1) ? env : acquireSlow();
}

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
