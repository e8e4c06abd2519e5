#include "stdafx.h"
#include "defproxies.h"
#include <limits>

const char* CPP_Java_Brovan::p::BoxJNIProxy::_clazzName = "p/Box";

void CPP_Java_Brovan::p::BoxJNIProxy::Box_init(){
    NAME_ID = 0;
    TABLE_ID = 0;
    count_ID = 0;
    grid_ID = 0;
    items_ID = 0;
    label_ID = 0;
    ratio_ID = 0;
    stamp_ID = 0;
    things_ID = 0;
    xor_ID = 0;
    Box_ID = 0;
    Box_1_ID = 0;
    Box_2_ID = 0;
    add_ID = 0;
    add_1_ID = 0;
    and_ID = 0;
    bytes_ID = 0;
    clone_ID = 0;
    describe_ID = 0;
    equals_ID = 0;
    finalize_ID = 0;
    getClass_ID = 0;
    hashCode_ID = 0;
    main_ID = 0;
    make_ID = 0;
    names_ID = 0;
    notify_ID = 0;
    notifyAll_ID = 0;
    peek_ID = 0;
    reset_ID = 0;
    size_ID = 0;
    toString_ID = 0;
    wait_ID = 0;
    wait_1_ID = 0;
    wait_2_ID = 0;
}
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
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jfieldID NAME_ID = ::jni_helpers::JNIEnvHelper::GetStaticFieldID(clazz, "NAME", "Ljava/lang/String;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetStaticObjectField(clazz, NAME_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_NAME:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_NAME: System Error");
    }
}

CPP_Java_Brovan::JIntArray1D CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE() {
    try{
        CPP_Java_Brovan::JIntArray1D result;
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jfieldID TABLE_ID = ::jni_helpers::JNIEnvHelper::GetStaticFieldID(clazz, "TABLE", "[I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetStaticObjectField(clazz, TABLE_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_TABLE: System Error");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::get_count() {
    try{
        jint result;
        if(count_ID == 0)
            count_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "count", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, count_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_count:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_count: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_count(jint p) {
    try{
        if(count_ID == 0)
            count_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "count", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, count_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_count:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_count: System Error");
    }
}

CPP_Java_Brovan::JIntArray2D CPP_Java_Brovan::p::BoxJNIProxy::get_grid() {
    try{
        CPP_Java_Brovan::JIntArray2D result;
        if(grid_ID == 0)
            grid_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "grid", "[[I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, grid_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_grid:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_grid: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_grid(CPP_Java_Brovan::JIntArray2D p) {
    try{
        if(grid_ID == 0)
            grid_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "grid", "[[I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, grid_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_grid:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_grid: System Error");
    }
}

CPP_Java_Brovan::java::util::List CPP_Java_Brovan::p::BoxJNIProxy::get_items() {
    try{
        CPP_Java_Brovan::java::util::List result;
        if(items_ID == 0)
            items_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "items", "Ljava/util/List;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, items_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_items:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_items: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_items(CPP_Java_Brovan::java::util::List p) {
    try{
        if(items_ID == 0)
            items_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "items", "Ljava/util/List;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, items_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_items:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_items: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::get_label() {
    try{
        ::jni_helpers::JStringHelper result;
        if(label_ID == 0)
            label_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "label", "Ljava/lang/String;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, label_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_label:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_label: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_label(::jni_helpers::JStringHelper p) {
    try{
        if(label_ID == 0)
            label_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "label", "Ljava/lang/String;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, label_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_label:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_label: System Error");
    }
}

jdouble CPP_Java_Brovan::p::BoxJNIProxy::get_ratio() {
    try{
        jdouble result;
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jfieldID ratio_ID = ::jni_helpers::JNIEnvHelper::GetStaticFieldID(clazz, "ratio", "D");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetStaticDoubleField(clazz, ratio_ID);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_ratio:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_ratio: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_ratio(jdouble p) {
    try{
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jfieldID ratio_ID = ::jni_helpers::JNIEnvHelper::GetStaticFieldID(clazz, "ratio", "D");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetStaticDoubleField(clazz, ratio_ID, p);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_ratio:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_ratio: System Error");
    }
}

jlong CPP_Java_Brovan::p::BoxJNIProxy::get_stamp() {
    try{
        jlong result;
        if(stamp_ID == 0)
            stamp_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "stamp", "J");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetLongField(*this, stamp_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_stamp:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_stamp: System Error");
    }
}

CPP_Java_Brovan::java::lang::ObjectArray1D CPP_Java_Brovan::p::BoxJNIProxy::get_things() {
    try{
        CPP_Java_Brovan::java::lang::ObjectArray1D result;
        if(things_ID == 0)
            things_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "things", "[Ljava/lang/Object;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetObjectField(*this, things_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_things:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_things: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_things(CPP_Java_Brovan::java::lang::ObjectArray1D p) {
    try{
        if(things_ID == 0)
            things_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "things", "[Ljava/lang/Object;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetObjectField(*this, things_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_things:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_things: System Error");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::get_xor_() {
    try{
        jint result;
        if(xor_ID == 0)
            xor_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "xor", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, xor_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::get_xor_:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::get_xor_: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::put_xor_(jint p) {
    try{
        if(xor_ID == 0)
            xor_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "xor", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, xor_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::put_xor_:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::put_xor_: System Error");
    }
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy() : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Box_init();
        if(Box_ID == 0)
            Box_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "()V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Box_ID);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy: System Error");
    }
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy(jint p0) : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Box_init();
        if(Box_1_ID == 0)
            Box_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "(I)V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Box_1_ID, p0);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy: System Error");
    }
}

CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy(::jni_helpers::JStringHelper p0, CPP_Java_Brovan::JIntArray1D p1) : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Box_init();
        if(Box_2_ID == 0)
            Box_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "(Ljava/lang/String;[I)V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Box_2_ID, (jobject)p0, (jobject)p1);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::BoxJNIProxy: System Error");
    }
}

jboolean CPP_Java_Brovan::p::BoxJNIProxy::add(jint p0, CPP_Java_Brovan::java::lang::Object p1) {
    try{
        jboolean result;
        if(add_ID == 0)
            add_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "add", "(ILjava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, add_ID, p0, (jobject)p1);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::add:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::add: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::add(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        if(add_1_ID == 0)
            add_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "add", "(Ljava/lang/Object;)V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, add_1_ID, (jobject)p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::add:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::add: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::and_(jint p0) {
    try{
        if(and_ID == 0)
            and_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "and", "(I)V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, and_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::and:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::and: System Error");
    }
}

CPP_Java_Brovan::JByteArray1D CPP_Java_Brovan::p::BoxJNIProxy::bytes() {
    try{
        CPP_Java_Brovan::JByteArray1D result;
        if(bytes_ID == 0)
            bytes_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "bytes", "()[B");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, bytes_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::bytes:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::bytes: System Error");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::BoxJNIProxy::clone() {
    try{
        CPP_Java_Brovan::java::lang::Object result;
        if(clone_ID == 0)
            clone_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "clone", "()Ljava/lang/Object;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, clone_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::clone:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::clone: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::describe(jchar p0, jbyte p1, jshort p2, jlong p3, jfloat p4, jdouble p5, jboolean p6) {
    try{
        ::jni_helpers::JStringHelper result;
        if(describe_ID == 0)
            describe_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "describe", "(CBSJFDZ)Ljava/lang/String;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, describe_ID, p0, p1, p2, p3, p4, p5, p6);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::describe:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::describe: System Error");
    }
}

jboolean CPP_Java_Brovan::p::BoxJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        if(equals_ID == 0)
            equals_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "equals", "(Ljava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID, (jobject)p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::equals:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::equals: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::finalize() {
    try{
        if(finalize_ID == 0)
            finalize_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "finalize", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, finalize_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::finalize:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::finalize: System Error");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::BoxJNIProxy::getClass() {
    try{
        CPP_Java_Brovan::java::lang::Class result;
        if(getClass_ID == 0)
            getClass_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "getClass", "()Ljava/lang/Class;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethod(*this, clazz, getClass_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::getClass:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::getClass: System Error");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::hashCode() {
    try{
        jint result;
        if(hashCode_ID == 0)
            hashCode_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "hashCode", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::hashCode:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::hashCode: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::main(CPP_Java_Brovan::java::lang::StringArray1D p0) {
    try{
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jmethodID main_ID = ::jni_helpers::JNIEnvHelper::GetStaticMethodID(clazz, "main", "([Ljava/lang/String;)V");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::CallStaticVoidMethod(clazz, main_ID, (jobject)p0);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::main:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::main: System Error");
    }
}

CPP_Java_Brovan::p::Box CPP_Java_Brovan::p::BoxJNIProxy::make(::jni_helpers::JStringHelper p0) {
    try{
        CPP_Java_Brovan::p::Box result;
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jmethodID make_ID = ::jni_helpers::JNIEnvHelper::GetStaticMethodID(clazz, "make", "(Ljava/lang/String;)Lp/Box;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallStaticObjectMethod(clazz, make_ID, (jobject)p0);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::make:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::make: System Error");
    }
}

CPP_Java_Brovan::java::lang::StringArray2D CPP_Java_Brovan::p::BoxJNIProxy::names(CPP_Java_Brovan::java::lang::StringArray1D p0) {
    try{
        CPP_Java_Brovan::java::lang::StringArray2D result;
        if(names_ID == 0)
            names_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "names", "([Ljava/lang/String;)[[Ljava/lang/String;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, names_ID, (jobject)p0);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::names:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::names: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::notify() {
    try{
        if(notify_ID == 0)
            notify_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notify", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::notify:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::notify: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::notifyAll() {
    try{
        if(notifyAll_ID == 0)
            notifyAll_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notifyAll", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::notifyAll:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::notifyAll: System Error");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::BoxJNIProxy::peek() {
    try{
        CPP_Java_Brovan::java::lang::Object result;
        if(peek_ID == 0)
            peek_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "peek", "()Ljava/lang/Object;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethod(*this, clazz, peek_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::peek:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::peek: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::reset() {
    try{
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jmethodID reset_ID = ::jni_helpers::JNIEnvHelper::GetStaticMethodID(clazz, "reset", "()V");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::CallStaticVoidMethod(clazz, reset_ID);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::reset:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::reset: System Error");
    }
}

jint CPP_Java_Brovan::p::BoxJNIProxy::size() {
    try{
        jint result;
        if(size_ID == 0)
            size_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "size", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, size_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::size:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::size: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::BoxJNIProxy::toString() {
    try{
        ::jni_helpers::JStringHelper result;
        if(toString_ID == 0)
            toString_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "toString", "()Ljava/lang/String;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, toString_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::toString:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::toString: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait() {
    try{
        if(wait_ID == 0)
            wait_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait(jlong p0) {
    try{
        if(wait_1_ID == 0)
            wait_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(J)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::BoxJNIProxy::wait(jlong p0, jint p1) {
    try{
        if(wait_2_ID == 0)
            wait_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(JI)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID, p0, p1);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::BoxJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::BoxJNIProxy::wait: System Error");
    }
}
