package dlgfix;

public class CycZ {
    public int inZ() {
        return 3;
    }
}
