package genfix;

/** An interface implemented in C++. */
public interface Callback {
    int call(int x);
    String name();
}
