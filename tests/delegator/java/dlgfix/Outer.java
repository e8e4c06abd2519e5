package dlgfix;

public class Outer {
    public static class Inner {
        public Inner() {
        }

        public String where() {
            return "inner";
        }
    }
}
