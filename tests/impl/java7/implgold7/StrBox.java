package implgold7;

// Compiled for Java 7: narrows Box's parameter and result for String, without bridges.
public interface StrBox extends Box<String> {
    void set(String value);

    String get();
}
