package com.example.orders;

/** An order of some pieces of one item; the program creates these from C++. */
public class Order {
    /** Who placed the order; read and written from C++ as a field. */
    public String customer;
    /** The pieces ordered; its C++ name is substituted in the wizard. */
    public int qty;
    private final String item;
    private final double unitPrice;

    public Order(String customer, String item, int qty, double unitPrice) {
        this.customer = customer;
        this.item = item;
        this.qty = qty;
        this.unitPrice = unitPrice;
    }

    public String getItem() {
        return item;
    }

    public double total() {
        return qty * unitPrice;
    }

    /** A debugging aid the program has no use for: excluded from its C++ proxy. */
    public String dump() {
        return "Order[" + customer + ", " + item + ", " + qty + " x " + unitPrice + "]";
    }
}
