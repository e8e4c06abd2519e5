package check;

// An interface whose super class (java/lang/Object, named by no other constant) the tests patch.
public interface Face extends Runnable {
    int size();
}
