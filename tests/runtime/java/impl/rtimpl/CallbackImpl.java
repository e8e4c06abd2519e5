package rtimpl;

/** What the generator writes for rtfix.Callback: natives that reach the C++ object. */
public class CallbackImpl implements rtfix.Callback {
    long peer;
    public CallbackImpl() {}
    public int call(int x) { return native0call(peer, x); }
    public native int native0call(long peer, int x);
}
