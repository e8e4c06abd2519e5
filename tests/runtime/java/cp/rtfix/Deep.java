package rtfix;

/** Java and C++ calling each other, for exceptions that cross between them. */
public class Deep {
    /** Registered by the tests: C++ that calls back into Java through the runtime. */
    public static native int down(int depth);

    public static int up(int depth) { return down(depth + 1); }

    public static int fail(int code) { throw new IllegalStateException("failure " + code); }

    public static int failChecked(int code) throws java.io.IOException { throw new java.io.IOException("checked " + code); }

    /** A throwable whose stack trace cannot be printed. */
    public static class Unprintable extends RuntimeException {
        public Unprintable(String message) { super(message); }
        @Override
        public void printStackTrace(java.io.PrintWriter w) { throw new IllegalStateException("no trace"); }
    }

    public static int failUnprintably(int code) { throw new Unprintable("unprintable " + code); }

    /** What Java sees of the exception that down throws: each throwable and its causes. */
    public static String describe(int depth) {
        try {
            down(depth);
            return "no exception";
        } catch (Throwable t) {
            StringBuilder b = new StringBuilder();
            for (Throwable c = t; c != null; c = c.getCause()) {
                if (b.length() > 0) b.append(" <- ");
                b.append(c);
            }
            return b.toString();
        }
    }
}
