package dlgfix7;

// Compiled for Java 7: it narrows the parameter of the method it inherits from
// Comparable<Ranked>, and no bridge stands beside the narrowed one.
public interface Ranked extends Comparable<Ranked> {
    int compareTo(Ranked other);

    int weight();
}
