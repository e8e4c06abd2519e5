// What generated proxies keep per proxy class: the Java class and the IDs of its members, found
// on first use and shared by every proxy of the class and every thread; and the one handler that
// names a generated member in what it throws.
#include <cxxabi.h>

#include <cstring>
#include <exception>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "Internal.h"

namespace jni_helpers {

// Starts above what an unfilled cache holds, so that the first use looks the class up.
std::atomic<unsigned> JProxyClass::s_generation{1};
std::atomic<unsigned> JProxyClass::s_epoch{1};

namespace {
// The class of the empty record: an address that no JNI reference has.
_jclass noClass;
} // namespace
// Epoch 0 is never current: a slot that points here is looked up on first use.
const JMemberID::Found JMemberID::s_none = {&noClass, nullptr, 0, nullptr};

namespace {

// Guards the writing of caches; never held across a call into Java (a lookup can run a static
// initialiser, which may use proxies again, on this thread or another).
std::mutex cacheLock;

// Class references that a change of the class loader replaced. Proxies made before the change
// still hold them, so they stay valid until the virtual machine goes.
std::vector<jclass> retired;

} // namespace

namespace {

// Every record made, so that a change of virtual machine can retire them: each then answers no
// class, and every slot looks its member up again. (Records, not slots: a slot may live in a
// library that is unloaded first.) Never destroyed, like the records.
std::vector<JMemberID::Found*>& records() {
    static auto* const all = new std::vector<JMemberID::Found*>();
    return *all;
}

// With cacheLock held.
void retireRecords() {
    for (JMemberID::Found* record : records()) record->cls = &noClass;
    records().clear();
}

} // namespace

namespace detail {

void classesChanged() { JProxyClass::s_generation.fetch_add(1, std::memory_order_acq_rel); }

void machineChanged() {
    std::lock_guard<std::mutex> lock(cacheLock);
    // The references belonged to the machine that went: forgotten, never deleted.
    retired.clear();
    retireRecords();
    JProxyClass::s_epoch.fetch_add(1, std::memory_order_acq_rel);
    JProxyClass::s_generation.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace detail

jclass JProxyClass::resolve() {
    const unsigned generation = s_generation.load(std::memory_order_acquire);
    const unsigned epoch = s_epoch.load(std::memory_order_acquire);
    JNIEnv* env = detail::acquire();
    jclass local = _simple_class_loader::getClass(m_name);
    if (!local) local = JNIEnvHelper::FindClass(m_name);
    if (!local) {
        detail::check(env);
        throw JVMException(CSmartString("java.lang.NoClassDefFoundError: ") + CSmartString(m_name));
    }
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        detail::check(env);
        throw JVMException(CSmartString("java.lang.OutOfMemoryError: no global reference for ") + CSmartString(m_name));
    }

    jclass spare = nullptr;
    {
        std::lock_guard<std::mutex> lock(cacheLock);
        const jclass old = m_class.load(std::memory_order_relaxed);
        const bool oldUsable = old && m_epoch.load(std::memory_order_relaxed) == epoch;
        if (oldUsable && (m_generation.load(std::memory_order_relaxed) == generation || env->IsSameObject(old, global))) {
            // Found by another thread meanwhile, or the change left this class as it was: the
            // reference that proxies already hold stays, and so do the IDs found for it.
            spare = global;
            global = old;
        } else {
            if (oldUsable) retired.push_back(old);
            m_class.store(global, std::memory_order_relaxed);
            m_epoch.store(epoch, std::memory_order_relaxed);
        }
        m_generation.store(generation, std::memory_order_release);
    }
    if (spare) env->DeleteGlobalRef(spare);
    return global;
}

namespace {

const JMemberID::Found* recordOf(const JMemberID::Found* list, jclass cls, unsigned epoch) {
    for (const JMemberID::Found* f = list; f; f = f->next)
        if (f->cls == cls && f->epoch == epoch) return f;
    return nullptr;
}

} // namespace

jclass JProxyClass::resolveFrom(const char* member) {
    try {
        return resolve();
    } catch (...) {
        rethrowFrom(member);
    }
}

void* JMemberID::resolveFrom(jclass cls, const char* name, const char* sig, int kind, const char* member) {
    try {
        return resolve(cls, name, sig, (kind & staticMember) != 0, (kind & fieldMember) != 0);
    } catch (...) {
        rethrowFrom(member);
    }
}

void* JMemberID::resolve(jclass cls, const char* name, const char* sig, bool isStatic, bool isField) {
    const unsigned epoch = JProxyClass::s_epoch.load(std::memory_order_acquire);
    // Another class of this name was met since: its record is further down the list.
    if (const Found* known = recordOf(m_found.load(std::memory_order_acquire), cls, epoch)) return known->id;
    JNIEnv* env = detail::acquire();
    // An earlier exception would make the lookup itself a JNI error: it is converted first.
    detail::check(env);
    void* id = nullptr;
    if (isField)
        id = isStatic ? static_cast<void*>(env->GetStaticFieldID(cls, name, sig))
                      : static_cast<void*>(env->GetFieldID(cls, name, sig));
    else
        id = isStatic ? static_cast<void*>(env->GetStaticMethodID(cls, name, sig))
                      : static_cast<void*>(env->GetMethodID(cls, name, sig));
    detail::check(env);
    if (!id) {
        throw JVMException(CSmartString(!isField ? "java.lang.NoSuchMethodError: " : "java.lang.NoSuchFieldError: ") +
                           CSmartString(name));
    }
    // One record per member, class and virtual machine: a list is as long as the number of
    // classes its member was used in. Every record stays reachable from its slot until the
    // process ends, retired ones too (a reader may still hold them).
    std::lock_guard<std::mutex> lock(cacheLock);
    // The machine changed during the lookup: the ID is not kept for the next one.
    if (JProxyClass::s_epoch.load(std::memory_order_relaxed) != epoch) return id;
    const Found* head = m_found.load(std::memory_order_relaxed);
    // Found by another thread meanwhile.
    if (recordOf(head, cls, epoch)) return id;
    auto* record = new Found{cls, id, epoch, head};
    records().push_back(record);
    m_found.store(record, std::memory_order_release);
    return id;
}

void rethrowFrom(const char* member) {
    JVMException* e = nullptr;
#if defined(__GLIBCXX__)
    // A JVMException, as nearly all are, is found without throwing it again to see what it is,
    // which would run the unwinder once more. (A std::exception_ptr holds the address of the
    // exception object, and nothing else.)
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type && *type == typeid(JVMException)) {
        std::exception_ptr current = std::current_exception();
        static_assert(sizeof current == sizeof(void*), "an exception_ptr is the object's address");
        std::memcpy(static_cast<void*>(&e), &current, sizeof e);
    }
#endif
    if (!e) {
        try {
            throw;
        } catch (JVMException& caught) {
            e = &caught;
        } catch (...) {
            throw JVMException(CSmartString(member) + CSmartString(": System Error"));
        }
    }
    // The exception goes on as it is, its Java exception and the trace still to be made with it,
    // under a message that names the member. (Nothing of this frame is left to destroy when it
    // does: a cleanup would cost the unwinder another pass.)
    {
        CSmartString named(member);
        named += CSmartString(":\n");
        named += e->m_message;
        e->m_message = named;
    }
    throw;
}

} // namespace jni_helpers
