// Lists archives as java.util.zip.ZipFile reads them: for each entry it lists, the name and the
// size and CRC of the bytes that a lookup of that name reads; or why the archive is refused.
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

public class ZipList {
    public static void main(String[] args) {
        for (String path : args) {
            System.out.println("archive " + path);
            try (ZipFile zip = new ZipFile(path)) {
                for (Enumeration<? extends ZipEntry> e = zip.entries(); e.hasMoreElements();) {
                    String name = e.nextElement().getName();
                    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
                    try (InputStream in = zip.getInputStream(zip.getEntry(name))) {
                        byte[] buffer = new byte[8192];
                        for (int n; (n = in.read(buffer)) > 0;)
                            bytes.write(buffer, 0, n);
                    }
                    CRC32 crc = new CRC32();
                    crc.update(bytes.toByteArray());
                    System.out.println(name + " " + bytes.size() + " " + Long.toHexString(crc.getValue()));
                }
            } catch (Exception x) {
                System.out.println("refused " + x);
            }
        }
    }
}
