package p;

// The members of Accessors listed in another order in the class file.
public class AccessorsReordered {
    public native int put_z(String s);
    public static String get_z(int n) { return z; }
    public void put_y(long v) {}
    public long get_y() { return y; }
    public void put_x(int v) { x = v; }
    public int get_x() { return x; }

    public int w;
    public static final int get_w = 1;
    public static String z;
    public final long y = 0L;
    public int x;
}
