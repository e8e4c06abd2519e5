package implfix;

import java.util.function.IntSupplier;

public interface Rich {
    int CONSTANT = 42;
    String NAME = "rich";

    int add(int a, int b);
    long scale(long v, double f);
    boolean flip(boolean b);
    char next(char c);
    byte neg(byte x);
    short half(short x);
    float third(float x);
    String greet(String who);
    int[] twice(int[] values);
    String[] split(String text);
    int sum(int[][] m);
    Object echo(Object o);
    Rich self();
    void fail();

    // Bodies the interface gives keep running in Java.
    default String describe() {
        return "rich:" + add(1, 2);
    }

    // A lambda puts method handles and an invokedynamic into the interface's pool.
    default IntSupplier supplier() {
        return () -> add(2, 3);
    }

    static Rich same(Rich r) {
        return r;
    }
}
