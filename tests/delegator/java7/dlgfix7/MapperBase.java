package dlgfix7;

// An abstract class over the redeclaring interface that leaves map to its subclasses, so javac
// gives it no bridge either.
public abstract class MapperBase implements StrMapper {
    // A delegate whose map answers for itself (javac gives it the bridge).
    public static class Fixed extends MapperBase {
        @SuppressWarnings("unchecked")
        public <R> R map(String t, R r) {
            return (R) ("delegate " + t);
        }
    }

    // Maps through any Mapper<String>, as its users do: the call names map(Object, Object).
    public static <R> R mapped(Mapper<String> mapper, String t, R r) {
        return mapper.map(t, r);
    }
}
