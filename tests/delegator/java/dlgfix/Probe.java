package dlgfix;

import java.io.IOException;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.ByteBuffer;
import java.nio.MappedByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.NavigableMap;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;

// Java code that the tests call: defines synthesised classes with verification, describes them
// by reflection, and calls objects the way any Java code would.
public final class Probe {
    private Probe() {
    }

    static final class ByteLoader extends ClassLoader {
        ByteLoader(ClassLoader parent) {
            super(parent);
        }

        Class<?> define(String name, byte[] bytes) {
            return defineClass(name, bytes, 0, bytes.length);
        }
    }

    // Defines the class in a loader of its own and initialises it, which links and verifies it.
    public static Class<?> define(String name, byte[] bytes) throws Exception {
        ByteLoader loader = new ByteLoader(Probe.class.getClassLoader());
        loader.define(name, bytes);
        return Class.forName(name, true, loader);
    }

    private static String params(Class<?>[] types) {
        StringBuilder sb = new StringBuilder("(");
        for (int i = 0; i < types.length; ++i)
            sb.append(i == 0 ? "" : ",").append(types[i].getSimpleName());
        return sb.append(")").toString();
    }

    // Modifiers, name, superclass and interfaces.
    public static String header(Class<?> c) {
        StringBuilder sb = new StringBuilder(Modifier.toString(c.getModifiers()));
        sb.append(" ").append(c.getName()).append(" extends ").append(c.getSuperclass().getName());
        for (Class<?> i : c.getInterfaces())
            sb.append(" implements ").append(i.getName());
        return sb.toString();
    }

    public static String fields(Class<?> c) {
        TreeSet<String> out = new TreeSet<>();
        for (Field f : c.getDeclaredFields())
            out.add((Modifier.toString(f.getModifiers()) + " " + f.getType().getName() + " " + f.getName()).trim());
        return String.join(";", out);
    }

    public static String constructors(Class<?> c) {
        TreeSet<String> out = new TreeSet<>();
        for (Constructor<?> k : c.getDeclaredConstructors())
            out.add(Modifier.toString(k.getModifiers()) + " " + params(k.getParameterTypes()));
        return String.join(";", out);
    }

    // The declared methods that are not native, with their parameters and results.
    public static String methods(Class<?> c) {
        TreeSet<String> out = new TreeSet<>();
        for (Method m : c.getDeclaredMethods())
            if (!Modifier.isNative(m.getModifiers()))
                out.add(m.getName() + params(m.getParameterTypes()) + m.getReturnType().getSimpleName());
        return String.join(";", out);
    }

    // Every declared method but its companion must be paired: method m(P) with the public native
    // native0m(long, P) of the same result. Answers what is not, or "".
    public static String unpaired(Class<?> c) {
        List<String> out = new ArrayList<>();
        for (Method m : c.getDeclaredMethods()) {
            if (Modifier.isNative(m.getModifiers()))
                continue;
            Class<?>[] p = m.getParameterTypes();
            Class<?>[] q = new Class<?>[p.length + 1];
            q[0] = long.class;
            System.arraycopy(p, 0, q, 1, p.length);
            try {
                Method n = c.getDeclaredMethod("native0" + m.getName(), q);
                if (!Modifier.isNative(n.getModifiers()) || n.getReturnType() != m.getReturnType())
                    out.add(m.getName());
            } catch (NoSuchMethodException e) {
                out.add(m.getName());
            }
        }
        int natives = 0;
        for (Method m : c.getDeclaredMethods())
            if (Modifier.isNative(m.getModifiers()))
                natives++;
        if (natives * 2 != c.getDeclaredMethods().length)
            out.add("natives " + natives + " of " + c.getDeclaredMethods().length);
        return String.join(",", out);
    }

    public static String exercise(Plain p) {
        StringBuilder sb = new StringBuilder();
        sb.append(p.size()).append(',');
        sb.append(p.label()).append(',');
        sb.append(Arrays.toString(p.twice(new int[] {1, 2}))).append(',');
        sb.append(Arrays.toString(p.split("x y"))).append(',');
        sb.append(p.twice(21)).append(',');
        sb.append(p.scale(5L, 1.5, 2.5f, (short) 3, (byte) 4, 'c', true)).append(',');
        sb.append(p.self() != null).append(',');
        sb.append(p.fixed());
        return sb.toString();
    }

    // The label that the constructor of Plain stored in the object itself.
    public static String labelField(Plain p) throws Exception {
        Field f = Plain.class.getDeclaredField("label");
        f.setAccessible(true);
        return (String) f.get(p);
    }

    public static String failure(Plain p) {
        try {
            p.fail();
            return "no exception";
        } catch (RuntimeException e) {
            return e.getClass().getName() + ": " + e.getMessage();
        }
    }

    // Each call of a failing stream, made directly and through reflection, caught by type: the
    // exception's class and message, and "same" when it is the very object the stream threw.
    public static String stream(java.io.InputStream in) throws Exception {
        String[] calls = {"read", "read3", "skip", "reset", "available"};
        StringBuilder sb = new StringBuilder();
        for (String call : calls) {
            for (boolean reflective : new boolean[] {false, true}) {
                BrokenStream.last = null;
                String outcome;
                try {
                    outcome = "= " + streamCall(in, call, reflective);
                } catch (java.io.IOException e) {
                    outcome = "IOException " + e + (e == BrokenStream.last ? " same" : "");
                } catch (UnsupportedOperationException e) {
                    outcome = "UnsupportedOperationException " + e + (e == BrokenStream.last ? " same" : "");
                } catch (RuntimeException e) {
                    outcome = "RuntimeException " + e;
                }
                sb.append(call).append(reflective ? " reflected: " : ": ").append(outcome).append('\n');
            }
        }
        return sb.toString();
    }

    private static Object streamCall(java.io.InputStream in, String call, boolean reflective) throws Exception {
        if (!reflective) {
            switch (call) {
                case "read": return in.read();
                case "read3": return in.read(new byte[3], 0, 3);
                case "skip": return in.skip(2);
                case "reset": in.reset(); return "reset";
                default: return in.available();
            }
        }
        Method m;
        Object[] args;
        switch (call) {
            case "read3": m = java.io.InputStream.class.getMethod("read", byte[].class, int.class, int.class);
                args = new Object[] {new byte[3], 0, 3}; break;
            case "skip": m = java.io.InputStream.class.getMethod("skip", long.class); args = new Object[] {2L}; break;
            default: m = java.io.InputStream.class.getMethod(call); args = new Object[0]; break;
        }
        try {
            return m.invoke(in, args);
        } catch (java.lang.reflect.InvocationTargetException e) {
            Throwable cause = e.getCause();
            if (cause instanceof Exception)
                throw (Exception) cause;
            throw e;
        }
    }

    public static String shape(Shape s) {
        return s.name() + "," + s.area() + "," + s.describe();
    }

    public static String inner(Outer.Inner i) {
        return i.where();
    }

    public static void run(Runnable r) {
        r.run();
    }

    public static String list(List<String> l) {
        l.add("a");
        l.add("b");
        return l.size() + ":" + l.get(0) + ":" + l;
    }

    public static String className(Object o) {
        return o.getClass().getName();
    }

    public static String eager(Eager e) {
        return String.valueOf(e.state());
    }

    // Calls the methods that Pub has through its bridges, and one of its own.
    public static String pub(Pub p) {
        return p.hello() + "," + p.twice(21) + "," + p.own();
    }

    // What a call that failed threw, the cause of a reflective call's failure unwrapped.
    private static String thrown(Throwable e) {
        if (e instanceof InvocationTargetException && e.getCause() != null)
            e = e.getCause();
        return "threw " + e;
    }

    // Calls Nest's methods that name its nested class, and plain ones, through the class and by
    // reflection.
    public static String nest(Nest n) {
        try {
            Nest.Part p = new Nest.Part("p");
            Object reflected = Nest.class.getMethod("name", Nest.Part.class, String.class).invoke(n, p, "!");
            return n.part().id + "," + n.name(p) + "," + reflected + "," + n.tag$x() + "," + n.tag();
        } catch (Throwable e) {
            return thrown(e);
        }
    }

    public static TreeMap<String, String> sampleMap() {
        TreeMap<String, String> m = new TreeMap<>();
        m.put("a", "1");
        m.put("c", "3");
        return m;
    }

    // Calls a navigable map's methods that answer Map.Entry, through the interface and by
    // reflection.
    public static String navigable(NavigableMap<String, String> m) {
        try {
            Object last = NavigableMap.class.getMethod("lastEntry").invoke(m);
            return m.firstEntry() + "," + last + "," + m.ceilingEntry("b") + "," + m.size();
        } catch (Throwable e) {
            return thrown(e);
        }
    }

    public static FileChannel openChannel(String path) throws IOException {
        return FileChannel.open(Paths.get(path), StandardOpenOption.READ);
    }

    // Maps the whole file, reads two bytes at position 1, closes the channel (whose close calls
    // the protected abstract implCloseChannel) and asks whether it is open.
    public static String channel(FileChannel c) {
        try {
            long size = (Long) FileChannel.class.getMethod("size").invoke(c);
            MappedByteBuffer mapped = c.map(FileChannel.MapMode.READ_ONLY, 0, size);
            byte[] bytes = new byte[(int) size];
            mapped.get(bytes);
            ByteBuffer two = ByteBuffer.allocate(2);
            c.read(two, 1);
            String out = new String(bytes, "UTF-8") + "," + new String(two.array(), "UTF-8") + "," + size;
            c.close();
            return out + "," + c.isOpen();
        } catch (Throwable e) {
            return thrown(e);
        }
    }

    public static Task sampleJob() {
        return new Job();
    }

    // Runs a task, and calls its protected abstract work directly and by reflection.
    public static String task(Task t) {
        try {
            Object reflected = Task.class.getDeclaredMethod("work", int.class).invoke(t, 4);
            return t.run(5) + "," + t.work(3) + "," + reflected;
        } catch (Throwable e) {
            return thrown(e);
        }
    }

    private static boolean sameParameters(Method a, Method b) {
        return a.getName().equals(b.getName()) && Arrays.equals(a.getParameterTypes(), b.getParameterTypes());
    }

    private static void supertypes(Class<?> c, Set<Class<?>> out) {
        if (c == null || !out.add(c))
            return;
        supertypes(c.getSuperclass(), out);
        for (Class<?> i : c.getInterfaces())
            supertypes(i, out);
    }

    // The abstract methods of the class's supertypes that neither the class (or a superclass)
    // nor a default method implements: what a Java call would meet as AbstractMethodError.
    public static String abstractLeft(Class<?> c) {
        Set<Class<?>> all = new LinkedHashSet<>();
        supertypes(c, all);
        TreeSet<String> out = new TreeSet<>();
        for (Class<?> k : all)
            for (Method m : k.getDeclaredMethods()) {
                if (!Modifier.isAbstract(m.getModifiers()))
                    continue;
                boolean done = false;
                for (Class<?> s = c; s != null && !done; s = s.getSuperclass())
                    for (Method n : s.getDeclaredMethods())
                        if (sameParameters(m, n) && !Modifier.isAbstract(n.getModifiers())
                                && !Modifier.isStatic(n.getModifiers()))
                            done = true;
                for (Class<?> i : all)
                    for (Method n : i.getDeclaredMethods())
                        if (i.isInterface() && n.isDefault() && sameParameters(m, n))
                            done = true;
                if (!done)
                    out.add(m.getName() + params(m.getParameterTypes()));
            }
        return String.join(";", out);
    }

    // Calls an AbstractList as any Java code would.
    public static String abstractList(List<?> l) {
        return l.size() + ":" + l + ":" + l.contains("b") + ":" + l.indexOf("c");
    }

    // Fires an action.
    public static String act(javax.swing.Action a) {
        a.putValue("k", "v");
        a.actionPerformed(null);
        return a.getValue("k") + "," + a.isEnabled();
    }
}
