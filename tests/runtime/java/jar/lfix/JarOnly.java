package lfix;

public class JarOnly {
    public static String where() { return "jar"; }
}
