package p16loose;

public interface Contract {
    void sign(String who);
}
