package implfix7;

import java.io.Serializable;

// Generic methods of the shapes that a subinterface may redeclare for Shapes<String>.
public interface Shapes<T> {
    <R extends T> R pick(T t, R r);

    <R extends Number> R num(T t, R r);

    <R extends Comparable<R>> R cmp(T t, R[] r);

    <R extends CharSequence, S extends R> S chain(T t, S s);

    <R extends Runnable & Serializable> R inter(T t, R r);

    <R extends Comparable<R>> R other(T t, R r);

    <R> R plain(R r);

    <T> T shadow(T t);

    <R> void two(T t, R r);

    <R> R erased(T t, R r);

    void set(T t);
}
