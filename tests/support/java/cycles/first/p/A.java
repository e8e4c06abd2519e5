package p;

// Mixed with the second compilation's B, which extends A: A extends B extends A.
public class A extends B {
    public int inA() {
        return 1;
    }
}
