package dlgfix;

public class Base {
    public Base() {
    }

    public void run() {
    }

    public int count() {
        return 1;
    }
}
