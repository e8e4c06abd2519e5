#pragma once


namespace CPP_Java_Brovan {
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) NativesJNIProxy: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) NativesJNIProxy: public JObject_t {
#else
        class NativesJNIProxy: public JObject_t {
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
            static ::jni_helpers::JMemberID read_ID;
            static ::jni_helpers::JMemberID toString_ID;
            static ::jni_helpers::JMemberID wait_ID;
            static ::jni_helpers::JMemberID wait_1_ID;
            static ::jni_helpers::JMemberID wait_2_ID;

            // Constructor IDs:
            static ::jni_helpers::JMemberID Natives_ID;
public:

            ////////// Begin Proxy's standard code //////////////
            NativesJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::NativesJNIProxy");
                }
            };

            NativesJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::NativesJNIProxy");
                }
            };

            NativesJNIProxy( const NativesJNIProxy& _Obj):JObject_t(_Obj),clazz(_Obj.clazz){
            };

            // Destructor:
            virtual ~NativesJNIProxy(){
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

            NativesJNIProxy& operator = (const jobject o){
                try{
                    JObject_t::Assign(o);
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::NativesJNIProxy::operator =");
                }
                return *this;
            }

            NativesJNIProxy& operator = (const NativesJNIProxy& o){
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

            NativesJNIProxy& operator = (const JObject_t& o){
                JObject_t::Assign(o);
                return *this;
            }
            ////////// End Proxy's standard code //////////////

            // Constructors:
            // public p.Natives();
            NativesJNIProxy();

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
            // public int read(long p0);
            jint read(jlong p0);
            // public java.lang.String toString();
            ::jni_helpers::JStringHelper toString();
            // public final void wait();
            void wait();
            // public final void wait(long p0);
            void wait(jlong p0);
            // public final void wait(long p0, int p1);
            void wait(jlong p0, jint p1);

            // Native methods (implement these in your code):
            // public native void $dollar(java.util.Map$Entry p0);
            void _dollar(CPP_Java_Brovan::java::util::Map_Entry p0);
            // public native void do_it(java.lang.String p0, int[] p1);
            void do_it(::jni_helpers::JStringHelper p0, CPP_Java_Brovan::JIntArray1D p1);
            // public native boolean größe(char p0);
            jboolean größe(jchar p0);
            // public native static java.lang.String name();
            static ::jni_helpers::JStringHelper name();
            // public native float notOverloaded(float p0, short p1, byte p2, boolean p3);
            jfloat notOverloaded(jfloat p0, jshort p1, jbyte p2, jboolean p3);
            // public native void read();
            void read();
            // public native int read(int p0);
            jint read(jint p0);
            // public native int read(byte[] p0);
            jint read(CPP_Java_Brovan::JByteArray1D p0);
            // public native p.Natives self(double p0);
            CPP_Java_Brovan::p::Natives self(jdouble p0);
            // public native int[] values(java.lang.Object[] p0, long p1);
            CPP_Java_Brovan::JIntArray1D values(CPP_Java_Brovan::java::lang::ObjectArray1D p0, jlong p1);
            // public native void 日本(java.lang.String[][] p0);
            void 日本(CPP_Java_Brovan::java::lang::StringArray2D p0);
            // public native void 𝒜script();
            void 𝒜script();
        };
    };
};
