package implfix7;

public interface Box<T> {
    void set(T value);

    T get();
}
