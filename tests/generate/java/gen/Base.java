package gen;

public class Base {
    public int base() { return 1; }
}
