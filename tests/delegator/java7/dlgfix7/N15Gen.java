package dlgfix7;

// Compiled for Java 7: a generic redeclaration of One<String>'s f, which does not override it
// (a generic method overrides only one with type parameters alike). A class that writes
// String f(String) without type parameters overrides both, and javac bridges f(Object) to it.
public interface N15Gen extends One<String> {
    <R> String f(String t);

    // A delegate, whose f(Object) javac bridges to its f(String).
    public static class Fixed implements N15Gen {
        public String f(String t) {
            return "delegate " + t;
        }
    }

    // Calls f through any One<String>, as its users do: the call names f(Object).
    public static class Caller {
        public static String once(One<String> one, String t) {
            return one.f(t);
        }
    }
}
