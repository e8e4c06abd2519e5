package implfix7;

// Passes its own type variable on to Box: what a subinterface gives Relay reaches Box.
public interface Relay<U> extends Box<U> {
}
