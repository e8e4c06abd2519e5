package implfix17;

public final class ModernCaller {
    private ModernCaller() {}

    public static int twice(Modern m) {
        return m.twice();
    }
}
