package implgold;

// Redeclares Object's toString and equals, as CharSequence, Path and Principal do.
public interface Label {
    String text();

    boolean equals(Object other);

    String toString();
}
