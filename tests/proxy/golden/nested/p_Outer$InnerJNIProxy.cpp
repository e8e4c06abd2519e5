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
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::get_value", *this, clazz, value_ID, "value", "I");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::put_value(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::Outer_InnerJNIProxy::put_value", *this, clazz, value_ID, "value", "I", p);
}

CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_InnerJNIProxy() : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::p::Outer_InnerJNIProxy::Outer_InnerJNIProxy", clazz, _clazzCache, Outer_Inner_ID, "()V");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::clone", *this, clazz, clone_ID, "clone", "()Ljava/lang/Object;");
}

jboolean CPP_Java_Brovan::p::Outer_InnerJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::finalize() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::finalize", *this, clazz, finalize_ID, "finalize", "()V");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::p::Outer_InnerJNIProxy::hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

CPP_Java_Brovan::p::Outer CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::p::Outer>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::owner", *this, clazz, owner_ID, "owner", "()Lp/Outer;");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::Outer_InnerJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}
