package walk;

public interface I {
    int I_CONST = 1;
    void fromI();

    // Not inherited: a class that implements I has no member make.
    static I make() {
        return null;
    }
}
