package p;

// Members named like what generated C++ already uses: JNI types, the runtime's and the
// proxy's own names, and macros of the headers a translation unit of generated code sees.
public class Reserved {
    public static final int EXIT_SUCCESS = 0;
    public static final int JNI_ENOMEM = -4;
    public static final int EACCES = 13;
    public static final double NAN = 1.5;
    public static final int getClass_ID = 7;
    public static final long jsize = 2L;
    public int jint;
    public Object jobject;
    public long CLOCK_PROCESS_CPUTIME;
    public static int std;
    public String JNIEnvHelper;

    public int jclass() { return 0; }
    public boolean jboolean(long jlong) { return false; }
    public void jmethodID() {}
    public Object JObject_t() { return null; }
    public void jni_helpers() {}
    public void CPP_Java_Brovan() {}
    public void EOF() {}
    public static void va_start(int x) {}
    public void Reserved_init() {}
    public void getObjectClass() {}
    public void hashCode_ID() {}
    public void clazz_ID() {}
    public native int jlong(int n);
    public native void EACCES(String s);
    public static native double jdouble(double d);
}
