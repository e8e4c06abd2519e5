package dlgfix7;

import dlgfix.Seq;

// Of the shape of an old collection class: its addFirst and addLast answer boolean, while the
// interface it implements later gained void ones. The virtual machine keeps both as methods of
// their own.
public abstract class OldList implements Seq {
    private final StringBuilder log = new StringBuilder();

    public boolean addFirst(Object o) {
        log.append("first ").append(o).append(';');
        return true;
    }

    public boolean addLast(Object o) {
        log.append("last ").append(o).append(';');
        return false;
    }

    public String log() {
        return log.toString();
    }

    public static class Plain extends OldList {
        public int size() {
            return 0;
        }
    }
}
