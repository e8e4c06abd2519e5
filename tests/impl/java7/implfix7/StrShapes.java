package implfix7;

import java.io.Serializable;

// Compiled for Java 7, so no bridge stands beside these. javac bridges the methods that override
// Shapes<String>'s with other parameters: pick, num, cmp, chain, inter (the same bounds in
// another order) and erased (not generic, so it overrides by erasure). These do not override
// theirs: other's bounds differ, two has another number of type parameters, and a generic set
// does not override one that is not; but a class that writes them without type parameters, as
// C++ members are, overrides Shapes<String>'s by their erasure, and javac bridges them there.
// None overrides plain, which uses no variable of the type, or shadow, whose own T hides the
// type's.
public interface StrShapes extends Shapes<String> {
    <R extends String> R pick(String t, R r);

    <R extends Number> R num(String t, R r);

    <R extends Comparable<R>> R cmp(String t, R[] r);

    <R extends CharSequence, S extends R> S chain(String t, S s);

    <R extends Serializable & Runnable> R inter(String t, R r);

    <R extends Comparable<String>> R other(String t, R r);

    <R> R plain(R r);

    <T> T shadow(String t);

    <R, Q> void two(String t, R r);

    @SuppressWarnings("unchecked")
    Object erased(String t, Object r);

    <R> void set(String t);
}
