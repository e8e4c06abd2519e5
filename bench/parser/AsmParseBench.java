import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.tree.ClassNode;

/**
 * The same work as the C++ benchmark, with ASM: every class of a module archive into a full tree; prints the median
 * time of the warm rounds, then the heap that the trees of all classes hold when kept (bytes per class).
 */
public class AsmParseBench {
    public static void main(String[] args) throws Exception {
        byte[] file = Files.readAllBytes(Paths.get(args[0]));
        int rounds = Integer.parseInt(args[1]);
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
        double[] times = new double[rounds];
        long fields = 0;
        for (int r = 0; r < rounds; ++r) {
            long t0 = System.nanoTime();
            for (byte[] b : classes) {
                ClassNode node = new ClassNode();
                new ClassReader(b).accept(node, 0);
                fields += node.fields.size();
            }
            times[r] = (System.nanoTime() - t0) / 1e9;
        }
        // The median of the rounds after the first half, which warm the JIT up.
        double[] warm = java.util.Arrays.copyOfRange(times, rounds / 2, rounds);
        java.util.Arrays.sort(warm);
        double median = warm.length % 2 == 1 ? warm[warm.length / 2] : (warm[warm.length / 2 - 1] + warm[warm.length / 2]) / 2;

        List<ClassNode> kept = new ArrayList<>(classes.size());
        long before = usedAfterGc();
        for (byte[] b : classes) {
            ClassNode node = new ClassNode();
            new ClassReader(b).accept(node, 0);
            kept.add(node);
        }
        long held = usedAfterGc() - before;
        System.out.println("asm " + classes.size() + " " + total + " " + median + " " + (fields > 0 ? "ok" : "none") + " "
                + (double) held / kept.size());
    }

    private static long usedAfterGc() {
        Runtime rt = Runtime.getRuntime();
        for (int i = 0; i < 3; ++i) System.gc();
        return rt.totalMemory() - rt.freeMemory();
    }
}
