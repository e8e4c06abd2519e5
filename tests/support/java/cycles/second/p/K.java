package p;

// Taken into the first compilation's classes, where I extends K.
public interface K extends I {
}
