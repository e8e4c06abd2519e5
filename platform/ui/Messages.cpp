// Per-thread message queues: sending across threads with the waiting sender serving what is
// sent to it, posting, retrieving with made-up WM_PAINT, and the waits that keep serving.
#include "Internal.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "ui/thread.h"

namespace ui {
namespace detail {
namespace {

// liveQueues holds raw pointers to every queue created and not yet retired, under queuesLock.
// wakeWaitingThreads walks this list.
std::mutex queuesLock;
std::vector<ThreadQueue*> liveQueues;
// Ids start at 1 so that 0 in threadIdentity can mean "not yet assigned".
std::atomic<DWORD> nextThreadId{1};
// The last cursor position set through setMessagePos is shared by all threads and stamped into
// every posted message.
std::atomic<LONG> cursorX{0};
std::atomic<LONG> cursorY{0};

// result and done are written together under the sender's mutex, which is the same mutex
// deliverAcross checks them under. The notify happens after unlocking.
void complete(SentMessage& sm, LRESULT result) {
    auto sender = sm.sender;
    {
        std::lock_guard<std::mutex> lock(sender->mutex);
        sm.result = result;
        sm.done = true;
    }
    sender->wake.notify_all();
}

// Ends a thread's queue: what is still sent to it is answered 0, its windows are forgotten.
void retire(ThreadQueue& q) {
    // Pending sent messages are swapped out under the queue lock but completed after releasing it,
    // because complete takes each sender's mutex. Posted messages are dropped, and alive = false
    // makes later sends and posts to this queue return 0 or FALSE.
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.alive = false;
        pending.swap(q.sent);
        q.posted.clear();
    }
    for (auto& sm : pending) complete(*sm, 0);
    {
        std::lock_guard<std::mutex> lock(queuesLock);
        liveQueues.erase(std::remove(liveQueues.begin(), liveQueues.end(), &q), liveQueues.end());
    }
    forgetThreadWindows(q);
}

struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    // The thread_local holder is destroyed at thread exit, which retires the queue. The shared_ptr
    // keeps the ThreadQueue itself alive for senders and windows that still hold it.
    ~QueueHolder() {
        if (queue) retire(*queue);
    }
};
thread_local QueueHolder holder;
thread_local DWORD threadIdentity = 0;

// If the target is already retired, it returns 0 without queueing. While waiting it serves
// messages sent to this thread, so two threads sending to each other both progress. Each wake
// rechecks done under its own mutex, matching how complete sets it.
LRESULT deliverAcross(const std::shared_ptr<ThreadQueue>& target,
                      const std::shared_ptr<SentMessage>& sm) {
    auto me = currentQueue();
    sm->sender = me;
    {
        std::lock_guard<std::mutex> lock(target->mutex);
        if (!target->alive) return 0;
        target->sent.push_back(sm);
    }
    target->wake.notify_all();
    for (;;) {
        serveSent(*me);
        std::unique_lock<std::mutex> lock(me->mutex);
        if (sm->done) return sm->result;
        me->wake.wait(lock, [&] { return sm->done || !me->sent.empty(); });
        if (sm->done) return sm->result;
    }
}

// A null filter accepts any window, and a 0,0 range accepts every message.
bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// Takes the next posted message, WM_QUIT, or a WM_PAINT for an invalid visible window.
bool takeMessage(ThreadQueue& q, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    // Messages are taken in this order: sent messages are served, then the first matching posted
    // message in FIFO order, then WM_QUIT only when no window filter is given, then a made-up
    // WM_PAINT. Without remove, the posted message and the quit flag stay. messagePos is updated
    // either way.
    serveSent(q);
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (!matches(*it, filter, first, last)) continue;
            *out = *it;
            if (remove) q.posted.erase(it);
            q.messagePos = MAKELONG(static_cast<WORD>(out->pt.x), static_cast<WORD>(out->pt.y));
            return true;
        }
        if (q.quit && !filter) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = static_cast<WPARAM>(q.quitCode);
            if (remove) q.quit = false;
            return true;
        }
    }
    // A filter range that excludes WM_PAINT stops here, so no paint is made up for it.
    if (first != 0 || last != 0) {
        if (WM_PAINT < first || WM_PAINT > last) return false;
    }
    // Entries whose window is gone, valid or hidden are dropped. A window that still needs
    // painting stays listed until PaintDC removes it, so each retrieval yields WM_PAINT again
    // until it is validated.
    for (auto it = q.needPaint.begin(); it != q.needPaint.end();) {
        HWND h = *it;
        WindowPtr w = lookupOwn(h);
        if (!w || !w->invalid || !IsWindowVisible(h)) {
            it = q.needPaint.erase(it);
            continue;
        }
        if (filter && filter != h) {
            ++it;
            continue;
        }
        *out = MSG{};
        out->hwnd = h;
        out->message = WM_PAINT;
        return true;
    }
    return false;
}

} // namespace

std::shared_ptr<ThreadQueue> currentQueue() {
    // The queue is created lazily on first use and registered in liveQueues.
    if (!holder.queue) {
        auto q = std::make_shared<ThreadQueue>();
        q->threadId = GetCurrentThreadId();
        {
            std::lock_guard<std::mutex> lock(queuesLock);
            liveQueues.push_back(q.get());
        }
        holder.queue = q;
    }
    return holder.queue;
}

// Unlike currentQueue, this never creates a queue and returns null for a thread that has none.
// SendMessageA compares against it, so a queueless thread always takes the cross-thread path.
ThreadQueue* existingQueue() { return holder.queue.get(); }

// Callers read the stamp before looking for work. If wakeWaitingThreads runs between that check
// and waitForActivity, the changed stamp ends the wait, so the wakeup is not lost.
std::uint64_t wakeStamp(ThreadQueue& q) {
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.wakeups;
}

// With withPosted false, only sent messages or a changed wakeups count end the wait, and posted or
// paint work does not.
void waitForActivity(ThreadQueue& q, std::uint64_t stamp, bool withPosted) {
    std::unique_lock<std::mutex> lock(q.mutex);
    q.wake.wait(lock, [&] {
        return !q.sent.empty() || q.wakeups != stamp ||
               (withPosted && (!q.posted.empty() || !q.needPaint.empty()));
    });
}

// Messages are popped one at a time under the lock and run outside it, so procedures may
// themselves send or post. Each message is answered exactly once, with 0 when its window is gone,
// belongs to another queue, or the call throws. The thrown error is printed to stderr.
int serveSent(ThreadQueue& q) {
    int served = 0;
    for (;;) {
        std::shared_ptr<SentMessage> sm;
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            if (q.sent.empty()) break;
            sm = q.sent.front();
            q.sent.pop_front();
        }
        LRESULT result = 0;
        try {
            if (sm->call) {
                result = sm->call();
            } else if (WindowPtr w = lookup(sm->window); w && w->queue.get() == &q) {
                result = callProcedure(w, sm->message, sm->wParam, sm->lParam);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ui: a message sent from another thread failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "ui: a message sent from another thread failed\n");
        }
        complete(*sm, result);
        ++served;
    }
    return served;
}

// fn runs on the target's thread, and the caller blocks until it returns, serving its own sent
// messages meanwhile.
LRESULT callAcross(const std::shared_ptr<ThreadQueue>& target, std::function<LRESULT()> fn) {
    auto sm = std::make_shared<SentMessage>();
    sm->call = std::move(fn);
    return deliverAcross(target, sm);
}

void setMessagePos(POINT screen) {
    // Only the low 16 bits of each coordinate are kept, so negative coordinates wrap as in a
    // packed Win32 message position.
    currentQueue()->messagePos = MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    cursorX = screen.x;
    cursorY = screen.y;
}

} // namespace detail

using namespace detail;

DWORD GetCurrentThreadId() {
    // Ids are handed out per thread on first call from an atomic counter, so they are unique
    // within this process and start at 1.
    if (!threadIdentity) threadIdentity = nextThreadId++;
    return threadIdentity;
}

// An unknown window gives 0. A window on this thread's queue is called directly; any other blocks
// in deliverAcross until the owner answers.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookup(window);
    if (!w) return 0;
    if (w->queue.get() == existingQueue()) return callProcedure(w, message, wParam, lParam);
    auto sm = std::make_shared<SentMessage>();
    sm->window = window;
    sm->message = message;
    sm->wParam = wParam;
    sm->lParam = lParam;
    return deliverAcross(w->queue, sm);
}

// It fails with FALSE for an unknown window or a retired queue. The owner is woken after the lock
// is released.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = lookup(window);
    if (!w) return FALSE;
    MSG m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.pt = POINT{cursorX.load(), cursorY.load()};
    {
        std::lock_guard<std::mutex> lock(w->queue->mutex);
        if (!w->queue->alive) return FALSE;
        w->queue->posted.push_back(m);
    }
    w->queue->wake.notify_all();
    return TRUE;
}

// Only a flag and code are set, and a second call overwrites the code. takeMessage delivers it
// after all posted messages and only to retrievals without a window filter.
void PostQuitMessage(int exitCode) {
    auto q = currentQueue();
    std::lock_guard<std::mutex> lock(q->mutex);
    q->quit = true;
    q->quitCode = exitCode;
}

BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last) {
    auto q = currentQueue();
    for (;;) {
        // The stamp is taken before trying to retrieve, so any activity after a failed attempt
        // ends the wait. GetMessageA returns FALSE only for WM_QUIT.
        std::uint64_t stamp = wakeStamp(*q);
        if (takeMessage(*q, message, window, first, last, true))
            return message->message != WM_QUIT;
        waitForActivity(*q, stamp, true);
    }
}

// It never waits. Sent messages are still served before it looks.
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
    auto q = currentQueue();
    return takeMessage(*q, message, window, first, last, (remove & PM_REMOVE) != 0);
}

// Only windows lookupOwn finds are dispatched, otherwise the result is 0. WM_PAINT leaves
// messagePos alone because made-up paints carry a zero point.
LRESULT DispatchMessageA(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    WindowPtr w = lookupOwn(message->hwnd);
    if (!w) return 0;
    if (message->message != WM_PAINT)
        w->queue->messagePos =
            MAKELONG(static_cast<WORD>(message->pt.x), static_cast<WORD>(message->pt.y));
    LRESULT r = callProcedure(w, message->message, message->wParam, message->lParam);
    if (message->message == WM_PAINT) {
        // A procedure that does not validate would get WM_PAINT for ever.
        if (WindowPtr again = lookupOwn(message->hwnd); again && again->invalid)
            ValidateRect(message->hwnd, nullptr);
    }
    return r;
}

void WaitMessage() {
    // It returns on the first activity after the stamp, even if nothing is then retrieved.
    auto q = currentQueue();
    std::uint64_t stamp = wakeStamp(*q);
    serveSent(*q);
    waitForActivity(*q, stamp, true);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    // A null procedure falls back to DefWindowProcA.
    if (!procedure) return DefWindowProcA(window, message, wParam, lParam);
    return procedure(window, message, wParam, lParam);
}

// Threads that never created a queue report 0.
DWORD GetMessagePos() {
    ThreadQueue* q = existingQueue();
    return q ? q->messagePos : 0;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    point->x = cursorX.load();
    point->y = cursorY.load();
    return TRUE;
}

// Each round serves sent messages, optionally dispatches every posted one, then checks done. A
// WM_QUIT met here is posted again and dispatching stops, so the outer GetMessageA loop still sees
// it.
void waitServing(const std::function<bool()>& done, bool dispatchPosted) {
    auto q = currentQueue();
    for (;;) {
        std::uint64_t stamp = wakeStamp(*q);
        serveSent(*q);
        if (dispatchPosted) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(m.wParam));
                    break;
                }
                DispatchMessageA(&m);
            }
        }
        if (done()) return;
        waitForActivity(*q, stamp, dispatchPosted);
    }
}

// Every live queue's wakeups is bumped, so each waiting thread rechecks its condition, for example
// the done predicate of waitServing.
void wakeWaitingThreads() {
    std::lock_guard<std::mutex> lock(queuesLock);
    for (ThreadQueue* q : liveQueues) {
        {
            std::lock_guard<std::mutex> inner(q->mutex);
            ++q->wakeups;
        }
        q->wake.notify_all();
    }
}

} // namespace ui
