package dlgfix;

public interface Left extends Top {
    int left();
}
