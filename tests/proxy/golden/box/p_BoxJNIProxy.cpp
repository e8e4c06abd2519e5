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
    try{
        ::jni_helpers::JStringHelper result;
        jclass clazz = _clazzCache.get();
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetStaticObjectField(clazz, NAME_ID.staticFieldID(clazz, "NAME", "Ljava/lang/String;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_NAME");
    }
}

CPP_Java_Brovan::JIntArray1D CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE() {
    try{
        CPP_Java_Brovan::JIntArray1D result;
        jclass clazz = _clazzCache.get();
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetStaticObjectField(clazz, TABLE_ID.staticFieldID(clazz, "TABLE", "[I"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::get_count() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, count_ID.fieldID(clazz, "count", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_count");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_count(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, count_ID.fieldID(clazz, "count", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_count");
    }
}

CPP_Java_Brovan::JIntArray2D CPP_Java_Brovan::p::BoxJNIProxy::get_grid() {
    try{
        CPP_Java_Brovan::JIntArray2D result;
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, grid_ID.fieldID(clazz, "grid", "[[I"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_grid");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_grid(CPP_Java_Brovan::JIntArray2D p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, grid_ID.fieldID(clazz, "grid", "[[I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_grid");
    }
}

CPP_Java_Brovan::java::util::List CPP_Java_Brovan::p::BoxJNIProxy::get_items() {
    try{
        CPP_Java_Brovan::java::util::List result;
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, items_ID.fieldID(clazz, "items", "Ljava/util/List;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_items");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_items(CPP_Java_Brovan::java::util::List p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, items_ID.fieldID(clazz, "items", "Ljava/util/List;"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_items");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::get_label() {
    try{
        ::jni_helpers::JStringHelper result;
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, label_ID.fieldID(clazz, "label", "Ljava/lang/String;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_label");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_label(::jni_helpers::JStringHelper p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, label_ID.fieldID(clazz, "label", "Ljava/lang/String;"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_label");
    }
}

jdouble CPP_Java_Brovan::p::BoxJNIProxy::get_ratio() {
    try{
        jdouble result;
        jclass clazz = _clazzCache.get();
        result = ::jni_helpers::JNIEnvHelper::GetStaticDoubleField(clazz, ratio_ID.staticFieldID(clazz, "ratio", "D"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_ratio");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_ratio(jdouble p) {
    try{
        jclass clazz = _clazzCache.get();
        ::jni_helpers::JNIEnvHelper::SetStaticDoubleField(clazz, ratio_ID.staticFieldID(clazz, "ratio", "D"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_ratio");
    }
}

jlong CPP_Java_Brovan::p::BoxJNIProxy::get_stamp() {
    try{
        jlong result;
        result = ::jni_helpers::JNIEnvHelper::GetLongField(*this, stamp_ID.fieldID(clazz, "stamp", "J"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_stamp");
    }
}

CPP_Java_Brovan::java::lang::ObjectArray1D CPP_Java_Brovan::p::BoxJNIProxy::get_things() {
    try{
        CPP_Java_Brovan::java::lang::ObjectArray1D result;
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, things_ID.fieldID(clazz, "things", "[Ljava/lang/Object;"));
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_things");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_things(CPP_Java_Brovan::java::lang::ObjectArray1D p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, things_ID.fieldID(clazz, "things", "[Ljava/lang/Object;"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_things");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::get_xor_() {
    try{
        jint result;
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, xor_ID.fieldID(clazz, "xor", "I"));
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::get_xor_");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_xor_(jint p) {
    try{
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, xor_ID.fieldID(clazz, "xor", "I"), p);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::put_xor_");
    }
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy() : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Box_ID.methodID(clazz, "<init>", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy");
    }
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy(jint p0) : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        jvalue args[1];
        args[0].i = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Box_1_ID.methodID(clazz, "<init>", "(I)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy");
    }
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy(::jni_helpers::JStringHelper p0, CPP_Java_Brovan::JIntArray1D p1) : clazz(0) {
    JNIEnv* env = nullptr;
    jobject tmpobj = nullptr;
    try{
        clazz = _clazzCache.get();
        jvalue args[2];
        args[0].l = ::jni_helpers::stringArgument(p0);
        args[1].l = ::jni_helpers::arrayArgument(p1);
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobj = env->NewObjectA(clazz, Box_2_ID.methodID(clazz, "<init>", "(Ljava/lang/String;[I)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy", tmpobj);
    try{
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy");
    }
}

jboolean CPP_Java_Brovan::p::BoxJNIProxy::add(jint p0, CPP_Java_Brovan::java::lang::Object p1) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[2];
        args[0].i = p0;
        args[1].l = (jobject)p1;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, add_ID.methodID(clazz, "add", "(ILjava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::add");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::add");
    return result;
}

void CPP_Java_Brovan::p::BoxJNIProxy::add(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, add_1_ID.methodID(clazz, "add", "(Ljava/lang/Object;)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::add");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::add");
}

void CPP_Java_Brovan::p::BoxJNIProxy::and_(jint p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].i = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, and_ID.methodID(clazz, "and", "(I)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::and");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::and");
}

CPP_Java_Brovan::JByteArray1D CPP_Java_Brovan::p::BoxJNIProxy::bytes() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, bytes_ID.methodID(clazz, "bytes", "()[B"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::bytes");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::bytes", tmpobject);
    try{
        CPP_Java_Brovan::JByteArray1D result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::bytes");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::BoxJNIProxy::clone() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, clone_ID.methodID(clazz, "clone", "()Ljava/lang/Object;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::clone");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::clone", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Object result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::clone");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::describe(jchar p0, jbyte p1, jshort p2, jlong p3, jfloat p4, jdouble p5, jboolean p6) {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        jvalue args[7];
        args[0].c = p0;
        args[1].b = p1;
        args[2].s = p2;
        args[3].j = p3;
        args[4].f = p4;
        args[5].d = p5;
        args[6].z = p6;
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, describe_ID.methodID(clazz, "describe", "(CBSJFDZ)Ljava/lang/String;"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::describe");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::describe", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::describe");
    }
}

jboolean CPP_Java_Brovan::p::BoxJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    JNIEnv* env = nullptr;
    jboolean result;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallBooleanMethodA(*this, equals_ID.methodID(clazz, "equals", "(Ljava/lang/Object;)Z"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::equals");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::equals");
    return result;
}

void CPP_Java_Brovan::p::BoxJNIProxy::finalize() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallVoidMethodA(*this, finalize_ID.methodID(clazz, "finalize", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::finalize");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::finalize");
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::BoxJNIProxy::getClass() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, getClass_ID.methodID(clazz, "getClass", "()Ljava/lang/Class;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::getClass");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::getClass", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Class result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::getClass");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::hashCode() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, hashCode_ID.methodID(clazz, "hashCode", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::hashCode");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::hashCode");
    return result;
}

void CPP_Java_Brovan::p::BoxJNIProxy::main(CPP_Java_Brovan::java::lang::StringArray1D p0) {
    JNIEnv* env = nullptr;
    try{
        jclass clazz = _clazzCache.get();
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallStaticVoidMethodA(clazz, main_ID.staticMethodID(clazz, "main", "([Ljava/lang/String;)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::main");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::main");
}

CPP_Java_Brovan::p::Box CPP_Java_Brovan::p::BoxJNIProxy::make(::jni_helpers::JStringHelper p0) {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        jclass clazz = _clazzCache.get();
        jvalue args[1];
        args[0].l = ::jni_helpers::stringArgument(p0);
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallStaticObjectMethodA(clazz, make_ID.staticMethodID(clazz, "make", "(Ljava/lang/String;)Lp/Box;"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::make");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::make", tmpobject);
    try{
        CPP_Java_Brovan::p::Box result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::make");
    }
}

CPP_Java_Brovan::java::lang::StringArray2D CPP_Java_Brovan::p::BoxJNIProxy::names(CPP_Java_Brovan::java::lang::StringArray1D p0) {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        jvalue args[1];
        args[0].l = (jobject)p0;
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, names_ID.methodID(clazz, "names", "([Ljava/lang/String;)[[Ljava/lang/String;"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::names");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::names", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::StringArray2D result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::names");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::notify() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notify_ID.methodID(clazz, "notify", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::notify");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::notify");
}

void CPP_Java_Brovan::p::BoxJNIProxy::notifyAll() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, notifyAll_ID.methodID(clazz, "notifyAll", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::notifyAll");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::notifyAll");
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::BoxJNIProxy::peek() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallNonvirtualObjectMethodA(*this, clazz, peek_ID.methodID(clazz, "peek", "()Ljava/lang/Object;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::peek");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::peek", tmpobject);
    try{
        CPP_Java_Brovan::java::lang::Object result;
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::peek");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::reset() {
    JNIEnv* env = nullptr;
    try{
        jclass clazz = _clazzCache.get();
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallStaticVoidMethodA(clazz, reset_ID.staticMethodID(clazz, "reset", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::reset");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::reset");
}

jint CPP_Java_Brovan::p::BoxJNIProxy::size() {
    JNIEnv* env = nullptr;
    jint result;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        result = env->CallIntMethodA(*this, size_ID.methodID(clazz, "size", "()I"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::size");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::size");
    return result;
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::toString() {
    JNIEnv* env = nullptr;
    jobject tmpobject = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        tmpobject = env->CallObjectMethodA(*this, toString_ID.methodID(clazz, "toString", "()Ljava/lang/String;"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::toString");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::toString", tmpobject);
    try{
        ::jni_helpers::JStringHelper result;
        ::jni_helpers::takeStringResult(result, tmpobject);
        return result;
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::toString");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait() {
    JNIEnv* env = nullptr;
    try{
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_ID.methodID(clazz, "wait", "()V"), nullptr);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::wait");
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait(jlong p0) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[1];
        args[0].j = p0;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_1_ID.methodID(clazz, "wait", "(J)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::wait");
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait(jlong p0, jint p1) {
    JNIEnv* env = nullptr;
    try{
        jvalue args[2];
        args[0].j = p0;
        args[1].i = p1;
        env = ::jni_helpers::_proxyrt::acquire();
        env->CallNonvirtualVoidMethodA(*this, clazz, wait_2_ID.methodID(clazz, "wait", "(JI)V"), args);
    }catch(...){
        ::jni_helpers::rethrowFrom("CPP_Java_Brovan::p::BoxJNIProxy::wait");
    }
    ::jni_helpers::_proxyrt::checkFrom(env, "CPP_Java_Brovan::p::BoxJNIProxy::wait");
}
