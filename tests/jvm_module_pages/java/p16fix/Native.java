package p16fix;

public class Native {
    public native int compute(int x);
}
