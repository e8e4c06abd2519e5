package pcfix;

/** The same class as the runtime's class loader finds it in a folder of its own. */
public class Target {
    public static int counter = 100;
    public int value;

    public Target() { this(70); }
    public Target(int value) { this.value = value * 10; }

    public int get() { return value; }
    public void failVoid() { throw new UnsupportedOperationException("instance failure"); }
    public static int twice(int x) { return 3 * x; }
    public static String where() { return "folder"; }
    public static int fail(String message) { throw new IllegalStateException(message); }
}
