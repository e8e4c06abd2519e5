package com.example.orders;

/** Prices with a discount that the program computes in C++ (native methods). */
public class Pricing {
    /** The discount in percent for an order of this many pieces. */
    public static native int discountPercent(int qty);

    /** The label printed on an invoice, made in C++. */
    public native String label(String customer, double amount);

    /** Java calls the natives here. */
    public String invoice(Order order) {
        double total = order.total();
        double discounted = total * (100 - discountPercent(order.qty)) / 100.0;
        return label(order.customer, discounted);
    }
}
