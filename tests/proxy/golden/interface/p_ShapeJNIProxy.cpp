#include "defproxies.h"

const char* CPP_Java_Brovan::p::ShapeJNIProxy::_clazzName = "p/Shape";

void CPP_Java_Brovan::p::ShapeJNIProxy::Shape_init(){
    area_ID = 0;
    clone_ID = 0;
    equals_ID = 0;
    finalize_ID = 0;
    getClass_ID = 0;
    hashCode_ID = 0;
    notify_ID = 0;
    notifyAll_ID = 0;
    scaled_ID = 0;
    toString_ID = 0;
    wait_ID = 0;
    wait_1_ID = 0;
    wait_2_ID = 0;
}
const jint CPP_Java_Brovan::p::ShapeJNIProxy::SIDES = 4;

jdouble CPP_Java_Brovan::p::ShapeJNIProxy::area() {
    try{
        jdouble result;
        if(area_ID == 0)
            area_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "area", "()D");
        result = ::jni_helpers::JNIEnvHelper::CallDoubleMethod(*this, area_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::area:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::area: System Error");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::ShapeJNIProxy::clone() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::clone:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::clone: System Error");
    }
}

jboolean CPP_Java_Brovan::p::ShapeJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        if(equals_ID == 0)
            equals_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "equals", "(Ljava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID, (jobject)p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::equals:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::equals: System Error");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::finalize() {
    try{
        if(finalize_ID == 0)
            finalize_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "finalize", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, finalize_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::finalize:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::finalize: System Error");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::ShapeJNIProxy::getClass() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::getClass:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::getClass: System Error");
    }
}

jint CPP_Java_Brovan::p::ShapeJNIProxy::hashCode() {
    try{
        jint result;
        if(hashCode_ID == 0)
            hashCode_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "hashCode", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::hashCode:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::hashCode: System Error");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notify() {
    try{
        if(notify_ID == 0)
            notify_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notify", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::notify:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::notify: System Error");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll() {
    try{
        if(notifyAll_ID == 0)
            notifyAll_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notifyAll", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::notifyAll: System Error");
    }
}

CPP_Java_Brovan::p::Shape CPP_Java_Brovan::p::ShapeJNIProxy::scaled(jdouble p0) {
    try{
        CPP_Java_Brovan::p::Shape result;
        if(scaled_ID == 0)
            scaled_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "scaled", "(D)Lp/Shape;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, scaled_ID, p0);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::scaled:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::scaled: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::ShapeJNIProxy::toString() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::toString:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::toString: System Error");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait() {
    try{
        if(wait_ID == 0)
            wait_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0) {
    try{
        if(wait_1_ID == 0)
            wait_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(J)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::ShapeJNIProxy::wait(jlong p0, jint p1) {
    try{
        if(wait_2_ID == 0)
            wait_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(JI)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID, p0, p1);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::ShapeJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::ShapeJNIProxy::wait: System Error");
    }
}
