package walk;

import java.util.function.Function;
import java.util.function.Supplier;

// Lambdas and method references put MethodHandle, MethodType and InvokeDynamic entries into
// the constant pool, between entries that the members use.
public class Lambdas {
    public Supplier<String> supplier() {
        return () -> "x";
    }

    public Function<String, Integer> length() {
        return String::length;
    }

    public static final long AFTER = 1234567890123L;
    public static final String LATE = "late text";
}
