package dlgfix;

// Its constructor calls an abstract method: before the delegator is bound to its C++ object no
// code of the class can answer it.
public abstract class Tpl2 {
    private final String made;

    protected Tpl2() {
        made = make("ctor");
    }

    public abstract String make(String how);

    public String made() {
        return made;
    }

    // A delegate, with the answer of its own construction.
    public static class Plain extends Tpl2 {
        public String make(String how) {
            return "plain:" + how;
        }
    }
}
