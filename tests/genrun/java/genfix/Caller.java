package genfix;

/** Java code that calls an implementation it is handed, and a class's native method. */
public class Caller {
    public static int apply(Callback callback, int x) { return callback.call(x) + 1; }
    public static String describe(Callback callback) { return "callback " + callback.name(); }
    public static int compute(Native n, int x) { return n.run(x); }
}
