package dlgfix;

import java.util.function.Supplier;

// A covariant result: the compiler adds the bridge "Object get()".
public class Named implements Supplier<String> {
    public Named() {
    }

    public String get() {
        return "named";
    }
}
