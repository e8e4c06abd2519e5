package com.example.calc;

/** A class whose native methods are implemented in C++. */
public class NativeMath {
    static {
        System.loadLibrary("examplenatives");
    }

    public native int square(int x);
    public static native String shout(String text);
    public native double[] scale(double[] values, double factor);
    // A "$" in a name is Java's to allow; the entry point is named as `javac -h` names it.
    public native int plus$one(int x);

    /** Calls the natives from Java. */
    public String run(int x) {
        double[] d = scale(new double[] {1.0, 2.0}, 1.5);
        return shout("square " + square(x)) + " " + d[0] + "," + d[1] + " " + plus$one(x);
    }
}
