package p;

// Mixed with the second compilation's K, which extends I: I extends K extends I.
public interface I extends K {
    void inI();
}
