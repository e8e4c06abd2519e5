package gen;

/** A class of the package only: an archive's run writes no proxy for it, nor declares it. */
class Hidden {
    int hidden() { return 3; }
}
