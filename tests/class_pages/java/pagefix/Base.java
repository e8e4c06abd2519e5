package pagefix;

// The superclass whose members Widget inherits.
public class Base {
    public int baseCount;
    protected String baseName;

    public void baseRun() {}

    protected int baseSize() { return baseCount; }
}
