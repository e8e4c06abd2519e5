package gen;

public class Other {
    public static String other() { return "other"; }
}
