package rtfix;

/** A superclass whose constructor waits for work that it hands to another thread. */
public class Waiting {
    public final Thread worker;
    /** Whether the work ended within the wait (a worker that cannot start its work never does). */
    public final boolean finished;

    public Waiting(Runnable work) throws InterruptedException {
        worker = new Thread(work);
        worker.start();
        worker.join(5000);
        finished = !worker.isAlive();
    }
}
