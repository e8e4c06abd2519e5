package walk;

public class C extends B implements J {
    public static final int MAX = 5;
    public static final long BIG = 4294967296L;
    public static final String NAME = "hi";
    public static final float F = 0.1f;
    public static final double D = 0.1;
    public static final double TINY = 4.9e-324;
    public static final float NAN = Float.NaN;
    @Deprecated
    public static final int DEP = 7;
    public static final int NOT_CONSTANT = Integer.parseInt("3");
    static int counter;
    private int secret;

    static {
        counter = 3;
    }

    public C() {
    }

    C(int x) {
        secret = x;
    }

    public void fromJ() {
    }

    public native long nativeInC(String s);

    public int size() {
        return secret;
    }
}
