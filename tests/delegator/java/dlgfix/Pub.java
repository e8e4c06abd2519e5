package dlgfix;

// Its public methods come from a package-private superclass: the compiler gives Pub a public
// bridge of each, which calls the superclass's method.
class Hidden {
    protected String name = "hidden";

    public String hello() {
        return "hello " + name;
    }

    public int twice(int x) {
        return 2 * x;
    }
}

public class Pub extends Hidden {
    public Pub() {
    }

    public Pub(String name) {
        this.name = name;
    }

    public String own() {
        return "own " + name;
    }
}
