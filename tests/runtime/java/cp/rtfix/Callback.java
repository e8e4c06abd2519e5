package rtfix;

public interface Callback {
    int call(int x);
}
