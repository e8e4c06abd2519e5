package dlgfix;

// The native companions of Nest's delegator, declared in a class named as the C++ delegator is,
// so that `javac -h` writes the entry-point names that the generated source must define.
public class NestJNIDelegator {
    native boolean native0equals(long peer, Object o);

    native int native0hashCode(long peer);

    native String native0name(long peer, Nest.Part p);

    native String native0name(long peer, Nest.Part p, String suffix);

    native Nest.Part native0part(long peer);

    native String native0tag(long peer);

    native String native0tag$x(long peer);

    native String native0toString(long peer);
}
