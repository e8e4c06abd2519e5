package cyc;

public class B extends A {
    public void inB() {
    }
}
