package dlgfix;

// Declares final an override of its superclass's method.
public class Sealed extends Base {
    public Sealed() {
    }

    @Override
    public final void run() {
    }
}
