// A class in the default package.
public class Plain {
    public static final String GREETING = "hi";
    public int n;
    public Plain() {}
    public static Plain of(int n) { return new Plain(); }
}
