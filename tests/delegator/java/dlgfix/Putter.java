package dlgfix;

// Fixes PutBase's T as String and declares no put of its own: its only put(Object) is the
// bridge that javac writes to the inherited put(String).
public class Putter extends PutBase<String> {
    // A Java subclass that writes put(String), reached by PutBase<T>'s callers as its C++
    // counterpart must be.
    public static class Javac extends Putter {
        public String put(String s) {
            return "javac " + s;
        }
    }
}
