package dlggold;

// A class of an old library whose boolean addFirst(Object) stands beside a void addFirst(Object)
// that a newer version of its interface adds: two methods of unrelated results under one name.
public abstract class Line implements Front {
    public boolean addFirst(Object o) {
        return true;
    }

    public abstract int size();
}
