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
        result = ::jni_helpers::JNIEnvHelper::CallDoubleMethodA(*this, area_ID.methodID(clazz, "area", "()D"), nullptr);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::area");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::ShapeJNIProxy::clone() {
    try{
        CPP_Java_Brovan::java::lang::Object result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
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
        jvalue args[1];
        args[0].l = (jobject)p0;
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::equals");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::finalize() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::finalize");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::ShapeJNIProxy::getClass() {
    try{
        CPP_Java_Brovan::java::lang::Class result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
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
        result = ::jni_helpers::JNIEnvHelper::CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::hashCode");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notify() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::notify");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll");
    }
}

CPP_Java_Brovan::p::Shape CPP_Java_Brovan::p::ShapeJNIProxy::scaled(jdouble p0) {
    try{
        CPP_Java_Brovan::p::Shape result;
        jvalue args[1];
        args[0].d = p0;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, scaled_ID.methodID(clazz, "scaled", "(D)Lp/Shape;"), args);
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
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0) {
    try{
        jvalue args[1];
        args[0].j = p0;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0, jint p1) {
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
}
