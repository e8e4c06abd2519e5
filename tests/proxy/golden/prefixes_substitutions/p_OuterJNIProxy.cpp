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
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::pk::OutJNIProxy::OutJNIProxy", clazz, _clazzCache, Out_ID, "()V");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::pk::OutJNIProxy::mth_clone() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::pk::OutJNIProxy::clone", *this, clazz, clone_ID, "clone", "()Ljava/lang/Object;");
}

jboolean CPP_Java_Brovan::pk::OutJNIProxy::mth_equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::pk::OutJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_finalize() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::pk::OutJNIProxy::finalize", *this, clazz, finalize_ID, "finalize", "()V");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::pk::OutJNIProxy::mth_getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::pk::OutJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::pk::OutJNIProxy::mth_hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::pk::OutJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::pk::OutJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::pk::OutJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::pk::OutJNIProxy::mth_toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::pk::OutJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::pk::OutJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::pk::OutJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::pk::OutJNIProxy::mth_wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::pk::OutJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}
