#include "defproxies.h"

const char* CPP_Java_Brovan::p::DerivedJNIProxy::_clazzName = "p/Derived";

void CPP_Java_Brovan::p::DerivedJNIProxy::Derived_init(){
    ownPkg_ID = 0;
    ownPriv_ID = 0;
    pkg_ID = 0;
    prot_ID = 0;
    pub_ID = 0;
    Derived_ID = 0;
    basePublic_ID = 0;
    copy_ID = 0;
    equals_ID = 0;
    getClass_ID = 0;
    hashCode_ID = 0;
    mineProt_ID = 0;
    nat_ID = 0;
    notify_ID = 0;
    notifyAll_ID = 0;
    rootPublic_ID = 0;
    shadowed_ID = 0;
    toString_ID = 0;
    wait_ID = 0;
    wait_1_ID = 0;
    wait_2_ID = 0;
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPkg() {
    try{
        jint result;
        if(ownPkg_ID == 0)
            ownPkg_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "ownPkg", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, ownPkg_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPkg:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPkg: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg(jint p) {
    try{
        if(ownPkg_ID == 0)
            ownPkg_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "ownPkg", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, ownPkg_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPkg: System Error");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv() {
    try{
        jint result;
        if(ownPriv_ID == 0)
            ownPriv_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "ownPriv", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, ownPriv_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::get_ownPriv: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv(jint p) {
    try{
        if(ownPriv_ID == 0)
            ownPriv_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "ownPriv", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, ownPriv_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::put_ownPriv: System Error");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg() {
    try{
        jint result;
        if(pkg_ID == 0)
            pkg_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "pkg", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, pkg_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::get_pkg: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg(jint p) {
    try{
        if(pkg_ID == 0)
            pkg_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "pkg", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, pkg_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::put_pkg: System Error");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_prot() {
    try{
        jint result;
        if(prot_ID == 0)
            prot_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "prot", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, prot_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::get_prot:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::get_prot: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_prot(jint p) {
    try{
        if(prot_ID == 0)
            prot_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "prot", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, prot_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::put_prot:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::put_prot: System Error");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::get_pub() {
    try{
        jint result;
        if(pub_ID == 0)
            pub_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "pub", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        result = ::jni_helpers::JNIEnvHelper::GetIntField(*this, pub_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::get_pub:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::get_pub: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::put_pub(jint p) {
    try{
        if(pub_ID == 0)
            pub_ID = ::jni_helpers::JNIEnvHelper::GetFieldID(clazz, "pub", "I");
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        ::jni_helpers::JNIEnvHelper::SetIntField(*this, pub_ID, p);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::put_pub:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::put_pub: System Error");
    }
}

CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy(jint p0) : clazz(0) {
    try{
        jobject tmpclazz = ::jni_helpers::_simple_class_loader::getClass(_clazzName);
        if(tmpclazz == 0)
            tmpclazz = ::jni_helpers::JNIEnvHelper::FindClass(_clazzName);
        ::jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
        clazz = reinterpret_cast<jclass> (::jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
        Derived_init();
        if(Derived_ID == 0)
            Derived_ID = ::jni_helpers::JNIEnvHelper::GetMethodID( clazz, "<init>", "(I)V" );
        jobject tmpobj = ::jni_helpers::JNIEnvHelper::NewObject(clazz, Derived_ID, p0);
        JObject_t::Assign(tmpobj);
        if(tmpobj)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobj);
        ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::DerivedJNIProxy: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::basePublic() {
    try{
        if(basePublic_ID == 0)
            basePublic_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "basePublic", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, basePublic_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::basePublic:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::basePublic: System Error");
    }
}

CPP_Java_Brovan::p::Derived CPP_Java_Brovan::p::DerivedJNIProxy::copy() {
    try{
        CPP_Java_Brovan::p::Derived result;
        if(copy_ID == 0)
            copy_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "copy", "()Lp/Derived;");
        jobject tmpobject =::jni_helpers::JNIEnvHelper::CallObjectMethod(*this, copy_ID);
        result = tmpobject;
        if(tmpobject)
            ::jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpobject);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::copy:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::copy: System Error");
    }
}

jboolean CPP_Java_Brovan::p::DerivedJNIProxy::equals(CPP_Java_Brovan::java::lang::Object p0) {
    try{
        jboolean result;
        if(equals_ID == 0)
            equals_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "equals", "(Ljava/lang/Object;)Z");
        result = ::jni_helpers::JNIEnvHelper::CallBooleanMethod(*this, equals_ID, (jobject)p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::equals:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::equals: System Error");
    }
}

CPP_Java_Brovan::java::lang::Class CPP_Java_Brovan::p::DerivedJNIProxy::getClass() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::getClass:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::getClass: System Error");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::hashCode() {
    try{
        jint result;
        if(hashCode_ID == 0)
            hashCode_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "hashCode", "()I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, hashCode_ID);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::hashCode:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::hashCode: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::mineProt() {
    try{
        if(mineProt_ID == 0)
            mineProt_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "mineProt", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, mineProt_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::mineProt:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::mineProt: System Error");
    }
}

jint CPP_Java_Brovan::p::DerivedJNIProxy::nat(jint p0) {
    try{
        jint result;
        if(nat_ID == 0)
            nat_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "nat", "(I)I");
        result = ::jni_helpers::JNIEnvHelper::CallIntMethod(*this, nat_ID, p0);
        return result;
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::nat:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::nat: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notify() {
    try{
        if(notify_ID == 0)
            notify_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notify", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notify_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::notify:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::notify: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll() {
    try{
        if(notifyAll_ID == 0)
            notifyAll_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "notifyAll", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, notifyAll_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::notifyAll: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic() {
    try{
        if(rootPublic_ID == 0)
            rootPublic_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "rootPublic", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, rootPublic_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::rootPublic: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::shadowed() {
    try{
        if(shadowed_ID == 0)
            shadowed_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "shadowed", "()V");
        ::jni_helpers::JNIEnvHelper::CallVoidMethod(*this, shadowed_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::shadowed:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::shadowed: System Error");
    }
}

::jni_helpers::JStringHelper CPP_Java_Brovan::p::DerivedJNIProxy::toString() {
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
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::toString:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::toString: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait() {
    try{
        if(wait_ID == 0)
            wait_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "()V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_ID);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0) {
    try{
        if(wait_1_ID == 0)
            wait_1_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(J)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_1_ID, p0);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::wait: System Error");
    }
}

void CPP_Java_Brovan::p::DerivedJNIProxy::wait(jlong p0, jint p1) {
    try{
        if(wait_2_ID == 0)
            wait_2_ID = ::jni_helpers::JNIEnvHelper::GetMethodID(clazz, "wait", "(JI)V");
        ::jni_helpers::JNIEnvHelper::CallNonvirtualVoidMethod(*this, clazz, wait_2_ID, p0, p1);
    }catch(::jni_helpers::JVMException e){
        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("CPP_Java_Brovan::p::DerivedJNIProxy::wait:\n") + e.getMessage(), e);
    }catch(...){
        throw ::jni_helpers::JVMException("CPP_Java_Brovan::p::DerivedJNIProxy::wait: System Error");
    }
}
