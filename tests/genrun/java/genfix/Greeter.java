package genfix;

/** A class used through its C++ proxy. */
public class Greeter {
    private final String greeting;

    public Greeter() { this("hello"); }
    public Greeter(String greeting) { this.greeting = greeting; }

    public String greet(String who) { return greeting + " " + who; }
    public static int twice(int x) { return 2 * x; }
}
