package dlgfix;

public interface Bottom extends Left, Right {
    int bottom();
}
