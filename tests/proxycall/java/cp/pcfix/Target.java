package pcfix;

/** The class whose generated proxy the tests use; on the start-up class path. */
public class Target {
    public static int counter;
    public int value;

    public Target() { this(7); }
    public Target(int value) { this.value = value; }

    public int get() { return value; }
    public void failVoid() { throw new UnsupportedOperationException("instance failure"); }
    public static int twice(int x) { return x + x; }
    public static String where() { return "classpath"; }
    public static int fail(String message) { throw new IllegalStateException(message); }
    /** Not in the copy that only the runtime's class loader sees. */
    public static int onlyOnClassPath() { return 1; }
}
