import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * The runtime's class loader over added folders and archives. It asks its own URLs before its
 * parent, so a class given to it wins over one of the same name on the start-up class path.
 */
public class CustClassLdr1234567890 extends URLClassLoader {
    static boolean debug;

    static {
        debug = false;
        // Loads of different classes may then run at the same time on several threads.
        ClassLoader.registerAsParallelCapable();
    }

    public CustClassLdr1234567890(String path) throws Exception {
        this(new URL[] {new URL("file", "", path)});
    }

    public CustClassLdr1234567890(URL[] urls) {
        super(asFolders(urls), CustClassLdr1234567890.class.getClassLoader());
    }

    public void addURLs(URL[] urls) {
        URL[] fixed = asFolders(urls);
        for (int i = 0; i < fixed.length; i++) {
            addURL(fixed[i]);
        }
    }

    public Class loadClass(String name) throws ClassNotFoundException {
        if (debug) {
            System.out.println("\r\nLoad !!!, class : " + name);
        }
        return loadClass(name, true);
    }

    public Class loadClass(String name, boolean bResolve) throws ClassNotFoundException {
        name = name.replace('/', '.');
        // One load per name at a time: two threads defining the same class would collide.
        synchronized (getClassLoadingLock(name)) {
            Class c = null;
            try {
                c = findLoadedClass(name);
            } catch (Exception e) {
                PrintExcept(e, "\r\nLoad class as findLoadedClass() Exception !!!");
            } catch (Error e) {
                PrintExcept(e, "\r\nLoad class as findLoadedClass() Error !!!");
            }
            if (c == null) {
                try {
                    c = findClass(name);
                } catch (Exception e) {
                    PrintExcept(e, "\r\nLoad class as findClass() Error !!!");
                } catch (Error e) {
                    PrintExcept(e, "\r\nLoad class as findClass() Error !!!");
                }
            }
            if (c == null && getParent() != null) {
                try {
                    c = getParent().loadClass(name);
                } catch (Exception e) {
                    PrintExcept(e, "\r\nLoad class from parent ClassLoader Error !!!");
                } catch (Error e) {
                    PrintExcept(e, "\r\nLoad class from parent ClassLoader Error !!!");
                }
            }
            if (c == null) {
                throw new ClassNotFoundException(name);
            }
            return c;
        }
    }

    public Class findClass(String name) throws ClassNotFoundException {
        return super.findClass(name);
    }

    static void PrintExcept(Throwable throwable, String s1) {
    }

    public void PrintRes() {
        URL[] urls = getURLs();
        for (int i = 0; i < urls.length; i++) {
            String text = urls[i].toString();
            String file = urls[i].getFile();
            int at = text.indexOf(file);
            String protocol = at > 0 ? text.substring(0, at - 1) : urls[i].getProtocol();
            if (debug) {
                System.out.println(protocol + "://" + file);
            }
        }
    }

    public static CustClassLdr1234567890 CreateCustClassLoader(String[] paths) {
        URL[] made = new URL[paths.length];
        int count = 0;
        for (int i = 0; i < paths.length; i++) {
            try {
                made[count] = new URL("file", "", paths[i]);
                count++;
            } catch (MalformedURLException e) {
                PrintExcept(e, "URL");
            }
        }
        URL[] urls = new URL[count + 1];
        try {
            urls[0] = new URL("file", "", "./");
        } catch (MalformedURLException e) {
            urls[0] = null;
        }
        for (int i = 0; i < count; i++) {
            urls[i + 1] = made[i];
        }
        if (debug) {
            for (int i = 0; i < urls.length; i++) {
                System.out.println(urls[i]);
            }
        }
        return new CustClassLdr1234567890(urls);
    }

    // A URL class loader reads a URL as a folder only when it ends in '/'; a folder given
    // without one would be taken for an archive and yield nothing.
    private static URL[] asFolders(URL[] urls) {
        if (urls == null) {
            return new URL[0];
        }
        URL[] out = new URL[urls.length];
        for (int i = 0; i < urls.length; i++) {
            URL u = urls[i];
            out[i] = u;
            if (u == null || !"file".equals(u.getProtocol())) {
                continue;
            }
            String file = u.getFile();
            if (!file.endsWith("/") && new File(file).isDirectory()) {
                try {
                    out[i] = new URL("file", u.getHost(), file + "/");
                } catch (MalformedURLException e) {
                    PrintExcept(e, "URL");
                }
            }
        }
        return out;
    }
}
