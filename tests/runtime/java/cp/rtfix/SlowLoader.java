package rtfix;

import java.net.URL;
import java.net.URLClassLoader;

/**
 * A program's own loader that takes its time over added paths: addURLs says that it started and
 * waits for the gate before the paths count. Child-first, so that a class in an added path wins
 * over the one on the start-up class path. Names come with slashes, as the runtime passes them.
 */
public class SlowLoader extends URLClassLoader {
    public static volatile boolean adding;
    public static volatile boolean gateOpen;

    public SlowLoader() { super(new URL[0], SlowLoader.class.getClassLoader()); }

    public void addURLs(URL[] urls) throws InterruptedException {
        adding = true;
        for (int i = 0; i < 1000 && !gateOpen; ++i) Thread.sleep(10);
        for (URL url : urls) addURL(url);
    }

    @Override
    public Class<?> loadClass(String name) throws ClassNotFoundException {
        String binary = name.replace('/', '.');
        synchronized (getClassLoadingLock(binary)) {
            Class<?> c = findLoadedClass(binary);
            if (c == null) {
                try {
                    c = findClass(binary);
                } catch (ClassNotFoundException e) {
                    c = null;
                }
            }
            return c != null ? c : super.loadClass(binary);
        }
    }
}
