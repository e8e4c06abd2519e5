#pragma once


namespace CPP_Java_Brovan {
    namespace p {
#ifdef __JNIHDLL
        class __declspec(dllexport) BoxJNIProxy: public JObject_t {
#elif __USEDLL
        class __declspec(dllimport) BoxJNIProxy: public JObject_t {
#else
        class BoxJNIProxy: public JObject_t {
#endif
            typedef jobjectArray jstringArray;
private:
            static const char* _clazzName;
            mutable jclass clazz;
            static ::jni_helpers::JProxyClass _clazzCache;

            // Field IDs:
            static ::jni_helpers::JMemberID NAME_ID;
            static ::jni_helpers::JMemberID TABLE_ID;
            static ::jni_helpers::JMemberID count_ID;
            static ::jni_helpers::JMemberID grid_ID;
            static ::jni_helpers::JMemberID items_ID;
            static ::jni_helpers::JMemberID label_ID;
            static ::jni_helpers::JMemberID ratio_ID;
            static ::jni_helpers::JMemberID stamp_ID;
            static ::jni_helpers::JMemberID things_ID;
            static ::jni_helpers::JMemberID xor_ID;

            // Method IDs:
            static ::jni_helpers::JMemberID add_ID;
            static ::jni_helpers::JMemberID add_1_ID;
            static ::jni_helpers::JMemberID and_ID;
            static ::jni_helpers::JMemberID bytes_ID;
            static ::jni_helpers::JMemberID clone_ID;
            static ::jni_helpers::JMemberID describe_ID;
            static ::jni_helpers::JMemberID equals_ID;
            static ::jni_helpers::JMemberID finalize_ID;
            static ::jni_helpers::JMemberID getClass_ID;
            static ::jni_helpers::JMemberID hashCode_ID;
            static ::jni_helpers::JMemberID main_ID;
            static ::jni_helpers::JMemberID make_ID;
            static ::jni_helpers::JMemberID names_ID;
            static ::jni_helpers::JMemberID notify_ID;
            static ::jni_helpers::JMemberID notifyAll_ID;
            static ::jni_helpers::JMemberID peek_ID;
            static ::jni_helpers::JMemberID reset_ID;
            static ::jni_helpers::JMemberID size_ID;
            static ::jni_helpers::JMemberID toString_ID;
            static ::jni_helpers::JMemberID wait_ID;
            static ::jni_helpers::JMemberID wait_1_ID;
            static ::jni_helpers::JMemberID wait_2_ID;

            // Constructor IDs:
            static ::jni_helpers::JMemberID Box_ID;
            static ::jni_helpers::JMemberID Box_1_ID;
            static ::jni_helpers::JMemberID Box_2_ID;
public:
            // Constants:
            // long BIG;
            static const jlong BIG;
            // double DNAN;
            static const jdouble DNAN;
            // float FINF;
            static const jfloat FINF;
            // float FMAX;
            static const jfloat FMAX;
            // float HALF;
            static const jfloat HALF;
            // char LETTER;
            static const jchar LETTER;
            // int MAX;
            static const jint MAX;
            // short MID;
            static const jshort MID;
            // int MIN_INT;
            static const jint MIN_INT;
            // long MIN_LONG;
            static const jlong MIN_LONG;
            // byte SMALL;
            static const jbyte SMALL;
            // double THIRD;
            static const jdouble THIRD;
            // boolean YES;
            static const jboolean YES;

            // Fields:
            // static final java.lang.String NAME;
#ifdef _MSC_VER
            __declspec(property(get=get_NAME))
            ::jni_helpers::JStringHelper NAME;
#endif
            // public static final int[] TABLE;
#ifdef _MSC_VER
            __declspec(property(get=get_TABLE))
            CPP_Java_Brovan::JIntArray1D TABLE;
#endif
            // public int count;
#ifdef _MSC_VER
            __declspec(property(get=get_count ,put=put_count))
            jint count;
#endif
            // public int[][] grid;
#ifdef _MSC_VER
            __declspec(property(get=get_grid ,put=put_grid))
            CPP_Java_Brovan::JIntArray2D grid;
#endif
            // public java.util.List items;
#ifdef _MSC_VER
            __declspec(property(get=get_items ,put=put_items))
            CPP_Java_Brovan::java::util::List items;
#endif
            // public java.lang.String label;
#ifdef _MSC_VER
            __declspec(property(get=get_label ,put=put_label))
            ::jni_helpers::JStringHelper label;
#endif
            // protected static double ratio;
#ifdef _MSC_VER
            __declspec(property(get=get_ratio ,put=put_ratio))
            jdouble ratio;
#endif
            // public final long stamp;
#ifdef _MSC_VER
            __declspec(property(get=get_stamp))
            jlong stamp;
#endif
            // public java.lang.Object[] things;
#ifdef _MSC_VER
            __declspec(property(get=get_things ,put=put_things))
            CPP_Java_Brovan::java::lang::ObjectArray1D things;
#endif
            // public int xor;
#ifdef _MSC_VER
            __declspec(property(get=get_xor_ ,put=put_xor_))
            jint xor_;
#endif

            // Property gets/sets:
            static ::jni_helpers::JStringHelper get_NAME();
            static CPP_Java_Brovan::JIntArray1D get_TABLE();
            jint get_count();
            void put_count(jint p);
            CPP_Java_Brovan::JIntArray2D get_grid();
            void put_grid(CPP_Java_Brovan::JIntArray2D p);
            CPP_Java_Brovan::java::util::List get_items();
            void put_items(CPP_Java_Brovan::java::util::List p);
            ::jni_helpers::JStringHelper get_label();
            void put_label(::jni_helpers::JStringHelper p);
            static jdouble get_ratio();
            static void put_ratio(jdouble p);
            jlong get_stamp();
            CPP_Java_Brovan::java::lang::ObjectArray1D get_things();
            void put_things(CPP_Java_Brovan::java::lang::ObjectArray1D p);
            jint get_xor_();
            void put_xor_(jint p);

            ////////// Begin Proxy's standard code //////////////
            BoxJNIProxy(const JObject_t& o):JObject_t(o),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::BoxJNIProxy");
                }
            };

            BoxJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    clazz = _clazzCache.get();
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::BoxJNIProxy");
                }
            };

            BoxJNIProxy( const BoxJNIProxy& _Obj):JObject_t(_Obj),clazz(_Obj.clazz){
            };

            // Destructor:
            virtual ~BoxJNIProxy(){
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

            BoxJNIProxy& operator = (const jobject o){
                try{
                    JObject_t::Assign(o);
                }catch(...){
                    ::jni_helpers::rethrowFrom("p::BoxJNIProxy::operator =");
                }
                return *this;
            }

            BoxJNIProxy& operator = (const BoxJNIProxy& o){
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

            BoxJNIProxy& operator = (const JObject_t& o){
                JObject_t::Assign(o);
                return *this;
            }
            ////////// End Proxy's standard code //////////////

            // Constructors:
            // public p.Box();
            BoxJNIProxy();
            // public p.Box(int p0);
            BoxJNIProxy(jint p0);
            // public p.Box(java.lang.String p0, int[] p1);
            BoxJNIProxy(::jni_helpers::JStringHelper p0, CPP_Java_Brovan::JIntArray1D p1);

            // Methods:
            // public boolean add(int p0, java.lang.Object p1);
            jboolean add(jint p0, CPP_Java_Brovan::java::lang::Object p1);
            // public void add(java.lang.Object p0);
            void add(CPP_Java_Brovan::java::lang::Object p0);
            // public void and(int p0);
            void and_(jint p0);
            // public byte[] bytes();
            CPP_Java_Brovan::JByteArray1D bytes();
            // protected java.lang.Object clone();
            CPP_Java_Brovan::java::lang::Object clone();
            // public java.lang.String describe(char p0, byte p1, short p2, long p3, float p4, double p5, boolean p6);
            ::jni_helpers::JStringHelper describe(jchar p0, jbyte p1, jshort p2, jlong p3, jfloat p4, jdouble p5, jboolean p6);
            // public boolean equals(java.lang.Object p0);
            jboolean equals(CPP_Java_Brovan::java::lang::Object p0);
            // protected void finalize();
            void finalize();
            // public final java.lang.Class getClass();
            CPP_Java_Brovan::java::lang::Class getClass();
            // public int hashCode();
            jint hashCode();
            // public static void main(java.lang.String[] p0);
            static void main(CPP_Java_Brovan::java::lang::StringArray1D p0 = ::jni_helpers::JStringArrayHelper(jobject(0)));
            // public static p.Box make(java.lang.String p0);
            static CPP_Java_Brovan::p::Box make(::jni_helpers::JStringHelper p0);
            // public java.lang.String[][] names(java.lang.String[] p0);
            CPP_Java_Brovan::java::lang::StringArray2D names(CPP_Java_Brovan::java::lang::StringArray1D p0);
            // public final void notify();
            void notify();
            // public final void notifyAll();
            void notifyAll();
            // public final java.lang.Object peek();
            CPP_Java_Brovan::java::lang::Object peek();
            // public static void reset();
            static void reset();
            // public int size();
            jint size();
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
