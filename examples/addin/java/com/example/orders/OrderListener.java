package com.example.orders;

/** Told when an order has shipped; the program implements it in C++. */
public interface OrderListener {
    void shipped(String customer, String item, int qty);

    /** Answers whether the listener accepts an order of this many pieces. */
    boolean accepts(int qty);
}
