package walk.far;

// A subclass in another package than its superclass, with package-private members of its own.
public class Away extends walk.Home {
    int awayPkg;
    static final long serialVersionUID = 3L;
    public int awayPub;

    void awayMethod() {
    }
}
