package implfix;

// Method names that are C++ words, members of the C++ base classes or of the generated class.
public interface Clashing {
    int init(int x);
    void clear();
    boolean isNullObject();
    void delete();
    int and(int a, int b);
    long Assign(long v);
    byte[] bytes();
    int methods();
}
