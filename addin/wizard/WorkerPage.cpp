// Wizard pages with a worker.
#include "WorkerPage.hpp"

using namespace ui;

CWorkerPage::CWorkerPage(int templateId) : Dialog(templateId) {
    onMessage(WM_DESTROY, [this](WPARAM w, LPARAM l) -> LRESULT {
        StopWorkerAndWait();
        return defaultProc(WM_DESTROY, w, l);
    });
}

CWorkerPage::~CWorkerPage() { StopWorkerAndWait(true); }
