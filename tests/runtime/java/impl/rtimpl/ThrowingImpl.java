package rtimpl;

public class ThrowingImpl implements rtfix.Callback {
    long peer;
    public ThrowingImpl() { throw new IllegalStateException("constructor refuses"); }
    public int call(int x) { return native0call(peer, x); }
    public native int native0call(long peer, int x);
}
