// The worker runner.
#include "Runnable.hpp"

CRunnable::CRunnable(WizardHost* wizard) : wizard_(wizard) {}

// Passes ignoreFlag, so a worker that has set its flag but not yet ended is still waited for.
CRunnable::~CRunnable() { StopWorkerAndWait(true); }

CInvokeLater* CRunnable::BeginWorker() {
    // A running worker with a clear flag is still at work and gets no successor. With the flag set
    // it has marked itself idle or been asked to stop, so it is awaited first.
    if (worker_ && worker_->running()) {
        if (!flag_) return nullptr;
        worker_->waitServingMessages();
    }
    worker_ = std::make_unique<CInvokeLater>();
    return worker_.get();
}

bool CRunnable::IsWorkerRunning() const {
    // Goes by the thread's exit code, so a worker object whose thread has ended counts as not
    // running.
    return worker_ && worker_->exitCode() == ui::STILL_ACTIVE;
}

void CRunnable::StopWorkerAndWait(bool ignoreFlag) {
    if ((ignoreFlag || !flag_) && IsWorkerRunning()) {
        flag_ = true;
        worker_->waitServingMessages();
    }
}

CInvokeLater::~CInvokeLater() { join(); }

CRunnable* CInvokeLater::SetRunnable(CRunnable* runnable) {
    // Clearing the flag marks the runnable busy before the thread starts, so BeginWorker refuses a
    // second worker from then on.
    if (runnable) runnable->flag_ = false;
    runnable_ = runnable;
    return runnable;
}

bool CInvokeLater::ResumeThread() {
    if (started()) return false;
    if (runnable_ && runnable_->wizard_) runnable_->wizard_->disableControls();
    return resume();
}

bool CInvokeLater::initInstance() {
    // Our COM layer has no apartments, so the thread needs no COM set-up of its own.
    if (runnable_) runnable_->Run();
    return false;
}

int CInvokeLater::exitInstance() { return 0; }
