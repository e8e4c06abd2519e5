package implfix7;

// Narrows set through Relay<String>, one level away from Box.
public interface StrRelay extends Relay<String> {
    void set(String value);
}
