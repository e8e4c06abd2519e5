package p16fix;

public class Circle implements Shape {
    private final double radius;

    public Circle(double radius) { this.radius = radius; }

    public double area() { return Math.PI * radius * radius; }

    // A nested and an anonymous class: their entries are not offered as classes.
    public static class Unit extends Circle {
        public Unit() { super(1); }
    }

    public Runnable printer() {
        return new Runnable() {
            public void run() { System.out.println(area()); }
        };
    }
}
