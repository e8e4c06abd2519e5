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

    // Methods that the interfaces inherit, called through the interface, its superinterface and
    // reflection.
    @SuppressWarnings("unchecked")
    public static String operators(java.util.function.UnaryOperator<Object> u,
                                   java.util.function.BinaryOperator<Object> b) throws Exception {
        java.util.function.Function<Object, Object> f = u;
        java.util.function.BiFunction<Object, Object, Object> g = b;
        Object reflected = java.util.function.Function.class.getMethod("apply", Object.class).invoke(u, "r");
        return u.apply("x") + "," + f.apply("y") + "," + reflected + "," + b.apply("a", "b") + "," + g.apply("c", "d")
                + "," + f.andThen(Object::toString).apply("z");
    }

    public static String versions(Version a, Version b) {
        List<Version> list = new ArrayList<>(Arrays.asList(a, b, a, b));
        Collections.sort(list);
        StringBuilder sb = new StringBuilder();
        for (Version v : list) sb.append(v.number());
        Comparable<Version> c = a;
        return sb + "," + Integer.signum(c.compareTo(b));
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    public static String ranked(Ranked r) throws Exception {
        Comparable c = r;
        return r.compareTo("x") + "," + c.compareTo("y") + ","
                + Comparable.class.getMethod("compareTo", Object.class).invoke(r, "z") + "," + r.rank();
    }

    public static String entry(java.util.Map.Entry<Object, Object> e) {
        Object old = e.setValue("new");
        java.util.Map<Object, Object> copy = new java.util.HashMap<>();
        copy.put(e.getKey(), e.getValue());
        return e.getKey() + "=" + e.getValue() + "," + old + "," + copy;
    }

    public static String layered(Layered l) throws Exception {
        LayerTop top = l;
        return l.a() + "," + l.b() + "," + l.c() + "," + l.d() + "," + top.b() + ","
                + Layered.class.getMethod("c").invoke(l);
    }

    // The exception that the last call of failWithIo threw.
    public static Throwable last;

    public static Object failWithIo(String message) throws java.io.IOException {
        java.io.IOException e = new java.io.IOException(message);
        last = e;
        throw e;
    }

    public static Object failWithState(String message) {
        IllegalStateException e = new IllegalStateException(message);
        last = e;
        throw e;
    }

    // What a caller catching by type sees of a call that fails: directly and through reflection.
    public static String callCatching(java.util.concurrent.Callable<Object> c) throws Exception {
        StringBuilder sb = new StringBuilder();
        for (boolean reflective : new boolean[] {false, true}) {
            last = null;
            try {
                Object answer = reflective ? java.util.concurrent.Callable.class.getMethod("call").invoke(c) : c.call();
                sb.append("= ").append(answer);
            } catch (java.lang.reflect.InvocationTargetException e) {
                Throwable t = e.getCause();
                sb.append("reflected ").append(t).append(t == last ? " same" : "");
            } catch (java.io.IOException e) {
                sb.append("IOException ").append(e).append(e == last ? " same" : "");
            } catch (IllegalStateException e) {
                sb.append("IllegalStateException ").append(e).append(e == last ? " same" : "");
            } catch (RuntimeException e) {
                sb.append("RuntimeException ").append(e).append(" <- ").append(e.getCause());
            }
            sb.append(";");
        }
        return sb.toString();
    }
}
