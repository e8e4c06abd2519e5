package implfix;

public class NotAnInterface {
    public void run() {}
}
