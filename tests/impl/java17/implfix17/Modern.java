package implfix17;

// Private and default methods keep their Java bodies in the implementation.
public interface Modern {
    int value();

    private int helper() {
        return 1;
    }

    default int twice() {
        return helper() + value() * 2;
    }
}
