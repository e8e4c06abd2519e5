package check;

// References of the constant pool whose descriptors and class names the tests patch, one case at
// a time, into what the virtual machine refuses (or takes): each text patched belongs to one
// reference or class constant only. No lambda, so that the class loads as an old version too.
public class Refs {
    public java.util.List<String> listed;

    public Number boxed(int i) { return Integer.valueOf(i); }

    public Object made() { return new java.util.ArrayList<String>(); }

    public Object cast(Object o) { return (String[]) o; }

    public Object first() { return listed.get(0); }

    public Object out() { return System.out; }
}
