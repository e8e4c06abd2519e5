package names;

// Members that the tests rename to names the virtual machine takes and C++ cannot hold: a quote,
// a backslash, a line end, a NUL, a trigraph.
public interface Odd {
    int quest = 1;

    void quote();

    int slash(String s);

    void line();

    void zero();

    int keep();
}
