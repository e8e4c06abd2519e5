package com.example.calc;

/** Something that greets. */
public interface Greeter {
    String greet(String who);
}
