// Wizard pages with a worker.
#include "WorkerPage.hpp"

#include "PageCalls.hpp"

using namespace ui;

CWorkerPage::CWorkerPage(WizardHost& wizard, int templateId) : Dialog(templateId), CRunnable(&wizard) {
    // Stops the worker and waits before default destruction, so it never acts on a window being
    // destroyed.
    onMessage(WM_DESTROY, [this](WPARAM w, LPARAM l) -> LRESULT {
        StopWorkerAndWait();
        return defaultProc(WM_DESTROY, w, l);
    });
    onMessage(pageCalls::WM_PAGE_CALL, [](WPARAM, LPARAM l) { return pageCalls::run(l); });
}

CWorkerPage::~CWorkerPage() { StopWorkerAndWait(true); }
