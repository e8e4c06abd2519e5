package lfix;

public class FolderOnly {
    public static String where() { return "folder-only"; }
}
