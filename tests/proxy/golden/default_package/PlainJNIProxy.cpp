#include "defproxies.h"

const char* CPP_Java_Brovan::PlainJNIProxy::_clazzName = "Plain";

void CPP_Java_Brovan::PlainJNIProxy::Plain_init(){
    GREETING_ID = 0;
    n_ID = 0;
    Plain_ID = 0;
    clone_ID = 0;
    equals_ID = 0;
    finalize_ID = 0;
    getClass_ID = 0;
    hashCode_ID = 0;
    notify_ID = 0;
    notifyAll_ID = 0;
    of_ID = 0;
    toString_ID = 0;
    wait_ID = 0;
    wait_1_ID = 0;
    wait_2_ID = 0;
}

::jni_helpers::JStringHelper CPP_Java_Brovan::PlainJNIProxy::get_GREETING() {
    try{
        ::jni_helpers::JStringHelper result;
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jfieldID GREETING_ID = ::jni_helpers::JNIEnvHelper::GetStaticFieldID(clazz, "GREETING", "Ljava/lang/String;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject = ::jni_helpers::JNIEnvHelper::GetStaticObjectField(clazz, GREETING_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::get_GREETING:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::get_GREETING: System Error");
    }
}

jint CPP_Java_Brovan::PlainJNIProxy::get_n() {
    try{
        jint result;
        if(n_ID == 0)
            n_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "n", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, n_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::get_n:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::get_n: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::put_n(jint p) {
    try{
        if(n_ID == 0)
            n_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "n", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, n_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::put_n:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::put_n: System Error");
    }
}

CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy() : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Plain_init();
        if(Plain_ID == 0)
            Plain_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "()V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Plain_ID);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::PlainJNIProxy: System Error");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::PlainJNIProxy::clone() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::clone:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::clone: System Error");
    }
}

jboolean CPP_Java_Brovan::PlainJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        if(equals_ID == 0)
            equals_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "equals", "(Ljava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID, (jobject)p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::equals:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::equals: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::finalize() {
    try{
        if(finalize_ID == 0)
            finalize_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "finalize", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, finalize_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::finalize:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::finalize: System Error");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::PlainJNIProxy::getClass() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::getClass:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::getClass: System Error");
    }
}

jint CPP_Java_Brovan::PlainJNIProxy::hashCode() {
    try{
        jint result;
        if(hashCode_ID == 0)
            hashCode_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "hashCode", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::hashCode:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::hashCode: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::notify() {
    try{
        if(notify_ID == 0)
            notify_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notify", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::notify:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::notify: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::notifyAll() {
    try{
        if(notifyAll_ID == 0)
            notifyAll_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notifyAll", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::notifyAll:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::notifyAll: System Error");
    }
}

CPP_Java_Brovan::Plain CPP_Java_Brovan::PlainJNIProxy::of(jint p0) {
    try{
        CPP_Java_Brovan::Plain result;
        jclass clazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(clazz == 0)
            clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::FindClass(_clazzName));
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jmethodID of_ID = ::jni_helpers::JNIEnvHelper::GetStaticMethodID(clazz, "of", "(I)LPlain;");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallStaticObjectMethod(clazz, of_ID, p0);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        if(clazz != 0)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(clazz);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::of:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::of: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::PlainJNIProxy::toString() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::toString:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::toString: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::wait() {
    try{
        if(wait_ID == 0)
            wait_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::wait(jlong p0) {
    try{
        if(wait_1_ID == 0)
            wait_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(J)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::PlainJNIProxy::wait(jlong p0, jint p1) {
    try{
        if(wait_2_ID == 0)
            wait_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(JI)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID, p0, p1);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::PlainJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::PlainJNIProxy::wait: System Error");
    }
}
