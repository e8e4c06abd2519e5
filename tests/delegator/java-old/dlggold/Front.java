package dlggold;

// The interface as Line was compiled against it: without addFirst.
public interface Front {
    int size();
}
