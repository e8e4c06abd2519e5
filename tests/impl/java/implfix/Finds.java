package implfix;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// How Java's own collections find objects made in C++ (implementations and delegators).
public final class Finds {
    private Finds() {}

    // equals itself, contains, indexOf, remove, the size of a set it was added to twice, and
    // the value a map keeps under it.
    public static String find(Object o) {
        List<Object> list = new ArrayList<Object>(Arrays.asList("a", o, "b"));
        StringBuilder sb = new StringBuilder();
        sb.append(o.equals(o)).append(',').append(list.contains(o)).append(',').append(list.indexOf(o));
        sb.append(',').append(list.remove(o));
        Set<Object> set = new HashSet<Object>();
        set.add(o);
        set.add(o);
        Map<Object, String> map = new HashMap<Object, String>();
        map.put(o, "v");
        sb.append(',').append(set.size()).append(',').append(map.get(o));
        return sb.toString();
    }

    // Two objects that C++ calls equal: whether they are, the size of a set of both, and the
    // value a map kept under the first found with the second.
    public static String pair(Object a, Object b) {
        Set<Object> set = new HashSet<Object>(Arrays.asList(a, b));
        Map<Object, String> map = new HashMap<Object, String>();
        map.put(a, "v");
        return a.equals(b) + "," + set.size() + "," + map.get(b);
    }

}
