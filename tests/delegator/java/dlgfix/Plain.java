package dlgfix;

// A class over java.lang.Object with members of every kind the builder sorts.
public class Plain {
    private String label = "plain";

    public Plain() {
    }

    public Plain(int size, String label, int[] values) {
        this.label = label + size + values.length;
    }

    protected Plain(long ignored) {
    }

    public int size() {
        return 7;
    }

    public String label() {
        return label;
    }

    public void put(long v, Object o) {
    }

    public long scale(long v, double f, float g, short s, byte b, char c, boolean z) {
        return v;
    }

    public int[] twice(int[] values) {
        int[] out = new int[values.length];
        for (int i = 0; i < values.length; ++i)
            out[i] = values[i] * 2;
        return out;
    }

    public String[] split(String text) {
        return text.split(" ");
    }

    public Plain self() {
        return this;
    }

    public int twice(int v) {
        return 2 * v;
    }

    public void fail() {
        throw new IllegalStateException("Java failure");
    }

    public final int fixed() {
        return 1;
    }

    public static int util() {
        return 2;
    }

    protected int prot() {
        return 3;
    }

    int pkg() {
        return 4;
    }

    private int priv() {
        return 5;
    }

    public native int nat();
}
