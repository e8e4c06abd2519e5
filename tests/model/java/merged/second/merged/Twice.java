// The second of two versions of one class that a merged JAR holds under one name.
package merged;

public class Twice {
    public void second(int i) {}

    public static void main(String[] args) {
        System.out.println("second");
    }
}
