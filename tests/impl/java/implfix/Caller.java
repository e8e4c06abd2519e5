package implfix;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;

// Java code that holds implementations made in C++ and calls them.
public final class Caller {
    private Caller() {}

    public static String exercise(Rich r) {
        StringBuilder sb = new StringBuilder();
        sb.append(r.add(2, 3)).append(',');
        sb.append(r.scale(10L, 2.5)).append(',');
        sb.append(r.flip(true)).append(',');
        sb.append(r.next('a')).append(',');
        sb.append(r.neg((byte) 3)).append(',');
        sb.append(r.half((short) 300)).append(',');
        sb.append(r.third(1.5f)).append(',');
        sb.append(r.greet("java")).append(',');
        sb.append(Arrays.toString(r.twice(new int[] {1, 2, 3}))).append(',');
        sb.append(Arrays.toString(r.split("x y"))).append(',');
        sb.append(r.sum(new int[][] {{1, 2}, {3}})).append(',');
        sb.append(r.echo("obj")).append(',');
        sb.append(r.self() == r).append(',');
        sb.append(r.describe()).append(',');
        sb.append(r.supplier().getAsInt()).append(',');
        sb.append(Rich.same(r) == r);
        return sb.toString();
    }

    public static String nulls(Rich r) {
        return r.greet(null) + "," + r.echo(null) + "," + Arrays.toString(r.twice(null));
    }

    public static String failure(Rich r) {
        try {
            r.fail();
            return "no exception";
        } catch (RuntimeException e) {
            return e.getClass().getName() + ": " + e.getMessage();
        }
    }

    public static void runInThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r);
        t.start();
        t.join();
    }

    public static String sort(Comparator<String> c, String[] items) {
        List<String> list = new ArrayList<>(Arrays.asList(items));
        Collections.sort(list, c);
        return String.join(",", list);
    }

    public static String className(Object o) {
        return o.getClass().getName() + " " + o.getClass().getInterfaces().length;
    }

    public static String jvmArguments() {
        return String.join(" ", java.lang.management.ManagementFactory.getRuntimeMXBean().getInputArguments());
    }

    public static String clashing(Clashing c) {
        c.clear();
        c.delete();
        return c.init(1) + "," + c.isNullObject() + "," + c.and(6, 3) + "," + c.Assign(7L) + "," + c.bytes().length + ","
                + c.methods();
    }
}
