package implfix7;

import java.util.List;

// Passes its own type variable on to Shapes within a type argument.
public interface ListShapes<U> extends Shapes<List<U>> {
}
