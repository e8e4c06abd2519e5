package implfix7;

// Looks like a narrowing and is none: set(String) stands beside Box<Integer>'s set(Integer).
// javac bridges nothing here, and neither may an implementation.
public interface IntBox extends Box<Integer> {
    void set(String value);
}
