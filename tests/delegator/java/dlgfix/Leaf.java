package dlgfix;

// Runnable declares run() again below the final one of Sealed: the delegator may not override it.
public class Leaf extends Sealed implements Runnable {
    public Leaf() {
    }

    public int leaf() {
        return 2;
    }
}
