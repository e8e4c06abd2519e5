package dlgfix7;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.TreeSet;

// An abstract class over the narrowing interface that leaves compareTo to its subclasses, so
// javac gives it no bridge either.
public abstract class RankBase implements Ranked {
    public abstract int weight();

    // A delegate that finds every two ranks equal.
    public static class Fixed extends RankBase {
        private final int weight;

        public Fixed(int weight) {
            this.weight = weight;
        }

        public int weight() {
            return weight;
        }

        public int compareTo(Ranked other) {
            return 0;
        }
    }

    // The weights of three ranks as Collections.sort and a TreeSet order them.
    public static String sorted(Ranked a, Ranked b, Ranked c) {
        List<Ranked> list = new ArrayList<Ranked>(Arrays.asList(a, b, c));
        Collections.sort(list);
        StringBuilder out = new StringBuilder();
        for (Ranked r : list)
            out.append(r.weight()).append(',');
        out.append(' ');
        for (Ranked r : new TreeSet<Ranked>(list))
            out.append(r.weight()).append(',');
        return out.toString();
    }
}
