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

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Derived
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Derived
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Derived: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Derived: public JObject_t {
#else
        class Derived: public JObject_t {
#endif
        public:
            Derived(){}
            Derived(const JObject_t& o);
            Derived& operator = (const jobject o);
        };
    }
};
#endif

#include "p_DerivedJNIProxy.h"

const char* CPP_Java_Brovan::p::DerivedJNIProxy::_clazzName = "p/Derived";
::jni_helpers::JProxyClass CPP_Java_Brovan::p::DerivedJNIProxy::_clazzCache("p/Derived");

::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::ownPkg_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::ownPriv_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::pkg_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::prot_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::pub_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::Derived_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::basePublic_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::copy_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::mineProt_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::nat_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::shadowed_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::DerivedJNIProxy::wait_2_ID;

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPkg() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, ownPkg_ID.fieldID(clazz, "ownPkg", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPkg");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, ownPkg_ID.fieldID(clazz, "ownPkg", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, ownPriv_ID.fieldID(clazz, "ownPriv", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, ownPriv_ID.fieldID(clazz, "ownPriv", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, pkg_ID.fieldID(clazz, "pkg", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, pkg_ID.fieldID(clazz, "pkg", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_prot() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, prot_ID.fieldID(clazz, "prot", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::get_prot");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_prot(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, prot_ID.fieldID(clazz, "prot", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::put_prot");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_pub() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, pub_ID.fieldID(clazz, "pub", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::get_pub");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_pub(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, pub_ID.fieldID(clazz, "pub", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::put_pub");
    }
}

CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy(jint p0) : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        jvalue args[1];
        args[0].i = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Derived_ID.methodID(clazz, "<init>", "(I)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::basePublic() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, basePublic_ID.methodID(clazz, "basePublic", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::basePublic");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::basePublic");
}

CPP_Java_Brovan::p::Derived CPP_Java_Brovan::p::DerivedJNIProxy::copy() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, copy_ID.methodID(clazz, "copy", "()Lp/Derived;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::copy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::copy", tmpobject);
    try{
        CPP_Java_Brovan::p::Derived result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::copy");
    }
}

jboolean CPP_Java_Brovan::p::DerivedJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::equals");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::equals");
    return result;
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::DerivedJNIProxy::getClass() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::getClass");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::getClass", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Class result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::hashCode() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::hashCode");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::hashCode");
    return result;
}

void CPP_Java_Brovan::p::DerivedJNIProxy::mineProt() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, mineProt_ID.methodID(clazz, "mineProt", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::mineProt");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::mineProt");
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::nat(jint p0) {
    JNIEnv* env = nullptr;
    jint result;
    try{
        jvalue args[1];
        args[0].i = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, nat_ID.methodID(clazz, "nat", "(I)I"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::nat");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::nat");
    return result;
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notify() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::notify");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::notify");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, rootPublic_ID.methodID(clazz, "rootPublic", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::shadowed() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, shadowed_ID.methodID(clazz, "shadowed", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::shadowed");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::shadowed");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::DerivedJNIProxy::toString() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::toString");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::toString", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::wait");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].j = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::wait");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0, jint p1) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::DerivedJNIProxy::wait");
}
