#pragma once


namespace CPP_Java_Brovan {
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) DerivedJNIProxy: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) DerivedJNIProxy: public JObject_t {
#else
        class DerivedJNIProxy: public JObject_t {
#endif
            typedef jobjectArray jstringArray;
private:
            static const char* _clazzName;
            mutable jclass clazz;

            // Field IDs:
            jfieldID  ownPkg_ID;
            jfieldID  ownPriv_ID;
            jfieldID  pkg_ID;
            jfieldID  prot_ID;
            jfieldID  pub_ID;

            // Method IDs:
            jmethodID basePublic_ID;
            jmethodID copy_ID;
            jmethodID equals_ID;
            jmethodID getClass_ID;
            jmethodID hashCode_ID;
            jmethodID mineProt_ID;
            jmethodID nat_ID;
            jmethodID notify_ID;
            jmethodID notifyAll_ID;
            jmethodID rootPublic_ID;
            jmethodID shadowed_ID;
            jmethodID toString_ID;
            jmethodID wait_ID;
            jmethodID wait_1_ID;
            jmethodID wait_2_ID;

            // Constructor IDs:
            jmethodID Derived_ID;

            void Derived_init();
public:

            // Fields:
            // int ownPkg;
#ifdef _MSC_VER
            __declspec(property(get=get_ownPkg ,put=put_ownPkg))
            jint ownPkg;
#endif
            // private int ownPriv;
#ifdef _MSC_VER
            __declspec(property(get=get_ownPriv ,put=put_ownPriv))
            jint ownPriv;
#endif
            // int pkg;
#ifdef _MSC_VER
            __declspec(property(get=get_pkg ,put=put_pkg))
            jint pkg;
#endif
            // protected int prot;
#ifdef _MSC_VER
            __declspec(property(get=get_prot ,put=put_prot))
            jint prot;
#endif
            // public int pub;
#ifdef _MSC_VER
            __declspec(property(get=get_pub ,put=put_pub))
            jint pub;
#endif

            // Property gets/sets:
            jint get_ownPkg();
            void put_ownPkg(jint p);
            jint get_ownPriv();
            void put_ownPriv(jint p);
            jint get_pkg();
            void put_pkg(jint p);
            jint get_prot();
            void put_prot(jint p);
            jint get_pub();
            void put_pub(jint p);

            ////////// Begin Proxy's standard code //////////////
            DerivedJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
                try{
                    jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Derived_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::DerivedJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::DerivedJNIProxy: System Error");
                }
            };

            DerivedJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    jclass tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(_clazzName));
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Derived_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::DerivedJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::DerivedJNIProxy: System Error");
                }
            };

            DerivedJNIProxy( const DerivedJNIProxy& _Obj):/*peerObj(0),*/clazz(0){
                try{
                    Derived_init();
                    jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    if(clazz != 0){
                        JObject_t::Assign(_Obj);
                    }
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::DerivedJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::DerivedJNIProxy: System Error");
                }
            };

            // Destructor:
            virtual ~DerivedJNIProxy(){
                try{
                    if(clazz != 0)
                        jni_helpers::JNIEnvHelper::DeleteGlobalRef(clazz);
                }catch(...){
                }
            }

            jobject getObjectClass(jobject obj) {
                jobject result = 0;
                jclass tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass("java/lang/Object"));
                jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                jmethodID getClass_ID = jni_helpers::JNIEnvHelper::GetMethodID(tmpclazz, "getClass", "()Ljava/lang/Class;" );
                result = jni_helpers::JNIEnvHelper::CallNonvirtualObjectMethod(obj, tmpclazz, getClass_ID);
                jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                return result;
            }

            DerivedJNIProxy& operator = (const jobject o){
                try{
                    JObject_t::Assign(o);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::DerivedJNIProxy::operator =:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::DerivedJNIProxy::operator =: System Error");
                }
                return *this;
            }

            DerivedJNIProxy& operator = (const DerivedJNIProxy& o){
                if(this != &o){
                    try{
                        JObject_t::Assign(o);
                        if(clazz == 0 && o.clazz != 0)
                            clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(o.clazz));
                        Derived_init();
                    }catch(::jni_helpers::JVMException e){
                        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::DerivedJNIProxy::operator =:\n") + e.getMessage(), e);
                    }catch(...){
                        throw ::jni_helpers::JVMException("p::DerivedJNIProxy::operator =: System Error");
                    }
                }
                return *this;
            }

            bool isNullObject() const {
                return JObject_t::isNullObject();
            }

            const jclass getProxyClass() const {
                return clazz;
            }

            static const char* getJavaClassName() { 
                return _clazzName;
            }

#ifdef _MSC_VER
            operator const JObject_t&() const {
                return (JObject_t&)*this;
            }
#endif

            DerivedJNIProxy& operator = (const JObject_t& o){
                JObject_t::Assign(o);
                return *this;
            }
            ////////// End Proxy's standard code //////////////

            // Constructors:
            // protected p.Derived(int p0);
            DerivedJNIProxy(jint p0);

            // Methods:
            // public void basePublic();
            void basePublic();
            // public p.Derived copy();
            CPP_Java_Brovan::p::Derived copy();
            // public boolean equals(java.lang.Object p0);
            jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
            // public final java.lang.Class getClass();
            CPP_Java_Brovan::java::lang::Class getClass();
            // public int hashCode();
            jint hashCode();
            // protected void mineProt();
            void mineProt();
            // public native int nat(int p0);
            jint nat(jint p0);
            // public final void notify();
            void notify();
            // public final void notifyAll();
            void notifyAll();
            // public void rootPublic();
            void rootPublic();
            // public void shadowed();
            void shadowed();
            // public java.lang.String toString();
            ::jni_helpers::JStringHelper toString();
            // public final void wait();
            void wait();
            // public final void wait(long p0);
            void wait(jlong p0);
            // public final void wait(long p0, int p1);
            void wait(jlong p0, jint p1);
        };
    };
};
