package dlgfix;

import java.io.IOException;
import java.io.InputStream;

// A stream that fails in every way a stream can: a checked exception, an unchecked one, and the
// base class's own refusal (reset without mark). The last exception thrown is kept, so that a
// caller can tell the very object from a copy.
public class BrokenStream extends InputStream {
    public static Throwable last;

    private static <T extends Throwable> T keep(T t) {
        last = t;
        return t;
    }

    @Override
    public int read() throws IOException {
        throw keep(new IOException("broken read"));
    }

    @Override
    public int read(byte[] b, int off, int len) {
        throw keep(new UnsupportedOperationException("no bulk read"));
    }

    @Override
    public long skip(long n) throws IOException {
        throw keep(new java.io.EOFException("skipped past the end"));
    }

    @Override
    public int available() {
        return 3;
    }
}
