package dlgfix;

// Its constructor calls a method that a delegator overrides.
public class Eager {
    private int state;

    public Eager(int start) {
        state = start;
        setup();
    }

    public void setup() {
        state += 1;
    }

    public int state() {
        return state;
    }
}
