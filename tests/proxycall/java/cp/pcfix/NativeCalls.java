package pcfix;

// Native methods written in C++: what the C++ side meets reaches the Java caller. parse calls
// back into number() through its proxy; fail throws a C++ exception with the given text.
public class NativeCalls {
    public static native int parse(String text);

    public static native void fail(String what);

    public static int number(String text) {
        return Integer.parseInt(text);
    }

    // The class and message of what a call threw (and the message of its cause), or "ok".
    public static String parseOutcome(String text) {
        return outcome(() -> parse(text));
    }

    public static String failOutcome(String what) {
        return outcome(() -> fail(what));
    }

    private static String outcome(Runnable call) {
        try {
            call.run();
            return "ok";
        } catch (Throwable t) {
            String text = t.getClass().getName() + ": " + t.getMessage();
            return t.getCause() == null ? text : text + " <- " + t.getCause().getMessage();
        }
    }
}
