// Windows belong to their thread: sends across threads wait until the owner serves them, posts
// only queue, and waits serve what other threads send so that two threads never wait for each
// other.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "UiTestSupport.hpp"
#include "ui/thread.h"
#include "ui/window.h"

using namespace ui;
using namespace ui::test;

namespace {

// Answers every message with its own number plus the window's thread id, and records it.
std::vector<UINT>* seen = nullptr;
// Holds the id of the thread that created the echo window, so echoProc can check that it runs
// there.
DWORD ownerThread = 0;

LRESULT echoProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Only messages from WM_USER to WM_USER + 99 are recorded and answered. All others get default
    // processing.
    if (m >= WM_USER && m < WM_USER + 100) {
        if (seen) seen->push_back(m);
        EXPECT_EQ(ownerThread, GetCurrentThreadId()) << "a window's procedure runs on its own thread";
        // For example, WM_USER + 3 with wParam 4 gives 3 * 10 + 4 = 34.
        return static_cast<LRESULT>(m - WM_USER) * 10 + static_cast<LRESULT>(w);
    }
    return DefWindowProcA(h, m, w, l);
}

struct Echo {
    HWND window;
    Echo() {
        WNDCLASSA c;
        c.lpfnWndProc = echoProc;
        c.lpszClassName = "TestEcho";
        RegisterClassA(&c);
        // Set before the window is created, so any test message to the window is checked against
        // its creator.
        ownerThread = GetCurrentThreadId();
        window = CreateWindowExA(0, "TestEcho", "echo", 0, 0, 0, 10, 10, nullptr, 0);
    }
    ~Echo() { DestroyWindow(window); }
};

} // namespace

TEST_F(UiTest, SendFromAnotherThreadWaitsUntilTheOwnerServesIt) {
    Echo echo;
    std::vector<UINT> log;
    seen = &log;
    std::atomic<LRESULT> answer{-1};
    // The worker does not run until resume().
    FunctionThread worker([&] { answer = SendMessageA(echo.window, WM_USER + 3, 4, 0); });
    worker.resume();
    // The owner serves the send while it waits for the worker.
    worker.waitServingMessages();
    // Reset before log goes out of scope, so seen never points at a vector that is gone.
    seen = nullptr;
    EXPECT_EQ(34, answer.load());
    EXPECT_EQ(std::vector<UINT>{WM_USER + 3}, log);
}

TEST_F(UiTest, PostedMessagesWaitInTheQueueSentOnesDoNot) {
    Echo echo;
    std::vector<UINT> log;
    seen = &log;
    // Posted by the owner before the worker starts, so it comes first in the queue.
    PostMessageA(echo.window, WM_USER + 1, 0, 0);
    FunctionThread worker([&] {
        PostMessageA(echo.window, WM_USER + 2, 0, 0);
        SendMessageA(echo.window, WM_USER + 5, 0, 0);
    });
    worker.resume();
    worker.waitServingMessages();
    // Serving sent messages left the posted ones queued, in order.
    EXPECT_EQ(std::vector<UINT>{WM_USER + 5}, log);
    MSG m;
    std::vector<UINT> posted;
    // The filter keeps to the test's message range. Dispatching these posts also adds them to log,
    // which is no longer checked.
    while (PeekMessageA(&m, nullptr, WM_USER, WM_USER + 99, PM_REMOVE)) {
        posted.push_back(m.message);
        DispatchMessageA(&m);
    }
    seen = nullptr;
    EXPECT_EQ((std::vector<UINT>{WM_USER + 1, WM_USER + 2}), posted);
}

TEST_F(UiTest, GetMessageServesSentMessagesWhileItWaitsForAPostedOne) {
    Echo echo;
    std::vector<UINT> log;
    seen = &log;
    FunctionThread worker([&] {
        SendMessageA(echo.window, WM_USER + 7, 0, 0);
        PostMessageA(echo.window, WM_USER + 8, 0, 0);
    });
    worker.resume();
    MSG m;
    // The worker's send of WM_USER + 7 is served inside GetMessageA. Retrieved posts are never
    // dispatched, so WM_USER + 8 is not recorded.
    do {
        ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    } while (m.message != WM_USER + 8);
    worker.join();
    seen = nullptr;
    EXPECT_EQ(std::vector<UINT>{WM_USER + 7}, log);
}

TEST_F(UiTest, TwoThreadsSendingToEachOtherBothComplete) {
    Echo echo;
    std::atomic<HWND> workerWindow{nullptr};
    std::atomic<bool> quit{false};
    std::atomic<LRESULT> fromWorker{0};
    FunctionThread worker([&] {
        HWND own = CreateWindowExA(0, "Static", "worker", 0, 0, 0, 10, 10, nullptr, 0);
        workerWindow = own;
        // A send to the main thread, which is itself sending to us meanwhile.
        fromWorker = SendMessageA(echo.window, WM_USER + 1, 1, 0);
        // While waiting for quit, the worker serves sends to its own window, such as
        // SetWindowTextA below.
        waitServing([&] { return quit.load(); });
        DestroyWindow(own);
    });
    worker.resume();
    // Waiting while serving lets the worker's send to echo.window complete while main waits for
    // the worker's window.
    waitServing([&] { return workerWindow.load() != nullptr; });
    EXPECT_EQ(TRUE, SetWindowTextA(workerWindow, "renamed"));   // served by the worker
    EXPECT_EQ("renamed", windowText(workerWindow));
    // quit is set before the waiting threads are woken, so the worker's wait finds it true.
    quit = true;
    wakeWaitingThreads();
    worker.waitServingMessages();
    EXPECT_EQ(11, fromWorker.load());
}

TEST_F(UiTest, CallsOnAForeignWindowAreCarriedOutByItsThread) {
    Echo echo;
    FunctionThread worker([&] {
        // Each call comes from the worker but acts on a window owned by the main thread.
        // waitServingMessages below lets main carry the calls out.
        EnableWindow(echo.window, FALSE);
        ShowWindow(echo.window, SW_SHOW);
        SetWindowTextA(echo.window, "from the worker");
    });
    worker.resume();
    worker.waitServingMessages();
    EXPECT_FALSE(IsWindowEnabled(echo.window));
    EXPECT_TRUE(IsWindowVisible(echo.window));
    EXPECT_EQ("from the worker", windowText(echo.window));
}

TEST_F(UiTest, WindowsOfAnEndedThreadAreGoneAndSendsToThemAnswerZero) {
    HWND left = nullptr;
    FunctionThread worker([&] { left = CreateWindowExA(0, "Static", "x", 0, 0, 0, 5, 5, nullptr, 0); });
    worker.resume();
    // join() waits without serving messages. That is safe because nothing here sends to the main
    // thread.
    worker.join();
    EXPECT_FALSE(IsWindow(left));
    EXPECT_EQ(0, SendMessageA(left, WM_GETTEXTLENGTH, 0, 0));
    // PostMessageA to a destroyed window fails rather than queueing.
    EXPECT_FALSE(PostMessageA(left, WM_USER, 0, 0));
}

TEST_F(UiTest, OnlyTheOwnerMayDestroyAWindow) {
    Echo echo;
    // Starts as TRUE, so a FALSE afterwards can only come from the worker's DestroyWindow call.
    std::atomic<BOOL> destroyed{TRUE};
    FunctionThread worker([&] { destroyed = DestroyWindow(echo.window); });
    worker.resume();
    worker.waitServingMessages();
    EXPECT_FALSE(destroyed.load());
    EXPECT_TRUE(IsWindow(echo.window));
}

TEST_F(UiTest, WorkerExitCodeAndRunningCount) {
    std::atomic<bool> go{false};
    FunctionThread worker([&] {
        while (!go) std::this_thread::yield();
    });
    // Before resume() the exit code is 0. While running it is STILL_ACTIVE, and the spin on go
    // keeps the worker running while the count is checked.
    EXPECT_EQ(0u, worker.exitCode());
    worker.resume();
    EXPECT_EQ(STILL_ACTIVE, worker.exitCode());
    EXPECT_EQ(1, runningWorkers());
    go = true;
    worker.waitServingMessages();
    EXPECT_EQ(0u, worker.exitCode());
    EXPECT_EQ(0, runningWorkers());
}
