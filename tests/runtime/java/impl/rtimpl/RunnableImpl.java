package rtimpl;

public class RunnableImpl implements Runnable {
    long peer;
    public RunnableImpl() {}
    public void run() { native0run(peer); }
    public native void native0run(long peer);
}
