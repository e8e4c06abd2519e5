package p;

// The package above p.ref, which p.ref does not hold.
public class Top {
}
