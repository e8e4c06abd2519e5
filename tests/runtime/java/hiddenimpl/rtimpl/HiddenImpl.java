package rtimpl;

public class HiddenImpl implements hidden.HiddenCallback {
    long peer;
    public HiddenImpl() {}
    public int call(int x) { return native0call(peer, x); }
    public native int native0call(long peer, int x);
}
