package implfix;

// A Comparable sub-interface that names its own type: the compiler adds the bridge
// compareTo(Object) as a default method that calls compareTo(Version).
public interface Version extends Comparable<Version> {
    @Override
    int compareTo(Version other);

    int number();
}
