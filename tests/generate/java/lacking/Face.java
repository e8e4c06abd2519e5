package lack;

// Its super type is not on the class path: only a parse of Face asks for it.
public interface Face extends Gone {
    void face();
}
