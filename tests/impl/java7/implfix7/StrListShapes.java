package implfix7;

import java.util.List;

// Compiled for Java 7: pick of Shapes<List<String>>, two levels away, its bound the argument that
// ListShapes<String> puts in. javac bridges it.
public interface StrListShapes extends ListShapes<String> {
    <R extends List<String>> R pick(List<String> t, R r);
}
