package com.example.calc;

/** Methods that throw. */
public class Thrower {
    public static void fail(String why) {
        throw new IllegalStateException(why);
    }

    public int divide(int a, int b) { return a / b; }
}
