package p;

// Filters: members of the class itself, of its direct superclass and two levels up;
// a covariant override that the compiler bridges.
public class Derived extends Base {
    public int own;
    protected int ownProt;
    private int ownPriv;
    int ownPkg;
    public Derived() {}
    protected Derived(int a) {}
    private Derived(long a) {}
    Derived(short a) {}
    public void mine() {}
    protected void mineProt() {}
    private void minePriv() {}
    void minePkg() {}
    public void shadowed() {}
    @Override public Derived copy() { return this; }
    public native int nat(int x);
}
