#pragma once


namespace CPP_Java_Brovan {
#ifdef __JNIHDLL
    class __declspec(dllexport) PlainJNIProxy: public JObject_t {
#elif __USEDLL
    class __declspec(dllimport) PlainJNIProxy: public JObject_t {
#else
    class PlainJNIProxy: public JObject_t {
#endif
        typedef jobjectArray jstringArray;
private:
        static const char* _clazzName;
        mutable jclass clazz;

        // Field IDs:
        jfieldID  GREETING_ID;
        jfieldID  n_ID;

        // Method IDs:
        jmethodID clone_ID;
        jmethodID equals_ID;
        jmethodID finalize_ID;
        jmethodID getClass_ID;
        jmethodID hashCode_ID;
        jmethodID notify_ID;
        jmethodID notifyAll_ID;
        jmethodID of_ID;
        jmethodID toString_ID;
        jmethodID wait_ID;
        jmethodID wait_1_ID;
        jmethodID wait_2_ID;

        // Constructor IDs:
        jmethodID Plain_ID;

        void Plain_init();
public:

        // Fields:
        // public static final java.lang.String GREETING;
#ifdef _MSC_VER
        __declspec(property(get=get_GREETING))
        ::jni_helpers::JStringHelper GREETING;
#endif
        // public int n;
#ifdef _MSC_VER
        __declspec(property(get=get_n ,put=put_n))
        jint n;
#endif

        // Property gets/sets:
        static ::jni_helpers::JStringHelper get_GREETING();
        jint get_n();
        void put_n(jint p);

        ////////// Begin Proxy's standard code //////////////
        PlainJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
            try{
                jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                if(tmpclazz == 0)
                    tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
                jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                Plain_init();
                jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
            }catch(::jni_helpers::JVMException e){
                throw ::jni_helpers::JVMException(jni_helpers::CSmartString("PlainJNIProxy:\n") + e.getMessage(), e);
            }catch(...){
                throw ::jni_helpers::JVMException("PlainJNIProxy: System Error");
            }
        };

        PlainJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
            try{
                jclass tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                if(tmpclazz == 0)
                    tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(_clazzName));
                jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                Plain_init();
                jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
            }catch(::jni_helpers::JVMException e){
                throw ::jni_helpers::JVMException(jni_helpers::CSmartString("PlainJNIProxy:\n") + e.getMessage(), e);
            }catch(...){
                throw ::jni_helpers::JVMException("PlainJNIProxy: System Error");
            }
        };

        PlainJNIProxy( const PlainJNIProxy& _Obj):/*peerObj(0),*/clazz(0){
            try{
                Plain_init();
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
                throw ::jni_helpers::JVMException(jni_helpers::CSmartString("PlainJNIProxy:\n") + e.getMessage(), e);
            }catch(...){
                throw ::jni_helpers::JVMException("PlainJNIProxy: System Error");
            }
        };

        // Destructor:
        virtual ~PlainJNIProxy(){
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

        PlainJNIProxy& operator = (const jobject o){
            try{
                JObject_t::Assign(o);
            }catch(::jni_helpers::JVMException e){
                throw ::jni_helpers::JVMException(jni_helpers::CSmartString("PlainJNIProxy::operator =:\n") + e.getMessage(), e);
            }catch(...){
                throw ::jni_helpers::JVMException("PlainJNIProxy::operator =: System Error");
            }
            return *this;
        }

        PlainJNIProxy& operator = (const PlainJNIProxy& o){
            if(this != &o){
                try{
                    JObject_t::Assign(o);
                    if(clazz == 0 && o.clazz != 0)
                        clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(o.clazz));
                    Plain_init();
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("PlainJNIProxy::operator =:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("PlainJNIProxy::operator =: System Error");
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

        PlainJNIProxy& operator = (const JObject_t& o){
            JObject_t::Assign(o);
            return *this;
        }
        ////////// End Proxy's standard code //////////////

        // Constructors:
        // public Plain();
        PlainJNIProxy();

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
        // public static Plain of(int p0);
        static CPP_Java_Brovan::Plain of(jint p0);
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
