package wizfix;

// An interface selected in the fixture project.
public interface Listener {
    void heard(String what);
}
