package dlgfix;

// Members that name a nested class, beside plain ones; its one public constructor takes a
// nested class too.
public class Nest {
    public static class Part {
        final String id;

        public Part(String id) {
            this.id = id;
        }
    }

    private final String tag;

    public Nest(Part part) {
        tag = part.id;
    }

    public Part part() {
        return new Part(tag);
    }

    public String name(Part p) {
        return tag + ":" + p.id;
    }

    // An overload: the natives' entry points carry their mangled parameters, "$" among them.
    public String name(Part p, String suffix) {
        return tag + ":" + p.id + suffix;
    }

    // "$" in the method's own name.
    public String tag$x() {
        return tag + "$x";
    }

    public String tag() {
        return tag;
    }
}
