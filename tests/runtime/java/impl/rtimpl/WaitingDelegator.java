package rtimpl;

/** A delegator of rtfix.Waiting as the delegator builder makes one: a native method and a peer. */
public class WaitingDelegator extends rtfix.Waiting {
    long peer;

    public WaitingDelegator(Runnable work) throws InterruptedException { super(work); }

    public int answer() { return native0answer(peer); }

    public native int native0answer(long peer);
}
