package com.example.calc;

/** A Java implementation of Greeter. */
public class Politely implements Greeter {
    public String greet(String who) { return "Good day, " + who; }
}
