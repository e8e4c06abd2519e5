package dlgfix;

// The smallest class worth a delegator: one constructor and one method over java.lang.Object.
public class Tiny {
    public Tiny() {
    }

    public int size() {
        return 1;
    }
}
