package dlgfix;

// A generic class with one abstract method over its type variable.
public abstract class Fn<T> {
    public abstract T f(T t);

    // Applies any Fn<T>, as its users do: the call names f(Object).
    public static <T> T apply(Fn<T> fn, T t) {
        return fn.f(t);
    }
}
