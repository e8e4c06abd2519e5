package bench;

/** Trivial members whose cost through a proxy is all there is to measure. */
public class CallTarget {
    public static int counter;
    public int value = 1;
    private final String text = "hello, world";

    public CallTarget() {}

    public int get() { return value; }

    public static int twice(int x) { return x + x; }

    public CallTarget self() { return this; }

    public int take(String s) { return value; }

    public String give() { return text; }

    public String echo(String s) { return s; }

    public int length(int[] values) { return values.length; }

    public void fail() { throw new IllegalStateException("bench"); }
}
