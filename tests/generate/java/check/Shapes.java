package check;

// Members whose descriptors, names and texts the tests patch, one case at a time, into what the
// virtual machine refuses (or takes): each text patched belongs to one member or constant only.
public class Shapes {
    public int twinField1;
    public int twinField2;
    public Object anyObject;
    public java.util.List<String> listed;
    public int[] counts;

    public int bad(short s) { return s; }

    public long returned(char c) { return c; }

    public int twin1() { return 1; }

    public int twin2() { return 2; }

    public String text() { return "a text to patch"; }
}
