package dlgfix;

public interface Right extends Top {
    int right();

    int top();
}
