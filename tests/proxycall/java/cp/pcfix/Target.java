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
    /** Strings through calls. The last one that Java saw is watched, to tell whether native code still holds it. */
    private static java.lang.ref.WeakReference<String> watched = new java.lang.ref.WeakReference<String>(null);
    public static int watch(String s) {
        watched = new java.lang.ref.WeakReference<String>(s);
        return s == null ? -1 : s.length();
    }
    public static String echo(String s) { watch(s); return s; }
    /** A new string of length letters. */
    public static String made(int length) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < length; ++i) b.append((char) ('a' + i % 26));
        String s = b.toString();
        watch(s);
        return s;
    }
    public static String none() { return null; }
    /** Whether the string watched last is gone: nothing holds it any more. */
    public static boolean released() {
        for (int i = 0; i < 20 && watched.get() != null; ++i) System.gc();
        return watched.get() == null;
    }
    /** An exception that counts the times its message is asked for. */
    public static class Counted extends RuntimeException {
        public static int asked;
        public Counted() { super("counted"); }
        @Override public String getMessage() { ++asked; return super.getMessage(); }
    }
    public static int failCounted() { throw new Counted(); }
    public static int messagesAsked() { return Counted.asked; }
    /** A constructor and an object result that fail. */
    public Target(String failWith) { throw new IllegalArgumentException(failWith); }
    public static String failText() { throw new ArithmeticException("no text"); }
    /** Arrays through calls: identity, what Java writes into them, and one Java keeps. */
    public static int[] kept;
    public static int length(int[] a) { return a == null ? -1 : a.length; }
    public static long sum(int[] a) { long s = 0; for (int v : a) s += v; return s; }
    public static boolean same(int[] a, int[] b) { return a == b; }
    public static void negate(int[] a) { for (int i = 0; i < a.length; ++i) a[i] = -a[i]; }
    public static void keep(int[] a) { kept = a; }
    public static boolean isKept(int[] a) { return a == kept; }
    public static String bytes(byte[] b, double[] d) { return b.length + " " + b[b.length - 1] + " " + d[0]; }
    /** Not in the copy that only the runtime's class loader sees. */
    public static int onlyOnClassPath() { return 1; }
}
