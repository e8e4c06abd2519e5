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
            static ::jni_helpers::JProxyClass _clazzCache;

            // Field IDs:
            static ::jni_helpers::JMemberID ownPkg_ID;
            static ::jni_helpers::JMemberID ownPriv_ID;
            static ::jni_helpers::JMemberID pkg_ID;
            static ::jni_helpers::JMemberID prot_ID;
            static ::jni_helpers::JMemberID pub_ID;

            // Method IDs:
            static ::jni_helpers::JMemberID basePublic_ID;
            static ::jni_helpers::JMemberID copy_ID;
            static ::jni_helpers::JMemberID equals_ID;
            static ::jni_helpers::JMemberID getClass_ID;
            static ::jni_helpers::JMemberID hashCode_ID;
            static ::jni_helpers::JMemberID mineProt_ID;
            static ::jni_helpers::JMemberID nat_ID;
            static ::jni_helpers::JMemberID notify_ID;
            static ::jni_helpers::JMemberID notifyAll_ID;
            static ::jni_helpers::JMemberID rootPublic_ID;
            static ::jni_helpers::JMemberID shadowed_ID;
            static ::jni_helpers::JMemberID toString_ID;
            static ::jni_helpers::JMemberID wait_ID;
            static ::jni_helpers::JMemberID wait_1_ID;
            static ::jni_helpers::JMemberID wait_2_ID;

            // Constructor IDs:
            static ::jni_helpers::JMemberID Derived_ID;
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
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::DerivedJNIProxy");
                }
            };

            DerivedJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::DerivedJNIProxy");
                }
            };

            DerivedJNIProxy( const DerivedJNIProxy& _Obj):JObject_t(_Obj),clazz(_Obj.clazz){
            };

            // Destructor:
            virtual ~DerivedJNIProxy(){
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
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::DerivedJNIProxy::operator =");
                }
                return *this;
            }

            DerivedJNIProxy& operator = (const DerivedJNIProxy& o){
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
