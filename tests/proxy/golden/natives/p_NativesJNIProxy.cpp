#include "defproxies.h"

const char* CPP_Java_Brovan::p::NativesJNIProxy::_clazzName = "p/Natives";

void CPP_Java_Brovan::p::NativesJNIProxy::Natives_init(){
    Natives_ID = 0;
    clone_ID = 0;
    equals_ID = 0;
    finalize_ID = 0;
    getClass_ID = 0;
    hashCode_ID = 0;
    notify_ID = 0;
    notifyAll_ID = 0;
    read_ID = 0;
    toString_ID = 0;
    wait_ID = 0;
    wait_1_ID = 0;
    wait_2_ID = 0;
}

CPP_Java_Brovan::p::NativesJNIProxy::NativesJNIProxy() : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Natives_init();
        if(Natives_ID == 0)
            Natives_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "()V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Natives_ID);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::NativesJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::NativesJNIProxy: System Error");
    }
}

CPP_Java_Brovan::java::lang::Object CPP_Java_Brovan::p::NativesJNIProxy::clone() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::clone:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::clone: System Error");
    }
}

jboolean CPP_Java_Brovan::p::NativesJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        if(equals_ID == 0)
            equals_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "equals", "(Ljava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID, (jobject)p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::equals:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::equals: System Error");
    }
}

void CPP_Java_Brovan::p::NativesJNIProxy::finalize() {
    try{
        if(finalize_ID == 0)
            finalize_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "finalize", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, finalize_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::finalize:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::finalize: System Error");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::NativesJNIProxy::getClass() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::getClass:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::getClass: System Error");
    }
}

jint CPP_Java_Brovan::p::NativesJNIProxy::hashCode() {
    try{
        jint result;
        if(hashCode_ID == 0)
            hashCode_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "hashCode", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::hashCode:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::hashCode: System Error");
    }
}

void CPP_Java_Brovan::p::NativesJNIProxy::notify() {
    try{
        if(notify_ID == 0)
            notify_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notify", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::notify:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::notify: System Error");
    }
}

void CPP_Java_Brovan::p::NativesJNIProxy::notifyAll() {
    try{
        if(notifyAll_ID == 0)
            notifyAll_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notifyAll", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::notifyAll:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::notifyAll: System Error");
    }
}

jint CPP_Java_Brovan::p::NativesJNIProxy::read(jlong p0) {
    try{
        jint result;
        if(read_ID == 0)
            read_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "read", "(J)I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, read_ID, p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::read:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::read: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::NativesJNIProxy::toString() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::toString:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::toString: System Error");
    }
}

void CPP_Java_Brovan::p::NativesJNIProxy::wait() {
    try{
        if(wait_ID == 0)
            wait_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::NativesJNIProxy::wait(jlong p0) {
    try{
        if(wait_1_ID == 0)
            wait_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(J)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::NativesJNIProxy::wait(jlong p0, jint p1) {
    try{
        if(wait_2_ID == 0)
            wait_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(JI)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID, p0, p1);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::NativesJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::NativesJNIProxy::wait: System Error");
    }
}

extern "C" {
JNIEXPORT void JNICALL Java_p_Natives__00024dollar(JNIEnv* env, jobject obj, jobject p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj._dollar(CPP_Java_Brovan::java::util::Map_Entry(JObject_t(p0)));
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
}

JNIEXPORT void JNICALL Java_p_Natives_do_1it(JNIEnv* env, jobject obj, jobject p0, jintArray p1){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.do_it(::jni_helpers::JStringHelper(JObject_t(p0)), CPP_Java_Brovan::JIntArray1D(JObject_t(p1)));
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
}

JNIEXPORT jboolean JNICALL Java_p_Natives_gr_000f6_000dfe(JNIEnv* env, jobject obj, jchar p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.größe(p0);
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT jobject JNICALL Java_p_Natives_name(JNIEnv* env, jclass clazz){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        return (jobject)jni_helpers::JNIEnvHelper::NewLocalRef((jobject)CPP_Java_Brovan::p::NativesJNIProxy::name());
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT jfloat JNICALL Java_p_Natives_notOverloaded(JNIEnv* env, jobject obj, jfloat p0, jshort p1, jbyte p2, jboolean p3){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.notOverloaded(p0, p1, p2, p3);
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT void JNICALL Java_p_Natives_read__(JNIEnv* env, jobject obj){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.read();
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
}

JNIEXPORT jint JNICALL Java_p_Natives_read__I(JNIEnv* env, jobject obj, jint p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.read(p0);
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT jint JNICALL Java_p_Natives_read___3B(JNIEnv* env, jobject obj, jbyteArray p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return jniObj.read(CPP_Java_Brovan::JByteArray1D(JObject_t(p0)));
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT jobject JNICALL Java_p_Natives_self(JNIEnv* env, jobject obj, jdouble p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return (jobject)jni_helpers::JNIEnvHelper::NewLocalRef((jobject)jniObj.self(p0));
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT jintArray JNICALL Java_p_Natives_values(JNIEnv* env, jobject obj, jobjectArray p0, jlong p1){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        return (jintArray)jni_helpers::JNIEnvHelper::NewLocalRef((jobject)jniObj.values(CPP_Java_Brovan::java::lang::ObjectArray1D(JObject_t(p0)), p1));
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
    return 0;
}

JNIEXPORT void JNICALL Java_p_Natives__065e5_0672c(JNIEnv* env, jobject obj, jobjectArray p0){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.日本(CPP_Java_Brovan::java::lang::StringArray2D(JObject_t(p0)));
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
}

JNIEXPORT void JNICALL Java_p_Natives__0d835_0dc9cscript(JNIEnv* env, jobject obj){
    try{
        if(!jni_helpers::JNIEnvHelper::isInitialized())
            jni_helpers::JNIEnvHelper::init(env);
        CPP_Java_Brovan::p::NativesJNIProxy jniObj(obj);
        jniObj.𝒜script();
    }catch(::jni_helpers::JVMException e){
        jni_helpers::JNIEnvHelper::ThrowNew(e.getMessage());
    }catch(...){
        jni_helpers::JNIEnvHelper::ThrowNew("System Error");
    }
}
}
///////////////////////////////////////
//Implement these methods in your code:
//void CPP_Java_Brovan::p::NativesJNIProxy::_dollar(CPP_Java_Brovan::java::util::Map_Entry);
//void CPP_Java_Brovan::p::NativesJNIProxy::do_it(::jni_helpers::JStringHelper, CPP_Java_Brovan::JIntArray1D);
//jboolean CPP_Java_Brovan::p::NativesJNIProxy::größe(jchar);
//::jni_helpers::JStringHelper CPP_Java_Brovan::p::NativesJNIProxy::name();
//jfloat CPP_Java_Brovan::p::NativesJNIProxy::notOverloaded(jfloat, jshort, jbyte, jboolean);
//void CPP_Java_Brovan::p::NativesJNIProxy::read();
//jint CPP_Java_Brovan::p::NativesJNIProxy::read(jint);
//jint CPP_Java_Brovan::p::NativesJNIProxy::read(CPP_Java_Brovan::JByteArray1D);
//CPP_Java_Brovan::p::Natives CPP_Java_Brovan::p::NativesJNIProxy::self(jdouble);
//CPP_Java_Brovan::JIntArray1D CPP_Java_Brovan::p::NativesJNIProxy::values(CPP_Java_Brovan::java::lang::ObjectArray1D, jlong);
//void CPP_Java_Brovan::p::NativesJNIProxy::日本(CPP_Java_Brovan::java::lang::StringArray2D);
//void CPP_Java_Brovan::p::NativesJNIProxy::𝒜script();
///////////////////////////////////////
