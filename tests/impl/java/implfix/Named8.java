package implfix;

import java.util.Map;

// The same narrowed method compiled for Java 8, where a bridge stands beside it.
public interface Named8 extends Map.Entry<String, String> {
    String getKey();

    // Calls the narrowed method through both of its descriptors.
    final class Caller {
        private Caller() {}

        public static String keys(Named8 n) {
            Map.Entry<String, String> e = n;
            return n.getKey() + "," + e.getKey();
        }
    }
}
