package implfix17;

// A sealed interface: only the types it permits may implement it. Open, which it permits, is
// non-sealed, so any class may implement that one.
public sealed interface Sealed permits Sealed.Only, Sealed.Open {
    int value();

    final class Only implements Sealed {
        public int value() {
            return 1;
        }
    }

    non-sealed interface Open extends Sealed {
        int more();
    }
}
