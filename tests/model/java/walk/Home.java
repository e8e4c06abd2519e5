package walk;

// Members of every access, for subclasses in this package and in another.
public class Home {
    int homePkg;
    static final int HOME_K = 1;
    protected int homeProt;
    private int homePriv;

    void homeMethod() {
    }
}
