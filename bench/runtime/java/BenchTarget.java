/** Trivial methods whose call cost is all there is to measure. */
public class BenchTarget {
    int value = 1;
    public int get() { return value; }
    public static int twice(int x) { return x + x; }
}
