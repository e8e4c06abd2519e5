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

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Shape
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Shape
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Shape: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Shape: public JObject_t {
#else
        class Shape: public JObject_t {
#endif
        public:
            Shape(){}
            Shape(const JObject_t& o);
            Shape& operator = (const jobject o);
        };
    }
};
#endif

#include "p_ShapeJNIProxy.h"

const char* CPP_Java_Brovan::p::ShapeJNIProxy::_clazzName = "p/Shape";
::jni_helpers::JProxyClass CPP_Java_Brovan::p::ShapeJNIProxy::_clazzCache("p/Shape");

::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::area_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::scaled_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::ShapeJNIProxy::wait_2_ID;
const jint CPP_Java_Brovan::p::ShapeJNIProxy::SIDES = 4;

jdouble CPP_Java_Brovan::p::ShapeJNIProxy::area() {
    try{
        jdouble result;
        result = ::jni_helpers::JNIEnvHelper::CallDoubleMethod(*this, area_ID.methodID(clazz, "area", "()D"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::area");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::ShapeJNIProxy::clone() {
    try{
        CPP_Java_Brovan::java::lang::Object result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::p::ShapeJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), (jobject)p0);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::equals");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::finalize() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, finalize_ID.methodID(clazz, "finalize", "()V"));
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::finalize");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::ShapeJNIProxy::getClass() {
    try{
        CPP_Java_Brovan::java::lang::Class result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethod(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::p::ShapeJNIProxy::hashCode() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::hashCode");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notify() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"));
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::notify");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"));
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll");
    }
}

CPP_Java_Brovan::p::Shape CPP_Java_Brovan::p::ShapeJNIProxy::scaled(jdouble p0) {
    try{
        CPP_Java_Brovan::p::Shape result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, scaled_ID.methodID(clazz, "scaled", "(D)Lp/Shape;"), p0);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::scaled");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::ShapeJNIProxy::toString() {
    try{
        ::jni_helpers::JStringHelper result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"));
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0) {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), p0);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0, jint p1) {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), p0, p1);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
}
