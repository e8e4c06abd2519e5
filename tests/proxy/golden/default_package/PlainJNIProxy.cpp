#ifdef _MSC_VER
#pragma warning(disable: 4305 4309 4715)
#endif
#include "JNIHelpers.h"

namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
}

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0Plain
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0Plain
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) Plain: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) Plain: public JObject_t {
#else
    class Plain: public JObject_t {
#endif
    public:
        Plain(){}
        Plain(const JObject_t& o);
        Plain& operator = (const jobject o);
    };
};
#endif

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

#include "PlainJNIProxy.h"

const char* CPP_Java_Brovan::PlainJNIProxy::_clazzName = "Plain";
::jni_helpers::JProxyClass CPP_Java_Brovan::PlainJNIProxy::_clazzCache("Plain");

::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::GREETING_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::n_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::Plain_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::of_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::PlainJNIProxy::wait_2_ID;

::jni_helpers::JStringHelper CPP_Java_Brovan::PlainJNIProxy::get_GREETING() {
    return ::jni_helpers::getStaticField<::jni_helpers::JStringHelper>("CPP_Java_Brovan::PlainJNIProxy::get_GREETING", _clazzCache, GREETING_ID, "GREETING", "Ljava/lang/String;");
}

jint CPP_Java_Brovan::PlainJNIProxy::get_n() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::PlainJNIProxy::get_n", *this, clazz, n_ID, "n", "I");
}

void CPP_Java_Brovan::PlainJNIProxy::put_n(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::PlainJNIProxy::put_n", *this, clazz, n_ID, "n", "I", p);
}

CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy() : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy", clazz, _clazzCache, Plain_ID, "()V");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::PlainJNIProxy::clone() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::PlainJNIProxy::clone", *this, clazz, clone_ID, "clone", "()Ljava/lang/Object;");
}

jboolean CPP_Java_Brovan::PlainJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::PlainJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

void CPP_Java_Brovan::PlainJNIProxy::finalize() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::PlainJNIProxy::finalize", *this, clazz, finalize_ID, "finalize", "()V");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::PlainJNIProxy::getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::PlainJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::PlainJNIProxy::hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::PlainJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::PlainJNIProxy::notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::PlainJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::PlainJNIProxy::notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::PlainJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

CPP_Java_Brovan::Plain CPP_Java_Brovan::PlainJNIProxy::of(jint p0) {
    return ::jni_helpers::callStatic<CPP_Java_Brovan::Plain>("CPP_Java_Brovan::PlainJNIProxy::of", _clazzCache, of_ID, "of", "(I)LPlain;", p0);
}

::jni_helpers::JStringHelper CPP_Java_Brovan::PlainJNIProxy::toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::PlainJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::PlainJNIProxy::wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::PlainJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::PlainJNIProxy::wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::PlainJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::PlainJNIProxy::wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::PlainJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}
