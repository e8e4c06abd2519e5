package dlgfix;

// Fn<String> beside a generic redeclaration <R> String f(String), which does not override Fn's
// f(T) (a generic method overrides only one with type parameters alike), so javac writes no
// bridge here. A subclass that writes String f(String) without type parameters overrides both,
// and javac bridges f(Object) to it.
public abstract class StrFn extends Fn<String> {
    public abstract <R> String f(String s);

    // The Java subclass; also the delegate of the tests.
    public static class Javac extends StrFn {
        public String f(String s) {
            return "javac " + s;
        }
    }
}
