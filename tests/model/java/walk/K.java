package walk;

public interface K {
    void fromK();
}
