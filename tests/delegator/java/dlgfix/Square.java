package dlgfix;

// A class with interfaces; compareTo gets a bridge from the compiler.
public class Square implements Shape, Comparable<Square> {
    private final double side;

    public Square(double side) {
        this.side = side;
    }

    public double area() {
        return side * side;
    }

    public String name() {
        return "square";
    }

    public int compareTo(Square other) {
        return Double.compare(side, other.side);
    }
}
