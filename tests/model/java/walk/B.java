package walk;

public class B implements I {
    public int bField;
    protected int bProtected;

    public B() {
    }

    public void fromI() {
    }

    public native void nativeInB(int x);

    public String toString() {
        return "B";
    }
}
