// What the wizard's pages and their workers need of the wizard dialog. The dialog implements it
// and hands itself to each page and runnable it makes, so that no page reaches the dialog's own
// header and a worker acts on the wizard that owns it, not on whichever wizard was made last.
#pragma once

class WizardHost {
public:
    virtual ~WizardHost() = default;
    // Disable (enable) the wizard's Generate and StoreSettings buttons, its page tree and the
    // page shown. Callable from any thread: the work is done on the wizard's own thread, which a
    // worker waits for. A wizard whose window is gone ignores them.
    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
};
