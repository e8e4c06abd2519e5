package dlggold;

// Native, static and final methods beside ordinary ones: only the ordinary ones are delegated.
public class Natives {
    public Natives(long handle) {
    }

    public native int count();

    public static native void reset();

    public final String id() {
        return "id";
    }

    public String name() {
        return "natives";
    }

    protected void changed(int[] values, String[][] names) {
    }
}
