package walk;

public interface J {
    void fromJ();
}
