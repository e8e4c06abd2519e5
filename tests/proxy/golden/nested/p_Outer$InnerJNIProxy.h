#pragma once


namespace CPP_Java_Brovan {
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) Outer_InnerJNIProxy: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) Outer_InnerJNIProxy: public JObject_t {
#else
        class Outer_InnerJNIProxy: public JObject_t {
#endif
            typedef jobjectArray jstringArray;
private:
            static const char* _clazzName;
            mutable jclass clazz;

            // Field IDs:
            jfieldID  value_ID;

            // Method IDs:
            jmethodID clone_ID;
            jmethodID equals_ID;
            jmethodID finalize_ID;
            jmethodID getClass_ID;
            jmethodID hashCode_ID;
            jmethodID notify_ID;
            jmethodID notifyAll_ID;
            jmethodID owner_ID;
            jmethodID toString_ID;
            jmethodID wait_ID;
            jmethodID wait_1_ID;
            jmethodID wait_2_ID;

            // Constructor IDs:
            jmethodID Outer_Inner_ID;

            void Outer_Inner_init();
public:

            // Fields:
            // public int value;
#ifdef _MSC_VER
            __declspec(property(get=get_value ,put=put_value))
            jint value;
#endif

            // Property gets/sets:
            jint get_value();
            void put_value(jint p);

            ////////// Begin Proxy's standard code //////////////
            Outer_InnerJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
                try{
                    jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Outer_Inner_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::Outer$InnerJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::Outer$InnerJNIProxy: System Error");
                }
            };

            Outer_InnerJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    jclass tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(_clazzName));
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Outer_Inner_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::Outer$InnerJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::Outer$InnerJNIProxy: System Error");
                }
            };

            Outer_InnerJNIProxy( const Outer_InnerJNIProxy& _Obj):/*peerObj(0),*/clazz(0){
                try{
                    Outer_Inner_init();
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
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::Outer$InnerJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::Outer$InnerJNIProxy: System Error");
                }
            };

            // Destructor:
            virtual ~Outer_InnerJNIProxy(){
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

            Outer_InnerJNIProxy& operator = (const jobject o){
                try{
                    JObject_t::Assign(o);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::Outer$InnerJNIProxy::operator =:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::Outer$InnerJNIProxy::operator =: System Error");
                }
                return *this;
            }

            Outer_InnerJNIProxy& operator = (const Outer_InnerJNIProxy& o){
                if(this != &o){
                    try{
                        JObject_t::Assign(o);
                        if(clazz == 0 && o.clazz != 0)
                            clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(o.clazz));
                        Outer_Inner_init();
                    }catch(::jni_helpers::JVMException e){
                        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::Outer$InnerJNIProxy::operator =:\n") + e.getMessage(), e);
                    }catch(...){
                        throw ::jni_helpers::JVMException("p::Outer$InnerJNIProxy::operator =: System Error");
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

            Outer_InnerJNIProxy& operator = (const JObject_t& o){
                JObject_t::Assign(o);
                return *this;
            }
            ////////// End Proxy's standard code //////////////

            // Constructors:
            // public p.Outer$Inner();
            Outer_InnerJNIProxy();

            // Methods:
            // protected java.lang.Object clone();
            CPP_Java_Brovan::java::lang::Object clone();
            // public boolean equals(java.lang.Object p0);
            jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
            // protected void finalize();
            void finalize();
            // public final java.lang.Class getClass();
            CPP_Java_Brovan::java::lang::Class getClass();
            // public int hashCode();
            jint hashCode();
            // public final void notify();
            void notify();
            // public final void notifyAll();
            void notifyAll();
            // public p.Outer owner();
            CPP_Java_Brovan::p::Outer owner();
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
