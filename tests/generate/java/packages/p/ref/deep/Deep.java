package p.ref.deep;

// A subpackage of p.ref, which p.ref holds.
public class Deep {
}
