package lack;

// Compiled beside the classes that name it, and left off their class path.
public interface Gone {
    void gone();
}
