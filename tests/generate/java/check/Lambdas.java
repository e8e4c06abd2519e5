package check;

// A dynamic call site (the lambda), the inner class of another class (MethodHandles.Lookup, which
// the call site needs) and references to other classes' members, whose names and descriptors the
// tests patch, one case at a time: each text patched belongs to one constant only.
public class Lambdas {
    public Object runnable() { return (Runnable) () -> {}; }

    public Object errors() { return System.err; }

    public int parsed(String s) { return Integer.parseInt(s); }

    public int counted(java.util.Collection<?> c) { return c.size(); }
}
