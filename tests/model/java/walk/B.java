package walk;

public class B implements I {
    public int bField;
    protected int bProtected;

    public B() {
    }

    public void fromI() {
    }

    public native void nativeInB(int x);

    // Inherited, unlike the static methods of interfaces.
    public static int countB() {
        return 1;
    }

    public String toString() {
        return "B";
    }
}
