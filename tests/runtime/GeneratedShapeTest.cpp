// Code shaped like the generated proxies and interface implementations, compiled against the
// public headers alone and run against the fixture classes.
#include "JNIInteface.h"
#include "JNIHelpers.h"
using namespace ::jni_helpers;

#include <gtest/gtest.h>

// The javac-compiled bytes of rtimpl/CallbackImpl and their length are defined outside this file.
// The CallbackJNIImpl constructor passes both to init, which defines the implementation class from
// these bytes.
extern const unsigned char fixture_CallbackImpl[];
extern const unsigned int fixture_CallbackImpl_size;

namespace CPP_Java_Brovan {
namespace rtfix {

// A proxy of rtfix.Fixture as the generator writes one.
class FixtureJNIProxy : public JObject_t {
public:
    // Class names here are in slash form, which is the form both _simple_class_loader::getClass
    // and FindClass are given.
    static const char* _clazzName;
    jclass clazz;
    jmethodID m_greet;
    ::jni_helpers::JStringHelper text;   // a String member needs a default constructor

    // The class is looked up through the simple class loader first, and FindClass is used only
    // when that answers 0. A failure in any step is rethrown as a new JVMException that carries
    // the caught message and the caught exception.
    FixtureJNIProxy(const jobject _peerObj) : JObject_t(_peerObj), clazz(0) {
        try {
            jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
            if (tmpclazz == 0)
                tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
            // A global reference is taken because clazz stays in the object after the constructor
            // returns. The destructor deletes it again.
            clazz = reinterpret_cast<jclass>(jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
            // This must follow the assignment of clazz, since the method ID is looked up on that
            // class. The local reference is deleted only after this.
            Fixture_init();
            jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
        } catch (jni_helpers::JVMException e) {
            throw jni_helpers::JVMException(e.getMessage(), e);
        }
    }
    ~FixtureJNIProxy() { jni_helpers::JNIEnvHelper::DeleteGlobalRef(clazz); }
    void Fixture_init() { m_greet = jni_helpers::JNIEnvHelper::GetMethodID(clazz, "greet", "(Ljava/lang/String;)Ljava/lang/String;"); }
    ::jni_helpers::JStringHelper greet(const ::jni_helpers::JStringHelper& p0) {
        // The returned local reference is wrapped first as a JObject_t and then as a
        // JStringHelper. The casts hand over the Java string that p0 holds.
        return ::jni_helpers::JStringHelper(JObject_t(jni_helpers::JNIEnvHelper::CallObjectMethod(*this, m_greet, (jobject)p0)));
    }
    static jint length(const ::jni_helpers::JStringHelper& p0) {
        // No class is kept between calls to this static method: each call looks the class up and
        // then deletes the local reference.
        jclass cls = reinterpret_cast<jclass>(jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        jint r = jni_helpers::JNIEnvHelper::CallStaticIntMethod(cls, jni_helpers::JNIEnvHelper::GetStaticMethodID(cls, "length", "(Ljava/lang/String;)I"), (jobject)p0);
        jni_helpers::JNIEnvHelper::DeleteLocalRef(cls);
        return r;
    }
};
const char* FixtureJNIProxy::_clazzName = "rtfix/Fixture";

// An implementation of rtfix.Callback as the generator writes one.
class CallbackJNIImpl : public jni_helpers::JNIInterface {
public:
    static const char* _clazzName;
    CallbackJNIImpl();
    // Caller.callTwice applies call to its own result. With an argument of 1 that gives 101 and
    // then 201, which the test expects.
    virtual jint call(jint p1) { return p1 + 100; }
};
class CallbackJNIImpl_Native {
public:
    // peer holds the address of the C++ implementation object. native0call casts it back and calls
    // the virtual call on it.
    static jint JNICALL native0call(JNIEnv* env, jobject, jlong peer, jint p1);
};
} // namespace rtfix
} // namespace CPP_Java_Brovan

static JNINativeMethod methods[] = {
    {(char*)"native0call", (char*)"(JI)I", (void*)&::CPP_Java_Brovan::rtfix::CallbackJNIImpl_Native::native0call},
};

namespace CPP_Java_Brovan {
namespace rtfix {
const char* CallbackJNIImpl::_clazzName = "rtimpl/CallbackImpl";
// A JVMException is rethrown with its message and itself as the second argument. Any other
// exception becomes a JVMException saying "System Error".
CallbackJNIImpl::CallbackJNIImpl() {
    try {
        init(_clazzName, methods, sizeof(methods) / sizeof(JNINativeMethod),
             reinterpret_cast<const jbyte*>(fixture_CallbackImpl), fixture_CallbackImpl_size);
    } catch (::jni_helpers::JVMException e) {
        throw ::jni_helpers::JVMException(e.getMessage(), e);
    } catch (...) {
        throw ::jni_helpers::JVMException("System Error");
    }
}
// The helper is set up from env whenever it reports that it is not initialized. No C++ exception
// may cross into Java, so one is handed to ThrowCaught, and 0 is returned.
jint JNICALL CallbackJNIImpl_Native::native0call(JNIEnv* env, jobject, jlong peer, jint p1) {
    if (!JNIEnvHelper::isInitialized())
        JNIEnvHelper::init(env);
    try {
        return ((CPP_Java_Brovan::rtfix::CallbackJNIImpl*)peer)->call(p1);
    } catch (...) {
        jni_helpers::JNIEnvHelper::ThrowCaught("An error in the native code.");
    }
    return 0;
}
} // namespace rtfix
} // namespace CPP_Java_Brovan

TEST(GeneratedShape, ProxyAndImplementation) {
    jclass cls = JNIEnvHelper::FindClass("rtfix/Fixture");
    // The test deletes the local object and class references right after the proxy is made. It
    // therefore relies on the proxy holding references of its own.
    jobject obj = JNIEnvHelper::NewObject(cls, JNIEnvHelper::GetMethodID(cls, "<init>", "()V"));
    CPP_Java_Brovan::rtfix::FixtureJNIProxy proxy(obj);
    JNIEnvHelper::DeleteLocalRef(obj);
    JNIEnvHelper::DeleteLocalRef(cls);
    // text was default-constructed and never assigned, so it must read as a null object.
    EXPECT_TRUE(proxy.text.isNullObject());
    EXPECT_STREQ("Hello you", (const char*)proxy.greet("you").getString());
    EXPECT_EQ(3, CPP_Java_Brovan::rtfix::FixtureJNIProxy::length("abc"));

    // A vector goes into a Java int array and comes back out equal.
    JIntArray ints(std::vector<jint>{4, 5});
    EXPECT_EQ((std::vector<jint>{4, 5}), ints.getValues());
    // The array starts with two elements, and only index 1 is set, so index 0 must read back as
    // null.
    JStringArrayHelper names(2);
    names.setString(1, "b");
    EXPECT_TRUE(!names.getString(0));
    EXPECT_STREQ("b", (const char*)names.getString(1));

    CPP_Java_Brovan::rtfix::CallbackJNIImpl impl;
    jclass caller = JNIEnvHelper::FindClass("rtfix/Caller");
    // impl converts to the jobject of its Java instance. Caller then calls it twice through
    // native0call.
    EXPECT_EQ(201, JNIEnvHelper::CallStaticIntMethod(caller, JNIEnvHelper::GetStaticMethodID(caller, "callTwice", "(Lrtfix/Callback;I)I"),
                                                     (jobject)impl, 1));
    JNIEnvHelper::DeleteLocalRef(caller);
}
