package dlgfix;

// A collection interface after it gained addFirst and addLast with default bodies, as List did
// in Java 21; dlgfix7.OldList was compiled against the interface before that.
public interface Seq {
    int size();

    default void addFirst(Object o) {
        throw new UnsupportedOperationException("addFirst");
    }

    default void addLast(Object o) {
        throw new UnsupportedOperationException("addLast");
    }

    // Calls the void methods through the interface.
    static String pushBoth(Seq s, Object o) {
        s.addFirst(o);
        s.addLast(o);
        return "pushed";
    }
}
