package com.example.calc;

/** A small calculator with state, constants, overloads, static members and arrays. */
public class Calculator {
    public static final int MAX_DIGITS = 12;
    public static final long BIG = 1L << 40;
    public static final double RATIO = 0.75;
    public static final String NAME = "calc";

    public static int instances;
    public static String lastLabel = "none";

    public int total;
    public String label;
    protected double[] history = new double[0];

    public Calculator() {
        this("unnamed");
    }

    public Calculator(String label) {
        this.label = label;
        instances++;
        lastLabel = label;
    }

    public int add(int a, int b) { total += a + b; return total; }
    public double add(double a, double b) { return a + b; }
    public String add(String a, String b) { return a + b; }

    public static int sum(int[] values) {
        int s = 0;
        for (int v : values) s += v;
        return s;
    }

    public static String[] split(String text) { return text.split(","); }

    public int[] squares(int n) {
        int[] out = new int[n];
        for (int i = 0; i < n; ++i) out[i] = i * i;
        return out;
    }

    public Memory memory() { return new Memory(total); }

    public String describe(Greeter greeter) { return greeter.greet(label); }

    /** A value kept by the calculator. */
    public static class Memory {
        public int value;
        public Memory(int value) { this.value = value; }
        public int recall() { return value; }
    }
}
