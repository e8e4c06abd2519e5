package check;

// Local variables and the inner class of another class (Map.Entry) whose names and descriptors
// the tests patch, one case at a time: each text patched belongs to one local variable or one
// class constant only. Compiled with the local variables' table, and without a lambda, so that
// the class loads as an old version too.
public class Locals {
    public int sum(int[] values) {
        java.util.List<Object> kept = null;
        int total = 0;
        for (int v : values)
            total += v;
        return total + (kept == null ? 0 : 1);
    }

    public Object key(java.util.Map.Entry<String, Object> entry) { return entry.getKey(); }
}
