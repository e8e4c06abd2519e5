package rtfix;

public class Derived extends Fixture {
    public String name() { return "derived"; }
}
