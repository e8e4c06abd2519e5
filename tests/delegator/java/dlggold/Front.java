package dlggold;

// The interface as it is now: it adds a default void addFirst(Object), which Line, compiled
// against its older form, declares with a boolean result.
public interface Front {
    default void addFirst(Object o) {
    }

    int size();
}
