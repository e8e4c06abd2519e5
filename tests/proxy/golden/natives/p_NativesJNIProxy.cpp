#ifdef _MSC_VER
#pragma warning(disable: 4305 4309 4715)
#endif
#include "JNIHelpers.h"

namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
}

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JByteArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JByteArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JByteArray1D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JByteArray1D: public JObject_t {
#else
    class JByteArray1D: public JObject_t {
#endif
    public:
        JByteArray1D(){}
        JByteArray1D(const JObject_t& o);
        JByteArray1D& operator = (const jobject o);
        JByteArray1D(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}
        operator jobject() const { return arrayRef(); }
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JIntArray1D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JIntArray1D: public JObject_t {
#else
    class JIntArray1D: public JObject_t {
#endif
    public:
        JIntArray1D(){}
        JIntArray1D(const JObject_t& o);
        JIntArray1D& operator = (const jobject o);
        JIntArray1D(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}
        operator jobject() const { return arrayRef(); }
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Class
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Class
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) Class: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) Class: public JObject_t {
#else
            class Class: public JObject_t {
#endif
            public:
                Class(){}
                Class(const JObject_t& o);
                Class& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Object
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0Object
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) Object: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) Object: public JObject_t {
#else
            class Object: public JObject_t {
#endif
            public:
                Object(){}
                Object(const JObject_t& o);
                Object& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0ObjectArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0ObjectArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) ObjectArray1D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) ObjectArray1D: public JObject_t {
#else
            class ObjectArray1D: public JObject_t {
#endif
            public:
                ObjectArray1D(){}
                ObjectArray1D(const JObject_t& o);
                ObjectArray1D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray2D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray2D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) StringArray2D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) StringArray2D: public JObject_t {
#else
            class StringArray2D: public JObject_t {
#endif
            public:
                StringArray2D(){}
                StringArray2D(const JObject_t& o);
                StringArray2D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0util_0Map_1Entry
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0util_0Map_1Entry
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace util {
#ifdef __JNIHDLL
            class __declspec(dllexport) Map_Entry: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) Map_Entry: public JObject_t {
#else
            class Map_Entry: public JObject_t {
#endif
            public:
                Map_Entry(){}
                Map_Entry(const JObject_t& o);
                Map_Entry& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Natives
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Natives
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Natives: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Natives: public JObject_t {
#else
        class Natives: public JObject_t {
#endif
        public:
            Natives(){}
            Natives(const JObject_t& o);
            Natives& operator = (const jobject o);
        };
    }
};
#endif

#include "p_NativesJNIProxy.h"

const char* CPP_Java_Brovan::p::NativesJNIProxy::_clazzName = "p/Natives";
::jni_helpers::JProxyClass CPP_Java_Brovan::p::NativesJNIProxy::_clazzCache("p/Natives");

::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::Natives_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::read_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::NativesJNIProxy::wait_2_ID;

CPP_Java_Brovan::p::NativesJNIProxy::NativesJNIProxy() : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::p::NativesJNIProxy::NativesJNIProxy", clazz, _clazzCache, Natives_ID, "()V");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::NativesJNIProxy::clone() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::p::NativesJNIProxy::clone", *this, clazz, clone_ID, "clone", "()Ljava/lang/Object;");
}

jboolean CPP_Java_Brovan::p::NativesJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::p::NativesJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

void CPP_Java_Brovan::p::NativesJNIProxy::finalize() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::NativesJNIProxy::finalize", *this, clazz, finalize_ID, "finalize", "()V");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::NativesJNIProxy::getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::p::NativesJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::p::NativesJNIProxy::hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::NativesJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::p::NativesJNIProxy::notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::NativesJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::p::NativesJNIProxy::notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::NativesJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

jint CPP_Java_Brovan::p::NativesJNIProxy::read(jlong p0) {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::NativesJNIProxy::read", *this, clazz, read_ID, "read", "(J)I", p0);
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::NativesJNIProxy::toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::NativesJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::p::NativesJNIProxy::wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::NativesJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::p::NativesJNIProxy::wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::NativesJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::p::NativesJNIProxy::wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::NativesJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}

extern "C" {
JNIEXPORT void JNICALL Java_p_Natives__00024dollar(JNIEnv* env, jobject obj, jobject p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj._dollar(CPP_Java_Brovan::java::util::Map_Entry(JObject_t(p0)));
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
}

JNIEXPORT void JNICALL Java_p_Natives_do_1it(JNIEnv* env, jobject obj, jobject p0, jintArray p1){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.do_it(::jni_helpers::JStringHelper(JObject_t(p0)), CPP_Java_Brovan::JIntArray1D(JObject_t(p1)));
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
}

JNIEXPORT jboolean JNICALL Java_p_Natives_gr_000f6_000dfe(JNIEnv* env, jobject obj, jchar p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.größe(p0);
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT jobject JNICALL Java_p_Natives_name(JNIEnv* env, jclass){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        return (jobject)jni_helpers::JNIEnvHelper::NewLocalRef((jobject)CPP_Java_Brovan::p::NativesJNIProxy::name());
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT jfloat JNICALL Java_p_Natives_notOverloaded(JNIEnv* env, jobject obj, jfloat p0, jshort p1, jbyte p2, jboolean p3){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.notOverloaded(p0, p1, p2, p3);
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT void JNICALL Java_p_Natives_read__(JNIEnv* env, jobject obj){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.read();
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
}

JNIEXPORT jint JNICALL Java_p_Natives_read__I(JNIEnv* env, jobject obj, jint p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.read(p0);
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT jint JNICALL Java_p_Natives_read___3B(JNIEnv* env, jobject obj, jbyteArray p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.read(CPP_Java_Brovan::JByteArray1D(JObject_t(p0)));
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT jobject JNICALL Java_p_Natives_self(JNIEnv* env, jobject obj, jdouble p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return (jobject)jni_helpers::JNIEnvHelper::NewLocalRef((jobject)jniObj.self(p0));
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT jintArray JNICALL Java_p_Natives_values(JNIEnv* env, jobject obj, jobjectArray p0, jlong p1){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return (jintArray)jni_helpers::JNIEnvHelper::NewLocalRef((jobject)jniObj.values(CPP_Java_Brovan::java::lang::ObjectArray1D(JObject_t(p0)), p1));
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
    return 0;
}

JNIEXPORT void JNICALL Java_p_Natives__065e5_0672c(JNIEnv* env, jobject obj, jobjectArray p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.日本(CPP_Java_Brovan::java::lang::StringArray2D(JObject_t(p0)));
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
}

JNIEXPORT void JNICALL Java_p_Natives__0d835_0dc9cscript(JNIEnv* env, jobject obj){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.𝒜script();
    }catch(const std::exception& e){
        jni_helpers::JNIEnvHelper::ThrowCaught(e.what());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowCaught("System Error");
    }
}
}
///////////////////////////////////////
//Implement these methods in your code:
//void CPP_Java_Brovan::p::NativesJNIProxy::_dollar(CPP_Java_Brovan::java::util::Map_Entry);
//void CPP_Java_Brovan::p::NativesJNIProxy::do_it(::jni_helpers::JStringHelper, CPP_Java_Brovan::JIntArray1D);
//jboolean CPP_Java_Brovan::p::NativesJNIProxy::größe(jchar);
//::jni_helpers::JStringHelper CPP_Java_Brovan::p::NativesJNIProxy::name();
//jfloat CPP_Java_Brovan::p::NativesJNIProxy::notOverloaded(jfloat, jshort, jbyte, jboolean);
//void CPP_Java_Brovan::p::NativesJNIProxy::read();
//jint CPP_Java_Brovan::p::NativesJNIProxy::read(jint);
//jint CPP_Java_Brovan::p::NativesJNIProxy::read(CPP_Java_Brovan::JByteArray1D);
//CPP_Java_Brovan::p::Natives CPP_Java_Brovan::p::NativesJNIProxy::self(jdouble);
//CPP_Java_Brovan::JIntArray1D CPP_Java_Brovan::p::NativesJNIProxy::values(CPP_Java_Brovan::java::lang::ObjectArray1D, jlong);
//void CPP_Java_Brovan::p::NativesJNIProxy::日本(CPP_Java_Brovan::java::lang::StringArray2D);
//void CPP_Java_Brovan::p::NativesJNIProxy::𝒜script();
///////////////////////////////////////
