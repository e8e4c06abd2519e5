import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.tree.ClassNode;

/**
 * The peer of the C++ parser benchmark, with ASM, driven one pass at a time so that the C++ side can pair each of
 * its passes with one of ours. Reads every class of a module archive into memory, prints "ready CLASSES BYTES",
 * then answers one line per command read from standard input:
 * <ul>
 * <li>"full": every class into a full ClassNode (Code bodies decoded into instruction lists); prints the seconds;
 * <li>"skip": the same with the Code bodies skipped (SKIP_CODE); prints the seconds;
 * <li>"kept": the heap that the full ClassNodes of all classes hold when kept, in bytes per class;
 * <li>"quit" or the end of the input: ends.
 * </ul>
 */
public class AsmParseBench {
    private static long sink;

    public static void main(String[] args) throws Exception {
        byte[] file = Files.readAllBytes(Paths.get(args[0]));
        int skip = (file.length > 4 && file[0] == 'J' && file[1] == 'M') ? 4 : 0;
        List<byte[]> classes = new ArrayList<>();
        long total = 0;
        try (ZipInputStream zip = new ZipInputStream(new java.io.ByteArrayInputStream(file, skip, file.length - skip))) {
            for (ZipEntry e; (e = zip.getNextEntry()) != null; ) {
                if (!e.getName().endsWith(".class")) continue;
                byte[] b = zip.readAllBytes();
                classes.add(b);
                total += b.length;
            }
        }
        System.out.println("ready " + classes.size() + " " + total);
        System.out.flush();

        BufferedReader in = new BufferedReader(new InputStreamReader(System.in));
        for (String command; (command = in.readLine()) != null && !command.equals("quit"); ) {
            switch (command) {
            case "full":
                System.out.println(pass(classes, 0));
                break;
            case "skip":
                System.out.println(pass(classes, ClassReader.SKIP_CODE));
                break;
            case "kept":
                System.out.println(keptBytesPerClass(classes));
                break;
            default:
                System.out.println("unknown " + command);
            }
            System.out.flush();
        }
        if (sink == 42) System.out.println();
    }

    /** Seconds for one pass over all classes. */
    private static double pass(List<byte[]> classes, int flags) {
        long fields = 0;
        long t0 = System.nanoTime();
        for (byte[] b : classes) {
            ClassNode node = new ClassNode();
            new ClassReader(b).accept(node, flags);
            fields += node.fields.size();
        }
        double seconds = (System.nanoTime() - t0) / 1e9;
        sink += fields;
        return seconds;
    }

    private static double keptBytesPerClass(List<byte[]> classes) {
        List<ClassNode> kept = new ArrayList<>(classes.size());
        long before = usedAfterGc();
        for (byte[] b : classes) {
            ClassNode node = new ClassNode();
            new ClassReader(b).accept(node, 0);
            kept.add(node);
        }
        long held = usedAfterGc() - before;
        double perClass = (double) held / kept.size();
        kept.clear();
        return perClass;
    }

    private static long usedAfterGc() {
        Runtime rt = Runtime.getRuntime();
        for (int i = 0; i < 3; ++i) System.gc();
        return rt.totalMemory() - rt.freeMemory();
    }
}
