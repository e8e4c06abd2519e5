package implfix7;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.TreeSet;

// Java's generic callers, which reach only the erased methods.
public final class GenericCallers {
    private GenericCallers() {}

    // The weights of three ranks as Collections.sort and a TreeSet order them.
    public static String sorted(Rank a, Rank b, Rank c) {
        List<Rank> list = new ArrayList<Rank>(Arrays.asList(a, b, c));
        Collections.sort(list);
        StringBuilder out = new StringBuilder();
        for (Rank r : list)
            out.append(r.weight()).append(',');
        out.append(' ');
        for (Rank r : new TreeSet<Rank>(list))
            out.append(r.weight()).append(',');
        return out.toString();
    }

    // Puts a value into any box and reads it back, as a user of Box<T> does.
    public static <T> T roundTrip(Box<T> box, T value) {
        box.set(value);
        return box.get();
    }

    // Maps through any Mapper<String>, as its users do: the call names map(Object, Object).
    public static <R> R mapped(Mapper<String> mapper, String t, R r) {
        return mapper.map(t, r);
    }

    // Calls f through any One<String>: the call names f(Object).
    public static String once(One<String> one, String t) {
        return one.f(t);
    }
}
