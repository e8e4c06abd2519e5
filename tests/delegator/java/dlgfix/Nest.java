package dlgfix;

// Members that name a nested class, beside plain ones: a delegator leaves the former to Nest.
public class Nest {
    public static class Part {
        final String id;

        public Part(String id) {
            this.id = id;
        }
    }

    private final String tag;

    public Nest() {
        tag = "nest";
    }

    public Nest(Part part) {
        tag = part.id;
    }

    public Part part() {
        return new Part(tag);
    }

    public String name(Part p) {
        return tag + ":" + p.id;
    }

    public String tag() {
        return tag;
    }
}
