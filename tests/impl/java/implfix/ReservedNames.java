package implfix;

// Methods named like what generated C++ already uses: JNI types, the runtime's names, the
// generated class's own members, and macros of the headers its translation unit sees.
public interface ReservedNames {
    int jint(int jlong);
    Object JObject_t(Object jobject);
    void EXIT_SUCCESS();
    double NAN(double x);
    void methods();
    void JNIInterface();
    void std();
    void EACCES(String s);
    void va_start(int x);
}
