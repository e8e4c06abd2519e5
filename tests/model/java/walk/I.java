package walk;

public interface I {
    int I_CONST = 1;
    void fromI();
}
