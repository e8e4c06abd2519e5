package implfix7;

import java.util.Map;

// Calls the narrowed method through both of its descriptors.
public final class NamedCaller {
    private NamedCaller() {}

    public static String keys(Named n) {
        Map.Entry<String, String> e = n;
        return n.getKey() + "," + e.getKey();
    }
}
