package p;

// Fields and constants of every type, overloads, static and instance members, arrays.
public class Box {
    public static final int MAX = 10;
    public static final int MIN_INT = Integer.MIN_VALUE;
    public static final long BIG = 5L;
    public static final long MIN_LONG = Long.MIN_VALUE;
    public static final float HALF = 0.5f;
    public static final float FMAX = Float.MAX_VALUE;
    public static final double THIRD = 1.0 / 3.0;
    public static final double DNAN = Double.NaN;
    public static final float FINF = Float.NEGATIVE_INFINITY;
    public static final char LETTER = 'A';
    public static final boolean YES = true;
    public static final byte SMALL = -1;
    public static final short MID = 300;
    public static final int COMPUTED = Integer.parseInt("7");
    static final String NAME = "box";
    public static final int[] TABLE = {1, 2};

    public int count;
    public final long stamp = 1L;
    protected static double ratio;
    public String label;
    public int[][] grid;
    public Object[] things;
    public java.util.List<String> items;

    public Box() {}
    public Box(int count) { this.count = count; }
    public Box(String label, int[] values) { this.label = label; }

    public int size() { return count; }
    public void add(Object o) {}
    public boolean add(int index, Object o) { return true; }
    public static Box make(String label) { return new Box(label, null); }
    public static void reset() {}
    public final Object peek() { return null; }
    public String describe(char c, byte b, short s, long l, float f, double d, boolean z) { return ""; }
    public byte[] bytes() { return null; }
    public String[][] names(String[] in) { return null; }
    public static void main(String[] args) {}
    // Names that C++ reserves.
    public void and(int union) {}
    public int xor;
}
