package implfix7;

// A generic method over the interface's type variable.
public interface Mapper<T> {
    <R> R map(T t, R r);
}
