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
    JNIEnv* env = nullptr;
    jdouble result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallDoubleMethodA(*this, area_ID.methodID(clazz, "area", "()D"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::area");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::area");
    return result;
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::ShapeJNIProxy::clone() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::clone");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::clone", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Object result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::clone");
    }
}

jboolean CPP_Java_Brovan::p::ShapeJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::equals");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::equals");
    return result;
}

void CPP_Java_Brovan::p::ShapeJNIProxy::finalize() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::finalize");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::finalize");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::ShapeJNIProxy::getClass() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::getClass");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::getClass", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Class result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::p::ShapeJNIProxy::hashCode() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::hashCode");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::hashCode");
    return result;
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notify() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::notify");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::notify");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll");
}

CPP_Java_Brovan::p::Shape CPP_Java_Brovan::p::ShapeJNIProxy::scaled(jdouble p0) {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        jvalue args[1];
        args[0].d = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, scaled_ID.methodID(clazz, "scaled", "(D)Lp/Shape;"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::scaled");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::scaled", tmpobject);
    try{
        CPP_Java_Brovan::p::Shape result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::scaled");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::ShapeJNIProxy::toString() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::toString");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::toString", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::wait");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].j = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::wait");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0, jint p1) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::ShapeJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::ShapeJNIProxy::wait");
}
