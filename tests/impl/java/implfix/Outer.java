package implfix;

public class Outer {
    public interface Entry {
        String key();
    }
}
