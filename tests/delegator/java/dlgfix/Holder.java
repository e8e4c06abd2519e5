package dlgfix;

// Only a non-public constructor: the delegator has none of its own.
public class Holder {
    protected Holder() {
    }

    public int held() {
        return 3;
    }
}
