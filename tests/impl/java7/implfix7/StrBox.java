package implfix7;

// Narrows both the parameter and the result of Box<String>'s methods, without bridges.
public interface StrBox extends Box<String> {
    void set(String value);

    String get();
}
