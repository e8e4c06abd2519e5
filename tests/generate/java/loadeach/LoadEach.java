package loadeach;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

// What the virtual machine makes of a class file: loads the class named first from each folder
// named after it, each in a loader of its own (so that the format check runs in full), and
// prints one line per folder: "loaded", or the error's class and message with line ends shown.
public class LoadEach {
    public static void main(String[] args) throws Exception {
        for (int i = 1; i < args.length; ++i) {
            try (URLClassLoader loader = new URLClassLoader(new URL[] {new File(args[i]).toURI().toURL()}, null)) {
                Class.forName(args[0], false, loader);
                System.out.println("loaded");
            } catch (Throwable t) {
                String said = t.getClass().getName() + ": " + t.getMessage();
                System.out.println(said.replace("\r", "\\r").replace("\n", "\\n").replace("\0", "\\0"));
            }
        }
    }
}
