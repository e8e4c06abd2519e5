package implfix;

public interface Overloads {
    void put(int v);
    void put(String s);
    int size();
}
