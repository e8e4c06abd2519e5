package tsanfix;

import java.nio.ByteBuffer;
import java.util.concurrent.CountDownLatch;

// Two threads that call native methods at once, many times over: one bumps a count of the
// program's own, the other a cell of memory that the virtual machine allocated. Two threads of
// which one lends the copies the virtual machine makes of an array and of a string for its native
// method, and the other's native method uses them. And the loading of a native library by name,
// as a Java class does it.
public final class Racer {
    private static native void bumpCount();

    private static native void bumpCell(ByteBuffer cell);

    private static native void lendCopies(int[] array, String text);

    private static native void useLentCopies();

    public static void race() throws InterruptedException {
        final CountDownLatch start = new CountDownLatch(1);
        final ByteBuffer cell = ByteBuffer.allocateDirect(8);
        Runnable bumps = new Runnable() {
            public void run() {
                try {
                    start.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int i = 0; i < 10000; ++i) {
                    bumpCount();
                    bumpCell(cell);
                }
            }
        };
        Thread a = new Thread(bumps), b = new Thread(bumps);
        a.start();
        b.start();
        start.countDown();
        a.join();
        b.join();
    }

    public static void shareCopies() throws InterruptedException {
        final int[] array = {1, 2, 3, 4};
        Thread lender = new Thread(new Runnable() {
            public void run() {
                lendCopies(array, "lent");
            }
        });
        Thread user = new Thread(new Runnable() {
            public void run() {
                useLentCopies();
            }
        });
        lender.start();
        user.start();
        lender.join();
        user.join();
    }

    public static void load(String library) {
        System.loadLibrary(library);
    }
}
