package p;

public class Outer {
    public Inner make() { return new Inner(); }
    public static class Inner {
        public int value;
        public Inner() {}
        public Outer owner() { return null; }
    }
}
