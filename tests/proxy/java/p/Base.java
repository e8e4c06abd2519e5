package p;

public class Base extends Root {
    public int pub;
    protected int prot;
    int pkg;
    private int priv;
    public void basePublic() {}
    protected void baseProtected() {}
    void basePackage() {}
    private void basePrivate() {}
    public Base copy() { return this; }
    protected Base() {}
}
