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
 * The same work as the C++ benchmark, with ASM: every class of a module archive into a full tree (Code bodies
 * decoded into instruction lists); prints the median time of the warm rounds, the heap that the trees of all classes
 * hold when kept (bytes per class), and the median time of the same with the Code bodies skipped (SKIP_CODE).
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
        double[] skipTimes = new double[rounds];
        long fields = 0;
        for (int r = 0; r < rounds; ++r) {
            // In turn, so that both warm up alike.
            for (int mode = 0; mode < 2; ++mode) {
                int flags = ((r + mode) % 2 == 0) ? 0 : ClassReader.SKIP_CODE;
                long t0 = System.nanoTime();
                for (byte[] b : classes) {
                    ClassNode node = new ClassNode();
                    new ClassReader(b).accept(node, flags);
                    fields += node.fields.size();
                }
                (flags == 0 ? times : skipTimes)[r] = (System.nanoTime() - t0) / 1e9;
            }
        }
        double median = warmMedian(times), skipMedian = warmMedian(skipTimes);

        List<ClassNode> kept = new ArrayList<>(classes.size());
        long before = usedAfterGc();
        for (byte[] b : classes) {
            ClassNode node = new ClassNode();
            new ClassReader(b).accept(node, 0);
            kept.add(node);
        }
        long held = usedAfterGc() - before;
        System.out.println("asm " + classes.size() + " " + total + " " + median + " " + (fields > 0 ? "ok" : "none") + " "
                + (double) held / kept.size() + " " + skipMedian);
    }

    /** The median of the rounds after the first half, which warm the JIT up. */
    private static double warmMedian(double[] times) {
        double[] warm = java.util.Arrays.copyOfRange(times, times.length / 2, times.length);
        java.util.Arrays.sort(warm);
        return warm.length % 2 == 1 ? warm[warm.length / 2] : (warm[warm.length / 2 - 1] + warm[warm.length / 2]) / 2;
    }

    private static long usedAfterGc() {
        Runtime rt = Runtime.getRuntime();
        for (int i = 0; i < 3; ++i) System.gc();
        return rt.totalMemory() - rt.freeMemory();
    }
}
