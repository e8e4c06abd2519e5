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
        static ::jni_helpers::JProxyClass _clazzCache;

        // Field IDs:
        static ::jni_helpers::JMemberID GREETING_ID;
        static ::jni_helpers::JMemberID n_ID;

        // Method IDs:
        static ::jni_helpers::JMemberID clone_ID;
        static ::jni_helpers::JMemberID equals_ID;
        static ::jni_helpers::JMemberID finalize_ID;
        static ::jni_helpers::JMemberID getClass_ID;
        static ::jni_helpers::JMemberID hashCode_ID;
        static ::jni_helpers::JMemberID notify_ID;
        static ::jni_helpers::JMemberID notifyAll_ID;
        static ::jni_helpers::JMemberID of_ID;
        static ::jni_helpers::JMemberID toString_ID;
        static ::jni_helpers::JMemberID wait_ID;
        static ::jni_helpers::JMemberID wait_1_ID;
        static ::jni_helpers::JMemberID wait_2_ID;

        // Constructor IDs:
        static ::jni_helpers::JMemberID Plain_ID;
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
                clazz = _clazzCache.get();
            }catch(...){
                ::jni_helpers::rethrowFrom("PlainJNIProxy");
            }
        };

        PlainJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
            try{
                clazz = _clazzCache.get();
            }catch(...){
                ::jni_helpers::rethrowFrom("PlainJNIProxy");
            }
        };

        PlainJNIProxy( const PlainJNIProxy& _Obj):JObject_t(_Obj),clazz(_Obj.clazz){
        };

        // Destructor:
        virtual ~PlainJNIProxy(){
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
            }catch(...){
                ::jni_helpers::rethrowFrom("PlainJNIProxy::operator =");
            }
            return *this;
        }

        PlainJNIProxy& operator = (const PlainJNIProxy& o){
            JObject_t::Assign(o);
            clazz = o.clazz;
            return *this;
        }

        bool isNullObject() const {
            return JObject_t::isNullObject();
        }

        jclass getProxyClass() const {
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
