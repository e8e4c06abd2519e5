#pragma once


namespace CPP_Java_Brovan {
    namespace pk {
#ifdef __JNIHDLL
        class __declspec(dllexport) OutJNIProxy: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) OutJNIProxy: public JObject_t {
#else
        class OutJNIProxy: public JObject_t {
#endif
            typedef jobjectArray jstringArray;
private:
            static const char* _clazzName;
            mutable jclass clazz;

            // Method IDs:
            jmethodID clone_ID;
            jmethodID equals_ID;
            jmethodID finalize_ID;
            jmethodID getClass_ID;
            jmethodID hashCode_ID;
            jmethodID notify_ID;
            jmethodID notifyAll_ID;
            jmethodID toString_ID;
            jmethodID wait_ID;
            jmethodID wait_1_ID;
            jmethodID wait_2_ID;

            // Constructor IDs:
            jmethodID Out_ID;

            void Out_init();
public:

            ////////// Begin Proxy's standard code //////////////
            OutJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
                try{
                    jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Out_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::OuterJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::OuterJNIProxy: System Error");
                }
            };

            OutJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    jclass tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(_clazzName));
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Out_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::OuterJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::OuterJNIProxy: System Error");
                }
            };

            OutJNIProxy( const OutJNIProxy& _Obj):/*peerObj(0),*/clazz(0){
                try{
                    Out_init();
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
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::OuterJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::OuterJNIProxy: System Error");
                }
            };

            // Destructor:
            virtual ~OutJNIProxy(){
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

            OutJNIProxy& operator = (const jobject o){
                try{
                    JObject_t::Assign(o);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::OuterJNIProxy::operator =:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::OuterJNIProxy::operator =: System Error");
                }
                return *this;
            }

            OutJNIProxy& operator = (const OutJNIProxy& o){
                if(this != &o){
                    try{
                        JObject_t::Assign(o);
                        if(clazz == 0 && o.clazz != 0)
                            clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(o.clazz));
                        Out_init();
                    }catch(::jni_helpers::JVMException e){
                        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::OuterJNIProxy::operator =:\n") + e.getMessage(), e);
                    }catch(...){
                        throw ::jni_helpers::JVMException("p::OuterJNIProxy::operator =: System Error");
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

            OutJNIProxy& operator = (const JObject_t& o){
                JObject_t::Assign(o);
                return *this;
            }
            ////////// End Proxy's standard code //////////////

            // Constructors:
            // public p.Outer();
            OutJNIProxy();

            // Methods:
            // protected java.lang.Object clone();
            CPP_Java_Brovan::java::lang::Object mth_clone();
            // public boolean equals(java.lang.Object p0);
            jboolean mth_equals(CPP_Java_Brovan::java::lang::Object p0);
            // protected void finalize();
            void mth_finalize();
            // public final java.lang.Class getClass();
            CPP_Java_Brovan::java::lang::Class mth_getClass();
            // public int hashCode();
            jint mth_hashCode();
            // public final void notify();
            void mth_notify();
            // public final void notifyAll();
            void mth_notifyAll();
            // public java.lang.String toString();
            ::jni_helpers::JStringHelper mth_toString();
            // public final void wait();
            void mth_wait();
            // public final void wait(long p0);
            void mth_wait(jlong p0);
            // public final void wait(long p0, int p1);
            void mth_wait(jlong p0, jint p1);
        };
    };
};
