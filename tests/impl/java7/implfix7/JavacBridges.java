package implfix7;

import java.io.Serializable;
import java.util.List;

// Classes that javac compiles for Java 7 over the interfaces of these fixtures, each declaring
// just the methods that its interface declares, as the interface writes them and, where it
// writes generic ones, without type parameters as C++ members are: the bridges that javac gives
// either are the ones an implementation of the same interface must have.
public final class JavacBridges {
    private JavacBridges() {}

    public abstract static class OfRank implements Rank {
        public int compareTo(Rank other) {
            return 0;
        }
    }

    public abstract static class OfStrBox implements StrBox {
        public void set(String value) {}

        public String get() {
            return null;
        }
    }

    public abstract static class OfStrRelay implements StrRelay {
        public void set(String value) {}
    }

    public abstract static class OfIntBox implements IntBox {
        public void set(String value) {}
    }

    public abstract static class OfRawBox implements RawBox {
        public void set(String value) {}
    }

    public abstract static class OfStrMapper implements StrMapper {
        public <R> R map(String t, R r) {
            return r;
        }
    }

    public abstract static class OfStrShapes implements StrShapes {
        public <R extends String> R pick(String t, R r) {
            return r;
        }

        public <R extends Number> R num(String t, R r) {
            return r;
        }

        public <R extends Comparable<R>> R cmp(String t, R[] r) {
            return null;
        }

        public <R extends CharSequence, S extends R> S chain(String t, S s) {
            return s;
        }

        public <R extends Serializable & Runnable> R inter(String t, R r) {
            return r;
        }

        public <R extends Comparable<String>> R other(String t, R r) {
            return r;
        }

        public <R> R plain(R r) {
            return r;
        }

        public <T> T shadow(String t) {
            return null;
        }

        public <R, Q> void two(String t, R r) {}

        public Object erased(String t, Object r) {
            return r;
        }

        public <R> void set(String t) {}
    }

    // Without type parameters, other, two and set override Shapes<String>'s by their erasure
    // too; inter does not (its erasure is the other bound's), and stays abstract.
    public abstract static class ErasedStrShapes implements StrShapes {
        public String pick(String t, String r) {
            return r;
        }

        public Number num(String t, Number r) {
            return r;
        }

        @SuppressWarnings("rawtypes")
        public Comparable cmp(String t, Comparable[] r) {
            return null;
        }

        public CharSequence chain(String t, CharSequence s) {
            return s;
        }

        public Serializable inter(String t, Serializable r) {
            return r;
        }

        @SuppressWarnings("rawtypes")
        public Comparable other(String t, Comparable r) {
            return r;
        }

        public Object plain(Object r) {
            return r;
        }

        public Object shadow(String t) {
            return null;
        }

        public void two(String t, Object r) {}

        public Object erased(String t, Object r) {
            return r;
        }

        public void set(String t) {}
    }

    public static class OfN15Gen implements N15Gen {
        public String f(String t) {
            return t;
        }
    }

    public abstract static class OfStrListShapes implements StrListShapes {
        public <R extends List<String>> R pick(List<String> t, R r) {
            return r;
        }
    }
}
