// The recording window and the fixture of the window-system tests.
#include "UiTestSupport.hpp"

#include "ui/resources.h"

#include <sstream>

namespace ui::test {

// Every recording window returns this handler's result for each WM_NOTIFY it records. SetUp and
// TearDown both reset it to null so that one test's answer never reaches the next test.
std::function<LRESULT(const NMHDR&)> notifyAnswer;

// The list is a function-local static, so it is made on first use and shared by all recording
// windows and all tests. SetUp clears it before each test.
std::vector<Event>& events() {
    static std::vector<Event> list;
    return list;
}

namespace {

// Command codes are checked only for WM_COMMAND, because their numbers can overlap notification
// codes. Any code not listed prints as the generic message name.
const char* codeName(UINT message, UINT code) {
    if (message == WM_COMMAND) {
        switch (code) {
        case BN_CLICKED: return "BN_CLICKED";
        case CBN_SELCHANGE: return "CBN_SELCHANGE";
        case CBN_DROPDOWN: return "CBN_DROPDOWN";
        case CBN_CLOSEUP: return "CBN_CLOSEUP";
        case CBN_SELENDOK: return "CBN_SELENDOK";
        case EN_CHANGE: return "EN_CHANGE";
        case EN_UPDATE: return "EN_UPDATE";
        default: return "WM_COMMAND";
        }
    }
    if (code == NM_CLICK) return "NM_CLICK";
    if (code == NM_DBLCLK) return "NM_DBLCLK";
    if (code == LVN_ITEMCHANGING) return "LVN_ITEMCHANGING";
    if (code == LVN_ITEMCHANGED) return "LVN_ITEMCHANGED";
    if (code == LVN_INSERTITEM) return "LVN_INSERTITEM";
    if (code == LVN_DELETEITEM) return "LVN_DELETEITEM";
    if (code == LVN_DELETEALLITEMS) return "LVN_DELETEALLITEMS";
    if (code == TVN_SELCHANGING) return "TVN_SELCHANGING";
    if (code == TVN_SELCHANGED) return "TVN_SELCHANGED";
    if (code == TVN_ITEMEXPANDING) return "TVN_ITEMEXPANDING";
    if (code == TVN_ITEMEXPANDED) return "TVN_ITEMEXPANDED";
    if (code == TVN_DELETEITEM) return "TVN_DELETEITEM";
    if (code == TCN_SELCHANGING) return "TCN_SELCHANGING";
    if (code == TCN_SELCHANGE) return "TCN_SELCHANGE";
    return "WM_NOTIFY";
}

// Commands and notifications are recorded and answered here without default processing. Every
// other message goes to DefWindowProcA.
LRESULT recorderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) {
        Event e;
        e.message = m;
        e.id = LOWORD(w);
        e.code = HIWORD(w);
        events().push_back(e);
        return 0;
    }
    if (m == WM_NOTIFY) {
        // For a notification, lParam points to a header at the start of a larger structure. The
        // sender's class decides which larger structure to read.
        auto* header = reinterpret_cast<NMHDR*>(l);
        Event e;
        e.message = m;
        e.id = static_cast<int>(header->idFrom);
        e.code = header->code;
        std::string cls = windowClassName(header->hwndFrom);
        if (cls == "SysListView32") {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(l);
            e.item = nm->iItem;
            // For a click, the changed states are not read. For a click on a row (iItem >= 0), the
            // row's state image is read at that moment instead. A click off every row records only
            // iItem.
            if (header->code != NM_CLICK && header->code != NM_DBLCLK) {
                e.oldState = nm->uOldState;
                e.newState = nm->uNewState;
                e.changed = nm->uChanged;
            } else if (nm->iItem >= 0) {
                e.checkedNow = static_cast<UINT>(SendMessageA(header->hwndFrom, LVM_GETITEMSTATE,
                                                              static_cast<WPARAM>(nm->iItem), LVIS_STATEIMAGEMASK));
            }
        } else if (cls == "SysTreeView32" && header->code != NM_CLICK && header->code != NM_DBLCLK) {
            auto* nm = reinterpret_cast<NMTREEVIEWA*>(l);
            e.changed = nm->action;
            // TVN_DELETEITEM names its item in itemOld. The other tree notifications name it in
            // itemNew.
            e.treeItem = reinterpret_cast<std::uintptr_t>(
                header->code == TVN_DELETEITEM ? nm->itemOld.hItem : nm->itemNew.hItem);
        }
        events().push_back(e);
        return notifyAnswer ? notifyAnswer(*header) : 0;
    }
    return DefWindowProcA(h, m, w, l);
}

} // namespace

// Each event gives its name, then its row in parentheses when the row is 0 or more, then a space.
// For example, a change of row 0 gives "LVN_ITEMCHANGED(0) ". An empty list gives "".
std::string summary(const std::vector<Event>& list) {
    std::ostringstream out;
    for (const auto& e : list) {
        out << codeName(e.message, e.code);
        if (e.item >= 0) out << "(" << e.item << ")";
        out << " ";
    }
    return out.str();
}

// A default DialogTemplate maps a rectangle n units wide, and the mapped right edge is the width
// in pixels.
LONG dluX(int n) {
    DialogTemplate t;
    return MapDialogRect(t, RECT{0, 0, n, 0}).right;
}

LONG dluY(int n) {
    DialogTemplate t;
    return MapDialogRect(t, RECT{0, 0, 0, n}).bottom;
}

HWND makeRecorder(int w, int h) {
    WNDCLASSA c;
    c.lpfnWndProc = recorderProc;
    c.background = GetSysColor(COLOR_BTNFACE);
    c.lpszClassName = "TestRecorder";
    RegisterClassA(&c);
    return CreateWindowExA(0, "TestRecorder", "recorder", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, 0);
}

void UiTest::SetUp() {
    driver::reset();
    boxes::clearRecorded();
    commonDialogs::clearRecorded();
    events().clear();
    notifyAnswer = nullptr;
}

// Driver errors are turned into failures only while expectNoDriverErrors is still true. The driver
// is reset only after its errors are read, so that they are not dropped before being reported.
void UiTest::TearDown() {
    if (expectNoDriverErrors) {
        for (const auto& e : driver::errors()) ADD_FAILURE() << "driver: " << e;
    }
    EXPECT_EQ(0, runningWorkers());
    notifyAnswer = nullptr;
    driver::reset();
}

} // namespace ui::test
