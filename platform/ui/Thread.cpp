// Worker threads that own their thread and count as running workers, and joins that serve.
#include "Internal.hpp"

#include <cstdio>
#include <exception>

#include "ui/thread.h"

namespace ui {
namespace {
std::atomic<int> runningCount{0};
}

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() {
    if (thread_.joinable()) thread_.join();
}

bool WorkerThread::resume() {
    if (started_) return false;
    started_ = true;
    ++runningCount;
    thread_ = std::thread([this] { body(); });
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
