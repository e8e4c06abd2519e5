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

            // Field IDs:
            jfieldID  NAME_ID;
            jfieldID  TABLE_ID;
            jfieldID  count_ID;
            jfieldID  grid_ID;
            jfieldID  items_ID;
            jfieldID  label_ID;
            jfieldID  ratio_ID;
            jfieldID  stamp_ID;
            jfieldID  things_ID;
            jfieldID  xor_ID;

            // Method IDs:
            jmethodID add_ID;
            jmethodID add_1_ID;
            jmethodID and_ID;
            jmethodID bytes_ID;
            jmethodID clone_ID;
            jmethodID describe_ID;
            jmethodID equals_ID;
            jmethodID finalize_ID;
            jmethodID getClass_ID;
            jmethodID hashCode_ID;
            jmethodID main_ID;
            jmethodID make_ID;
            jmethodID names_ID;
            jmethodID notify_ID;
            jmethodID notifyAll_ID;
            jmethodID peek_ID;
            jmethodID reset_ID;
            jmethodID size_ID;
            jmethodID toString_ID;
            jmethodID wait_ID;
            jmethodID wait_1_ID;
            jmethodID wait_2_ID;

            // Constructor IDs:
            jmethodID Box_ID;
            jmethodID Box_1_ID;
            jmethodID Box_2_ID;

            void Box_init();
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
                    jobject tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = jni_helpers::JNIEnvHelper::FindClass(_clazzName);
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Box_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::BoxJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::BoxJNIProxy: System Error");
                }
            };

            BoxJNIProxy(const jobject _peerObj):JObject_t(_peerObj),clazz(0){
                try{
                    jclass tmpclazz = jni_helpers::_simple_class_loader::getClass(_clazzName);
                    if(tmpclazz == 0)
                        tmpclazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::FindClass(_clazzName));
                    jni_helpers::JNIEnvHelper::exceptionCheck(__LINE__, __FILE__);
                    clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(tmpclazz));
                    Box_init();
                    jni_helpers::JNIEnvHelper::DeleteLocalRef(tmpclazz);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::BoxJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::BoxJNIProxy: System Error");
                }
            };

            BoxJNIProxy( const BoxJNIProxy& _Obj):/*peerObj(0),*/clazz(0){
                try{
                    Box_init();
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
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::BoxJNIProxy:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::BoxJNIProxy: System Error");
                }
            };

            // Destructor:
            virtual ~BoxJNIProxy(){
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

            BoxJNIProxy& operator = (const jobject o){
                try{
                    JObject_t::Assign(o);
                }catch(::jni_helpers::JVMException e){
                    throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::BoxJNIProxy::operator =:\n") + e.getMessage(), e);
                }catch(...){
                    throw ::jni_helpers::JVMException("p::BoxJNIProxy::operator =: System Error");
                }
                return *this;
            }

            BoxJNIProxy& operator = (const BoxJNIProxy& o){
                if(this != &o){
                    try{
                        JObject_t::Assign(o);
                        if(clazz == 0 && o.clazz != 0)
                            clazz = reinterpret_cast<jclass> (jni_helpers::JNIEnvHelper::NewGlobalRef(o.clazz));
                        Box_init();
                    }catch(::jni_helpers::JVMException e){
                        throw ::jni_helpers::JVMException(jni_helpers::CSmartString("p::BoxJNIProxy::operator =:\n") + e.getMessage(), e);
                    }catch(...){
                        throw ::jni_helpers::JVMException("p::BoxJNIProxy::operator =: System Error");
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
