package dlgfix;

// The test renames the superclass dlgfix/CycZ to dlgfix/CycB (or dlgfix/CycA) in the class file
// to make a cycle that no compiler would.
public class CycA extends CycZ {
    public CycA() {
    }

    public int inA() {
        return 1;
    }
}
