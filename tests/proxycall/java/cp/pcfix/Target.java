package pcfix;

/** The class whose generated proxy the tests use; on the start-up class path. */
public class Target {
    public static int counter;
    public int value;

    public Target() { this(7); }
    public Target(int value) { this.value = value; }
    public Target(long high, String name) { this.value = (int) (high >> 32) + name.length(); }

    public int get() { return value; }
    public void failVoid() { throw new UnsupportedOperationException("instance failure"); }
    public static int twice(int x) { return x + x; }
    public static String where() { return "classpath"; }
    public static int fail(String message) { throw new IllegalStateException(message); }
    /** Arguments of every kind as text: each must arrive as it was passed. */
    public static String kinds(boolean z, byte b, char c, short s, int i, long j, float f, double d, String l) {
        return z + " " + b + " " + (int) c + " " + s + " " + i + " " + j + " " + f + " " + d + " " + l;
    }
    public String mixed(long j, int i, double d, float f, Object l) { return value + " " + j + " " + i + " " + d + " " + f + " " + l; }
    public final String mixedFinal(char c, long j, boolean z) { return value + " " + (int) c + " " + j + " " + z; }
    /** Not in the copy that only the runtime's class loader sees. */
    public static int onlyOnClassPath() { return 1; }
}
