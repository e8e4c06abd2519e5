package dlgfix7;

import java.util.Map;

// Compiled for Java 7: it narrows the result of a method it inherits, and no bridge stands
// beside the narrowed one, so the method has two descriptors.
public interface NamedEntry extends Map.Entry<String, String> {
    String getKey();
}
