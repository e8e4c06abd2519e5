package jarred;

public class Delta implements Gamma {
    public void gamma() {
    }

    public void run() {
    }

    public native void nat();
}
