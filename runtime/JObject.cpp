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
struct FreeBlocks {
    FreeBlock* head;
    unsigned count;
    bool ownerMade;
    bool ended;
};
constexpr unsigned keptBlocks = 32;
thread_local FreeBlocks t_free = {nullptr, 0, false, false};

struct FreeBlocksOwner {
    ~FreeBlocksOwner() {
        FreeBlocks& list = t_free;
        list.ended = true;
        while (FreeBlock* b = list.head) {
            list.head = b->next;
            ::operator delete(b);
        }
        list.count = 0;
    }
};

void* takeBlock(std::size_t size) {
    FreeBlocks& list = t_free;
    if (FreeBlock* b = list.head) {
        list.head = b->next;
        --list.count;
        return b;
    }
    return ::operator new(size);
}

void keepBlock(void* p) {
    FreeBlocks& list = t_free;
    if (list.ended || list.count >= keptBlocks) {
        ::operator delete(p);
        return;
    }
    if (!list.ownerMade) {
        list.ownerMade = true;
        thread_local FreeBlocksOwner owner;
        (void)owner;
    }
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = list.head;
    list.head = b;
    ++list.count;
}
} // namespace

// One global reference shared by the JObject_t copies that point here.
// Final and without virtual functions: nothing derives from it, so dropping one is a direct call.
class JObjectHolder final {
public:
    explicit JObjectHolder(jobject ref) : m_ref(ref), m_count(1) {}
    ~JObjectHolder() {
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
    static void* operator new(std::size_t size) { return takeBlock(size); }
    static void operator delete(void* p) { keepBlock(p); }
    jobject m_ref;
    std::atomic<int> m_count;
};

namespace {
// A new holder for a non-null reference; throws when the global reference fails.
JObjectHolder* makeHolder(jobject obj) {
    // No JNI call but the few that the specification allows may be made while an exception is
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

JObject_t::operator jobject() const { return m_holder ? m_holder->m_ref : nullptr; }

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
