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

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0pk_0Out
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0pk_0Out
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace pk {
#ifdef __JNIHDLL
        class __declspec(dllexport) Out: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Out: public JObject_t {
#else
        class Out: public JObject_t {
#endif
        public:
            Out(){}
            Out(const JObject_t& o);
            Out& operator = (const jobject o);
        };
    }
};
#endif

#include "p_Outer$InnerJNIProxy.h"

const char* CPP_Java_Brovan::pk::Outer_InnerJNIProxy::_clazzName = "p/Outer$Inner";
::jni_helpers::JProxyClass CPP_Java_Brovan::pk::Outer_InnerJNIProxy::_clazzCache("p/Outer$Inner");

::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::value_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_Inner_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::owner_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait_2_ID;

jint CPP_Java_Brovan::pk::Outer_InnerJNIProxy::get_fld_value() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, value_ID.fieldID(clazz, "value", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::get_fld_value");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::put_fld_value(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, value_ID.fieldID(clazz, "value", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::put_fld_value");
    }
}

CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_InnerJNIProxy() : clazz(0) {
    try{
        clazz = _clazzCache.get();
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObjectA(clazz, Outer_Inner_ID.methodID(clazz, "<init>", "()V"), nullptr);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_InnerJNIProxy");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_clone() {
    try{
        CPP_Java_Brovan::java::lang::Object result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        jvalue args[1];
        args[0].l = (jobject)p0;
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::equals");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_finalize() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::finalize");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_getClass() {
    try{
        CPP_Java_Brovan::java::lang::Class result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_hashCode() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::hashCode");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_notify() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notify");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_notifyAll() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notifyAll");
    }
}

CPP_Java_Brovan::pk::Out CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_owner() {
    try{
        CPP_Java_Brovan::pk::Out result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, owner_ID.methodID(clazz, "owner", "()Lp/Outer;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::owner");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_toString() {
    try{
        ::jni_helpers::JStringHelper result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::toString");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_wait() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_wait(jlong p0) {
    try{
        jvalue args[1];
        args[0].j = p0;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_wait(jlong p0, jint p1) {
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait");
    }
}
