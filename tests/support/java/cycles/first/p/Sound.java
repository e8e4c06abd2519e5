package p;

// A class beside the cycles whose super types are sound.
public class Sound implements Runnable {
    public void run() {
    }
}
