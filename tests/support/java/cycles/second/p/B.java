package p;

// Taken into the first compilation's classes, where A extends B.
public class B extends A {
}
