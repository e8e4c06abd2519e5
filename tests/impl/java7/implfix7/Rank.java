package implfix7;

// Compiled for Java 7: it narrows the parameter of the method it inherits from
// Comparable<Rank>, and no bridge stands beside the narrowed one.
public interface Rank extends Comparable<Rank> {
    int compareTo(Rank other);

    int weight();
}
