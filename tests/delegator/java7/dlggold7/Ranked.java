package dlggold7;

// An abstract class over the narrowing interface that leaves order to its subclasses.
public abstract class Ranked implements Rank {
    public int compareTo(Rank other) {
        return order() - other.order();
    }
}
