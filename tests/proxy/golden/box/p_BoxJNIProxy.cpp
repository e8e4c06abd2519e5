#include "stdafx.h"
#ifdef _MSC_VER
#pragma warning(disable: 4305 4309 4715)
#endif
#include "JNIHelpers.h"

namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
}

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JByteArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JByteArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JByteArray1D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JByteArray1D: public JObject_t {
#else
    class JByteArray1D: public JObject_t {
#endif
    public:
        JByteArray1D(){}
        JByteArray1D(const JObject_t& o);
        JByteArray1D& operator = (const jobject o);
        JByteArray1D(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}
        operator jobject() const { return arrayRef(); }
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JIntArray1D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JIntArray1D: public JObject_t {
#else
    class JIntArray1D: public JObject_t {
#endif
    public:
        JIntArray1D(){}
        JIntArray1D(const JObject_t& o);
        JIntArray1D& operator = (const jobject o);
        JIntArray1D(JObject_t&& o):JObject_t(static_cast<JObject_t&&>(o)){}
        operator jobject() const { return arrayRef(); }
    };
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray2D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0JIntArray2D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
#ifdef __JNIHDLL
    class __declspec(dllexport) JIntArray2D: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) JIntArray2D: public JObject_t {
#else
    class JIntArray2D: public JObject_t {
#endif
    public:
        JIntArray2D(){}
        JIntArray2D(const JObject_t& o);
        JIntArray2D& operator = (const jobject o);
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

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0ObjectArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0ObjectArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) ObjectArray1D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) ObjectArray1D: public JObject_t {
#else
            class ObjectArray1D: public JObject_t {
#endif
            public:
                ObjectArray1D(){}
                ObjectArray1D(const JObject_t& o);
                ObjectArray1D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray1D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray1D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) StringArray1D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) StringArray1D: public JObject_t {
#else
            class StringArray1D: public JObject_t {
#endif
            public:
                StringArray1D(){}
                StringArray1D(const JObject_t& o);
                StringArray1D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray2D
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0lang_0StringArray2D
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace lang {
#ifdef __JNIHDLL
            class __declspec(dllexport) StringArray2D: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) StringArray2D: public JObject_t {
#else
            class StringArray2D: public JObject_t {
#endif
            public:
                StringArray2D(){}
                StringArray2D(const JObject_t& o);
                StringArray2D& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0util_0List
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0java_0util_0List
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace java {
        namespace util {
#ifdef __JNIHDLL
            class __declspec(dllexport) List: public JObject_t {
#elif __USEDLL
            class __declspec(dllimport) List: public JObject_t {
#else
            class List: public JObject_t {
#endif
            public:
                List(){}
                List(const JObject_t& o);
                List& operator = (const jobject o);
            };
        }
    }
};
#endif

#ifndef NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Box
#define NUVIX_DECLARED_CPP_1Java_1Brovan_0p_0Box
namespace CPP_Java_Brovan {
using namespace ::jni_helpers;
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Box: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Box: public JObject_t {
#else
        class Box: public JObject_t {
#endif
        public:
            Box(){}
            Box(const JObject_t& o);
            Box& operator = (const jobject o);
        };
    }
};
#endif

#include "p_BoxJNIProxy.h"
#include <limits>

const char* CPP_Java_Brovan::p::BoxJNIProxy::_clazzName = "p/Box";
::jni_helpers::JProxyClass CPP_Java_Brovan::p::BoxJNIProxy::_clazzCache("p/Box");

::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::NAME_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::TABLE_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::count_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::grid_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::items_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::label_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::ratio_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::stamp_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::things_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::xor_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::Box_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::Box_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::Box_2_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::add_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::add_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::and_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::bytes_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::clone_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::describe_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::equals_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::finalize_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::getClass_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::hashCode_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::main_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::make_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::names_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::notify_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::notifyAll_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::peek_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::reset_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::size_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::toString_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::wait_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::wait_1_ID;
::jni_helpers::JMemberID CPP_Java_Brovan::p::BoxJNIProxy::wait_2_ID;
const jlong CPP_Java_Brovan::p::BoxJNIProxy::BIG = 5l;
const jdouble CPP_Java_Brovan::p::BoxJNIProxy::DNAN = std::numeric_limits<jdouble>::quiet_NaN();
const jfloat CPP_Java_Brovan::p::BoxJNIProxy::FINF = -std::numeric_limits<jfloat>::infinity();
const jfloat CPP_Java_Brovan::p::BoxJNIProxy::FMAX = 3.4028235e+38;
const jfloat CPP_Java_Brovan::p::BoxJNIProxy::HALF = 0.5;
const jchar CPP_Java_Brovan::p::BoxJNIProxy::LETTER = 65;
const jint CPP_Java_Brovan::p::BoxJNIProxy::MAX = 10;
const jshort CPP_Java_Brovan::p::BoxJNIProxy::MID = 300;
const jint CPP_Java_Brovan::p::BoxJNIProxy::MIN_INT = (-2147483647 - 1);
const jlong CPP_Java_Brovan::p::BoxJNIProxy::MIN_LONG = (-9223372036854775807l - 1);
const jbyte CPP_Java_Brovan::p::BoxJNIProxy::SMALL = -1;
const jdouble CPP_Java_Brovan::p::BoxJNIProxy::THIRD = 3.333333333333333e-01;
const jboolean CPP_Java_Brovan::p::BoxJNIProxy::YES = 1;

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::get_NAME() {
    return ::jni_helpers::getStaticField<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::BoxJNIProxy::get_NAME", _clazzCache, NAME_ID, "NAME", "Ljava/lang/String;");
}

CPP_Java_Brovan::JIntArray1D CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE() {
    return ::jni_helpers::getStaticField<CPP_Java_Brovan::JIntArray1D>("CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE", _clazzCache, TABLE_ID, "TABLE", "[I");
}

jint CPP_Java_Brovan::p::BoxJNIProxy::get_count() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::BoxJNIProxy::get_count", *this, clazz, count_ID, "count", "I");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_count(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::BoxJNIProxy::put_count", *this, clazz, count_ID, "count", "I", p);
}

CPP_Java_Brovan::JIntArray2D CPP_Java_Brovan::p::BoxJNIProxy::get_grid() {
    return ::jni_helpers::getField<CPP_Java_Brovan::JIntArray2D>("CPP_Java_Brovan::p::BoxJNIProxy::get_grid", *this, clazz, grid_ID, "grid", "[[I");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_grid(CPP_Java_Brovan::JIntArray2D p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::BoxJNIProxy::put_grid", *this, clazz, grid_ID, "grid", "[[I", p);
}

CPP_Java_Brovan::java::util::List CPP_Java_Brovan::p::BoxJNIProxy::get_items() {
    return ::jni_helpers::getField<CPP_Java_Brovan::java::util::List>("CPP_Java_Brovan::p::BoxJNIProxy::get_items", *this, clazz, items_ID, "items", "Ljava/util/List;");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_items(CPP_Java_Brovan::java::util::List p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::BoxJNIProxy::put_items", *this, clazz, items_ID, "items", "Ljava/util/List;", p);
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::get_label() {
    return ::jni_helpers::getField<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::BoxJNIProxy::get_label", *this, clazz, label_ID, "label", "Ljava/lang/String;");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_label(::jni_helpers::JStringHelper p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::BoxJNIProxy::put_label", *this, clazz, label_ID, "label", "Ljava/lang/String;", p);
}

jdouble CPP_Java_Brovan::p::BoxJNIProxy::get_ratio() {
    return ::jni_helpers::getStaticField<jdouble>("CPP_Java_Brovan::p::BoxJNIProxy::get_ratio", _clazzCache, ratio_ID, "ratio", "D");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_ratio(jdouble p) {
    ::jni_helpers::setStaticField("CPP_Java_Brovan::p::BoxJNIProxy::put_ratio", _clazzCache, ratio_ID, "ratio", "D", p);
}

jlong CPP_Java_Brovan::p::BoxJNIProxy::get_stamp() {
    return ::jni_helpers::getField<jlong>("CPP_Java_Brovan::p::BoxJNIProxy::get_stamp", *this, clazz, stamp_ID, "stamp", "J");
}

CPP_Java_Brovan::java::lang::ObjectArray1D CPP_Java_Brovan::p::BoxJNIProxy::get_things() {
    return ::jni_helpers::getField<CPP_Java_Brovan::java::lang::ObjectArray1D>("CPP_Java_Brovan::p::BoxJNIProxy::get_things", *this, clazz, things_ID, "things", "[Ljava/lang/Object;");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_things(CPP_Java_Brovan::java::lang::ObjectArray1D p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::BoxJNIProxy::put_things", *this, clazz, things_ID, "things", "[Ljava/lang/Object;", p);
}

jint CPP_Java_Brovan::p::BoxJNIProxy::get_xor_() {
    return ::jni_helpers::getField<jint>("CPP_Java_Brovan::p::BoxJNIProxy::get_xor_", *this, clazz, xor_ID, "xor", "I");
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_xor_(jint p) {
    ::jni_helpers::setField("CPP_Java_Brovan::p::BoxJNIProxy::put_xor_", *this, clazz, xor_ID, "xor", "I", p);
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy() : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy", clazz, _clazzCache, Box_ID, "()V");
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy(jint p0) : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy", clazz, _clazzCache, Box_1_ID, "(I)V", p0);
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy(::jni_helpers::JStringHelper p0, CPP_Java_Brovan::JIntArray1D p1) : clazz(0) {
    ::jni_helpers::construct(*this, "CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy", clazz, _clazzCache, Box_2_ID, "(Ljava/lang/String;[I)V", p0, p1);
}

jboolean CPP_Java_Brovan::p::BoxJNIProxy::add(jint p0, CPP_Java_Brovan::java::lang::Object p1) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::p::BoxJNIProxy::add", *this, clazz, add_ID, "add", "(ILjava/lang/Object;)Z", p0, p1);
}

void CPP_Java_Brovan::p::BoxJNIProxy::add(CPP_Java_Brovan::java::lang::Object p0) {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::BoxJNIProxy::add", *this, clazz, add_1_ID, "add", "(Ljava/lang/Object;)V", p0);
}

void CPP_Java_Brovan::p::BoxJNIProxy::and_(jint p0) {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::BoxJNIProxy::and", *this, clazz, and_ID, "and", "(I)V", p0);
}

CPP_Java_Brovan::JByteArray1D CPP_Java_Brovan::p::BoxJNIProxy::bytes() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::JByteArray1D>("CPP_Java_Brovan::p::BoxJNIProxy::bytes", *this, clazz, bytes_ID, "bytes", "()[B");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::BoxJNIProxy::clone() {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::p::BoxJNIProxy::clone", *this, clazz, clone_ID, "clone", "()Ljava/lang/Object;");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::describe(jchar p0, jbyte p1, jshort p2, jlong p3, jfloat p4, jdouble p5, jboolean p6) {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::BoxJNIProxy::describe", *this, clazz, describe_ID, "describe", "(CBSJFDZ)Ljava/lang/String;", p0, p1, p2, p3, p4, p5, p6);
}

jboolean CPP_Java_Brovan::p::BoxJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    return ::jni_helpers::callMethod<jboolean>("CPP_Java_Brovan::p::BoxJNIProxy::equals", *this, clazz, equals_ID, "equals", "(Ljava/lang/Object;)Z", p0);
}

void CPP_Java_Brovan::p::BoxJNIProxy::finalize() {
    ::jni_helpers::callMethod<void>("CPP_Java_Brovan::p::BoxJNIProxy::finalize", *this, clazz, finalize_ID, "finalize", "()V");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::BoxJNIProxy::getClass() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Class>("CPP_Java_Brovan::p::BoxJNIProxy::getClass", *this, clazz, getClass_ID, "getClass", "()Ljava/lang/Class;");
}

jint CPP_Java_Brovan::p::BoxJNIProxy::hashCode() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::BoxJNIProxy::hashCode", *this, clazz, hashCode_ID, "hashCode", "()I");
}

void CPP_Java_Brovan::p::BoxJNIProxy::main(CPP_Java_Brovan::java::lang::StringArray1D p0) {
    ::jni_helpers::callStatic<void>("CPP_Java_Brovan::p::BoxJNIProxy::main", _clazzCache, main_ID, "main", "([Ljava/lang/String;)V", p0);
}

CPP_Java_Brovan::p::Box CPP_Java_Brovan::p::BoxJNIProxy::make(::jni_helpers::JStringHelper p0) {
    return ::jni_helpers::callStatic<CPP_Java_Brovan::p::Box>("CPP_Java_Brovan::p::BoxJNIProxy::make", _clazzCache, make_ID, "make", "(Ljava/lang/String;)Lp/Box;", p0);
}

CPP_Java_Brovan::java::lang::StringArray2D CPP_Java_Brovan::p::BoxJNIProxy::names(CPP_Java_Brovan::java::lang::StringArray1D p0) {
    return ::jni_helpers::callMethod<CPP_Java_Brovan::java::lang::StringArray2D>("CPP_Java_Brovan::p::BoxJNIProxy::names", *this, clazz, names_ID, "names", "([Ljava/lang/String;)[[Ljava/lang/String;", p0);
}

void CPP_Java_Brovan::p::BoxJNIProxy::notify() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::BoxJNIProxy::notify", *this, clazz, notify_ID, "notify", "()V");
}

void CPP_Java_Brovan::p::BoxJNIProxy::notifyAll() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::BoxJNIProxy::notifyAll", *this, clazz, notifyAll_ID, "notifyAll", "()V");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::BoxJNIProxy::peek() {
    return ::jni_helpers::callNonvirtual<CPP_Java_Brovan::java::lang::Object>("CPP_Java_Brovan::p::BoxJNIProxy::peek", *this, clazz, peek_ID, "peek", "()Ljava/lang/Object;");
}

void CPP_Java_Brovan::p::BoxJNIProxy::reset() {
    ::jni_helpers::callStatic<void>("CPP_Java_Brovan::p::BoxJNIProxy::reset", _clazzCache, reset_ID, "reset", "()V");
}

jint CPP_Java_Brovan::p::BoxJNIProxy::size() {
    return ::jni_helpers::callMethod<jint>("CPP_Java_Brovan::p::BoxJNIProxy::size", *this, clazz, size_ID, "size", "()I");
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::toString() {
    return ::jni_helpers::callMethod<::jni_helpers::JStringHelper>("CPP_Java_Brovan::p::BoxJNIProxy::toString", *this, clazz, toString_ID, "toString", "()Ljava/lang/String;");
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait() {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::BoxJNIProxy::wait", *this, clazz, wait_ID, "wait", "()V");
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait(jlong p0) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::BoxJNIProxy::wait", *this, clazz, wait_1_ID, "wait", "(J)V", p0);
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait(jlong p0, jint p1) {
    ::jni_helpers::callNonvirtual<void>("CPP_Java_Brovan::p::BoxJNIProxy::wait", *this, clazz, wait_2_ID, "wait", "(JI)V", p0, p1);
}
