// Work that a page's worker hands to the page's own thread: the worker reads its copies of the
// records and the list rows, and every change of the records, the lists, the environment and
// every message box is made on the user-interface thread, which the worker waits for.
#pragma once
#include <functional>

#include "ui/wnd.h"

namespace pageCalls {

// The message a page answers by running the work its lParam points to.
inline constexpr ui::UINT WM_PAGE_CALL = ui::WM_USER + 0x220;

// The page's handler of WM_PAGE_CALL (every CWorkerPage has it).
inline ui::LRESULT run(ui::LPARAM work) {
    if (work) (*reinterpret_cast<const std::function<void()>*>(work))();
    return 0;
}

// Runs work on the page's thread and waits for it; false (nothing run) when the page's window
// is gone.
inline bool call(const ui::Wnd& page, const std::function<void()>& work) {
    if (!ui::IsWindow(page.hwnd())) return false;
    page.sendMessage(WM_PAGE_CALL, 0, reinterpret_cast<ui::LPARAM>(&work));
    return true;
}

} // namespace pageCalls
