package pagefix;

// A class without native methods.
public class Plain {
    public int value;

    public int twice(int x) { return 2 * x; }
}
