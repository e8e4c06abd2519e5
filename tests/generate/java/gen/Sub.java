package gen;

public class Sub extends Base {
    public int sub() { return 2; }
}
