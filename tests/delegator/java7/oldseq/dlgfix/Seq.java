package dlgfix;

// The collection interface as dlgfix7.OldList was compiled against it: without addFirst and
// addLast. Only that compilation sees it.
public interface Seq {
    int size();
}
