package wizfix;

// A class with a method and a native method, selected in the fixture project.
public class Hello {
    public int twice(int x) {
        return 2 * x;
    }

    public static native void ping();
}
