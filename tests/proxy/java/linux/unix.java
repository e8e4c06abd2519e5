package linux;

// A package, a class and members named like the macros that the GNU dialect of C++ predefines.
public class unix {
    public static final int linux = 1;
    public int unix;
    public static unix instance;

    public unix() {}

    public unix linux(unix other) { return other; }
    public static void unix(int n) {}
    public native void linux(String s);
}
