package dlgfix;

public interface Shape {
    double area();

    String name();

    default String describe() {
        return name() + ":" + area();
    }

    static Shape none() {
        return null;
    }
}
