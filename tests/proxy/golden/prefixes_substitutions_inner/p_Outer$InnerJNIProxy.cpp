#include "defproxies.h"

const char* CPP_Java_Brovan::pk::Outer_InnerJNIProxy::_clazzName = "p/Outer$Inner";

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_Inner_init(){
    value_ID = 0;
    Outer_Inner_ID = 0;
    clone_ID = 0;
    equals_ID = 0;
    finalize_ID = 0;
    getClass_ID = 0;
    hashCode_ID = 0;
    notify_ID = 0;
    notifyAll_ID = 0;
    owner_ID = 0;
    toString_ID = 0;
    wait_ID = 0;
    wait_1_ID = 0;
    wait_2_ID = 0;
}

jint CPP_Java_Brovan::pk::Outer_InnerJNIProxy::get_fld_value() {
    try{
        jint result;
        if(value_ID == 0)
            value_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "value", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, value_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::get_fld_value:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::get_fld_value: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::put_fld_value(jint p) {
    try{
        if(value_ID == 0)
            value_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "value", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, value_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::put_fld_value:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::put_fld_value: System Error");
    }
}

CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_InnerJNIProxy() : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Outer_Inner_init();
        if(Outer_Inner_ID == 0)
            Outer_Inner_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "()V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Outer_Inner_ID);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_InnerJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::Outer_InnerJNIProxy: System Error");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_clone() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::clone:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::clone: System Error");
    }
}

jboolean CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        if(equals_ID == 0)
            equals_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "equals", "(Ljava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID, (jobject)p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::equals:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::equals: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_finalize() {
    try{
        if(finalize_ID == 0)
            finalize_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "finalize", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, finalize_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::finalize:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::finalize: System Error");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_getClass() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::getClass:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::getClass: System Error");
    }
}

jint CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_hashCode() {
    try{
        jint result;
        if(hashCode_ID == 0)
            hashCode_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "hashCode", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::hashCode:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::hashCode: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_notify() {
    try{
        if(notify_ID == 0)
            notify_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notify", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notify:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notify: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_notifyAll() {
    try{
        if(notifyAll_ID == 0)
            notifyAll_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notifyAll", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notifyAll:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::notifyAll: System Error");
    }
}

CPP_Java_Brovan::pk::Out CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_owner() {
    try{
        CPP_Java_Brovan::pk::Out result;
        if(owner_ID == 0)
            owner_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "owner", "()Lp/Outer;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, owner_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::owner:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::owner: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_toString() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::toString:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::toString: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_wait() {
    try{
        if(wait_ID == 0)
            wait_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_wait(jlong p0) {
    try{
        if(wait_1_ID == 0)
            wait_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(J)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::pk::Outer_InnerJNIProxy::mth_wait(jlong p0, jint p1) {
    try{
        if(wait_2_ID == 0)
            wait_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(JI)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID, p0, p1);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::pk::Outer_InnerJNIProxy::wait: System Error");
    }
}
