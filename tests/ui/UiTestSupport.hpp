// What the window-system tests share: a fixture that resets the driver and the recorded
// dialogs, and a top-level window that records the notifications and commands it receives.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "ui/window.h"

namespace ui::test {

// One notification (WM_NOTIFY) or command (WM_COMMAND) as the parent saw it.
struct Event {
    UINT message = 0;
    int id = 0;
    UINT code = 0;       // notification code, or the command's code
    int item = -1;       // list row, or -1
    UINT oldState = 0;
    UINT newState = 0;
    UINT changed = 0;    // LVIF_* of a list change, the action of a tree change
    std::uintptr_t treeItem = 0;
    UINT checkedNow = 0; // for NM_CLICK: the clicked row's state image at that moment
};

std::vector<Event>& events();
// Names of the codes in order, like "LVN_ITEMCHANGED(1) NM_CLICK(1)", for readable failures.
std::string summary(const std::vector<Event>& list);

// Answers for notifications the recording window receives (null: 0).
extern std::function<LRESULT(const NMHDR&)> notifyAnswer;

// Pixels of n dialog units of the 8-point "MS Sans Serif" dialog font, across and down.
LONG dluX(int n);
LONG dluY(int n);

// A visible top-level window of size w x h that records what its children tell it.
HWND makeRecorder(int w = 400, int h = 300);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Fails the test on driver errors, unless a test clears them.
    bool expectNoDriverErrors = true;
};

} // namespace ui::test
