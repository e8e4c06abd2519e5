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
            static ::jni_helpers::JProxyClass _clazzCache;

            // Field IDs:
            static ::jni_helpers::JMemberID value_ID;

            // Method IDs:
            static ::jni_helpers::JMemberID clone_ID;
            static ::jni_helpers::JMemberID equals_ID;
            static ::jni_helpers::JMemberID finalize_ID;
            static ::jni_helpers::JMemberID getClass_ID;
            static ::jni_helpers::JMemberID hashCode_ID;
            static ::jni_helpers::JMemberID notify_ID;
            static ::jni_helpers::JMemberID notifyAll_ID;
            static ::jni_helpers::JMemberID owner_ID;
            static ::jni_helpers::JMemberID toString_ID;
            static ::jni_helpers::JMemberID wait_ID;
            static ::jni_helpers::JMemberID wait_1_ID;
            static ::jni_helpers::JMemberID wait_2_ID;

            // Constructor IDs:
            static ::jni_helpers::JMemberID Outer_Inner_ID;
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
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::Outer$InnerJNIProxy");
                }
            };

            Outer_InnerJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::Outer$InnerJNIProxy");
                }
            };

            Outer_InnerJNIProxy( const Outer_InnerJNIProxy& _Obj):JObject_t(_Obj),clazz(_Obj.clazz){
            };

            // Destructor:
            virtual ~Outer_InnerJNIProxy(){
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
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::Outer$InnerJNIProxy::operator =");
                }
                return *this;
            }

            Outer_InnerJNIProxy& operator = (const Outer_InnerJNIProxy& o){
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
