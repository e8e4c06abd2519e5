// JObject_t: a JNI global reference shared by copies through a counted holder.
#include "Internal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace jni_helpers;

namespace {
using detail::FreeBlock;
using detail::ThreadState;

// Holders are made and dropped with every proxy: each thread keeps a few dropped ones for the
// next, so that wrapping an object costs no trip to the heap. They live in the thread's block next
// to its environment (both are read on every make and drop): the one dropped last in a slot of its
// own, which serves the common case of making one proxy after dropping another in a few
// instructions, the others in a short list. A thread-local owner, set up when the thread first
// keeps a block, frees what is left when the thread ends; later ones go back to the heap.
constexpr std::uintptr_t spareClosed = 0, spareEmpty = 1;
constexpr unsigned keptBlocks = 32;

void freeSpareValues() noexcept;

struct FreeBlocksOwner {
    ~FreeBlocksOwner() {
        ThreadState& t = detail::t_state;
        t.freeEnded = true;
        freeSpareValues();
        if (t.spare > spareEmpty) ::operator delete(reinterpret_cast<void*>(t.spare));
        t.spare = spareClosed;
        t.freeRoom = 0;
        while (FreeBlock* b = t.freeHead) {
            t.freeHead = b->next;
            ::operator delete(b);
        }
    }
};

// A block from the list, else from the heap.
[[gnu::noinline]] void* takeBlockSlow(std::size_t size) {
    ThreadState& t = detail::t_state;
    if (FreeBlock* b = t.freeHead) {
        t.freeHead = b->next;
        ++t.freeRoom;
        return b;
    }
    return ::operator new(size);
}

// The kept block in the slot, else what slow answers.
template <class Slow> [[gnu::always_inline]] inline void* takeBlock(ThreadState& t, Slow slow) {
    const std::uintptr_t spare = t.spare;
    if (__builtin_expect(spare > spareEmpty, 1)) {
        t.spare = spareEmpty;
        return reinterpret_cast<void*>(spare);
    }
    return slow();
}

// Off the fast path: the thread's first kept block makes the owner; with the slot taken the block
// goes to the list, and a full list or an ended thread hands it back to the heap.
[[gnu::noinline]] void keepBlockSlow(void* p) {
    ThreadState& t = detail::t_state;
    if (t.freeEnded) {
        ::operator delete(p);
        return;
    }
    if (!t.freeOwnerMade) {
        t.freeOwnerMade = true;
        thread_local FreeBlocksOwner owner;
        (void)owner;
        t.spare = reinterpret_cast<std::uintptr_t>(p);
        t.freeRoom = keptBlocks;
        return;
    }
    if (!t.freeRoom) {
        ::operator delete(p);
        return;
    }
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = t.freeHead;
    t.freeHead = b;
    --t.freeRoom;
}

[[gnu::always_inline]] inline void keepBlock(ThreadState& t, void* p) {
    if (__builtin_expect(t.spare == spareEmpty, 1)) {
        t.spare = reinterpret_cast<std::uintptr_t>(p);
        return;
    }
    keepBlockSlow(p);
}

// The environment to delete a reference with on a thread that has none: attaches the thread.
// Null when that fails: the reference is then left to the virtual machine.
[[gnu::noinline]] JNIEnv* attachToDrop() noexcept {
    try {
        JVM::attachCurrentThread();
    } catch (...) {
        return nullptr;
    }
    return detail::t_state.env;
}

// Deleting raises nothing; an exception pending now is someone else's (one that a native method
// is about to hand back to Java) and stays as it is.
[[gnu::always_inline]] inline void dropReference(ThreadState& t, jobject ref) noexcept {
    if (!ref) return;
    JNIEnv* env = t.env;
    if (__builtin_expect(!env, 0)) env = attachToDrop();
    if (env) env->DeleteGlobalRef(ref);
}

} // namespace

[[gnu::always_inline]] inline JObjectHolder::~JObjectHolder() { dropReference(detail::t_state, m_ref); }

namespace jni_helpers::_proxyrt {
// The values of a primitive array with no Java array yet, in one block with them.
struct PendingArray {
    jarray (*make)(JNIEnv* env, const void* values, jsize length);
    std::size_t capacity;   // bytes of values
    jsize length;
    // The local reference made for the one generated call that the values were passed to alone.
    jobject argument;
    alignas(8) unsigned char values[1];
};
} // namespace jni_helpers::_proxyrt

namespace {
using jni_helpers::_proxyrt::PendingArray;

// The block of the values of the array dropped last, kept for the next (an array passed as a
// temporary is made and dropped with every call); freed with the thread's kept holders.
constexpr std::size_t keptValueBytes = 512;
__thread PendingArray* t_spareValues __attribute__((tls_model("initial-exec")));

PendingArray* takeValuesBlock(std::size_t bytes) {
    PendingArray* p = t_spareValues;
    if (p && p->capacity >= bytes) {
        t_spareValues = nullptr;
        return p;
    }
    const std::size_t capacity = bytes <= keptValueBytes ? keptValueBytes : bytes;
    p = static_cast<PendingArray*>(std::malloc(offsetof(PendingArray, values) + capacity));
    if (!p) throw std::bad_alloc();
    p->capacity = capacity;
    return p;
}

void freeSpareValues() noexcept {
    std::free(t_spareValues);
    t_spareValues = nullptr;
}

void keepValuesBlock(PendingArray* p) noexcept {
    const ThreadState& t = detail::t_state;
    // Only while the thread's owner of kept blocks can still free it.
    if (!t_spareValues && p->capacity == keptValueBytes && t.freeOwnerMade && !t.freeEnded)
        t_spareValues = p;
    else
        std::free(p);
}

// Frees a holder's values; a local array made for a call goes with them (on the thread and in the
// frame of that call: the parameter that owned it is being destroyed).
[[gnu::noinline]] void dropPending(JObjectHolder* h) noexcept {
    PendingArray* p = h->m_pending;
    h->m_pending = nullptr;
    if (p->argument)
        if (JNIEnv* env = detail::t_state.env) env->DeleteLocalRef(p->argument);
    keepValuesBlock(p);
}

// A local array of the values; throws the Java exception (out of memory) when none is made. (A
// new array's whole region raises nothing.)
jobject makePendingArray(JNIEnv* env, const PendingArray* p) {
    jarray local = p->make(env, p->values, p->length);
    if (!local) {
        detail::check(env);
        throw std::bad_alloc();
    }
    return local;
}

// Ends the last copy's holder: its reference and its block, through one read of the thread's
// block (dropping a proxy is as common as making one).
[[gnu::always_inline]] inline void destroyHolder(JObjectHolder* h) {
    ThreadState& t = detail::t_state;
    if (__builtin_expect(h->m_pending != nullptr, 0)) dropPending(h);
    dropReference(t, h->m_ref);
    h->m_ref = nullptr;
    h->~JObjectHolder();
    keepBlock(t, h);
}

[[gnu::always_inline]] inline void releaseHolder(JObjectHolder* h) {
    if (!h) return;
    // The only owner needs no locked decrement: no other thread can be copying a holder that no
    // other object points to.
    if (h->m_count.load(std::memory_order_acquire) == 1 || h->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        destroyHolder(h);
}

// A block from the list or the heap for a new holder of global; the reference is not lost when
// there is none.
[[gnu::noinline]] void* takeBlockSlow(JNIEnv* env, jobject global) {
    try {
        return takeBlockSlow(sizeof(JObjectHolder));
    } catch (...) {
        env->DeleteGlobalRef(global);
        throw;
    }
}
} // namespace

namespace jni_helpers::_proxyrt {

JObjectHolder* holderSlow(JNIEnv* env, jobject global) {
    if (!global) {
        detail::check(env);
        return nullptr;
    }
    void* p = takeBlock(detail::t_state, [env, global] { return takeBlockSlow(env, global); });
    return ::new (p) JObjectHolder(global);
}

JObjectHolder* makeHolderSlow(jobject obj) {
    JNIEnv* env = detail::t_state.env;
    if (!env) env = detail::acquireSlow();
    // Attaching raised nothing; what follows is the inline path's.
    const bool justChecked = obj == detail::t_state.checkedResult;
    detail::t_state.checkedResult = nullptr;
    if (!justChecked) detail::check(env);
    return holderSlow(env, env->NewGlobalRef(obj));
}

// The holder is never null here (the inline path tested it).
void dropHolderSlow(JObjectHolder* holder) noexcept {
    if (holder->m_count.load(std::memory_order_acquire) == 1 ||
        holder->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        destroyHolder(holder);
}

} // namespace jni_helpers::_proxyrt

void* JObjectHolder::operator new(std::size_t size) {
    return takeBlock(detail::t_state, [size] { return takeBlockSlow(size); });
}

void JObjectHolder::operator delete(void* p) { keepBlock(detail::t_state, p); }

JObject_t::JObject_t() : m_holder(nullptr) {}

JObject_t::JObject_t(const JObject_t& other) : m_holder(nullptr) { Assign(other); }

jobject JObject_t::unheld() const {
    if (m_holder) return arrayRef();
    // Only a string made from text answers that it is not null without a holder.
    if (isNullObject()) return nullptr;
    const auto* text = dynamic_cast<const JStringHelper*>(this);
    return text ? text->javaString() : nullptr;
}

JObject_t::JObject_t(JStringHelper&& other) : m_holder(other.m_holder) {
    if (m_holder) {
        other.m_holder = nullptr;
    } else if (!other.isNullObject()) {
        other.unheld();
        Assign(other);
    }
}


void JObject_t::release() {
    JObjectHolder* h = m_holder;
    m_holder = nullptr;
    releaseHolder(h);
}

JObject_t& JObject_t::operator=(const JObject_t& other) {
    Assign(other);
    return *this;
}

bool JObject_t::isNullObject() const { return !m_holder || (!m_holder->m_ref && !m_holder->m_pending); }

void JObject_t::holdValues(const void* values, std::size_t length, std::size_t elementSize,
                           jarray (*make)(JNIEnv* env, const void* values, jsize length)) {
    const std::size_t bytes = length * elementSize;
    PendingArray* p = takeValuesBlock(bytes);
    p->make = make;
    p->length = static_cast<jsize>(length);
    p->argument = nullptr;
    if (bytes) std::memcpy(p->values, values, bytes);
    JObjectHolder* h;
    try {
        h = new JObjectHolder(nullptr);
    } catch (...) {
        keepValuesBlock(p);
        throw;
    }
    h->m_pending = p;
    JObjectHolder* previous = m_holder;
    m_holder = h;
    releaseHolder(previous);
}

jobject JObject_t::pendingRef() const {
    JObjectHolder* h = m_holder;
    PendingArray* p = h ? h->m_pending : nullptr;
    if (!p) return nullptr;
    // One Java array for every copy: they all see what Java does to it.
    JNIEnv* env = detail::acquire();
    jobject local = makePendingArray(env, p);
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) {
        detail::check(env);
        throw std::bad_alloc();
    }
    h->m_ref = global;
    dropPending(h);
    return global;
}

namespace jni_helpers {

jobject arrayArgument(const JObject_t& parameter) {
    JObjectHolder* h = parameter.m_holder;
    if (!h) return nullptr;
    if (h->m_ref) return h->m_ref;
    PendingArray* p = h->m_pending;
    if (!p) return nullptr;
    // Values are never shared (a copy makes the Java array first), so this parameter holds them
    // alone: it was made from a temporary, which nothing can read after the call.
    if (!p->argument) p->argument = makePendingArray(detail::acquire(), p);
    return p->argument;
}

namespace _proxyrt {

void takeResult(JObject_t& result, jobject local) {
    result.Assign(local);
    // The thread has its environment: the call that answered local was made on it.
    if (local) detail::t_state.env->DeleteLocalRef(local);
}

void takeResultFrom(JObject_t& result, jobject local, const char* member) {
    try {
        takeResult(result, local);
    } catch (...) {
        rethrowFrom(member);
    }
}

} // namespace _proxyrt

} // namespace jni_helpers

void JObject_t::clear() {
    JObjectHolder* h = m_holder;
    m_holder = nullptr;
    if (!h) {
        // A string with its text only drops the text.
        if (auto* text = dynamic_cast<JStringHelper*>(this)) {
            text->m_text.clear();
            text->m_hasText = false;
        }
        return;
    }
    if (h->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The last owner abandons the reference instead of deleting it.
        if (h->m_pending) dropPending(h);
        h->m_ref = nullptr;
        delete h;
    }
}

void JObject_t::Assign(jobject const obj) {
    JObjectHolder* fresh = nullptr;
    try {
        if (obj) fresh = _proxyrt::makeHolder(obj);
    } catch (...) {
        release();
        throw;
    }
    JObjectHolder* previous = m_holder;
    m_holder = fresh;
    releaseHolder(previous);
}

void JObject_t::Assign(const JObject_t& other) {
    JObjectHolder* h = other.m_holder;
    // A string that holds only its text gets its Java string first, and an array that holds only
    // its values its Java array: this object shares that, so that Java sees one object for both.
    if (__builtin_expect(!h || !h->m_ref, 0) && &other != this) {
        other.unheld();
        h = other.m_holder;
    }
    if (m_holder == h) return;
    if (h) h->m_count.fetch_add(1, std::memory_order_relaxed);
    release();
    m_holder = h;
}
