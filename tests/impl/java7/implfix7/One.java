package implfix7;

// A generic interface whose one method takes and gives its type variable.
public interface One<T> {
    T f(T t);
}
