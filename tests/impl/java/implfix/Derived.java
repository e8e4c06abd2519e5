package implfix;

// Extends two interfaces, holds a constant and a static initializer.
public interface Derived extends a.b.Listener, Runnable {
    Object LOCK = new Object();
    int value();
}
