#include <algorithm>
#include <cstdint>
#include <mutex>

#include "JNIInteface.h"
#include "Internal.h"

namespace jni_helpers {

std::map<CSmartString, long> JNIInterface::m_oInterfaceMap;

namespace {

// Guards the counts, the bindings and the classes defined. Never held across a call that can run
// Java code (a class lookup or definition, a static initialiser, a constructor, the conversion of
// an exception): that code may wait for a thread that makes or drops an interface object.
std::recursive_mutex& interfaceLock() {
    static std::recursive_mutex m;
    return m;
}

// Serialises the definition of classes from their bytes, so that one class is defined once. Held
// while a class loader may run; taken before interfaceLock, never while holding it.
std::mutex& definitionLock() {
    static std::mutex m;
    return m;
}

// Classes this library defined, by name: a class defined by a class loader other than the
// system one cannot be found again by name.
std::map<CSmartString, jclass>& definedClasses() {
    static std::map<CSmartString, jclass> m;
    return m;
}

// The native objects bound to one Java instance, and the one its "peer" field names. When
// that one goes, the field moves to another bound object, or to 0 when none is left, so the
// Java instance never calls into a destroyed object.
struct Binding {
    std::vector<JNIInterface*> objects;
    JNIInterface* target = nullptr;
};
std::map<const void*, Binding>& bindings() {
    static std::map<const void*, Binding> m;
    return m;
}

// The Java objects of delegators whose Java constructor is running, each with the C++ object
// that makes it (a global reference each): a method that the constructor calls and that the
// class has no code for finds its delegate through them.
struct Construction {
    jobject instance;
    JNIInterface* object;
};
std::vector<Construction>& constructions() {
    static std::vector<Construction> m;
    return m;
}

// Keeps one Java object listed among the constructions for as long as its constructor runs.
class ConstructionScope {
public:
    ConstructionScope(jobject instance, JNIInterface* object)
        : m_instance(JNIEnvHelper::NewGlobalRef(instance)) {
        if (!m_instance) throw JVMException(CSmartString("java.lang.OutOfMemoryError: no global reference left"));
        std::lock_guard<std::recursive_mutex> guard(interfaceLock());
        constructions().push_back(Construction{m_instance, object});
    }
    ~ConstructionScope() {
        try {
            {
                std::lock_guard<std::recursive_mutex> guard(interfaceLock());
                auto& all = constructions();
                all.erase(std::remove_if(all.begin(), all.end(),
                                         [this](const Construction& c) { return c.instance == m_instance; }),
                          all.end());
            }
            JNIEnvHelper::DeleteGlobalRef(m_instance);
        } catch (...) {
            // Never from a destructor.
        }
    }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    jobject m_instance;
};

void writePeer(jclass cls, jobject instance, const void* target) {
    if (!cls || !instance) return;
    jfieldID field = JNIEnvHelper::GetFieldID(cls, "peer", "J");
    if (!field) {
        JNIEnvHelper::ExceptionClear();
        return;
    }
    JNIEnvHelper::SetLongField(instance, field, static_cast<jlong>(reinterpret_cast<std::intptr_t>(target)));
}

// Defines a delegator's class with the loader of one of the delegate's classes, trying them from
// java.lang.Object's down to the delegate's own: the first that sees the superclass is where it
// is defined (for a class, the loader of the delegated class). Null when none could.
jclass defineWhereVisible(const CSmartString& name, jobject delegate, const jbyte* data, jsize len) {
    std::vector<jobject> loaders;  // local references; null stands for the bootstrap loader
    jclass classClass = JNIEnvHelper::FindClass("java/lang/Class");
    jmethodID getLoader = classClass ? JNIEnvHelper::GetMethodID(classClass, "getClassLoader",
                                                                  "()Ljava/lang/ClassLoader;")
                                     : nullptr;
    for (jclass c = JNIEnvHelper::GetObjectClass(delegate); c;) {
        jobject loader = getLoader ? JNIEnvHelper::CallObjectMethod(c, getLoader) : nullptr;
        bool seen = false;
        for (jobject l : loaders) seen = seen || JNIEnvHelper::IsSameObject(l, loader);
        if (seen) JNIEnvHelper::DeleteLocalRef(loader);
        else loaders.insert(loaders.begin(), loader);
        jclass super = JNIEnvHelper::GetSuperclass(c);
        JNIEnvHelper::DeleteLocalRef(c);
        c = super;
    }
    if (classClass) JNIEnvHelper::DeleteLocalRef(classClass);
    jclass cls = nullptr;
    for (jobject loader : loaders) {
        if (!cls) {
            cls = JNIEnvHelper::DefineClass(name, loader, data, len);
            if (!cls) JNIEnvHelper::ExceptionClear();
        }
        if (loader) JNIEnvHelper::DeleteLocalRef(loader);
    }
    return cls;
}

} // namespace

JNIInterface::JNIInterface() : m_class(nullptr), m_ctor(nullptr) {}

JNIInterface::JNIInterface(const JNIInterface& other)
    : JObject_t(other), m_class(nullptr), m_ctor(other.m_ctor), m_className(other.m_className),
      m_delegate(other.m_delegate) {
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    if (!other.m_class) return;
    m_class = static_cast<jclass>(JNIEnvHelper::NewGlobalRef(other.m_class));
    if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
    m_oInterfaceMap[m_className] += 1;
    Binding& b = bindings()[sharedIdentity()];
    b.objects.push_back(this);
    b.target = this;
    writePeer(m_class, *this, this);
}

JNIInterface& JNIInterface::operator=(const JNIInterface& other) {
    if (this == &other) return *this;
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    // Leave the old class and instance as a destroyed object would, then join other's.
    unbind();
    JObject_t::operator=(other);
    m_ctor = other.m_ctor;
    m_className = other.m_className;
    m_delegate = other.m_delegate;
    if (other.m_class) {
        m_class = static_cast<jclass>(JNIEnvHelper::NewGlobalRef(other.m_class));
        if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
        m_oInterfaceMap[m_className] += 1;
        Binding& b = bindings()[sharedIdentity()];
        b.objects.push_back(this);
        if (!b.target) {
            b.target = this;
            writePeer(m_class, *this, this);
        }
    }
    return *this;
}

JNIInterface::~JNIInterface() {
    try {
        // Attaching runs Java code: before the lock.
        if (m_class && !JNIEnvHelper::isInitialized()) JVM::attachCurrentThread();
        std::lock_guard<std::recursive_mutex> guard(interfaceLock());
        unbind();
    } catch (...) {
        // Never from a destructor.
    }
}

// Counts this object out of its class and its Java instance and drops its class reference.
void JNIInterface::unbind() {
    if (!m_class) return;
    bool haveEnv = JNIEnvHelper::isInitialized();
    if (!haveEnv) {
        JVM::attachCurrentThread();
        haveEnv = JNIEnvHelper::isInitialized();
    }
    auto found = bindings().find(sharedIdentity());
    if (found != bindings().end()) {
        Binding& b = found->second;
        b.objects.erase(std::remove(b.objects.begin(), b.objects.end(), this), b.objects.end());
        if (b.target == this) {
            b.target = b.objects.empty() ? nullptr : b.objects.back();
            if (haveEnv) writePeer(m_class, *this, b.target);
        }
        if (b.objects.empty()) bindings().erase(found);
    }
    auto count = m_oInterfaceMap.find(m_className);
    const long c = count == m_oInterfaceMap.end() ? 0 : count->second;
    if (haveEnv && c == 1) {
        JNIEnvHelper::UnregisterNatives(m_class);
        if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
    }
    if (c > 0) count->second = c - 1;
    if (haveEnv) JNIEnvHelper::DeleteGlobalRef(m_class);
    m_class = nullptr;
}

// The class (a local reference): one this library defined, else found by name, else defined from
// the bytes. Takes no lock while Java code may run but the one that keeps a class from being
// defined twice.
jclass JNIInterface::findClass(const CSmartString& name, const signed char* bytes, int len, jobject delegate) {
    auto defined = [&name]() -> jclass {
        std::lock_guard<std::recursive_mutex> guard(interfaceLock());
        auto known = definedClasses().find(name);
        return known == definedClasses().end() ? nullptr
                                                : static_cast<jclass>(JNIEnvHelper::NewLocalRef(known->second));
    };
    if (jclass cls = defined()) return cls;
    jclass cls = JNIEnvHelper::FindClass(name);
    if (JNIEnvHelper::ExceptionCheck()) JNIEnvHelper::ExceptionClear();
    if (cls) return cls;
    std::lock_guard<std::mutex> definition(definitionLock());
    // Defined by another thread meanwhile.
    if (jclass cls = defined()) return cls;
    return getClass(name, bytes, len, delegate);
}

// Takes a global reference to the class, registers its natives when no live object of the class
// did, and counts this object in. A failed registration leaves its Java exception pending, for
// the caller to convert once the lock is released.
bool JNIInterface::bindClass(jclass cls, const CSmartString& name, const JNINativeMethod* methods, int count) {
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    m_className = name;
    m_class = static_cast<jclass>(JNIEnvHelper::NewGlobalRef(cls));
    if (!m_class) return false;
    auto counted = m_oInterfaceMap.find(name);
    const bool registered = counted != m_oInterfaceMap.end() && counted->second != 0;
    if (!registered) {
        JNIEnvHelper::RegisterNatives(m_class, methods, count);
        if (JNIEnvHelper::ExceptionCheck()) {
            JNIEnvHelper::DeleteGlobalRef(m_class);
            m_class = nullptr;
            return false;
        }
    }
    m_oInterfaceMap[name] += 1;
    return true;
}

// The class of the name bound to this object, whatever it takes; throws JVMException.
void JNIInterface::bindClass(CSmartString name, const JNINativeMethod* methods, int count, const signed char* bytes,
                             int len, jobject delegate) {
    jclass cls = findClass(name, bytes, len, delegate);
    const bool bound = bindClass(cls, name, methods, count);
    JNIEnvHelper::DeleteLocalRef(cls);
    JNIEnvHelper::exceptionCheck(0, CSmartString());
    if (!bound) throw JVMException(CSmartString("java.lang.NoClassDefFoundError: ") + name);
}

void JNIInterface::init(CSmartString name, const JNINativeMethod* methods, int count,
                        const signed char* bytes, int len) {
    try {
        bindClass(name, methods, count, bytes, len, nullptr);
        m_ctor = JNIEnvHelper::GetMethodID(m_class, "<init>", "()V");
        bindInstance(JNIEnvHelper::NewObject(m_class, m_ctor));
    } catch (const JVMException& e) {
        throw JVMException(CSmartString("Creating Interface Implementation:\r\n") + e.getMessage(), e);
    } catch (...) {
        throw JVMException(CSmartString("JNIInterface: System Error"));
    }
}

void JNIInterface::init(const JObject_t& delegate, CSmartString name, const JNINativeMethod* methods, int count,
                        const signed char* bytes, int len, const char* constructorDescriptor, const jvalue* args) {
    try {
        m_delegate = delegate;
        bindClass(name, methods, count, bytes, len, m_delegate);
        const char* descriptor = constructorDescriptor != nullptr ? constructorDescriptor : "()V";
        m_ctor = JNIEnvHelper::GetMethodID(m_class, "<init>", descriptor);
        // Constructed, then bound: until then the peer is 0, and the class's methods that the
        // superclass's constructor calls run their own Java code rather than reach a C++ object
        // whose derived part is not made yet (and so the delegate, which has been constructed
        // already); a method without code goes to the delegate through this object, which the
        // construction lists (unboundPeer). Allocated first, so that the list can name the Java
        // object its constructor runs on. The constructor may wait for other threads: no lock is
        // held.
        jobject instance = JNIEnvHelper::AllocObject(m_class);
        if (!instance) {
            JNIEnvHelper::exceptionCheck(0, CSmartString());
            throw JVMException(CSmartString("java.lang.InstantiationError: ") + name);
        }
        try {
            ConstructionScope constructing(instance, this);
            JNIEnvHelper::CallNonvirtualVoidMethodA(instance, m_class, m_ctor, args);
            JNIEnvHelper::exceptionCheck(0, CSmartString());
        } catch (...) {
            JNIEnvHelper::DeleteLocalRef(instance);
            throw;
        }
        bindInstance(instance);
    } catch (const JVMException& e) {
        throw JVMException(CSmartString("Creating Delegator:\r\n") + e.getMessage());
    } catch (...) {
        throw JVMException(CSmartString("JNIInterface: System Error"));
    }
}

// Makes the new Java instance (a local reference, released here) this object's: its peer names
// this object, and this object holds it.
void JNIInterface::bindInstance(jobject instance) {
    jfieldID peer = JNIEnvHelper::GetFieldID(m_class, "peer", "J");
    if (!peer) {
        JNIEnvHelper::DeleteLocalRef(instance);
        JNIEnvHelper::exceptionCheck(0, CSmartString());
        throw JVMException(CSmartString("java.lang.NoSuchFieldError: peer"));
    }
    JNIEnvHelper::SetLongField(instance, peer, static_cast<jlong>(reinterpret_cast<std::intptr_t>(this)));
    Assign(instance);
    JNIEnvHelper::DeleteLocalRef(instance);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    Binding& b = bindings()[sharedIdentity()];
    b.objects.push_back(this);
    b.target = this;
}

jobject JNIInterface::getDelegator() const {
    jobject delegate = m_delegate;
    if (!delegate) throw JVMException(CSmartString("java.lang.NullPointerException: the delegator has no delegate"));
    return delegate;
}

jint JNIInterface::identityHashCode(jobject object) {
    if (!object) return 0;
    jclass system = JNIEnvHelper::FindClass("java/lang/System");
    jmethodID identity = JNIEnvHelper::GetStaticMethodID(system, "identityHashCode", "(Ljava/lang/Object;)I");
    const jint hash = JNIEnvHelper::CallStaticIntMethod(system, identity, object);
    JNIEnvHelper::DeleteLocalRef(system);
    return hash;
}

JObject_t JNIInterface::objectToString(jobject object) {
    if (!object) return JObject_t();
    jclass objectClass = JNIEnvHelper::FindClass("java/lang/Object");
    jmethodID toString = JNIEnvHelper::GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    jobject text = nullptr;
    try {
        // Object's own code, not the override that called here.
        text = JNIEnvHelper::CallNonvirtualObjectMethod(object, objectClass, toString);
    } catch (...) {
        JNIEnvHelper::DeleteLocalRef(objectClass);
        throw;
    }
    JNIEnvHelper::DeleteLocalRef(objectClass);
    JObject_t result(text);
    JNIEnvHelper::DeleteLocalRef(text);
    return result;
}

jlong JNIInterface::unboundPeer(jobject self) {
    JNIInterface* object = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(interfaceLock());
        for (const Construction& c : constructions())
            if (JNIEnvHelper::IsSameObject(self, c.instance)) {
                object = c.object;
                break;
            }
    }
    if (!object) throw JVMException(CSmartString("The C++ object is gone."));
    if (!object->m_delegate) {
        JNIEnvHelper::ThrowNew(CSmartString("An abstract method was called by the constructor before the C++ object "
                                            "was bound, and the delegator has no delegate to answer it"),
                               CSmartString("java/lang/IllegalStateException"));
        JNIEnvHelper::exceptionCheck(0, CSmartString());
    }
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(object));
}

jclass JNIInterface::getClass(CSmartString name, const signed char* bytes, int len, jobject delegate) {
    std::vector<jbyte> buffer(bytes, bytes + (len > 0 ? len : 0));
    const jbyte* data = buffer.data();
    jclass cls = delegate ? defineWhereVisible(name, delegate, data, len) : nullptr;
    if (!cls) cls = JNIEnvHelper::DefineClass(name, nullptr, data, len);
    // The bootstrap loader sees only the platform's interfaces; an interface of the program
    // is visible to the runtime's class loader or to the system class loader.
    if (!cls && _simple_class_loader::isInitialized()) {
        JNIEnvHelper::ExceptionClear();
        cls = JNIEnvHelper::DefineClass(name, _simple_class_loader::getLoaderObject(), data, len);
    }
    if (!cls) {
        JNIEnvHelper::ExceptionClear();
        jclass loaderClass = JNIEnvHelper::FindClass("java/lang/ClassLoader");
        if (loaderClass) {
            jmethodID getSystem = JNIEnvHelper::GetStaticMethodID(loaderClass, "getSystemClassLoader",
                                                                  "()Ljava/lang/ClassLoader;");
            jobject system = getSystem ? JNIEnvHelper::CallStaticObjectMethod(loaderClass, getSystem) : nullptr;
            if (system) {
                cls = JNIEnvHelper::DefineClass(name, system, data, len);
                JNIEnvHelper::DeleteLocalRef(system);
            }
            JNIEnvHelper::DeleteLocalRef(loaderClass);
        }
    }
    if (!cls) {
        // The last definition's error says why.
        JNIEnvHelper::exceptionCheck(0, CSmartString());
        throw JVMException(CSmartString("java.lang.NoClassDefFoundError: ") + name);
    }
    jclass kept = static_cast<jclass>(JNIEnvHelper::NewGlobalRef(cls));
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    definedClasses()[name] = kept;
    return cls;
}

} // namespace jni_helpers
