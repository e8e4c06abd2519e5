package names;

// Members whose types name Zz, a class that the tests rename to what C++ names cannot hold.
public class Uses {
    public Zz field;
    public int count;

    public Uses() {}

    public Uses(Zz z) {}

    public static void take(Zz z) {}

    public static Zz[] make() { return null; }

    public static int keep() { return 1; }
}
