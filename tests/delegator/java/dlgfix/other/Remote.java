package dlgfix.other;

import dlgfix.Member;

// Extends Member from another package: no class here can implement its package-private
// abstract method.
public abstract class Remote extends Member {
    public String where() {
        return "remote";
    }
}
