package p;

// A top-level class whose name holds "_" and "$".
public class My_Class$Odd {
    public native void do_it(int x);
    public native void do_it(String x);
}
