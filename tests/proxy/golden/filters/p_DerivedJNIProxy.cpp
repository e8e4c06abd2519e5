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
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPkg", *this, clazz, ownPkg_ID, "ownPkg", "I");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg", *this, clazz, ownPkg_ID, "ownPkg", "I", p);
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv", *this, clazz, ownPriv_ID, "ownPriv", "I");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv", *this, clazz, ownPriv_ID, "ownPriv", "I", p);
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg", *this, clazz, pkg_ID, "pkg", "I");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg", *this, clazz, pkg_ID, "pkg", "I", p);
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_prot() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::get_prot", *this, clazz, prot_ID, "prot", "I");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_prot(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::DerivedJNIProxy::put_prot", *this, clazz, prot_ID, "prot", "I", p);
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_pub() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::get_pub", *this, clazz, pub_ID, "pub", "I");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_pub(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::DerivedJNIProxy::put_pub", *this, clazz, pub_ID, "pub", "I", p);
}

CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy(jint p0) : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy", clazz, _clazzCache, Derived_ID, "(I)V", p0);
}

void CPP_Java_Brovan::p::DerivedJNIProxy::basePublic() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::DerivedJNIProxy::basePublic", *this, clazz, basePublic_ID, "basePublic", "()V");
}

CPP_Java_Brovan::p::Derived CPP_Java_Brovan::p::DerivedJNIProxy::copy() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::p::Derived>("CPP_Java_Brovan::p::DerivedJNIProxy::copy", *this, clazz, copy_ID, "copy", "()Lp/Derived;");
}

jboolean CPP_Java_Brovan::p::DerivedJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::p::DerivedJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::DerivedJNIProxy::getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::p::DerivedJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::mineProt() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::DerivedJNIProxy::mineProt", *this, clazz, mineProt_ID, "mineProt", "()V");
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::nat(jint p0) {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::DerivedJNIProxy::nat", *this, clazz, nat_ID, "nat", "(I)I", p0);
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::DerivedJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic", *this, clazz, rootPublic_ID, "rootPublic", "()V");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::shadowed() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::DerivedJNIProxy::shadowed", *this, clazz, shadowed_ID, "shadowed", "()V");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::DerivedJNIProxy::toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::DerivedJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::DerivedJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::DerivedJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::DerivedJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}
