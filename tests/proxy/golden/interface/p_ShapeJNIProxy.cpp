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
    return ::jni_helpers::callMethod<jdouble>("CPP_Java_Brovan::p::ShapeJNIProxy::area", *this, clazz, area_ID, "area", "()D");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::ShapeJNIProxy::clone() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::p::ShapeJNIProxy::clone", *this, clazz, clone_ID, "clone", "()Ljava/lang/Object;");
}

jboolean CPP_Java_Brovan::p::ShapeJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::p::ShapeJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

void CPP_Java_Brovan::p::ShapeJNIProxy::finalize() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::ShapeJNIProxy::finalize", *this, clazz, finalize_ID, "finalize", "()V");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::ShapeJNIProxy::getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::p::ShapeJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::p::ShapeJNIProxy::hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::ShapeJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::ShapeJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

CPP_Java_Brovan::p::Shape CPP_Java_Brovan::p::ShapeJNIProxy::scaled(jdouble p0) {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::p::Shape>("CPP_Java_Brovan::p::ShapeJNIProxy::scaled", *this, clazz, scaled_ID, "scaled", "(D)Lp/Shape;", p0);
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::ShapeJNIProxy::toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::ShapeJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::ShapeJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::ShapeJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::ShapeJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}
