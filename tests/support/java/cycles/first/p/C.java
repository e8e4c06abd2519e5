package p;

// Runs into the cycle of A and B.
public class C extends A {
}
