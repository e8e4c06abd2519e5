package bench;

/** Trivial members whose cost through a proxy is all there is to measure. */
public class CallTarget {
    public static int counter;
    public int value = 1;

    public CallTarget() {}

    public int get() { return value; }

    public static int twice(int x) { return x + x; }

    public CallTarget self() { return this; }
}
