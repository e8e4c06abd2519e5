package genfix;

/** A class whose native method is implemented in C++. */
public class Native {
    public native int square(int x);
    public int run(int x) { return square(x) + 1; }
}
