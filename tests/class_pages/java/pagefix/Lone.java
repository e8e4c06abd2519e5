package pagefix;

// A class whose only method is native.
public class Lone {
    public native void only();
}
