// Worker threads of the user interface, and waits that keep the waiting thread's windows
// answering.
//
// A WorkerThread is made suspended and owns its thread: resume() starts it, the destructor
// joins it. While it runs it counts as a running worker, which modal loops and the driver's
// "wait" use to tell an idle interface from one that still expects a worker's messages.
// Waiting for a worker with waitServingMessages() serves the messages other threads send to
// the waiting thread, so a worker that sends to the waiting thread's windows (progress,
// list rows, enabling controls) completes instead of hanging both threads. The environment
// variable NUVIX_UI_WORKER_DELAY_MS (milliseconds, up to 60000) holds every worker back that
// long before its work: a slow machine for tests.
#pragma once
#include <atomic>
#include <functional>
#include <thread>
#include "ui/types.h"

namespace ui {

class WorkerThread {
public:
    WorkerThread();
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread (once). Answers false when it was started before.
    bool resume();
    bool started() const { return started_; }
    // True from resume() until the thread's body has returned.
    bool running() const { return started_ && !finished_.load(); }
    // STILL_ACTIVE while running, else the exit code (0 before resume()).
    DWORD exitCode() const;
    // Waits for the end of the thread, serving the messages sent to the calling thread.
    void waitServingMessages();
    // Waits for the end of the thread without serving messages, and joins it.
    void join();

protected:
    // The thread's work, in the order of a Win32 thread object: initInstance, then the
    // thread's message loop when initInstance answers true, then exitInstance, whose answer
    // is the exit code.
    virtual bool initInstance() { return false; }
    virtual int exitInstance() { return 0; }

private:
    void body();

    std::thread thread_;
    bool started_ = false;
    std::atomic<bool> finished_{false};
    std::atomic<DWORD> exitCode_{0};
};

// A worker that runs one function.
class FunctionThread : public WorkerThread {
public:
    explicit FunctionThread(std::function<void()> work) : work_(std::move(work)) {}
    ~FunctionThread() override;

protected:
    bool initInstance() override;

private:
    std::function<void()> work_;
};

// Worker threads started and not yet ended, in the whole process.
int runningWorkers();

// Waits until done() answers true, serving the messages sent to the calling thread and, with
// dispatchPosted, also dispatching its posted messages and paints. done() is asked again
// whenever a message arrives, a worker ends or wake() is called.
void waitServing(const std::function<bool()>& done, bool dispatchPosted = false);
// Wakes every thread waiting in waitServing, WaitMessage or a modal loop to look again.
void wakeWaitingThreads();

} // namespace ui
