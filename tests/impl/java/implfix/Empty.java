package implfix;

public interface Empty {
}
