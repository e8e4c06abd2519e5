package jarred;

public interface Gamma extends Runnable {
    void gamma();
}
