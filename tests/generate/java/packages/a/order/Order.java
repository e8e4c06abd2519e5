package a.order;

public class Order {
}
