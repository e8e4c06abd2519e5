package p16fix;

public interface Shape {
    double area();
}
