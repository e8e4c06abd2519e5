// Public interface of the proxy runtime: strings, exceptions, the per-thread JNI environment
// with wrappers over the JNI function table, loading a Java virtual machine, the class
// loader over added class paths, and the base class of generated proxies.
#ifndef NUVIX_JNIHELPERS_H
#define NUVIX_JNIHELPERS_H

#include <jni.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <exception>
#include <new>
#include <set>
#include <type_traits>
#include <vector>

#ifndef PROXYRT_API
#define PROXYRT_API __attribute__((visibility("default")))
#endif

class JObject_t;

namespace jni_helpers {
class JStringHelper;
class JNIEnvHelper;
// For generated call bodies. The Java array to pass for a primitive array parameter: the one it
// holds; for one that holds only its values, an array made for this call alone (a local
// reference, gone with the parameter) when nothing else shares the parameter's values, else the
// Java array that they all keep from then on.
PROXYRT_API jobject arrayArgument(const JObject_t& parameter);

// Text kept in two forms at once: UTF-16 code units (Java's form) and UTF-8 bytes (the form
// of the JNI calls taking const char*). Conversions between them are exact; a NUL ends the
// text except where a constructor with an explicit count keeps NUL units in the wide form.
class PROXYRT_API CSmartString {
public:
    CSmartString();
    CSmartString(const CSmartString& other);
    CSmartString(const char* s, unsigned long n = 0);
    CSmartString(const unsigned short* s, unsigned long n = 0);
    virtual ~CSmartString();

    CSmartString& operator=(const CSmartString& other);
    CSmartString& operator=(const char* s);
    CSmartString& operator=(const unsigned short* s);

    bool operator==(const CSmartString& other) const;
    bool operator!=(const CSmartString& other) const;
    bool operator<(const CSmartString& other) const;
    bool operator<=(const CSmartString& other) const;
    bool operator>(const CSmartString& other) const;
    bool operator>=(const CSmartString& other) const;

    CSmartString& operator+=(const CSmartString& other);
    CSmartString operator+(const CSmartString& other) const;
    bool operator!() const;
    unsigned int length() const;

    operator unsigned short*() const;
    operator const unsigned short*() const;
    operator char*() const;
    operator const char*() const;

private:
    void setWide(const unsigned short* s, size_t n);   // narrow form derived
    void setNarrow(const char* s, size_t n);           // wide form derived
    // Room for n bytes of the narrow form and its NUL, whose bytes are left to the caller (the
    // old bytes are gone).
    char* narrowRoom(size_t n);
    // The narrow form made n bytes from s, which may be this string's own.
    void assignNarrow(const char* s, size_t n);
    std::vector<unsigned short> m_wide;   // NUL-terminated
    // The narrow form, NUL-terminated: short texts in place, longer ones in a block of their own
    // (no std::string, whose header every translation unit of generated code would parse).
    char* m_narrow;
    size_t m_narrowSize;
    char m_narrowInline[16];
};

// A narrow C string followed by a string.
PROXYRT_API CSmartString operator+(const char* left, const CSmartString& right);

class PROXYRT_API BaseException {
public:
    BaseException() {}
    explicit BaseException(const CSmartString& message) : m_message(message) {}
    // A copy that is a BaseException only keeps the whole text: the Java exception that the rest
    // of a JVMException's text is made from does not come along.
    BaseException(const BaseException& other)
        : m_message(other.m_traceDue ? other.getMessage() : other.m_message) {}
    BaseException& operator=(const BaseException& other) {
        if (this != &other) {
            m_message = other.m_traceDue ? other.getMessage() : other.m_message;
            m_traceDue = false;
        }
        return *this;
    }
    ~BaseException() {}
    CSmartString getMessage() const {
        if (__builtin_expect(m_traceDue, 0)) completeMessage();
        return m_message;
    }

protected:
    struct KeepTraceDue {};
    // A copy for a derived class that carries what completeMessage needs.
    BaseException(const BaseException& other, KeepTraceDue)
        : m_message(other.m_message), m_traceDue(other.m_traceDue) {}
    // The Java stack trace that ends a converted exception's message is made when the message is
    // first asked for (printing it runs Java, and most exceptions are caught without it): until
    // then m_message holds what comes before it. Only a JVMException is ever due one.
    [[gnu::cold]] void completeMessage() const;
    mutable CSmartString m_message;
    mutable bool m_traceDue = false;
};

// From a catch handler of a generated member: throws again what is being handled, as a
// JVMException that names the member ("member:\n" before the message of a JVMException, which
// goes on as it is, with its Java exception; "member: System Error" for anything else).
[[noreturn]] PROXYRT_API void rethrowFrom(const char* member);

namespace _proxyrt {
// Clears the Java exception pending on env and throws it as a JVMException
// ("file:line\n" before its text when line is not 0).
[[noreturn, gnu::cold, gnu::noinline]] PROXYRT_API void throwPending(JNIEnv* env, int line, const char* file);
// For generated member bodies, after their Java call and outside their handler: the pending Java
// exception as the JVMException that names the member, as rethrowFrom would make it, thrown once
// from here (a handler that caught and threw it again would unwind the stack twice).
[[noreturn, gnu::cold, gnu::noinline]] PROXYRT_API void throwFrom(JNIEnv* env, const char* member);
// The steps of a generated member's Java call that can fail, out of line, each naming the member
// in what it throws as rethrowFrom would: the members have no handler of their own (see the
// helpers at the end of this header). The environment of a thread whose slot is empty; result
// made to hold local, a reference result, which is deleted (a string's text read,
// takeStringResult).
[[gnu::cold, gnu::noinline]] PROXYRT_API JNIEnv* acquireSlowFrom(const char* member);
PROXYRT_API void takeResultFrom(JObject_t& result, jobject local, const char* member);
PROXYRT_API void takeResultFrom(JStringHelper& result, jobject local, const char* member);
// A new object's reference taken by result as takeResultFrom does, for a caller that names the
// member in a handler of its own.
PROXYRT_API void takeResult(JObject_t& result, jobject local);
// An instance field of no object, as throwNullObject.
[[noreturn, gnu::cold, gnu::noinline]] PROXYRT_API void throwNullObjectFrom(JNIEnv* env, const char* member);
} // namespace _proxyrt

class PROXYRT_API JVMException : public BaseException {
public:
    JVMException(const CSmartString& message) : BaseException(message) {}
    // The Java exception of cause under another message (a caller that says where it happened).
    JVMException(const CSmartString& message, const JVMException& cause);
    JVMException(const JVMException& other);
    JVMException& operator=(const JVMException& other);
    ~JVMException();
    // The Java exception that this one was converted from, or null: a global reference that
    // lives as long as a copy of this exception does.
    jthrowable getThrowable() const;

private:
    friend class JNIEnvHelper;
    friend class BaseException;
    friend void _proxyrt::throwPending(JNIEnv* env, int line, const char* file);
    friend void _proxyrt::throwFrom(JNIEnv* env, const char* member);
    // The Java exception pending on env, cleared; "member:\n" first when a member is given.
    static JVMException fromPending(JNIEnv* env, int line, const char* file, const char* member = nullptr);
    friend void rethrowFrom(const char* member);
    // A copy of its own (copies of a JObject_t share the one global reference). A plain pointer
    // rather than a shared one keeps <memory> out of every translation unit of generated code.
    JObject_t* m_throwable = nullptr;
};

class PROXYRT_API InitializationException : public BaseException {
public:
    InitializationException() : BaseException(CSmartString("Failed to initialize JVM")) {}
    // "Failed to initialize JVM: " followed by the step that failed and with what.
    explicit InitializationException(const CSmartString& detail)
        : BaseException(CSmartString("Failed to initialize JVM: ") + detail) {}
    InitializationException(const InitializationException& other) : BaseException(other) {}
    ~InitializationException() {}
};

class PROXYRT_API EnvironmentNotInitializedException : public BaseException {
public:
    EnvironmentNotInitializedException() : BaseException(CSmartString("Environment not initialized")) {}
    EnvironmentNotInitializedException(const EnvironmentNotInitializedException& other)
        : BaseException(other) {}
    ~EnvironmentNotInitializedException() {}
};

// What the inline wrappers below need of the library; not for use by other code. (Not named
// "detail": generated code brings this namespace's names to the global scope.)
namespace _proxyrt {

struct FreeBlock;
struct PendingArray;

// What the calling thread's fast paths read, in one block: making and dropping a proxy reads
// both the environment and the holder free list, and one block is one TLS access instead of two.
// Trivially constructed (__thread), so reading it costs no initialisation check, here and in
// generated code. Initial-exec: the block is found at a fixed offset from the thread pointer (two
// instructions, no descriptor call); its 40 bytes fit the static TLS room that the C library
// keeps for libraries loaded later, too.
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
    // The object that the library's last call answered after finding no Java exception pending,
    // until the library makes another call: taking a reference to it needs no check first (see
    // JObject.cpp). Null when there is none.
    jobject checkedResult;
};
extern __thread ThreadState t_state PROXYRT_API __attribute__((tls_model("initial-exec")));

// The environment of a thread whose slot is empty: attaches the thread to the running virtual
// machine, else throws EnvironmentNotInitializedException.
[[gnu::cold, gnu::noinline]] PROXYRT_API JNIEnv* acquireSlow();

// The calling thread's environment; attaches the thread when it has none.
inline JNIEnv* acquire() {
    JNIEnv* env = t_state.env;
    return __builtin_expect(env != nullptr, 1) ? env : acquireSlow();
}

// The same for a generated member, naming it in what it throws.
inline JNIEnv* acquire(const char* member) {
    JNIEnv* env = t_state.env;
    return env != nullptr ? env : acquireSlowFrom(member);
}

// After the Java call of a generated member (env is the one it was made on): a pending Java
// exception leaves as a JVMException naming the member; otherwise result (the call's object, or
// null) is what the library's last call answered with nothing pending.
inline void checkFrom(JNIEnv* env, const char* member, jobject result = nullptr) {
    if (__builtin_expect(env->ExceptionCheck() != JNI_FALSE, 0)) throwFrom(env, member);
    t_state.checkedResult = result;
}

// A field of no object fails as a call on no object does, with Java's NullPointerException as a
// JVMException; the virtual machine itself would end the process.
[[gnu::cold, gnu::noinline, noreturn]] PROXYRT_API void throwNullObject(JNIEnv* env);

} // namespace _proxyrt

// Static wrappers over the JNI function table. Each finds the calling thread's JNIEnv itself
// (attaching the thread to the running virtual machine when it has none); the calls that can
// raise Java exceptions turn a pending one into a JVMException carrying the stack trace.
class PROXYRT_API JNIEnvHelper {
public:
    // The calling thread's environment.
    static void init(JNIEnv* env);
    static void deinit();
    static bool isInitialized();
    static JNIEnv* getEnv();
    static void exceptionCheck(int line, CSmartString file);
    // The same for a file name as a C string (__FILE__): no string is made unless an
    // exception is pending.
    static void exceptionCheck(int line, const char* file);

    static jint GetVersion();
    static jclass DefineClass(CSmartString name, jobject loader, const jbyte* buf, jsize len);
    static jclass FindClass(CSmartString name);
    static jmethodID FromReflectedMethod(jobject method);
    static jfieldID FromReflectedField(jobject field);
    static jobject ToReflectedMethod(jclass cls, jmethodID methodID, jboolean isStatic);
    static jclass GetSuperclass(jclass sub);
    static jboolean IsAssignableFrom(jclass sub, jclass sup);
    static jobject ToReflectedField(jclass cls, jfieldID fieldID, jboolean isStatic);
    static jint Throw(jthrowable obj);
    static jint ThrowNew(jclass clazz, CSmartString msg);
    // Throws a new exception of the named class (slash-separated) with the message.
    static jint ThrowNew(CSmartString msg, CSmartString className = CSmartString("java/lang/RuntimeException"));
    // From a catch handler of a native entry point: throws a java.lang.RuntimeException with the
    // message whose cause is what the exception being handled carries: the Java exception a
    // JVMException was converted from (or one still pending), else a RuntimeException with the
    // C++ exception's text. Without either, or when that text is the message, there is no cause.
    static jint ThrowNewWithCause(CSmartString msg);
    // From a catch handler of a native entry point: gives Java the exception being handled. A
    // JVMException that carries a Java exception hands back that very exception, so that Java's
    // catch clauses see the type that was thrown; anything else as ThrowNewWithCause(msg).
    static jint ThrowCaught(CSmartString msg);
    static jthrowable ExceptionOccurred();
    static void ExceptionDescribe();
    static void ExceptionClear();
    static void FatalError(CSmartString msg);
    static jint PushLocalFrame(jint capacity);
    static jobject PopLocalFrame(jobject result);
    static jobject NewGlobalRef(jobject lobj);
    static void DeleteGlobalRef(jobject gref);
    static void DeleteLocalRef(jobject obj);
    static jboolean IsSameObject(jobject obj1, jobject obj2);
    static jobject NewLocalRef(jobject ref);
    static jint EnsureLocalCapacity(jint capacity);
    static jobject AllocObject(jclass clazz);
    static jobject NewObject(jclass clazz, jmethodID methodID, ...);
    static jobject NewObjectV(jclass clazz, jmethodID methodID, va_list args);
    static jobject NewObjectA(jclass clazz, jmethodID methodID, const jvalue* args);
    static jclass GetObjectClass(jobject obj);
    static jboolean IsInstanceOf(const JObject_t& obj, jclass clazz);
    static jmethodID GetMethodID(jclass clazz, CSmartString name, CSmartString sig);

#define NUVIX_CALL_FAMILY(Kind, Type)                                                             \
    static Type Call##Kind##Method(jobject obj, jmethodID methodID, ...);                         \
    static Type Call##Kind##MethodV(jobject obj, jmethodID methodID, va_list args);               \
    static Type Call##Kind##MethodA(jobject obj, jmethodID methodID, const jvalue* args);         \
    static Type CallNonvirtual##Kind##Method(jobject obj, jclass clazz, jmethodID methodID, ...); \
    static Type CallNonvirtual##Kind##MethodV(jobject obj, jclass clazz, jmethodID methodID,      \
                                              va_list args);                                      \
    static Type CallNonvirtual##Kind##MethodA(jobject obj, jclass clazz, jmethodID methodID,      \
                                              const jvalue* args);                                \
    static Type CallStatic##Kind##Method(jclass clazz, jmethodID methodID, ...);                  \
    static Type CallStatic##Kind##MethodV(jclass clazz, jmethodID methodID, va_list args);        \
    static Type CallStatic##Kind##MethodA(jclass clazz, jmethodID methodID, const jvalue* args);
    NUVIX_CALL_FAMILY(Object, jobject)
    NUVIX_CALL_FAMILY(Boolean, jboolean)
    NUVIX_CALL_FAMILY(Byte, jbyte)
    NUVIX_CALL_FAMILY(Char, jchar)
    NUVIX_CALL_FAMILY(Short, jshort)
    NUVIX_CALL_FAMILY(Int, jint)
    NUVIX_CALL_FAMILY(Long, jlong)
    NUVIX_CALL_FAMILY(Float, jfloat)
    NUVIX_CALL_FAMILY(Double, jdouble)
    NUVIX_CALL_FAMILY(Void, void)
#undef NUVIX_CALL_FAMILY
    // The Object calls with the result typed as a class or a string.
    static jclass CallClassMethod(jobject obj, jmethodID methodID, ...);
    static jstring CallStringMethod(jobject obj, jmethodID methodID, ...);
    static jclass CallNonvirtualClassMethod(jobject obj, jclass clazz, jmethodID methodID, ...);
    static jstring CallNonvirtualStringMethod(jobject obj, jclass clazz, jmethodID methodID, ...);
    static jclass CallStaticClassMethod(jclass clazz, jmethodID methodID, ...);
    static jstring CallStaticStringMethod(jclass clazz, jmethodID methodID, ...);

    static jfieldID GetFieldID(jclass clazz, CSmartString name, CSmartString sig);
    static jmethodID GetStaticMethodID(jclass clazz, CSmartString name, CSmartString sig);
    static jfieldID GetStaticFieldID(jclass clazz, CSmartString name, CSmartString sig);

    // The field accessors are inline: a proxy's field access compiles to the JNI call and the
    // few instructions around it. Valid IDs make them raise nothing, so nothing is converted;
    // an instance field of no object throws as a call on no object does.
#define NUVIX_FIELD_FAMILY(Kind, Type)                                                \
    static Type Get##Kind##Field(jobject obj, jfieldID fieldID) {                     \
        JNIEnv* env = _proxyrt::acquire();                                            \
        if (__builtin_expect(obj == nullptr, 0)) _proxyrt::throwNullObject(env);      \
        return env->Get##Kind##Field(obj, fieldID);                                   \
    }                                                                                 \
    static void Set##Kind##Field(jobject obj, jfieldID fieldID, Type val) {           \
        JNIEnv* env = _proxyrt::acquire();                                            \
        if (__builtin_expect(obj == nullptr, 0)) _proxyrt::throwNullObject(env);      \
        env->Set##Kind##Field(obj, fieldID, val);                                     \
    }                                                                                 \
    static Type GetStatic##Kind##Field(jclass clazz, jfieldID fieldID) {              \
        return _proxyrt::acquire()->GetStatic##Kind##Field(clazz, fieldID);           \
    }                                                                                 \
    static void SetStatic##Kind##Field(jclass clazz, jfieldID fieldID, Type value) {  \
        _proxyrt::acquire()->SetStatic##Kind##Field(clazz, fieldID, value);           \
    }
    NUVIX_FIELD_FAMILY(Object, jobject)
    NUVIX_FIELD_FAMILY(Boolean, jboolean)
    NUVIX_FIELD_FAMILY(Byte, jbyte)
    NUVIX_FIELD_FAMILY(Char, jchar)
    NUVIX_FIELD_FAMILY(Short, jshort)
    NUVIX_FIELD_FAMILY(Int, jint)
    NUVIX_FIELD_FAMILY(Long, jlong)
    NUVIX_FIELD_FAMILY(Float, jfloat)
    NUVIX_FIELD_FAMILY(Double, jdouble)
#undef NUVIX_FIELD_FAMILY

    static jstring NewString(CSmartString text);
    static jsize GetStringLength(jstring str);
    static const jchar* GetStringChars(jstring str, jboolean* isCopy);
    static void ReleaseStringChars(jstring str, const jchar* chars);
    static jstring NewStringUTF(const char* utf);
    static jsize GetStringUTFLength(jstring str);
    static const char* GetStringUTFChars(jstring str, jboolean* isCopy);
    static void ReleaseStringUTFChars(jstring str, const char* chars);

    static jsize GetArrayLength(jarray array);
    static jobjectArray NewObjectArray(jsize len, jclass clazz, jobject init);
    static jobject GetObjectArrayElement(jobjectArray array, jsize index);
    static void SetObjectArrayElement(jobjectArray array, jsize index, jobject val);

#define NUVIX_ARRAY_FAMILY(Kind, Type, ArrayType)                                                  \
    static ArrayType New##Kind##Array(jsize len);                                                  \
    static Type* Get##Kind##ArrayElements(ArrayType array, jboolean* isCopy);                      \
    static void Release##Kind##ArrayElements(ArrayType array, Type* elems, jint mode);             \
    static void Get##Kind##ArrayRegion(ArrayType array, jsize start, jsize len, Type* buf);        \
    static void Set##Kind##ArrayRegion(ArrayType array, jsize start, jsize len, const Type* buf);
    NUVIX_ARRAY_FAMILY(Boolean, jboolean, jbooleanArray)
    NUVIX_ARRAY_FAMILY(Byte, jbyte, jbyteArray)
    NUVIX_ARRAY_FAMILY(Char, jchar, jcharArray)
    NUVIX_ARRAY_FAMILY(Short, jshort, jshortArray)
    NUVIX_ARRAY_FAMILY(Int, jint, jintArray)
    NUVIX_ARRAY_FAMILY(Long, jlong, jlongArray)
    NUVIX_ARRAY_FAMILY(Float, jfloat, jfloatArray)
    NUVIX_ARRAY_FAMILY(Double, jdouble, jdoubleArray)
#undef NUVIX_ARRAY_FAMILY

    static jint RegisterNatives(jclass clazz, const JNINativeMethod* methods, jint nMethods);
    static jint UnregisterNatives(jclass clazz);
    static jint MonitorEnter(jobject obj);
    static jint MonitorExit(jobject obj);
    static jint GetJavaVM(JavaVM** vm);
    static void GetStringRegion(jstring str, jsize start, jsize len, jchar* buf);
    static void GetStringUTFRegion(jstring str, jsize start, jsize len, char* buf);
    static void* GetPrimitiveArrayCritical(jarray array, jboolean* isCopy);
    static void ReleasePrimitiveArrayCritical(jarray array, void* carray, jint mode);
    static const jchar* GetStringCritical(jstring string, jboolean* isCopy);
    static void ReleaseStringCritical(jstring string, const jchar* cstring);
    static jweak NewWeakGlobalRef(jobject obj);
    static void DeleteWeakGlobalRef(jweak ref);
    static jboolean ExceptionCheck();

    // The native window (the X11 window id) of a shown java.awt.Component, or 0.
    static long getNativeFromComponent(jobject component);

    // The AWT native interface library, loaded on first need and kept.
    static void* _hAWT;
};

enum EnumInstalledJRE { SUN_JRE = 1, IBM_JRE = 2 };

// A native-method table waiting for the next creation of a virtual machine. The names,
// signatures and functions inside the entries stay the caller's.
class PROXYRT_API NativeMethodData {
public:
    NativeMethodData(const CSmartString& className, const JNINativeMethod* methods, int count);
    virtual ~NativeMethodData();
    CSmartString m_className;
    JNINativeMethod* m_methods;
    int m_count;

private:
    NativeMethodData(const NativeMethodData&) = delete;
    NativeMethodData& operator=(const NativeMethodData&) = delete;
};

// Loading the Java virtual machine and the threads that use it.
class PROXYRT_API JVM {
public:
    // The first installed runtime of the first vendor, then of the second.
    static void load();
    // The runtime of that vendor whose version subkey begins with version (empty: the
    // vendor's current version).
    static void load(EnumInstalledJRE type, CSmartString version);
    // Loads this runtime library and creates the virtual machine.
    static void load(const CSmartString& jvmDll);
    static long version();
    static void addOption(CSmartString option);
    static void clearOptions();
    static void initClassPath(const CSmartString& path);
    static void clearClassPath();
    static void registerNatives(const CSmartString& className, JNINativeMethod* const methods,
                                int count);
    static void unload();
    static long attachCurrentThread();
    static long detachCurrentThread();

    static JavaVM* javaVM;
    static EnumInstalledJRE jreTypeLoaded;
    static CSmartString _strVersion;
    static CSmartString classPath;
    static std::set<CSmartString> options;
    static std::vector<NativeMethodData*> natives;
    static const CSmartString pathSeparator;
    static const CSmartString regKeySUN;
    static const CSmartString regKeyIBM;
};

// A Java object array held through JObject_t.
template <class E, class A>
class JArrayHelper;

// The Java class of one generated proxy class, found once for all its proxies (through the
// runtime's class loader, then FindClass) and kept until the class loader, its class path or the
// virtual machine changes. It is constant-initialised, so proxies serve static initialisers too.
class PROXYRT_API JProxyClass {
public:
    constexpr explicit JProxyClass(const char* name)
        : m_name(name), m_class(nullptr), m_generation(0), m_epoch(0) {}
    // The class: a global reference that stays valid as long as the virtual machine runs. Throws
    // JVMException (the lookup's Java error) when the class cannot be found.
    jclass get() {
        if (m_generation.load(std::memory_order_acquire) == s_generation.load(std::memory_order_acquire))
            return m_class.load(std::memory_order_relaxed);
        return resolve();
    }
    // The same for a generated member, naming it in what it throws.
    jclass get(const char* member) {
        if (m_generation.load(std::memory_order_acquire) == s_generation.load(std::memory_order_acquire))
            return m_class.load(std::memory_order_relaxed);
        return resolveFrom(member);
    }
    const char* name() const { return m_name; }

    // Counts changes of the class loader and its class path (a class may be found elsewhere
    // now) and of the virtual machine; what was found before a change is looked up again.
    static std::atomic<unsigned> s_generation;
    // Counts virtual machines: references and IDs of an earlier one are never used again.
    static std::atomic<unsigned> s_epoch;

private:
    jclass resolve();
    [[gnu::cold]] jclass resolveFrom(const char* member);
    const char* m_name;
    std::atomic<jclass> m_class;
    std::atomic<unsigned> m_generation;
    std::atomic<unsigned> m_epoch;
};

// The JNI ID of one member of a proxy class, found once per class that the proxy class's name
// stood for: proxies made before the class loader changed keep the class they were made with,
// and its ID is kept beside the new class's. Readers take no lock: the records form a list,
// newest first, published whole through one pointer; a record is never changed or freed once
// published (a lookup prepends a record of its own), but for a change of virtual machine, which
// retires every record (it answers no class from then on).
class PROXYRT_API JMemberID {
public:
    struct Found {
        jclass cls;
        void* id;
        unsigned epoch;
        // The records of other classes, all of this virtual machine; the empty record ends it.
        const Found* next;
    };
    constexpr JMemberID() : m_found(&s_none) {}
    // Each throws JVMException (the lookup's Java error) when the member is missing.
    jmethodID methodID(jclass cls, const char* name, const char* sig) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (__builtin_expect(found->cls == cls, 1)) return static_cast<jmethodID>(found->id);
        return static_cast<jmethodID>(resolve(cls, name, sig, false, false));
    }
    jmethodID staticMethodID(jclass cls, const char* name, const char* sig) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (__builtin_expect(found->cls == cls, 1)) return static_cast<jmethodID>(found->id);
        return static_cast<jmethodID>(resolve(cls, name, sig, true, false));
    }
    // The same for a generated member, naming it in what they throw.
    jmethodID methodID(jclass cls, const char* name, const char* sig, const char* member) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (found->cls == cls) return static_cast<jmethodID>(found->id);
        return static_cast<jmethodID>(resolveFrom(cls, name, sig, 0, member));
    }
    jmethodID staticMethodID(jclass cls, const char* name, const char* sig, const char* member) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (found->cls == cls) return static_cast<jmethodID>(found->id);
        return static_cast<jmethodID>(resolveFrom(cls, name, sig, staticMember, member));
    }
    jfieldID fieldID(jclass cls, const char* name, const char* sig, const char* member) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (found->cls == cls) return static_cast<jfieldID>(found->id);
        return static_cast<jfieldID>(resolveFrom(cls, name, sig, fieldMember, member));
    }
    jfieldID staticFieldID(jclass cls, const char* name, const char* sig, const char* member) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (found->cls == cls) return static_cast<jfieldID>(found->id);
        return static_cast<jfieldID>(resolveFrom(cls, name, sig, staticMember | fieldMember, member));
    }
    jfieldID fieldID(jclass cls, const char* name, const char* sig) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (__builtin_expect(found->cls == cls, 1)) return static_cast<jfieldID>(found->id);
        return static_cast<jfieldID>(resolve(cls, name, sig, false, true));
    }
    jfieldID staticFieldID(jclass cls, const char* name, const char* sig) {
        const Found* found = m_found.load(std::memory_order_acquire);
        if (__builtin_expect(found->cls == cls, 1)) return static_cast<jfieldID>(found->id);
        return static_cast<jfieldID>(resolve(cls, name, sig, true, true));
    }

private:
    // Only the newest record is read inline; the ones further down, out of line. cls's ID from
    // those, else looked up and prepended. No enumeration for the kind: every name this header
    // declares is one that generated code keeps Java names away from.
    void* resolve(jclass cls, const char* name, const char* sig, bool isStatic, bool isField);
    // The same naming the member; what it looks up is told in one argument (staticMember,
    // fieldMember), so that all of them travel in registers and the members' cold paths push none.
    [[gnu::cold]] void* resolveFrom(jclass cls, const char* name, const char* sig, int kind, const char* member);
    static constexpr int staticMember = 1;
    static constexpr int fieldMember = 2;
    // An unfilled slot points here. Its class is no JNI reference (not even null), so the inline
    // test fails for every class without a test for an empty slot on the way.
    static const Found s_none;
    std::atomic<const Found*> m_found;
};

// A class loader of the runtime's own over added folders and archives.
class PROXYRT_API _simple_class_loader {
public:
    static bool init();
    // Installs a loader of the program's own.
    static bool init(jclass loaderClass, jobject loaderObject);
    static void deinit();
    // Paths separated by ':'.
    static void addClassPath(CSmartString paths);
    // The class through the loader (a local reference), or null.
    static jclass getClass(CSmartString name);
    static jclass getLoaderClass() { return clazzLoader; }
    static jobject getLoaderObject() { return objectLoader; }
    static bool isInitialized() { return clazzLoader != 0 && objectLoader != 0; }

    static std::set<CSmartString> classpath;
    static jclass clazzLoader;
    static jobject objectLoader;
    static JArrayHelper<jobject, jobjectArray>* purlArray;

private:
    static bool init(CSmartString name, signed char* bytes, long len);
};

} // namespace jni_helpers

// One global reference shared by the JObject_t copies that point here. Its layout is public so
// that reading the reference, done on every proxy call, is inline; the runtime alone makes and
// drops holders.
class JObjectHolder final {
public:
    explicit JObjectHolder(jobject ref) : m_ref(ref), m_count(1), m_pending(nullptr) {}
    ~JObjectHolder();
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    jobject m_ref;
    std::atomic<int> m_count;
    // A primitive array made from C++ values keeps them here, with no reference, until Java must
    // see it (see JArrayHelper); null otherwise.
    jni_helpers::_proxyrt::PendingArray* m_pending;
};

namespace jni_helpers::_proxyrt {

// Making and dropping the holder of a proxy, as every wrapped object does: the common case inline
// (the thread has its environment and a kept block, the holder has one owner and no pending
// values), everything else out of line.
[[gnu::noinline]] PROXYRT_API JObjectHolder* makeHolderSlow(jobject obj);
// The holder of a reference just taken on env (no kept block), or of none (the exception that a
// failed one left is converted; null when there is none).
[[gnu::noinline]] PROXYRT_API JObjectHolder* holderSlow(JNIEnv* env, jobject global);
[[gnu::noinline]] PROXYRT_API void dropHolderSlow(JObjectHolder* holder) noexcept;

// A holder of a global reference to obj (not null): a Java exception pending before is converted
// first (no JNI call but a few may be made with one pending), unless obj is what the library's
// last call answered after its own check; the mark is used up either way. Null when the
// reference cannot be made without an exception (none then); a kept block of the thread serves.
inline JObjectHolder* makeHolder(jobject obj) {
    ThreadState& t = t_state;
    JNIEnv* env = t.env;
    if (__builtin_expect(env == nullptr, 0)) return makeHolderSlow(obj);
    const bool justChecked = obj == t.checkedResult;
    t.checkedResult = nullptr;
    if (!justChecked && __builtin_expect(env->ExceptionCheck() != JNI_FALSE, 0)) throwPending(env, 0, nullptr);
    // Taking a reference raises nothing that it does not also answer with null (a full table).
    jobject global = env->NewGlobalRef(obj);
    const std::uintptr_t spare = t.spare;
    if (__builtin_expect(global == nullptr || spare <= 1, 0)) return holderSlow(env, global);
    t.spare = 1;
    return ::new (reinterpret_cast<void*>(spare)) JObjectHolder(global);
}

// Drops one owner's share of holder; the last one deletes the reference and keeps the block.
inline void dropHolder(JObjectHolder* holder) noexcept {
    // Pending values first: an array passed as a temporary goes out of line at once.
    if (__builtin_expect(holder->m_pending != nullptr, 0)) return dropHolderSlow(holder);
    ThreadState& t = t_state;
    JNIEnv* env = t.env;
    if (__builtin_expect(holder->m_count.load(std::memory_order_acquire) == 1 && env != nullptr && t.spare == 1,
                         1)) {
        // Deleting raises nothing; an exception pending now is someone else's and stays.
        if (holder->m_ref) env->DeleteGlobalRef(holder->m_ref);
        t.spare = reinterpret_cast<std::uintptr_t>(holder);
        return;
    }
    dropHolderSlow(holder);
}

} // namespace jni_helpers::_proxyrt

// The native side's handle on one Java object: a JNI global reference shared by copies.
class PROXYRT_API JObject_t {
public:
    JObject_t();
    JObject_t(jobject const obj) : m_holder(obj ? jni_helpers::_proxyrt::makeHolder(obj) : nullptr) {}
    JObject_t(const JObject_t& other);
    // Takes other's share, leaving other empty: returning a proxy by value (every object result
    // does) then costs no count up and down.
    JObject_t(JObject_t&& other) noexcept : m_holder(other.m_holder) { other.m_holder = nullptr; }
    // The same for a string, which may hold only its text yet (see JStringHelper): it is given its
    // Java string first, as when it is copied, since this object has no room for the text.
    JObject_t(jni_helpers::JStringHelper&& other);
    // An empty object (one moved from, as every returned result is) ends without a call.
    virtual ~JObject_t() {
        if (m_holder) jni_helpers::_proxyrt::dropHolder(m_holder);
    }
    JObject_t& operator=(const JObject_t& other);
    // The reference. Read through this class, a string that holds only its text (see
    // JStringHelper) answers null until it has a Java string: copy it, or convert it as a string.
    // The reference. Read through this class, a string that holds only its text or an array
    // that holds only its values (see JStringHelper, JArrayHelper) answers null until it has a
    // Java object: copy it, or convert it as its own type.
    operator jobject() const { return m_holder ? m_holder->m_ref : nullptr; }
    virtual bool isNullObject() const;
    // Abandons the reference: this object becomes empty without deleting the global
    // reference (other copies keep theirs).
    void clear();

protected:
    void Assign(jobject const obj);
    void Assign(const JObject_t& other);
    // Makes this object hold length values of elementSize bytes, to be made into a Java array by
    // make (a local reference, or null with a Java exception pending) when Java must see it.
    void holdValues(const void* values, std::size_t length, std::size_t elementSize,
                    jarray (*make)(JNIEnv* env, const void* values, jsize length));
    // The reference; an array that holds only its values is given its Java array now, which it
    // keeps (the conversion of the array types).
    jobject arrayRef() const {
        jobject ref = m_holder ? m_holder->m_ref : nullptr;
        return __builtin_expect(ref != nullptr, 1) ? ref : pendingRef();
    }
    // Identifies the shared holder: copies of one object answer the same value.
    const void* sharedIdentity() const { return m_holder; }

private:
    friend class jni_helpers::JStringHelper;
    friend class jni_helpers::JNIEnvHelper;
    friend jobject jni_helpers::arrayArgument(const JObject_t& parameter);
    friend void jni_helpers::_proxyrt::takeResultFrom(JObject_t& result, jobject local, const char* member);
    friend void jni_helpers::_proxyrt::takeResult(JObject_t& result, jobject local);
    void release();
    // The reference of an object without a holder (none) or of a holder without a reference: an
    // array's values made into its Java array, kept.
    [[gnu::cold]] jobject pendingRef() const;
    // The reference of an object without a holder: none, but a string that holds only its text
    // is given its Java string now.
    jobject unheld() const;
    JObjectHolder* m_holder;
};

namespace jni_helpers {

namespace _proxyrt {

// The units of a string's text: short ones, as most are, in place; longer ones in a block of
// their own.
class TextUnits {
public:
    TextUnits() noexcept {}
    TextUnits(const TextUnits& other) : TextUnits() { assign(other.data(), other.size()); }
    TextUnits(TextUnits&& other) noexcept : TextUnits() { take(other); }
    TextUnits& operator=(const TextUnits& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    TextUnits& operator=(TextUnits&& other) noexcept {
        if (this != &other) {
            free();
            take(other);
        }
        return *this;
    }
    ~TextUnits() { free(); }
    const unsigned short* data() const { return m_heap ? m_heap : m_inline; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear() noexcept {
        free();
        m_size = 0;
    }
    // Room for n units, whose values are left to the caller.
    unsigned short* resize(std::size_t n) {
        unsigned short* block = n > inlineUnits ? new unsigned short[n] : nullptr;
        free();
        m_heap = block;
        m_size = n;
        return block ? block : m_inline;
    }
    // n units converted from another unit type (bytes, jchar).
    template <class T> void assign(const T* from, std::size_t n) {
        unsigned short* to = resize(n);
        for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<unsigned short>(from[i]);
    }

private:
    static constexpr std::size_t inlineUnits = 24;
    void free() noexcept {
        delete[] m_heap;
        m_heap = nullptr;
    }
    void take(TextUnits& other) noexcept {
        m_size = other.m_size;
        if (other.m_heap) {
            m_heap = other.m_heap;
            other.m_heap = nullptr;
        } else {
            for (std::size_t i = 0; i < m_size; ++i) m_inline[i] = other.m_inline[i];
        }
        other.m_size = 0;
    }
    unsigned short* m_heap = nullptr;
    std::size_t m_size = 0;
    unsigned short m_inline[inlineUnits];
};

} // namespace _proxyrt

// For generated call bodies. The Java string to pass for a String parameter: the one it holds,
// else one made for this call only.
PROXYRT_API jobject stringArgument(JStringHelper& parameter);
// Makes result the text of a String result (a local reference, which this deletes): its text is
// read at once, so the result needs no reference of its own; a very long string is held instead.
PROXYRT_API void takeStringResult(JStringHelper& result, jobject local);

// A Java string; its text is read once and cached. One made from C++ text holds only that text
// until a Java string is needed: a generated call then makes one for the call alone (a local
// reference, gone when the call's argument is), and any other use (a conversion to jobject, a
// copy as another type) makes the string it keeps.
class PROXYRT_API JStringHelper : public JObject_t {
public:
    JStringHelper() {}
    JStringHelper(const char* text);
    JStringHelper(CSmartString text);
    JStringHelper(jobject string);
    JStringHelper(const JObject_t& string) : JObject_t(string) {}
    JStringHelper(const JStringHelper& other);
    // Takes the other's string and text (a generated member returns its result so).
    JStringHelper(JStringHelper&& other) noexcept
        : JObject_t(static_cast<JObject_t&&>(other)), m_text(static_cast<_proxyrt::TextUnits&&>(other.m_text)),
          m_hasText(other.m_hasText) {
        other.m_hasText = false;
    }
    JStringHelper& operator=(const JStringHelper& other);
    // The Java string; one with its text only is given it now (and keeps it).
    operator jobject() const {
        jobject held = heldRef();
        return held || !m_hasText ? held : javaString();
    }
    ~JStringHelper() {
        if (m_argument) dropArgument();
    }
    // The string's text, every unit of it (empty for an empty object).
    CSmartString getString() const;
    bool isNullObject() const override;

private:
    friend class ::JObject_t;
    friend jobject stringArgument(JStringHelper& parameter);
    friend void takeStringResult(JStringHelper& result, jobject local);
    // The Java string of one that holds only its text, made now and kept.
    jobject javaString() const;
    jobject heldRef() const { return m_holder ? m_holder->m_ref : nullptr; }
    void dropArgument() noexcept;
    // The units (read, or given), kept apart from a CSmartString because copying one would end
    // the text at an embedded NUL; valid when m_hasText.
    mutable _proxyrt::TextUnits m_text;
    mutable bool m_hasText = false;
    // The local reference made for this object as the argument of one generated call, or null. Only
    // a parameter of a generated member has one: it is deleted with the parameter, right after
    // the call, on the thread and in the frame that made it. Never copied.
    jobject m_argument = nullptr;
};

// A Java object array of a given element class.
template <>
class PROXYRT_API JArrayHelper<jobject, jobjectArray> : public JObject_t {
public:
    JArrayHelper() {}
    JArrayHelper(jobject array) : JObject_t(array) {}
    JArrayHelper(const JObject_t& array) : JObject_t(array) {}
    // A new array of length null elements of the class (slash-separated name).
    JArrayHelper(int length, const char* elementClass);
    ~JArrayHelper() {}
    // Stores element at index; ignored for a null element or an index out of range.
    void setElement(unsigned index, jobject element);
    // A new local reference to the element, or null out of range.
    jobject getElement(unsigned index) const;
    int length() const;
    operator jobjectArray() const { return static_cast<jobjectArray>(static_cast<jobject>(*this)); }
};

using JObjectArrayHelper = JArrayHelper<jobject, jobjectArray>;

// A Java String[].
class PROXYRT_API JStringArrayHelper : public JArrayHelper<jobject, jobjectArray> {
public:
    JStringArrayHelper() {}
    JStringArrayHelper(jobject array) : JArrayHelper<jobject, jobjectArray>(array) {}
    JStringArrayHelper(const JObject_t& array) : JArrayHelper<jobject, jobjectArray>(array) {}
    explicit JStringArrayHelper(int length);
    JStringArrayHelper(const std::vector<CSmartString>& texts);
    void setString(unsigned index, const CSmartString& text);
    // The element's text; empty for a null element or an index out of range.
    CSmartString getString(unsigned index) const;
};

// Java arrays of a primitive type, read and written as native vectors.
template <class E, class A>
class JArrayHelper : public JObject_t {
public:
    JArrayHelper() {}
    JArrayHelper(jobject array) : JObject_t(array) {}
    JArrayHelper(const JObject_t& array) : JObject_t(array) {}
    explicit JArrayHelper(int length) { create(length, nullptr); }
    // Holds the values alone until Java must see the array: passed to a generated call as a
    // temporary, it becomes a Java array for that call only; anything else (a conversion to
    // jobject, a copy, a read) makes the one Java array that it and its copies keep.
    JArrayHelper(const std::vector<E>& values) {
        holdValues(values.empty() ? nullptr : values.data(), values.size(), sizeof(E), &makeArray);
    }
    int length() const {
        jobject a = *this;
        return a ? JNIEnvHelper::GetArrayLength(static_cast<jarray>(a)) : 0;
    }
    std::vector<E> getValues() const {
        std::vector<E> out(static_cast<size_t>(length()));
        if (!out.empty()) region(0, static_cast<jsize>(out.size()), out.data(), false);
        return out;
    }
    void setRegion(int start, const std::vector<E>& values) {
        region(start, static_cast<jsize>(values.size()), const_cast<E*>(values.data()), true);
    }
    operator jobject() const { return arrayRef(); }
    operator A() const { return static_cast<A>(arrayRef()); }

private:
    // A new array of length elements, the first length of values when given.
    void create(int length, const E* values);
    // A new local array of the values, or null with a Java exception pending.
    static jarray makeArray(JNIEnv* env, const void* values, jsize length);
    void region(jsize start, jsize len, E* buf, bool store) const;
};

#define NUVIX_PRIMITIVE_ARRAY(Kind, E, A)                                                      \
    template <>                                                                                \
    inline void JArrayHelper<E, A>::create(int length, const E* values) {                      \
        A array = JNIEnvHelper::New##Kind##Array(length);                                      \
        try {                                                                                  \
            Assign(array);                                                                     \
        } catch (...) {                                                                        \
            JNIEnvHelper::DeleteLocalRef(array);                                               \
            throw;                                                                             \
        }                                                                                      \
        /* The whole of a new array: a region in range raises nothing, so needs no check. */ \
        if (values && array) JNIEnvHelper::Set##Kind##ArrayRegion(array, 0, length, values);   \
        JNIEnvHelper::DeleteLocalRef(array);                                                   \
    }                                                                                          \
    template <>                                                                                \
    inline jarray JArrayHelper<E, A>::makeArray(JNIEnv* env, const void* values, jsize length) { \
        A array = env->New##Kind##Array(length);                                               \
        if (array && length) env->Set##Kind##ArrayRegion(array, 0, length, static_cast<const E*>(values)); \
        return array;                                                                          \
    }                                                                                          \
    template <>                                                                                \
    inline void JArrayHelper<E, A>::region(jsize start, jsize len, E* buf, bool store) const { \
        A array = *this;                                                                       \
        if (!array) return;                                                                    \
        if (store)                                                                             \
            JNIEnvHelper::Set##Kind##ArrayRegion(array, start, len, buf);                      \
        else                                                                                   \
            JNIEnvHelper::Get##Kind##ArrayRegion(array, start, len, buf);                      \
        /* A region out of range raises ArrayIndexOutOfBoundsException. */                    \
        JNIEnvHelper::exceptionCheck(0, static_cast<const char*>(nullptr));                    \
    }                                                                                          \
    using J##Kind##ArrayHelper = JArrayHelper<E, A>;                                           \
    using J##Kind##Array = JArrayHelper<E, A>;
NUVIX_PRIMITIVE_ARRAY(Boolean, jboolean, jbooleanArray)
NUVIX_PRIMITIVE_ARRAY(Byte, jbyte, jbyteArray)
NUVIX_PRIMITIVE_ARRAY(Char, jchar, jcharArray)
NUVIX_PRIMITIVE_ARRAY(Short, jshort, jshortArray)
NUVIX_PRIMITIVE_ARRAY(Int, jint, jintArray)
NUVIX_PRIMITIVE_ARRAY(Long, jlong, jlongArray)
NUVIX_PRIMITIVE_ARRAY(Float, jfloat, jfloatArray)
NUVIX_PRIMITIVE_ARRAY(Double, jdouble, jdoubleArray)
#undef NUVIX_PRIMITIVE_ARRAY


// ---- Generated member bodies ----------------------------------------------------------------
//
// Every generated constructor and method is one call of these, so that the shape of a Java call
// is written once. Each step that can fail names the member in what it throws (the "From" forms
// above, out of line), so a body needs no handler: the Java call's own exception is thrown once,
// already naming the member, and unwinds the stack once, and a body costs a compiler little more
// than the call it makes. A result that holds a reference is made after the check, so that nothing
// of the frame needs destroying while that exception passes. Only functions here: a type or macro
// left by this header would be one more name that generated code keeps Java names away from.

namespace _proxyrt {

// One parameter of a generated member as the JNI passes it. A string made from C++ text gets a
// Java string for this call alone; so does a primitive array that holds only its values (an
// object without a reference asks arrayArgument, which answers null for any other).
inline jvalue argument(jboolean v, const char*) { jvalue a; a.z = v; return a; }
inline jvalue argument(jbyte v, const char*) { jvalue a; a.b = v; return a; }
inline jvalue argument(jchar v, const char*) { jvalue a; a.c = v; return a; }
inline jvalue argument(jshort v, const char*) { jvalue a; a.s = v; return a; }
inline jvalue argument(jint v, const char*) { jvalue a; a.i = v; return a; }
inline jvalue argument(jlong v, const char*) { jvalue a; a.j = v; return a; }
inline jvalue argument(jfloat v, const char*) { jvalue a; a.f = v; return a; }
inline jvalue argument(jdouble v, const char*) { jvalue a; a.d = v; return a; }
// The member is named only in the handler, whose code is out of the call's way: passed to the
// step itself, its address would be kept in a saved register across the whole call.
inline jvalue argument(JStringHelper& v, const char* member) {
    jvalue a;
    try {
        a.l = stringArgument(v);
    } catch (...) {
        rethrowFrom(member);
    }
    return a;
}
// The Java string made for one call is kept by the parameter itself, which must be the member's own.
jvalue argument(const JStringHelper& v, const char* member) = delete;
// A proxy of a primitive array converts itself (it may hold only its values) and asks the
// runtime; any other object passes the reference it holds. (The primitive forms above are not
// templates, so they win for their types.)
template <class T>
inline jvalue argument(const T& v, const char* member) {
    jvalue a;
    if constexpr (!std::is_same<decltype(&T::operator jobject), jobject (JObject_t::*)() const>::value) {
        try {
            a.l = arrayArgument(v);
        } catch (...) {
            rethrowFrom(member);
        }
    } else {
        a.l = static_cast<const JObject_t&>(v);
    }
    return a;
}

// The JNI call of a method in each call form (an int: enumerators would be reserved names) and
// result kind, the kind picked by the type of the last argument (a null R*): the object kind for
// every class type.
constexpr int virtualCall = 0;
constexpr int nonvirtualCall = 1;
constexpr int staticCall = 2;

#define NUVIX_CALL_KIND(Type, Kind)                                                                      \
    template <int Form>                                                                                \
    inline Type call(JNIEnv* env, jobject self, jclass cls, jmethodID id, const jvalue* args, Type*) { \
        if constexpr (Form == staticCall)                                                              \
            return env->CallStatic##Kind##MethodA(cls, id, args);                                      \
        else if constexpr (Form == nonvirtualCall)                                                     \
            return env->CallNonvirtual##Kind##MethodA(self, cls, id, args);                            \
        else                                                                                           \
            return env->Call##Kind##MethodA(self, id, args);                                           \
    }
NUVIX_CALL_KIND(void, Void)
NUVIX_CALL_KIND(jboolean, Boolean)
NUVIX_CALL_KIND(jbyte, Byte)
NUVIX_CALL_KIND(jchar, Char)
NUVIX_CALL_KIND(jshort, Short)
NUVIX_CALL_KIND(jint, Int)
NUVIX_CALL_KIND(jlong, Long)
NUVIX_CALL_KIND(jfloat, Float)
NUVIX_CALL_KIND(jdouble, Double)
NUVIX_CALL_KIND(jobject, Object)
#undef NUVIX_CALL_KIND
template <int Form, class R>
inline jobject call(JNIEnv* env, jobject self, jclass cls, jmethodID id, const jvalue* args, R*) {
    return _proxyrt::call<Form>(env, self, cls, id, args, static_cast<jobject*>(nullptr));
}

// The JNI access of a field of each kind, instance or static; a value to store comes as the
// jvalue that argument made of it.
#define NUVIX_FIELD_KIND(Type, Kind, Member)                                                         \
    template <bool Static>                                                                         \
    inline Type getField(JNIEnv* env, jobject self, jclass cls, jfieldID id, Type*) {              \
        if constexpr (Static)                                                                      \
            return env->GetStatic##Kind##Field(cls, id);                                           \
        else                                                                                       \
            return env->Get##Kind##Field(self, id);                                                \
    }                                                                                              \
    template <bool Static>                                                                         \
    inline void setField(JNIEnv* env, jobject self, jclass cls, jfieldID id, const jvalue& v, Type*) { \
        if constexpr (Static)                                                                      \
            env->SetStatic##Kind##Field(cls, id, v.Member);                                        \
        else                                                                                       \
            env->Set##Kind##Field(self, id, v.Member);                                             \
    }
NUVIX_FIELD_KIND(jboolean, Boolean, z)
NUVIX_FIELD_KIND(jbyte, Byte, b)
NUVIX_FIELD_KIND(jchar, Char, c)
NUVIX_FIELD_KIND(jshort, Short, s)
NUVIX_FIELD_KIND(jint, Int, i)
NUVIX_FIELD_KIND(jlong, Long, j)
NUVIX_FIELD_KIND(jfloat, Float, f)
NUVIX_FIELD_KIND(jdouble, Double, d)
NUVIX_FIELD_KIND(jobject, Object, l)
#undef NUVIX_FIELD_KIND
template <bool Static, class R>
inline jobject getField(JNIEnv* env, jobject self, jclass cls, jfieldID id, R*) {
    return _proxyrt::getField<Static>(env, self, cls, id, static_cast<jobject*>(nullptr));
}
template <bool Static, class R>
inline void setField(JNIEnv* env, jobject self, jclass cls, jfieldID id, const jvalue& v, R*) {
    _proxyrt::setField<Static>(env, self, cls, id, v, static_cast<jobject*>(nullptr));
}

// A reference result as the member's result type, made after the check. Not inline: one copy per
// result type serves every member of a source, and none of them carries the result's cleanup.
template <class R> R objectResult(const char* member, jobject local) {
    R result;
    _proxyrt::takeResultFrom(result, local, member);
    return result;
}

// The field's ID and the environment; an instance field of no object fails as a call on no
// object does (the virtual machine itself would end the process).
template <bool Static>
inline jfieldID fieldAccess(const char* member, JNIEnv*& env, jobject& self, const JObject_t* object, jclass cls,
                            JMemberID& id, const char* name, const char* signature) {
    const jfieldID field = Static ? id.staticFieldID(cls, name, signature, member) : id.fieldID(cls, name, signature, member);
    env = _proxyrt::acquire(member);
    self = Static ? nullptr : static_cast<jobject>(*object);
    if (!Static && self == nullptr) throwNullObjectFrom(env, member);
    return field;
}

// Valid IDs make a field access raise nothing, so nothing is checked after it; a reference read
// is held by the result, which checks for an exception pending before it takes its reference.
template <bool Static, class R>
inline R readField(const char* member, const JObject_t* object, jclass cls, JMemberID& id, const char* name,
                   const char* signature) {
    JNIEnv* env;
    jobject self;
    const jfieldID field = _proxyrt::fieldAccess<Static>(member, env, self, object, cls, id, name, signature);
    R* const kind = nullptr;
    using Raw = decltype(_proxyrt::getField<Static>(env, self, cls, field, kind));
    if constexpr (std::is_same<Raw, jobject>::value && !std::is_same<R, jobject>::value) {
        const jobject local = _proxyrt::getField<Static>(env, self, cls, field, kind);
        return _proxyrt::objectResult<R>(member, local);
    } else {
        return _proxyrt::getField<Static>(env, self, cls, field, kind);
    }
}

template <bool Static, class T>
inline void writeField(const char* member, const JObject_t* object, jclass cls, JMemberID& id, const char* name,
                       const char* signature, T& value) {
    JNIEnv* env;
    jobject self;
    const jfieldID field = _proxyrt::fieldAccess<Static>(member, env, self, object, cls, id, name, signature);
    _proxyrt::setField<Static>(env, self, cls, field, _proxyrt::argument(value, member), static_cast<T*>(nullptr));
}

// The object and the proxy's class are read where the call needs them, as a body written out
// would read them, so that nothing is kept across the calls before.
template <int Form, class R, class... P>
inline R invoke(const char* member, const JObject_t* object, const jclass* clazz, JProxyClass* proxyClass,
                JMemberID& id, const char* name, const char* signature, P&... params) {
    // A static method has no object: it takes the class kept for the proxy class.
    jclass cls = nullptr;
    if constexpr (Form == staticCall) cls = proxyClass->get(member);
    jvalue args[sizeof...(P) ? sizeof...(P) : 1] = {_proxyrt::argument(params, member)...};
    JNIEnv* env = _proxyrt::acquire(member);
    if constexpr (Form != staticCall) cls = *clazz;
    const jmethodID method = Form == staticCall ? id.staticMethodID(cls, name, signature, member)
                                                : id.methodID(cls, name, signature, member);
    const jvalue* passed = sizeof...(P) ? args : nullptr;
    const jobject self = Form == staticCall ? nullptr : static_cast<jobject>(*object);
    R* const kind = nullptr;
    using Raw = decltype(_proxyrt::call<Form>(env, self, cls, method, passed, kind));
    if constexpr (std::is_void<Raw>::value) {
        _proxyrt::call<Form>(env, self, cls, method, passed, kind);
        checkFrom(env, member);
    } else if constexpr (std::is_same<Raw, jobject>::value && !std::is_same<R, jobject>::value) {
        const jobject local = _proxyrt::call<Form>(env, self, cls, method, passed, kind);
        checkFrom(env, member, local);
        return _proxyrt::objectResult<R>(member, local);
    } else {
        const Raw result = _proxyrt::call<Form>(env, self, cls, method, passed, kind);
        checkFrom(env, member);
        return result;
    }
}

} // namespace _proxyrt

// A generated method of each call form: member is the name that exceptions carry, R the
// member's result type, params its parameters.
template <class R, class... P>
inline R callMethod(const char* member, const JObject_t& self, const jclass& clazz, JMemberID& id, const char* name,
                    const char* signature, P&... params) {
    return _proxyrt::invoke<_proxyrt::virtualCall, R>(member, &self, &clazz, nullptr, id, name, signature, params...);
}
template <class R, class... P>
inline R callNonvirtual(const char* member, const JObject_t& self, const jclass& clazz, JMemberID& id,
                        const char* name, const char* signature, P&... params) {
    return _proxyrt::invoke<_proxyrt::nonvirtualCall, R>(member, &self, &clazz, nullptr, id, name, signature,
                                                         params...);
}
template <class R, class... P>
inline R callStatic(const char* member, JProxyClass& proxyClass, JMemberID& id, const char* name,
                    const char* signature, P&... params) {
    return _proxyrt::invoke<_proxyrt::staticCall, R>(member, nullptr, nullptr, &proxyClass, id, name, signature,
                                                     params...);
}

// A generated field accessor: the value of the field, or value stored in it.
template <class R>
inline R getField(const char* member, const JObject_t& self, jclass clazz, JMemberID& id, const char* name,
                  const char* signature) {
    return _proxyrt::readField<false, R>(member, &self, clazz, id, name, signature);
}
template <class R>
inline R getStaticField(const char* member, JProxyClass& proxyClass, JMemberID& id, const char* name,
                        const char* signature) {
    return _proxyrt::readField<true, R>(member, nullptr, proxyClass.get(member), id, name, signature);
}
template <class T>
inline void setField(const char* member, const JObject_t& self, jclass clazz, JMemberID& id, const char* name,
                     const char* signature, T& value) {
    _proxyrt::writeField<false>(member, &self, clazz, id, name, signature, value);
}
template <class T>
inline void setStaticField(const char* member, JProxyClass& proxyClass, JMemberID& id, const char* name,
                           const char* signature, T& value) {
    _proxyrt::writeField<true>(member, nullptr, proxyClass.get(member), id, name, signature, value);
}

// A generated constructor: the new Java object, of the class kept for the proxy class (also
// stored in clazz), held by self.
template <class... P>
inline void construct(JObject_t& self, const char* member, jclass& clazz, JProxyClass& proxyClass, JMemberID& id,
                      const char* signature, P&... params) {
    clazz = proxyClass.get(member);
    jvalue args[sizeof...(P) ? sizeof...(P) : 1] = {_proxyrt::argument(params, member)...};
    JNIEnv* env = _proxyrt::acquire(member);
    const jobject local =
        env->NewObjectA(clazz, id.methodID(clazz, "<init>", signature, member), sizeof...(P) ? args : nullptr);
    _proxyrt::checkFrom(env, member, local);
    try {
        _proxyrt::takeResult(self, local);
    } catch (...) {
        rethrowFrom(member);
    }
}

} // namespace jni_helpers

#endif
