package implfix;

// Method names that are C++ words or members of the C++ base classes.
public interface Clashing {
    int init(int x);
    void clear();
    boolean isNullObject();
    void delete();
    int and(int a, int b);
    long Assign(long v);
}
