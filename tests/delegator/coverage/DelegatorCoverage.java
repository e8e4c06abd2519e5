import java.io.File;
import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URI;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.FileSystem;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.TreeSet;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import java.util.stream.Stream;

// The other side of the delegator coverage check: Java's own reflection says which classes a
// delegator can be made of and which of their methods a delegator must let C++ answer.
//   list JAR...        the public types that a class may extend or implement, one a line:
//                      "jdk NAME" or "jar NAME" (the JDK's java.* and javax.* modules, the JARs)
//   expect JAR... -    for each type named on standard input, "TYPE\tKEY" per public
//                      overridable method that is not native (name and descriptor) and
//                      "TYPE\tprotected KEY" per protected abstract one; "TYPE\t!reason" when
//                      the type or a type that its methods name cannot be loaded
public final class DelegatorCoverage {
    private DelegatorCoverage() {
    }

    static URLClassLoader loader(List<String> jars) throws Exception {
        List<URL> urls = new ArrayList<>();
        for (String jar : jars)
            urls.add(new File(jar).toURI().toURL());
        return new URLClassLoader(urls.toArray(new URL[0]), ClassLoader.getPlatformClassLoader());
    }

    static boolean extendable(Class<?> c) {
        int m = c.getModifiers();
        if (!Modifier.isPublic(m) || c.isAnnotation() || c.isEnum() || c.isRecord() || c.isSealed()
                || c.isSynthetic() || c.isAnonymousClass() || c.isLocalClass() || c.isArray() || c.isPrimitive())
            return false;
        if (c.getEnclosingClass() != null && (!Modifier.isStatic(m) && !c.isInterface()))
            return false;
        if (c.isInterface())
            return true;
        if (Modifier.isFinal(m))
            return false;
        for (Constructor<?> k : c.getDeclaredConstructors())
            if (Modifier.isPublic(k.getModifiers()) || Modifier.isProtected(k.getModifiers()))
                return true;
        return false;
    }

    static String key(Method m) {
        StringBuilder sb = new StringBuilder(m.getName()).append('(');
        for (Class<?> p : m.getParameterTypes())
            sb.append(p.descriptorString());
        return sb.append(')').append(m.getReturnType().descriptorString()).toString();
    }

    static void consider(String name, String origin, ClassLoader l, TreeSet<String> out) {
        try {
            Class<?> c = Class.forName(name, false, l);
            if (extendable(c))
                out.add(origin + " " + name);
        } catch (Throwable e) {
            // A type whose dependencies are missing is no candidate.
        }
    }

    public static void main(String[] args) throws Exception {
        List<String> jars = new ArrayList<>();
        for (int i = 1; i < args.length && !args[i].equals("-"); ++i)
            jars.add(args[i]);
        URLClassLoader l = loader(jars);
        if (args[0].equals("list")) {
            TreeSet<String> out = new TreeSet<>();
            FileSystem jrt = FileSystems.getFileSystem(URI.create("jrt:/"));
            try (Stream<Path> modules = Files.list(jrt.getPath("/modules"))) {
                for (Path module : (Iterable<Path>) modules::iterator) {
                    String mod = module.getFileName().toString();
                    if (!mod.startsWith("java.") && !mod.startsWith("javax."))
                        continue;
                    ModuleLayer.boot().findModule(mod).ifPresent(found -> {
                        try (Stream<Path> files = Files.walk(module)) {
                            for (Path f : (Iterable<Path>) files::iterator) {
                                String rel = module.relativize(f).toString();
                                if (!rel.endsWith(".class") || rel.equals("module-info.class"))
                                    continue;
                                String name = rel.substring(0, rel.length() - 6).replace('/', '.');
                                int dot = name.lastIndexOf('.');
                                if (dot < 0 || !found.isExported(name.substring(0, dot)))
                                    continue;
                                consider(name, "jdk", l, out);
                            }
                        } catch (Exception e) {
                            throw new RuntimeException(e);
                        }
                    });
                }
            }
            for (String jar : jars)
                try (JarFile j = new JarFile(jar)) {
                    for (Enumeration<JarEntry> e = j.entries(); e.hasMoreElements();) {
                        String n = e.nextElement().getName();
                        if (n.endsWith(".class") && !n.contains("-") && !n.startsWith("META-INF"))
                            consider(n.substring(0, n.length() - 6).replace('/', '.'), "jar", l, out);
                    }
                }
            out.forEach(System.out::println);
            return;
        }
        java.io.BufferedReader in = new java.io.BufferedReader(new java.io.InputStreamReader(System.in));
        for (String name; (name = in.readLine()) != null;) {
            name = name.trim();
            if (name.isEmpty())
                continue;
            Class<?> c;
            try {
                c = Class.forName(name, false, l);
            } catch (Throwable e) {
                System.out.println(name + "\t!" + e);
                continue;
            }
            TreeSet<String> keys = new TreeSet<>();
            try {
                expect(c, keys);
            } catch (Throwable e) {
                // Types that its methods name are missing.
                System.out.println(name + "\t!" + e);
                continue;
            }
            for (String k : keys)
                System.out.println(name + "\t" + k);
        }
    }

    static void expect(Class<?> c, TreeSet<String> keys) {
        {
            for (Method m : c.getMethods()) {
                int f = m.getModifiers();
                // Native methods (Object.hashCode among them) are left to the type by design.
                if (!Modifier.isStatic(f) && !Modifier.isFinal(f) && !Modifier.isNative(f) && !m.isBridge()
                        && !m.isSynthetic())
                    keys.add(key(m));
            }
            // Protected abstract methods that nothing below implements.
            for (Class<?> s = c; s != null; s = s.getSuperclass())
                for (Method m : s.getDeclaredMethods()) {
                    int f = m.getModifiers();
                    if (!Modifier.isProtected(f) || !Modifier.isAbstract(f))
                        continue;
                    boolean implemented = false;
                    for (Class<?> t = c; t != s && !implemented; t = t.getSuperclass())
                        for (Method n : t.getDeclaredMethods())
                            if (key(n).equals(key(m)) && !Modifier.isAbstract(n.getModifiers()))
                                implemented = true;
                    if (!implemented)
                        keys.add("protected " + key(m));
                }
        }
    }
}
