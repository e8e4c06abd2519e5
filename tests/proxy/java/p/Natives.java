package p;

// Native methods: overloads, "_" and "$" in names, names outside ASCII, static and instance,
// every kind of result.
public class Natives {
    public native int read(int n);
    public native int read(byte[] b);
    public native void read();
    public native void do_it(String s, int[] a);
    public static native String name();
    public native int[] values(Object[] o, long l);
    public native Natives self(double d);
    public native boolean größe(char c);
    public native void 日本(String[][] s);
    public native void $dollar(java.util.Map.Entry<String, String> e);
    public native void \uD835\uDC9Cscript();
    public int read(long notNative) { return 0; }
    public native float notOverloaded(float f, short s, byte b, boolean z);

    public static class Inner {
        public native void in_ner(Inner other);
        public static native long count();
    }
}
