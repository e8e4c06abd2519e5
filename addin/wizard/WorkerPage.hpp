// A wizard page that runs its long work on a worker thread (Runnable.hpp). When its window is
// destroyed while the worker runs, it asks the worker to stop and waits for it, serving the
// worker's calls to this thread meanwhile, before the window goes. A page that handles
// WM_DESTROY itself calls StopWorkerAndWait first. It also runs the work its worker hands to
// the page's thread (PageCalls.hpp).
#pragma once
#include "Runnable.hpp"
#include "ui/wnd.h"

class CWorkerPage : public ui::Dialog, public CRunnable {
protected:
    // wizard: the wizard that makes the page and owns it.
    CWorkerPage(WizardHost& wizard, int templateId);
    // The last guard: the page's own WM_DESTROY has stopped the worker already.
    ~CWorkerPage() override;
};
