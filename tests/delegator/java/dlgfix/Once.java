package dlgfix;

// Its constructor sets what may be set once, through a method a delegator overrides (as
// java.lang.Throwable's initCause is called by the constructors of some exceptions).
public class Once {
    private String cause;

    public Once() {
        setCause("own");
    }

    public Once(String cause) {
        setCause(cause);
    }

    public void setCause(String c) {
        if (cause != null)
            throw new IllegalStateException("Can't overwrite cause " + cause + " with " + c);
        cause = c;
    }

    public String cause() {
        return cause;
    }
}
