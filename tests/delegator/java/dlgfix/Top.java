package dlgfix;

// The shared top of a diamond of interfaces: Left and Right extend it, Bottom extends both.
public interface Top {
    int top();
}
