#include "Internal.h"

using namespace jni_helpers;

// One global reference shared by the JObject_t copies that point here.
class JObjectHolder {
public:
    explicit JObjectHolder(jobject ref) : m_ref(ref), m_count(1) {}
    virtual ~JObjectHolder() {
        if (!m_ref) return;
        try {
            if (!JNIEnvHelper::isInitialized()) JVM::attachCurrentThread();
            // Deleting raises nothing; an exception pending now is someone else's (one that a
            // native method is about to hand back to Java) and stays as it is.
            JNIEnvHelper::DeleteGlobalRef(m_ref);
        } catch (...) {
            // Never from a destructor: the reference is left to the virtual machine.
        }
    }
    jobject m_ref;
    std::atomic<int> m_count;
};

namespace {
// A new holder for a non-null reference; throws when the global reference fails.
JObjectHolder* makeHolder(jobject obj) {
    // No JNI call but the few that the specification allows may be made while an exception is
    // pending: one raised before is converted first.
    JNIEnvHelper::exceptionCheck(0, CSmartString());
    jobject global = JNIEnvHelper::NewGlobalRef(obj);
    if (JNIEnvHelper::ExceptionCheck()) {
        if (global) JNIEnvHelper::DeleteGlobalRef(global);
        JNIEnvHelper::exceptionCheck(0, CSmartString());
    }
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
    if (h && h->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete h;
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
