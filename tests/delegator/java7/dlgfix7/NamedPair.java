package dlgfix7;

import java.util.Map;

// An abstract class over the narrowing interface that leaves getKey to its subclasses.
public abstract class NamedPair implements NamedEntry {
    public String getValue() {
        return "value";
    }

    public String setValue(String v) {
        return v;
    }

    // A subclass that answers getKey (javac gives it the bridge).
    public static class Fixed extends NamedPair {
        public String getKey() {
            return "fixed";
        }
    }

    // Calls getKey through both of its descriptors.
    public static String keys(NamedEntry n) {
        Map.Entry<String, String> e = n;
        return n.getKey() + "," + e.getKey();
    }
}
