package pcfix;

/**
 * A class loader of the program's own that counts the classes asked of it: the proxies should
 * ask once per class, not once per call. Names come with slashes, as the runtime passes them.
 */
public class CountingLoader extends ClassLoader {
    public int loads;

    public CountingLoader() { super(CountingLoader.class.getClassLoader()); }

    @Override
    public Class<?> loadClass(String name) throws ClassNotFoundException {
        loads++;
        return super.loadClass(name.replace('/', '.'));
    }
}
