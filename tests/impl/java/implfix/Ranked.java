package implfix;

// A Comparable sub-interface that declares nothing of compareTo: the method comes from Comparable.
public interface Ranked extends Comparable<Object> {
    int rank();
}
