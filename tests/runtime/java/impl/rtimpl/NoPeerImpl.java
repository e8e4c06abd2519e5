package rtimpl;

/** Has its natives but lacks the peer field. */
public class NoPeerImpl implements rtfix.Callback {
    public NoPeerImpl() {}
    public int call(int x) { return native0call(0L, x); }
    public native int native0call(long peer, int x);
}
