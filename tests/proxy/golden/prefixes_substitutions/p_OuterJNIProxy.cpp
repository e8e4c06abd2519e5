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
    try{
        clazz = _clazzCache.get();
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObjectA(clazz, Out_ID.methodID(clazz, "<init>", "()V"), nullptr);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::OutJNIProxy");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::pk::OutJNIProxy::mth_clone() {
    try{
        CPP_Java_Brovan::java::lang::Object result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::pk::OutJNIProxy::mth_equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        jvalue args[1];
        args[0].l = (jobject)p0;
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::equals");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_finalize() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::finalize");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::pk::OutJNIProxy::mth_getClass() {
    try{
        CPP_Java_Brovan::java::lang::Class result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::pk::OutJNIProxy::mth_hashCode() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::hashCode");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_notify() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::notify");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_notifyAll() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::notifyAll");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::pk::OutJNIProxy::mth_toString() {
    try{
        ::jni_helpers::JStringHelper result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::toString");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::wait");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait(jlong p0) {
    try{
        jvalue args[1];
        args[0].j = p0;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::wait");
    }
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait(jlong p0, jint p1) {
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::OutJNIProxy::wait");
    }
}
