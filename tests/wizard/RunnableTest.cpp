// The worker runner: the start protocol, the stop request between steps, and the wait that
// keeps serving the worker's synchronous calls to the waiting thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "Runnable.hpp"
#include "ui/thread.h"
#include "ui/window.h"

using namespace ui;

namespace {

// Five steps, each a synchronous call to a window of the test's thread.
class Steps : public CRunnable {
public:
    // Keeps the window that every step sends to; it belongs to the test's thread, so each step's
    // send blocks until that thread serves it.
    explicit Steps(HWND target) : target_(target) {}
    // Stops and waits for a worker still running before the members it uses are destroyed.
    ~Steps() override { StopWorkerAndWait(true); }

    // The stop is checked before each step, not inside one: stopped while the hook holds step 2,
    // the worker still sends and counts step 2, then sees the stop at the top of step 3, so done
    // ends at 3 and MarkIdle is skipped.
    void Run() override {
        for (int i = 0; i < 5; ++i) {
            if (StopRequested()) {
                stoppedEarly = true;
                return;
            }
            // The hook runs before the send, so a test can hold the worker at a chosen step.
            if (between) between(i);
            SendMessageA(target_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("step"));
            ++done;
        }
        MarkIdle();
    }

    // Set before the worker starts; the counters below are atomic because the worker writes them
    // while the test thread reads them.
    std::function<void(int)> between;
    std::atomic<int> done{0};
    std::atomic<bool> stoppedEarly{false};

private:
    HWND target_;
};

// Four steps that only count, each behind the runner's step boundary.
class Counted : public CRunnable {
public:
    ~Counted() override { StopWorkerAndWait(true); }

    // BeginStep returning false ends the run without MarkIdle; a watcher holding step 3 until the
    // stop leaves done at 2.
    void Run() override {
        for (std::size_t step = 1; step <= 4; ++step) {
            if (!BeginStep(step)) return;
            ++done;
        }
        MarkIdle();
    }

    std::atomic<int> done{0};
};

// BeginWorker hands back a worker that waits suspended until ResumeThread, so the runnable is set
// first; the ASSERT returns only from this helper.
void startWorker(CRunnable& runnable) {
    CInvokeLater* worker = runnable.BeginWorker();
    ASSERT_NE(nullptr, worker);
    worker->SetRunnable(&runnable);
    worker->ResumeThread();
}

class RunnableTest : public ::testing::Test {
protected:
    // The window is made on the test thread, which is the thread the workers' sends must reach.
    void SetUp() override { target = CreateWindowExA(0, "Static", "", 0, 0, 0, 10, 10, nullptr, 0); }
    void TearDown() override {
        DestroyWindow(target);
        EXPECT_EQ(0, runningWorkers());
    }
    HWND target = nullptr;
};

} // namespace

TEST_F(RunnableTest, StartProtocolClearsTheFlagThenRunsOnce) {
    Steps steps(target);
    EXPECT_TRUE(steps.IsIdle());
    EXPECT_FALSE(steps.IsWorkerRunning());
    CInvokeLater* worker = steps.BeginWorker();
    ASSERT_NE(nullptr, worker);
    EXPECT_EQ(&steps, worker->SetRunnable(&steps));
    // BeginWorker alone clears the idle flag, before the worker has run anything.
    EXPECT_FALSE(steps.IsIdle());
    EXPECT_FALSE(steps.IsWorkerRunning()) << "suspended until resumed";
    ASSERT_TRUE(worker->ResumeThread());
    // A worker resumes once; the second call reports false.
    EXPECT_FALSE(worker->ResumeThread());
    // The worker's sends reach this thread, so the wait serves them while it polls.
    waitServing([&] { return !steps.IsWorkerRunning(); });
    EXPECT_EQ(5, steps.done.load());
    EXPECT_TRUE(steps.IsIdle());
    EXPECT_EQ(0u, worker->exitCode());
    steps.StopWorkerAndWait();   // nothing runs: nothing to do
    EXPECT_FALSE(steps.stoppedEarly.load());
}

TEST_F(RunnableTest, StopBetweenStepsEndsTheRunWhileTheWaitServesItsCalls) {
    Steps steps(target);
    std::atomic<bool> atStep{false};
    // At step 2 the hook marks the test, wakes waiters so the predicate is checked again, then
    // spins until the stop.
    steps.between = [&](int i) {
        if (i != 2) return;
        atStep = true;
        wakeWaitingThreads();
        while (!steps.StopRequested()) std::this_thread::yield();
        // The worker calls into the waiting thread after the stop request.
    };
    CInvokeLater* worker = steps.BeginWorker();
    worker->SetRunnable(&steps);
    worker->ResumeThread();
    waitServing([&] { return atStep.load(); });
    // While a worker works, BeginWorker returns nullptr instead of a second one.
    EXPECT_EQ(nullptr, steps.BeginWorker()) << "a second worker while one works";
    // After the stop the worker still sends step 2's text to this thread, so the stop's wait must
    // serve it for the run to end.
    steps.StopWorkerAndWait();
    EXPECT_FALSE(steps.IsWorkerRunning());
    EXPECT_TRUE(steps.stoppedEarly.load());
    EXPECT_EQ(3, steps.done.load());
    EXPECT_EQ("step", windowText(target));
}

TEST_F(RunnableTest, ANewWorkerAfterTheLastOneEnded) {
    Steps steps(target);
    for (int round = 0; round < 2; ++round) {
        CInvokeLater* worker = steps.BeginWorker();
        ASSERT_NE(nullptr, worker);
        worker->SetRunnable(&steps);
        worker->ResumeThread();
        waitServing([&] { return !steps.IsWorkerRunning(); });
    }
    // Two full runs of five steps each: 5 + 5.
    EXPECT_EQ(10, steps.done.load());
}

TEST_F(RunnableTest, AStepWatcherSeesOnlyItsRunnersStepsBeforeEachLooksAtTheStop) {
    Counted watched;
    Counted other;
    // holdAt starts at 0, which matches no step, so the first runs are never held.
    std::vector<std::size_t> seen;   // written by the worker, read once it has ended
    std::atomic<bool> holding{false};
    std::size_t holdAt = 0;
    watched.WatchSteps([&](std::size_t step) {
        seen.push_back(step);
        if (step != holdAt) return;
        holding = true;
        wakeWaitingThreads();
        while (!watched.StopRequested()) std::this_thread::yield();
    });

    startWorker(other);
    waitServing([&] { return !other.IsWorkerRunning(); });
    EXPECT_EQ(4, other.done.load());
    // Only the runner the watcher was given calls it.
    EXPECT_TRUE(seen.empty()) << "another runner's steps";

    startWorker(watched);
    waitServing([&] { return !watched.IsWorkerRunning(); });
    EXPECT_EQ((std::vector<std::size_t>{1, 2, 3, 4}), seen);
    EXPECT_EQ(4, watched.done.load());

    // Stopped while its watcher holds step 3: that step is not done, nor any after it.
    seen.clear();
    watched.done = 0;
    holdAt = 3;
    startWorker(watched);
    waitServing([&] { return holding.load(); });
    watched.StopWorkerAndWait();
    EXPECT_EQ((std::vector<std::size_t>{1, 2, 3}), seen);
    EXPECT_EQ(2, watched.done.load());
}
