package p;

// A class named like a template parameter of the runtime's headers (template <class E, class A>):
// such a name is no name at namespace scope, so its proxy keeps it.
public class T<E> {
    private E value;

    public T(E value) { this.value = value; }

    public E get() { return value; }
}
