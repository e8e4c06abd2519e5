package rtfix;

/** Members of every kind for the wrapper tests. */
public class Fixture {
    public static int staticCounter;
    public static String staticText = "static";
    public int number;
    public String text;
    public boolean flag;
    public byte b = 1;
    public char c = 'c';
    public short s = 2;
    public long l = 3L;
    public float f = 4.5f;
    public double d = 6.25;

    public Fixture() { this(7); }
    public Fixture(int number) { this.number = number; this.text = "t" + number; }

    public int getNumber() { return number; }
    public int add(int a, int b) { return a + b + number; }
    public boolean isFlag(boolean v) { return !v; }
    public byte nextByte(byte v) { return (byte) (v + 1); }
    public char upper(char v) { return Character.toUpperCase(v); }
    public short twice(short v) { return (short) (v * 2); }
    public long wide(long v) { return v * 1000000000L; }
    public float half(float v) { return v / 2; }
    public double third(double v) { return v / 3; }
    public String greet(String who) { return "Hello " + who; }
    public Object self() { return this; }
    public Class<?> kind() { return getClass(); }
    public void touch() { number++; }
    public String name() { return "base"; }
    public int fail(String message) { throw new IllegalStateException(message); }
    public void failVoid() { throw new UnsupportedOperationException("void failure"); }

    public static int square(int v) { return v * v; }
    public static String join(String a, String b) { return a + b; }
    public static void bump() { staticCounter++; }
    public static int staticFail() { throw new ArithmeticException("static failure"); }
    public static int length(String s) { return s.length(); }
    public static String unitsOf(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            if (i > 0) b.append(' ');
            b.append(Integer.toHexString(s.charAt(i)));
        }
        return b.toString();
    }
    public static String nul() { return "a\u0000b"; }
    public static String nonAscii() { return "\u00c4\u0101\u20ac\ud83d\ude00"; }

    /** Implemented in C++ and registered before the virtual machine exists. */
    public static native int nativeTwice(int v);
}
