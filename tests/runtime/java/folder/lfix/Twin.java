package lfix;

public class Twin {
    public static String where() { return "folder"; }
}
