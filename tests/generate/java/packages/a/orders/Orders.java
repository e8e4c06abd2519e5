package a.orders;

// A package whose name begins with a.order's, and is another.
public class Orders {
}
