package a.b;

public interface Listener {
    void onEvent(int e);
}
