package dlgfix;

// Work that a subclass supplies through protected abstract methods, which a final public method
// calls; a protected method with code of its own beside them.
public abstract class Task {
    protected Task() {
    }

    protected abstract String work(int n);

    protected abstract Nest.Part rename(Nest.Part part);

    protected String note() {
        return "note";
    }

    public final String run(int n) {
        return "[" + work(n) + "," + rename(new Nest.Part("p")).id + "," + note() + "]";
    }
}
