package q;

// A class whose name lies outside ASCII.
public class Über {
    public native void ändern(int x);
}
