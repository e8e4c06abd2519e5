package p;

// Runs into the cycle of I and K.
public class L implements I {
    public void inI() {
    }
}
