package p16loose;

public class Loose {
    public native void poke();
}
