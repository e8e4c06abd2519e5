package hidden;

/** Only the runtime's class loader can see this interface. */
public interface HiddenCallback {
    int call(int x);
}
