package implfix;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;
import java.util.TreeSet;

// Calls every abstract method that an interface has, its own and inherited, on an object through
// reflection, with zero and null arguments: what an implementation must answer.
public final class Drive {
    private Drive() {}

    private static Object zero(Class<?> type) {
        if (!type.isPrimitive()) return null;
        if (type == boolean.class) return false;
        if (type == char.class) return (char) 0;
        if (type == byte.class) return (byte) 0;
        if (type == short.class) return (short) 0;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        return 0d;
    }

    // "n answered" when every abstract method returned or threw an exception of its own; else the
    // methods that failed, with what the virtual machine threw.
    public static String drive(Object o, String interfaceName) throws Exception {
        Class<?> type = Class.forName(interfaceName, false, Drive.class.getClassLoader());
        if (!type.isInstance(o)) return "not an instance of " + interfaceName;
        TreeSet<String> failures = new TreeSet<>();
        int answered = 0;
        for (Method m : type.getMethods()) {
            if (!Modifier.isAbstract(m.getModifiers())) continue;
            List<Object> args = new ArrayList<>();
            for (Class<?> p : m.getParameterTypes()) args.add(zero(p));
            try {
                m.invoke(o, args.toArray());
                ++answered;
            } catch (InvocationTargetException e) {
                Throwable t = e.getCause();
                if (t instanceof LinkageError || t instanceof VirtualMachineError)
                    failures.add(m.getName() + ": " + t);
                else
                    ++answered;
            }
        }
        return failures.isEmpty() ? answered + " answered" : String.join("; ", failures);
    }
}
