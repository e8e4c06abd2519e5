package implfix7;

// Looks like a narrowing and is none: a raw Box's set takes Object, which set(String) does not
// override.
@SuppressWarnings("rawtypes")
public interface RawBox extends Box {
    void set(String value);
}
