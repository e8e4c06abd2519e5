#ifdef _MSC_VER
#pragma warning(disable: 4305 4309 4715)
#endif
#include "JNIHelpers.h"

namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
}

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0Plain
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0Plain
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) Plain: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) Plain: public JObject_t {
#else
    class Plain: public JObject_t {
#endif
    public:
        Plain(){}
        Plain(const JObject_t& o);
        Plain& operator = (const jobject o);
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

#include "PlainJNIProxy.h"

const char* CPP_Java_Brovan::PlainJNIProxy::_clazzName = "Plain";
::jni_helpers::JProxyClass CPP_Java_Brovan::PlainJNIProxy::_clazzCache("Plain");

::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::GREETING_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::n_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::Plain_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::of_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::wait_2_ID;

::jni_helpers::JStringHelper CPP_Java_Brovan::PlainJNIProxy::get_GREETING() {
    try{
        ::jni_helpers::JStringHelper result;
        jclass clazz = _clazzCache.get();
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetStaticObjectField(clazz, GREETING_ID.staticFieldID(clazz, "GREETING", "Ljava/lang/String;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::get_GREETING");
    }
}

jint CPP_Java_Brovan::PlainJNIProxy::get_n() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, n_ID.fieldID(clazz, "n", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::get_n");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::put_n(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, n_ID.fieldID(clazz, "n", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::put_n");
    }
}

CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy() : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Plain_ID.methodID(clazz, "<init>", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::PlainJNIProxy::clone() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::clone");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::clone", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Object result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::PlainJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::equals");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::equals");
    return result;
}

void CPP_Java_Brovan::PlainJNIProxy::finalize() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::finalize");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::finalize");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::PlainJNIProxy::getClass() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::getClass");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::getClass", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Class result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::PlainJNIProxy::hashCode() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::hashCode");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::hashCode");
    return result;
}

void CPP_Java_Brovan::PlainJNIProxy::notify() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::notify");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::notify");
}

void CPP_Java_Brovan::PlainJNIProxy::notifyAll() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::notifyAll");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::notifyAll");
}

CPP_Java_Brovan::Plain CPP_Java_Brovan::PlainJNIProxy::of(jint p0) {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        jclass clazz = _clazzCache.get();
        jvalue args[1];
        args[0].i = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallStaticObjectMethodA(clazz, of_ID.staticMethodID(clazz, "of", "(I)LPlain;"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::of");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::of", tmpobject);
    try{
        CPP_Java_Brovan::Plain result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::of");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::PlainJNIProxy::toString() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::toString");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::toString", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::toString");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::wait() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::wait");
}

void CPP_Java_Brovan::PlainJNIProxy::wait(jlong p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].j = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::wait");
}

void CPP_Java_Brovan::PlainJNIProxy::wait(jlong p0, jint p1) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::PlainJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::PlainJNIProxy::wait");
}
