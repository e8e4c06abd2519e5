package implfix7;

// Compiled for Java 7: a generic redeclaration of One<String>'s f, which does not override it
// (a generic method overrides only one with type parameters alike). A class that writes
// String f(String) without type parameters overrides both, and javac bridges f(Object) to it.
public interface N15Gen extends One<String> {
    <R> String f(String t);
}
