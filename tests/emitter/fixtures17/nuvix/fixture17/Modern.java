package nuvix.fixture17;

import java.util.List;
import java.util.function.IntBinaryOperator;

// Features of newer class files: records, sealed types, nest mates, indified string concatenation.
public sealed interface Modern permits Modern.Point, Modern.Label {
    record Point(int x, int y) implements Modern {
        public Point {
            if (x < 0) throw new IllegalArgumentException("x=" + x);
        }
        double length() { return Math.sqrt((double) x * x + y * y); }
    }

    final class Label implements Modern {
        private final String text;
        public Label(String text) { this.text = text; }
        private String secret() { return "<" + text + ">"; }
        class Peek { String look() { return secret() + text.length(); } }
    }

    static String show(Modern m) {
        if (m instanceof Point p) {
            return "point " + p.x() + "," + p.y() + " " + p.length();
        }
        return "label " + ((Label) m).text;
    }

    static int fold(List<Integer> values, IntBinaryOperator op) {
        int acc = 0;
        for (int v : values) acc = op.applyAsInt(acc, v);
        var sum = values.stream().mapToLong(Integer::longValue).sum();
        return acc + (int) sum;
    }
}
