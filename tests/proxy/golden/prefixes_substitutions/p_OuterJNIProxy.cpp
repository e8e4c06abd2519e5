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

#include "p_OuterJNIProxy.h"

const char* CPP_Java_Brovan::pk::OutJNIProxy::_clazzName = "p/Outer";
::jni_helpers::JProxyClass CPP_Java_Brovan::pk::OutJNIProxy::_clazzCache("p/Outer");

::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::Out_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::OutJNIProxy::wait_2_ID;

CPP_Java_Brovan::pk::OutJNIProxy::OutJNIProxy() : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Out_ID.methodID(clazz, "<init>", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::OutJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::OutJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::OutJNIProxy");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::pk::OutJNIProxy::mth_clone() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::clone");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::clone", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Object result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::pk::OutJNIProxy::mth_equals(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::equals");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::equals");
    return result;
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_finalize() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::finalize");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::finalize");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::pk::OutJNIProxy::mth_getClass() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::getClass");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::getClass", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Class result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::pk::OutJNIProxy::mth_hashCode() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::hashCode");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::hashCode");
    return result;
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_notify() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::notify");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::notify");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_notifyAll() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::notifyAll");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::notifyAll");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::pk::OutJNIProxy::mth_toString() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::toString");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::toString", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::toString");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::wait");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait(jlong p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].j = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::wait");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait(jlong p0, jint p1) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::pk::OutJNIProxy::wait");
}
