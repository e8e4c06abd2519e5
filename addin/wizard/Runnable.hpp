// The worker runner: an object that wants work done on a worker thread implements CRunnable;
// the thread object CInvokeLater runs its Run once. The runnable owns its thread object and
// joins it (a thread object never deletes itself), and its idle/stop flag is atomic.
//
// Starting a worker, on the user-interface thread:
//   CInvokeLater* worker = BeginWorker();   // suspended, owned by this runnable
//   worker->SetRunnable(this);              // clears the flag
//   ... the owner's own preparation ...
//   worker->ResumeThread();                 // disables the wizard's controls, then starts
// Run tests StopRequested() between its steps (BeginStep) and returns at once when it is set; a
// run that ends normally enables the controls of the wizard it works for again
// (EnableWizardControls).
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

#include "WizardHost.hpp"
#include "ui/thread.h"

class CInvokeLater;

class CRunnable {
public:
    // wizard: the wizard whose controls a worker of this runnable disables while it runs (null:
    // none); it outlives the runnable.
    explicit CRunnable(WizardHost* wizard = nullptr);
    // Stops and waits for a worker that still runs. Run works on the derived object, so an owner
    // stops its worker before its own destructor (in WM_DESTROY): this is only the last guard.
    virtual ~CRunnable();
    CRunnable(const CRunnable&) = delete;
    CRunnable& operator=(const CRunnable&) = delete;

    virtual void Run() = 0;

    // The flag: with no worker running, true means idle; with a worker running, true asks it to
    // stop. Readable from any thread.
    bool StopRequested() const { return flag_.load(); }
    bool IsIdle() const { return flag_.load(); }
    // The end of a run that marks its runnable idle again.
    void MarkIdle() { flag_ = true; }

    // Whoever watches this runnable's work (a log, or a test that holds the worker at one step):
    // called on the worker as each step of a run begins, with the step's count from 1, before
    // the step looks at the stop request. Null: none. Set it while no worker runs.
    void WatchSteps(std::function<void(std::size_t)> watcher) { stepWatcher_ = std::move(watcher); }

    // A new suspended thread object for this runnable. A previous worker that has ended (or has
    // marked itself idle and is ending) is waited for and dropped first; while a previous worker
    // is still at work the answer is null, since two workers would share one flag.
    CInvokeLater* BeginWorker();
    // The exit-code test: a worker was started and its thread has not ended.
    bool IsWorkerRunning() const;
    // The owners' WM_DESTROY step: when the flag is clear and a worker still runs, set the flag
    // and wait for the worker without a time-out, serving the messages it sends meanwhile.
    // ignoreFlag skips the flag test (the wizard's stop-and-close).
    void StopWorkerAndWait(bool ignoreFlag = false);

protected:
    // The boundary before each step of a run: tells the watcher that step "step" begins and
    // answers whether the run goes on (false: a stop was asked for; the run returns at once).
    bool BeginStep(std::size_t step) {
        if (stepWatcher_) stepWatcher_(step);
        return !StopRequested();
    }
    // The end of a run that was not stopped: the wizard's controls come back.
    void EnableWizardControls() const {
        if (wizard_) wizard_->enableControls();
    }

private:
    WizardHost* const wizard_;
    std::atomic<bool> flag_{true};
    std::unique_ptr<CInvokeLater> worker_;
    std::function<void(std::size_t)> stepWatcher_;
    friend class CInvokeLater;
};

class CInvokeLater : public ui::WorkerThread {
public:
    CInvokeLater() = default;
    ~CInvokeLater() override;

    // Clears the runnable's flag, keeps the runnable and answers it.
    CRunnable* SetRunnable(CRunnable* runnable);
    // On the user-interface thread: disables the wizard's controls (so the user cannot act
    // between the start and the worker's first step), then starts the thread. False when the
    // thread was started before.
    bool ResumeThread();

protected:
    // Calls the runnable's Run; answers false, so the thread ends without a message loop.
    bool initInstance() override;
    int exitInstance() override;

private:
    CRunnable* runnable_ = nullptr;
};
