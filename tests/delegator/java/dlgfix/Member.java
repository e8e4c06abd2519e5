package dlgfix;

// A class whose final method calls a package-private abstract one.
public abstract class Member {
    abstract boolean shadowedBy(Member other);

    public final String shadows(Member other) {
        return "shadowed:" + other.shadowedBy(this);
    }

    // A member that is shadowed by every other.
    public static class Field extends Member {
        boolean shadowedBy(Member other) {
            return other != this;
        }
    }
}
