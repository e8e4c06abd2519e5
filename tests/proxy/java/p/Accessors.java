package p;

// Methods named like the accessors of fields (get_x and put_x beside a field x), and a
// constant named like one; each pair must stay two members in C++.
public class Accessors {
    public int x;
    public final long y = 0L;
    public static String z;
    public static final int get_w = 1;
    public int w;

    public int get_x() { return x; }
    public void put_x(int v) { x = v; }
    public long get_y() { return y; }
    // y is final: it has no setter, so this keeps its name.
    public void put_y(long v) {}
    public static String get_z(int n) { return z; }
    public native int put_z(String s);
}
