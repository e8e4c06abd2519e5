package dlgfix;

import java.awt.event.ActionEvent;
import javax.swing.AbstractAction;

// A plain action of the platform's javax.swing, to delegate to.
public class Act extends AbstractAction {
    public int fired;

    public Act() {
    }

    public void actionPerformed(ActionEvent e) {
        fired++;
    }
}
