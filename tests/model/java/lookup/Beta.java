package lookup;

public class Beta {
    public void beta() {
    }
}
