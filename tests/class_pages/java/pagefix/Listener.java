package pagefix;

// An interface with a constant, to be implemented in C++.
public interface Listener {
    int LEVEL = 3;

    void changed(int value);

    String name();
}
