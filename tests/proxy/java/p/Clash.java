package p;

/** Java members named like members of the proxy's base class. */
public class Clash {
    public int Assign(int v) { return v; }
    public void clear() {}
    public static String release(String s) { return s; }
    public Object clazz() { return null; }
    public int jstringArray;
}
