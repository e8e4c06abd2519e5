package lookup;

public class Alpha extends Beta {
    public void alpha() {
    }
}
