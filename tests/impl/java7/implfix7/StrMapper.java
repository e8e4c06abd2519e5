package implfix7;

// Compiled for Java 7: it redeclares Mapper<String>'s generic map with the argument put in, and
// no bridge stands beside it.
public interface StrMapper extends Mapper<String> {
    <R> R map(String t, R r);
}
