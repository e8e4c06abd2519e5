package pcfix;

/** Present when the proxies are generated, absent when they run. */
public class Missing {
    public static int twice(int x) { return x + x; }
    public static int count;
}
