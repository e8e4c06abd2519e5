package rtfix;

/** Calls implementations from Java, as the program's Java side would. */
public class Caller {
    public static int callTwice(Callback c, int x) { return c.call(c.call(x)); }
    public static void run(Runnable r) { r.run(); }
}
