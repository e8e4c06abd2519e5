// JObject_t: a JNI global reference shared by copies through a counted holder.
#include "Internal.h"

#include <cstddef>
#include <new>

using namespace jni_helpers;

namespace {
// Holders are made and dropped with every proxy: each thread keeps a few dropped ones for the
// next, so that wrapping an object costs no trip to the heap. The list is plain thread-local data
// (reading it costs no initialisation check); a thread-local owner, set up when the thread first
// keeps a block, frees what is left when the thread ends, and later ones go back to the heap.
struct FreeBlock {
    FreeBlock* next;
};
// room is how many more blocks the list takes on its fast path: none until the owner is made,
// and none again once the thread has ended, so that keeping a block tests one counter only.
struct FreeBlocks {
    FreeBlock* head;
    unsigned room;
    bool ownerMade;
    bool ended;
};
constexpr unsigned keptBlocks = 32;
thread_local FreeBlocks t_free = {nullptr, 0, false, false};

struct FreeBlocksOwner {
    ~FreeBlocksOwner() {
        FreeBlocks& list = t_free;
        list.ended = true;
        list.room = 0;
        while (FreeBlock* b = list.head) {
            list.head = b->next;
            ::operator delete(b);
        }
    }
};

void* takeBlock(std::size_t size) {
    FreeBlocks& list = t_free;
    if (FreeBlock* b = list.head) {
        list.head = b->next;
        ++list.room;
        return b;
    }
    return ::operator new(size);
}

// Off the fast path: the thread's first kept block makes the owner; a full list or an ended
// thread hands the block back to the heap.
[[gnu::noinline]] void keepBlockSlow(void* p) {
    FreeBlocks& list = t_free;
    if (list.ownerMade || list.ended) {
        ::operator delete(p);
        return;
    }
    list.ownerMade = true;
    thread_local FreeBlocksOwner owner;
    (void)owner;
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = list.head;
    list.head = b;
    list.room = keptBlocks - 1;
}

inline void keepBlock(void* p) {
    FreeBlocks& list = t_free;
    if (!list.room) return keepBlockSlow(p);
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = list.head;
    list.head = b;
    --list.room;
}
} // namespace

// Inline into the release of the last copy: dropping a proxy is as common as making one.
[[gnu::always_inline]] inline JObjectHolder::~JObjectHolder() {
    if (!m_ref) return;
    try {
        JNIEnv* env = detail::t_env;
        if (!env) {
            JVM::attachCurrentThread();
            env = detail::t_env;
        }
        // Deleting raises nothing; an exception pending now is someone else's (one that a
        // native method is about to hand back to Java) and stays as it is. Without an
        // environment the reference is left to the virtual machine.
        if (env) env->DeleteGlobalRef(m_ref);
    } catch (...) {
        // Never from a destructor: the reference is left to the virtual machine.
    }
}

void* JObjectHolder::operator new(std::size_t size) { return takeBlock(size); }

void JObjectHolder::operator delete(void* p) { keepBlock(p); }

namespace {
// A new holder for a non-null reference; throws when the global reference fails.
// Inline: the constructor from a reference is on the path of every wrapped object.
[[gnu::always_inline]] inline JObjectHolder* makeHolder(jobject obj) {
    // No JNI call but the few that JNI allows may be made while an exception is
    // pending: one raised before is converted first.
    JNIEnv* env = detail::acquire();
    detail::check(env);
    // Taking a reference raises nothing that it does not also answer with null (a full table):
    // only then is there anything to convert.
    jobject global = env->NewGlobalRef(obj);
    if (!global) detail::check(env);
    if (!global) return nullptr;
    return new JObjectHolder(global);
}
} // namespace

JObject_t::JObject_t() : m_holder(nullptr) {}

JObject_t::JObject_t(jobject const obj) : m_holder(nullptr) {
    if (obj) m_holder = makeHolder(obj);
}

JObject_t::JObject_t(const JObject_t& other) : m_holder(nullptr) { Assign(other); }

JObject_t::~JObject_t() { release(); }

void JObject_t::release() {
    JObjectHolder* h = m_holder;
    m_holder = nullptr;
    if (!h) return;
    // The only owner needs no locked decrement: no other thread can be copying a holder that no
    // other object points to.
    if (h->m_count.load(std::memory_order_acquire) == 1 || h->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete h;
}

JObject_t& JObject_t::operator=(const JObject_t& other) {
    Assign(other);
    return *this;
}

bool JObject_t::isNullObject() const { return !m_holder || !m_holder->m_ref; }

void JObject_t::clear() {
    JObjectHolder* h = m_holder;
    m_holder = nullptr;
    if (!h) return;
    if (h->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The last owner abandons the reference instead of deleting it.
        h->m_ref = nullptr;
        delete h;
    }
}

void JObject_t::Assign(jobject const obj) {
    JObjectHolder* fresh = nullptr;
    try {
        if (obj) fresh = makeHolder(obj);
    } catch (...) {
        release();
        throw;
    }
    release();
    m_holder = fresh;
}

void JObject_t::Assign(const JObject_t& other) {
    if (m_holder == other.m_holder) return;
    JObjectHolder* h = other.m_holder;
    if (h) h->m_count.fetch_add(1, std::memory_order_relaxed);
    release();
    m_holder = h;
}
