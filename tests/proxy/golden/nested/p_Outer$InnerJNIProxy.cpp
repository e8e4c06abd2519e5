#ifdef _MSC_VER
#pragma warning(disable: 4305 4309 4715)
#endif
#include "JNIHelpers.h"

namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
}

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

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Outer
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Outer
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Outer: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Outer: public JObject_t {
#else
        class Outer: public JObject_t {
#endif
        public:
            Outer(){}
            Outer(const JObject_t& o);
            Outer& operator = (const jobject o);
        };
    }
};
#endif

#include "p_Outer$InnerJNIProxy.h"

const char* CPP_Java_Brovan::p::Outer_InnerJNIProxy::_clazzName = "p/Outer$Inner";
::jni_helpers::JProxyClass CPP_Java_Brovan::p::Outer_InnerJNIProxy::_clazzCache("p/Outer$Inner");

::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::value_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_Inner_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait_2_ID;

jint CPP_Java_Brovan::p::Outer_InnerJNIProxy::get_value() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, value_ID.fieldID(clazz, "value", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::get_value");
    }
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::put_value(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, value_ID.fieldID(clazz, "value", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::put_value");
    }
}

CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_InnerJNIProxy() : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Outer_Inner_ID.methodID(clazz, "<init>", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_InnerJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_InnerJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_InnerJNIProxy");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Object result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::p::Outer_InnerJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::equals");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::equals");
    return result;
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::finalize() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::finalize");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::finalize");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Class result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::p::Outer_InnerJNIProxy::hashCode() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::hashCode");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::hashCode");
    return result;
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::notify() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::notify");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::notify");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::notifyAll() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::notifyAll");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::notifyAll");
}

CPP_Java_Brovan::p::Outer CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, owner_ID.methodID(clazz, "owner", "()Lp/Outer;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner", tmpobject);
    try{
        CPP_Java_Brovan::p::Outer result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait(jlong p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].j = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait(jlong p0, jint p1) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait");
}
