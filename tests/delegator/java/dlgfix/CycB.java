package dlgfix;

public class CycB extends CycA {
    public int inB() {
        return 2;
    }
}
