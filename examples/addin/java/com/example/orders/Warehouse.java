package com.example.orders;

import java.util.ArrayList;

/** Ships orders and tells a listener about each; the listener may be implemented in C++. */
public class Warehouse {
    private final ArrayList<Order> shipped = new ArrayList<Order>();

    /** Ships the order when the listener accepts it; answers whether it shipped. */
    public boolean ship(Order order, OrderListener listener) {
        if (!listener.accepts(order.qty)) {
            return false;
        }
        shipped.add(order);
        listener.shipped(order.customer, order.getItem(), order.qty);
        return true;
    }

    /** The orders shipped so far, in order. */
    public ArrayList<Order> getShipped() {
        return shipped;
    }
}
