package p;

public interface Shape {
    int SIDES = 4;
    double area();
    Shape scaled(double by);
}
