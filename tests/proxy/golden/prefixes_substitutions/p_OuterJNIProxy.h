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
            static ::jni_helpers::JProxyClass _clazzCache;

            // Method IDs:
            static ::jni_helpers::JMemberID clone_ID;
            static ::jni_helpers::JMemberID equals_ID;
            static ::jni_helpers::JMemberID finalize_ID;
            static ::jni_helpers::JMemberID getClass_ID;
            static ::jni_helpers::JMemberID hashCode_ID;
            static ::jni_helpers::JMemberID notify_ID;
            static ::jni_helpers::JMemberID notifyAll_ID;
            static ::jni_helpers::JMemberID toString_ID;
            static ::jni_helpers::JMemberID wait_ID;
            static ::jni_helpers::JMemberID wait_1_ID;
            static ::jni_helpers::JMemberID wait_2_ID;

            // Constructor IDs:
            static ::jni_helpers::JMemberID Out_ID;
public:

            ////////// Begin Proxy's standard code //////////////
            OutJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::OuterJNIProxy");
                }
            };

            OutJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::OuterJNIProxy");
                }
            };

            OutJNIProxy( const OutJNIProxy& _Obj):JObject_t(_Obj),clazz(_Obj.clazz){
            };

            // Destructor:
            virtual ~OutJNIProxy(){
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
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::OuterJNIProxy::operator =");
                }
                return *this;
            }

            OutJNIProxy& operator = (const OutJNIProxy& o){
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
