package dlgfix;

// A generic class whose abstract put(T) its own put(String) implements in a subclass that fixes
// T as String: javac then writes the bridge put(Object) -> put(String) into that subclass.
public abstract class PutBase<T> {
    public abstract String put(T t);

    public String put(String s) {
        return "base " + s;
    }

    // Puts through any PutBase<T>, as its users do: the call names put(Object).
    public static <T> String putVia(PutBase<T> base, T t) {
        return base.put(t);
    }
}
