// Worker threads that own their thread and count as running workers, and joins that serve.
#include "Internal.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "ui/thread.h"

namespace ui {
namespace {
std::atomic<int> runningCount{0};

// A slow machine made on purpose: NUVIX_UI_WORKER_DELAY_MS holds each worker back this long
// before its work, so that a test can show that what a session does and shows does not hang on
// how soon a worker runs. Read once, on the thread that starts the first worker, before any
// worker could change the environment.
std::chrono::milliseconds workerDelay() {
    static const std::chrono::milliseconds delay = [] {
        const char* text = std::getenv("NUVIX_UI_WORKER_DELAY_MS");
        const long ms = text ? std::strtol(text, nullptr, 10) : 0;
        return std::chrono::milliseconds(ms > 0 && ms <= 60000 ? ms : 0);
    }();
    return delay;
}
} // namespace

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() {
    if (thread_.joinable()) thread_.join();
}

bool WorkerThread::resume() {
    if (started_) return false;
    started_ = true;
    ++runningCount;
    const std::chrono::milliseconds delay = workerDelay();
    thread_ = std::thread([this, delay] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        body();
    });
    return true;
}

void WorkerThread::body() {
    int code = 0;
    try {
        if (initInstance()) {
            MSG m;
            while (GetMessageA(&m, nullptr, 0, 0)) DispatchMessageA(&m);
        }
        code = exitInstance();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ui: a worker thread failed: %s\n", e.what());
        code = -1;
    } catch (...) {
        std::fprintf(stderr, "ui: a worker thread failed\n");
        code = -1;
    }
    exitCode_ = static_cast<DWORD>(code);
    finished_ = true;
    --runningCount;
    wakeWaitingThreads();
}

DWORD WorkerThread::exitCode() const {
    if (!started_) return 0;
    return finished_.load() ? exitCode_.load() : STILL_ACTIVE;
}

void WorkerThread::waitServingMessages() {
    if (!started_) return;
    waitServing([this] { return finished_.load(); });
    join();
}

void WorkerThread::join() {
    if (thread_.joinable()) thread_.join();
}

FunctionThread::~FunctionThread() { join(); }

bool FunctionThread::initInstance() {
    if (work_) work_();
    return false;
}

int runningWorkers() { return runningCount.load(); }

} // namespace ui
