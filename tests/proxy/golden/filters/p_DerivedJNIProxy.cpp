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
    try{
        clazz = _clazzCache.get();
        jvalue args[1];
        args[0].i = p0;
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObjectA(clazz, Derived_ID.methodID(clazz, "<init>", "(I)V"), args);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::basePublic() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, basePublic_ID.methodID(clazz, "basePublic", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::basePublic");
    }
}

CPP_Java_Brovan::p::Derived CPP_Java_Brovan::p::DerivedJNIProxy::copy() {
    try{
        CPP_Java_Brovan::p::Derived result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, copy_ID.methodID(clazz, "copy", "()Lp/Derived;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::copy");
    }
}

jboolean CPP_Java_Brovan::p::DerivedJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        jvalue args[1];
        args[0].l = (jobject)p0;
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::equals");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::DerivedJNIProxy::getClass() {
    try{
        CPP_Java_Brovan::java::lang::Class result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::hashCode() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::hashCode");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::mineProt() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, mineProt_ID.methodID(clazz, "mineProt", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::mineProt");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::nat(jint p0) {
    try{
        jint result;
        jvalue args[1];
        args[0].i = p0;
        result = ::jni_helpers::JNIEnvHelper::CallIntMethodA(*this, nat_ID.methodID(clazz, "nat", "(I)I"), args);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::nat");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notify() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::notify");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, rootPublic_ID.methodID(clazz, "rootPublic", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::shadowed() {
    try{
        ::jni_helpers::JNIEnvHelper::CallVoidMethodA(*this, shadowed_ID.methodID(clazz, "shadowed", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::shadowed");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::DerivedJNIProxy::toString() {
    try{
        ::jni_helpers::JStringHelper result;
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait() {
    try{
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::wait");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0) {
    try{
        jvalue args[1];
        args[0].j = p0;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::wait");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0, jint p1) {
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::DerivedJNIProxy::wait");
    }
}
