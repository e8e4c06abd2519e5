// The built-in controls: what they tell their parent, and in which order, for changes the
// program makes and for a user's input through the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "UiTestSupport.hpp"
#include "ui/wnd.h"

using namespace ui;
using namespace ui::test;

namespace {

// Each test gets a fresh parent window to hold its controls. `take()` hands back the recorded
// events and clears them, so every check sees only what happened since the previous `take()`.
class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parent = makeRecorder(500, 400);
    }
    void TearDown() override {
        DestroyWindow(parent);
        UiTest::TearDown();
    }
    // Children sit at (10,10) in the parent; `id` is the control id that the parent's
    // notifications and `IsDlgButtonChecked` use.
    HWND child(const char* cls, DWORD style, int id, int w = 300, int h = 200, const char* text = "") {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent, id);
    }
    std::vector<Event> take() {
        auto e = events();
        events().clear();
        return e;
    }
    HWND parent = nullptr;
};


} // namespace

TEST_F(ControlsTest, ListAnnouncesChangesTheProgramMakes) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT | LVS_SINGLESEL, 7));
    list.setExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.insertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.insertColumn(1, "Home", LVCFMT_LEFT, 100);
    // Discards the notifications from creating the columns so that the first summary starts with
    // the row insert.
    take();

    // An inserted row with a check box has a state at once, and says so.
    EXPECT_EQ(0, list.insertItem(0, "first"));
    auto inserted = take();
    ASSERT_EQ("LVN_INSERTITEM(0) LVN_ITEMCHANGED(0) ", summary(inserted));
    // `inserted[1]` is the `LVN_ITEMCHANGED`: state image 1 (unchecked) appears from nothing, with
    // no `LVN_ITEMCHANGING` first.
    EXPECT_EQ(0u, inserted[1].oldState);
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(1), inserted[1].newState);
    EXPECT_FALSE(list.getCheck(0));

    list.setCheck(0, true);
    auto checked = take();
    ASSERT_EQ("LVN_ITEMCHANGING(0) LVN_ITEMCHANGED(0) ", summary(checked));
    // Checking moves the state image from 1 to 2; the changing/changed pair brackets it.
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(1), checked[1].oldState);
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), checked[1].newState);
    EXPECT_TRUE(list.getCheck(0));

    list.setItemText(0, 0, "renamed");
    auto renamed = take();
    ASSERT_EQ("LVN_ITEMCHANGING(0) LVN_ITEMCHANGED(0) ", summary(renamed));
    // Only the text flag is reported as changed for the item's own text.
    EXPECT_EQ(LVIF_TEXT, renamed[1].changed);
    list.setItemText(0, 1, "sub-item text");   // sub-items change quietly
    list.setItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    auto selected = take();
    ASSERT_EQ("LVN_ITEMCHANGING(0) LVN_ITEMCHANGED(0) ", summary(selected));
    EXPECT_EQ(LVIS_SELECTED, selected[1].newState & LVIS_SELECTED);
    // A state the row already has produces neither `LVN_ITEMCHANGING` nor `LVN_ITEMCHANGED`.
    list.setItemState(0, LVIS_SELECTED, LVIS_SELECTED);   // no change, no word
    EXPECT_TRUE(take().empty());
    EXPECT_EQ("renamed", list.getItemText(0, 0));
    EXPECT_EQ("sub-item text", list.getItemText(0, 1));
}

TEST_F(ControlsTest, ClickingARowDeselectsTheOldOneFirstThenClicks) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT | LVS_SINGLESEL, 7));
    list.insertColumn(0, "Name", LVCFMT_LEFT, 200);
    list.insertItem(0, "a");
    list.insertItem(1, "b");
    driver::selectRow(list.hwnd(), 0);
    take();
    driver::selectRow(list.hwnd(), 1);
    auto e = take();
    // In a single-selection list the old row 0 loses its selection (events 0 and 1) before row 1
    // gains it (events 2 and 3), and `NM_CLICK` comes last.
    ASSERT_EQ("LVN_ITEMCHANGING(0) LVN_ITEMCHANGED(0) LVN_ITEMCHANGING(1) LVN_ITEMCHANGED(1) NM_CLICK(1) ", summary(e));
    // `e[1]` is row 0's `LVN_ITEMCHANGED`; `e[3]` below is row 1's, which gains focus together
    // with selection.
    EXPECT_EQ(0u, e[1].newState & LVIS_SELECTED);
    EXPECT_EQ(LVIS_SELECTED | LVIS_FOCUSED, e[3].newState & (LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(1, list.getNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1, list.getSelectedCount());
    driver::doubleClickRow(list.hwnd(), 1);
    // Clicking a row that is already selected changes no state, so only the click notifications
    // appear.
    EXPECT_EQ("NM_CLICK(1) NM_DBLCLK(1) ", summary(take())) << "the row was selected already";
}

TEST_F(ControlsTest, ClickOnARowsCheckBoxClicksBeforeItToggles) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT | LVS_SINGLESEL, 7));
    list.setExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.insertColumn(0, "Name", LVCFMT_LEFT, 200);
    list.insertItem(0, "a");
    list.insertItem(1, "b");
    take();
    driver::toggleRow(list.hwnd(), 1);
    auto e = take();
    // On a check box, `NM_CLICK` is sent before the state change, the reverse of a click on the
    // row itself.
    ASSERT_EQ("NM_CLICK(1) LVN_ITEMCHANGING(1) LVN_ITEMCHANGED(1) ", summary(e));
    // `checkedNow` holds the check state read while `NM_CLICK` was being recorded; it is still
    // image 1.
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(1), e[0].checkedNow) << "still unchecked while NM_CLICK is handled";
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), e[2].newState);
    EXPECT_TRUE(list.getCheck(1));
    EXPECT_EQ(0, list.getSelectedCount()) << "a click on the check box does not select";
    // The driver leaves the cursor on the clicked point, so a hit test there must land on row 1's
    // state icon.
    POINT at;
    GetCursorPos(&at);
    POINT client = at;
    ScreenToClient(list.hwnd(), &client);
    LVHITTESTINFO hit;
    hit.pt = client;
    EXPECT_EQ(1, list.hitTest(&hit)) << "the message position is the clicked point";
    EXPECT_EQ(LVHT_ONITEMSTATEICON, hit.flags);
}

TEST_F(ControlsTest, VetoedChangeDoesNotHappen) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT, 7));
    list.insertColumn(0, "Name", LVCFMT_LEFT, 200);
    list.insertItem(0, "a");
    // A nonzero answer to `LVN_ITEMCHANGING` vetoes the change.
    notifyAnswer = [](const NMHDR& h) -> LRESULT { return h.code == LVN_ITEMCHANGING; };
    list.setItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(0u, list.getItemState(0, LVIS_SELECTED));
}

TEST_F(ControlsTest, SeveralRowsAsWithControlAndSortedInsertion) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT | LVS_SORTASCENDING, 7));
    list.insertColumn(0, "Class", LVCFMT_LEFT, 200);
    // Every row is asked for at index 0, but the sorted list places each by its text.
    for (const char* name : {"b.Zeta", "a.alpha", "B.beta"}) list.insertItem(0, name);
    EXPECT_EQ("a.alpha", list.getItemText(0, 0));
    EXPECT_EQ("B.beta", list.getItemText(1, 0));   // case-insensitive order
    EXPECT_EQ("b.Zeta", list.getItemText(2, 0));
    // Selects both rows at once, as with Ctrl held; the list allows several selected rows.
    driver::selectRows(list.hwnd(), {0, 2});
    EXPECT_EQ(2, list.getSelectedCount());
    // `getNextItem` searches after the given row, so starting at 0 skips row 0 and finds row 2.
    EXPECT_EQ(2, list.getNextItem(0, LVNI_SELECTED));
    LVFINDINFOA find;
    find.flags = LVFI_STRING;
    find.psz = "B.ZETA";
    // The find ignores case, so `"B.ZETA"` matches `"b.Zeta"` at row 2; `rowByText` below needs
    // the exact text.
    EXPECT_EQ(2, list.findItem(find));
    EXPECT_EQ(1, driver::rowByText(list.hwnd(), "B.beta"));
    list.deleteItem(1);
    EXPECT_EQ(2, list.getItemCount());
    // Deleting row 1 moves the selected row 2 up to 1.
    EXPECT_EQ(1, list.getNextItem(0, LVNI_SELECTED));
}

// A list finds a text regardless of case from the row after the one given (from the top again
// with LVFI_WRAP); the driver picks the row with the very text among them.
TEST_F(ControlsTest, FindingRowsByText) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT, 7));
    list.insertColumn(0, "Class", LVCFMT_LEFT, 200);
    const char* rows[] = {"b.Beta", "a", "B.beta", "B.BETA", "B.betas"};
    for (int i = 0; i < 5; ++i) list.insertItem(i, rows[i]);
    struct Case {
        int after;
        UINT flags;
        int found;
    };
    // After −1 the search starts at row 0; after 0 it skips "a" and finds 2; after 3 only
    // "B.betas" is left, which is not the whole text, so −1. With `LVFI_WRAP` from 3 or 4 the
    // search goes on from the top and finds row 0.
    const Case cases[] = {{-1, LVFI_STRING, 0},  {0, LVFI_STRING, 2}, {2, LVFI_STRING, 3},
                          {3, LVFI_STRING, -1},  {4, LVFI_STRING, -1}, {3, LVFI_STRING | LVFI_WRAP, 0},
                          {4, LVFI_STRING | LVFI_WRAP, 0}};
    for (const Case& c : cases) {
        LVFINDINFOA find;
        find.flags = c.flags;
        find.psz = "b.BETA";
        EXPECT_EQ(c.found, static_cast<int>(SendMessageA(list.hwnd(), LVM_FINDITEMA, static_cast<WPARAM>(c.after),
                                                         reinterpret_cast<LPARAM>(&find))))
            << "after " << c.after << " flags " << c.flags;
    }
    EXPECT_EQ(0, driver::rowByText(list.hwnd(), "b.Beta"));
    EXPECT_EQ(2, driver::rowByText(list.hwnd(), "B.beta"));
    EXPECT_EQ(3, driver::rowByText(list.hwnd(), "B.BETA"));
    // No row has exactly `"b.beta"`, and `"B.bet"` is only a prefix, so both fail although a list
    // find would match the first.
    EXPECT_EQ(-1, driver::rowByText(list.hwnd(), "b.beta"));
    EXPECT_EQ(-1, driver::rowByText(list.hwnd(), "B.bet"));
    // A window that is no list has no rows.
    EXPECT_EQ(-1, driver::rowByText(child("Static", 0, 8), "a"));
}

TEST_F(ControlsTest, TreeSelectsForTheProgramAndTheUser) {
    TreeView tree;
    tree.attach(child("SysTreeView32", TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 9));
    // The item data 11, 12 and 13 come back through `getItemData` and let the program tell the
    // items apart.
    HTREEITEM jvms = tree.insertItem(TVIF_TEXT | TVIF_PARAM, "Installed JVMs", 0, 0, 0, 0, 11, TVI_ROOT, TVI_LAST);
    HTREEITEM classes = tree.insertItem(TVIF_TEXT | TVIF_PARAM, "JNI Classes", 0, 0, 0, 0, 12, TVI_ROOT, TVI_LAST);
    HTREEITEM modules = tree.insertItem(TVIF_TEXT | TVIF_PARAM, "Java modules", 0, 0, 0, 0, 13, jvms, TVI_LAST);
    EXPECT_EQ(13, tree.getItemData(modules));
    take();

    ASSERT_TRUE(tree.selectItem(classes));
    auto program = take();
    ASSERT_EQ("TVN_SELCHANGING TVN_SELCHANGED ", summary(program));
    // A selection made by the program reports `TVC_UNKNOWN` as its cause; `treeItem` holds the
    // newly selected item.
    EXPECT_EQ(TVC_UNKNOWN, program[1].changed);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(classes), program[1].treeItem);

    // The user reaches an item below a collapsed one: it is brought into view, then clicked.
    EXPECT_EQ(modules, driver::itemByPath(tree.hwnd(), "Installed JVMs>Java modules"));
    driver::selectItem(tree.hwnd(), modules);
    auto user = take();
    // The collapsed parent is expanded first (two events), then selected, then clicked; `user[3]`
    // is `TVN_SELCHANGED` with a mouse cause.
    ASSERT_EQ("TVN_ITEMEXPANDING TVN_ITEMEXPANDED TVN_SELCHANGING TVN_SELCHANGED NM_CLICK ", summary(user));
    EXPECT_EQ(TVC_BYMOUSE, user[3].changed);
    EXPECT_EQ(modules, tree.getSelectedItem());
    EXPECT_TRUE(tree.getItemState(jvms, TVIS_EXPANDED));

    // Deleting the selected item moves the selection, and says so.
    tree.deleteItem(modules);
    // The selection passes to the deleted item's parent.
    EXPECT_EQ(jvms, tree.getSelectedItem());
    EXPECT_EQ(nullptr, driver::itemByPath(tree.hwnd(), "Installed JVMs>Java modules"));
    // With every item gone, nothing can stay selected.
    tree.deleteAllItems();
    EXPECT_EQ(0, tree.getCount());
    EXPECT_EQ(nullptr, tree.getSelectedItem());
}

TEST_F(ControlsTest, TreeCheckBoxAddedLaterClicksBeforeItToggles) {
    TreeView tree;
    tree.attach(child("SysTreeView32", TVS_HASBUTTONS, 9));
    HTREEITEM before = tree.insertItem("Use Global Filter");
    // Check boxes are turned on after `before` exists; both items must still start unchecked.
    tree.modifyStyle(0, TVS_CHECKBOXES);
    HTREEITEM after = tree.insertItem("Methods", before);
    EXPECT_FALSE(tree.getCheck(before));
    EXPECT_FALSE(tree.getCheck(after));
    struct Seen {
        HWND tree;
        HTREEITEM item;
        bool checkedAtClick = true;
    } seen{tree.hwnd(), before};
    // The notification lambda captures nothing, so it reaches `seen` through this static pointer,
    // which is set on every run.
    static Seen* current;
    current = &seen;
    notifyAnswer = [](const NMHDR& h) -> LRESULT {
        if (h.code == NM_CLICK) {
            TreeView t;
            t.attach(current->tree);
            // Reads the check state while `NM_CLICK` is handled, before the toggle takes effect.
            current->checkedAtClick = t.getCheck(current->item);
        }
        return 0;
    };
    take();
    driver::toggleItem(tree.hwnd(), before);
    EXPECT_EQ("NM_CLICK ", summary(take()));
    EXPECT_FALSE(seen.checkedAtClick);
    EXPECT_TRUE(tree.getCheck(before));
    EXPECT_EQ(nullptr, tree.getSelectedItem()) << "a click on the check box does not select";
}

TEST_F(ControlsTest, TabsComboBoxesButtonsAndEdits) {
    TabControl tabs;
    tabs.attach(child("SysTabControl32", TCS_FIXEDWIDTH, 46));
    tabs.insertItem(0, "Global");
    tabs.insertItem(1, "Local");
    EXPECT_EQ(0, tabs.getCurSel());
    take();
    // `setCurSel` returns the previous selection, 0.
    EXPECT_EQ(0, tabs.setCurSel(1));
    EXPECT_TRUE(take().empty()) << "the program's choice is not announced";
    tabs.setCurSel(0);
    // The driver finds the tab by its text and clicks it like a user, which is announced with
    // changing, change and click.
    driver::selectTab(tabs.hwnd(), driver::tabByText(tabs.hwnd(), "Local"));
    EXPECT_EQ("TCN_SELCHANGING TCN_SELCHANGE NM_CLICK ", summary(take()));
    EXPECT_EQ(1, tabs.getCurSel());
    RECT r{0, 0, 300, 200};
    // Shrinking to the display area moves the top below the tabs; growing it back restores the
    // original rectangle exactly.
    tabs.adjustRect(false, &r);
    EXPECT_GT(r.top, 0);
    tabs.adjustRect(true, &r);
    EXPECT_EQ((RECT{0, 0, 300, 200}), r);
    DestroyWindow(tabs.hwnd());

    ComboBox combo;
    combo.attach(child("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 66));
    combo.addString("run(...)");
    combo.addString("Apply(...)");
    combo.addString("java.lang.Thread(...)");
    // `CBS_SORT` orders without regard to case: apply, java.lang.Thread, run.
    EXPECT_EQ("Apply(...)", combo.getLBText(0));
    // Starting from −1 searches the whole list; the exact match ignores case, so `"RUN(...)"`
    // finds index 2.
    EXPECT_EQ(2, combo.findStringExact(-1, "RUN(...)"));
    combo.setItemData(2, 77);
    take();
    driver::chooseComboItem(combo.hwnd(), 2);
    // Choosing from a drop-down list opens it, changes the selection, confirms it and closes it,
    // in that order.
    EXPECT_EQ("CBN_DROPDOWN CBN_SELCHANGE CBN_SELENDOK CBN_CLOSEUP ", summary(take()));
    EXPECT_EQ(2, combo.getCurSel());
    EXPECT_EQ(77u, combo.getItemData(2));
    // A drop-down list shows the selected string as its window text.
    EXPECT_EQ("run(...)", combo.getWindowText());
    combo.resetContent();
    EXPECT_EQ(-1, combo.getCurSel());

    HWND box = child("Button", BS_AUTOCHECKBOX, 68, 100, 20, "Add Field Prefix");
    // `WS_GROUP` starts the radio group here; the push button's `WS_GROUP` ends it, so only "All"
    // and "Except inherited" exclude each other.
    HWND all = child("Button", BS_AUTORADIOBUTTON | WS_GROUP, 53, 100, 20, "All");
    HWND except = child("Button", BS_AUTORADIOBUTTON, 54, 100, 20, "Except inherited");
    HWND next = child("Button", BS_PUSHBUTTON | WS_GROUP, 55, 100, 20, "Next");
    take();
    driver::click(box);
    auto clicked = take();
    ASSERT_EQ("BN_CLICKED ", summary(clicked));
    EXPECT_EQ(68, clicked[0].id);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(parent, 68)) << "checked before the parent hears";
    // Setting the check the way the program does sends no `BN_CLICKED`.
    driver::setChecked(box, true);
    EXPECT_TRUE(take().empty());
    driver::click(all);
    // Auto radio buttons uncheck the other button of their group when clicked.
    driver::click(except);
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(parent, 53));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(parent, 54));
    driver::click(next);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(parent, 54)) << "the next group is not part of it";

    HWND edit = child("Edit", ES_AUTOHSCROLL, 38, 100, 20);
    take();
    driver::type(edit, "Object");
    // `EN_UPDATE` comes before `EN_CHANGE`, both after the text has been set.
    EXPECT_EQ("EN_UPDATE EN_CHANGE ", summary(take()));
    EXPECT_EQ("Object", windowText(edit));
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    // Typing into a read-only edit is refused with an error rather than ignored.
    EXPECT_THROW(driver::type(edit, "x"), driver::InputError);
}

TEST_F(ControlsTest, InputToDisabledOrHiddenWindowsIsRefusedByName) {
    HWND go = child("Button", BS_PUSHBUTTON, 11, 80, 20, "Go");
    EnableWindow(go, FALSE);
    try {
        driver::click(go);
        FAIL() << "a disabled button was clicked";
    } catch (const driver::InputError& e) {
        // The error names the window's class, id, text and the reason.
        EXPECT_EQ("Button 11 \"Go\" is disabled", std::string(e.what()));
    }
    // A refused input must leave no notification behind.
    EXPECT_TRUE(events().empty());

    HWND page = CreateWindowExA(0, "Static", "page", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent, 5);
    HWND inner = CreateWindowExA(0, "Button", "Add...", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, page, 1004);
    // Disabling only the container must still block the button inside it; the message names the
    // disabled ancestor as well.
    EnableWindow(page, FALSE);
    try {
        driver::click(inner);
        FAIL() << "a button inside a disabled page was clicked";
    } catch (const driver::InputError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Button 1004 \"Add...\" is disabled (inside disabled Static 5"))
            << e.what();
    }
    EnableWindow(page, TRUE);
    ShowWindow(page, SW_HIDE);
    // A hidden container blocks input to its children just as a disabled one does.
    EXPECT_THROW(driver::click(inner), driver::InputError);
    try {
        // Looking up the id `"1004"` from the parent finds the button inside the page and reports
        // it as hidden.
        driver::find("1004", parent);
        FAIL();
    } catch (const driver::InputError& e) {
        EXPECT_EQ("Button 1004 \"Add...\" is hidden", std::string(e.what()));
    }
    EXPECT_TRUE(events().empty());
}

TEST_F(ControlsTest, ShowingAndTextAreMessagesAWindowSees) {
    // Records the show, text and enable messages the subclassed control receives, then passes each
    // on.
    struct Watch : Wnd {
        std::vector<UINT> got;
        LRESULT windowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_SHOWWINDOW || m == WM_SETTEXT || m == WM_ENABLE) got.push_back(m);
            return Wnd::windowProc(m, w, l);
        }
    } watch;
    ASSERT_TRUE(watch.subclassWindow(child("Static", 0, 3)));
    // The child is created visible, so showing it again sends no `WM_SHOWWINDOW`.
    ShowWindow(watch.hwnd(), SW_SHOW);   // already shown: nothing
    ShowWindow(watch.hwnd(), SW_HIDE);
    SetWindowTextA(watch.hwnd(), "text");
    EnableWindow(watch.hwnd(), FALSE);
    // Disabling an already disabled window sends no second `WM_ENABLE`.
    EnableWindow(watch.hwnd(), FALSE);
    EXPECT_EQ((std::vector<UINT>{WM_SHOWWINDOW, WM_SETTEXT, WM_ENABLE}), watch.got);
    EXPECT_EQ("text", watch.getWindowText());
}

TEST_F(ControlsTest, ProgressBarKeepsItsPositionInRange) {
    ProgressBar bar;
    bar.attach(child("msctls_progress32", PBS_SMOOTH, 17, 200, 20));
    int low = -1;
    int high = -1;
    bar.getRange(&low, &high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(100, high);
    // `setPos` returns the previous position; 140 is clamped to the top of the range, 100.
    EXPECT_EQ(0, bar.setPos(40));
    EXPECT_EQ(40, bar.setPos(140));
    EXPECT_EQ(100, bar.getPos());
    // Narrowing the range to 0–10 pulls position 100 down to 10.
    bar.setRange(0, 10);
    EXPECT_EQ(10, bar.getPos());
    // `setStep` returns the previous step, 10.
    EXPECT_EQ(10, bar.setStep(3));
    bar.setPos(9);
    // 9 + 3 = 12 goes past 10, and the bar ends at 2.
    bar.stepIt();
    EXPECT_EQ(2, bar.getPos()) << "stepping past the end starts over";
}

TEST_F(ControlsTest, SortedListsComboBoxesAndTreesPlaceEachInsertAfterItsEquals) {
    // Arrival order; texts that differ only in case sort equal and keep the order they came in.
    const std::vector<std::string> arriving{"m", "B", "a", "b", "Z", "A", "n", "M"};
    // Equal texts keep arrival order, for example "m" came before "M". The descending list keeps
    // arrival order among equals too: "B" before "b", "a" before "A".
    const std::vector<std::string> ascending{"a", "A", "B", "b", "m", "M", "n", "Z"};
    const std::vector<std::string> descending{"Z", "n", "m", "M", "B", "b", "a", "A"};
    struct Case {
        DWORD style;
        const std::vector<std::string>* expected;
    } lists[] = {{LVS_SORTASCENDING, &ascending}, {LVS_SORTDESCENDING, &descending}};
    for (const Case& c : lists) {
        ListView list;
        list.attach(child("SysListView32", LVS_REPORT | c.style, 7));
        list.insertColumn(0, "Name", LVCFMT_LEFT, 100);
        for (const auto& text : arriving) list.insertItem(0, text);
        std::vector<std::string> rows;
        for (int i = 0; i < list.getItemCount(); ++i) rows.push_back(list.getItemText(i, 0));
        EXPECT_EQ(*c.expected, rows);
        DestroyWindow(list.hwnd());
    }
    ComboBox combo;
    combo.attach(child("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 66));
    for (const auto& text : arriving) combo.addString(text);
    std::vector<std::string> entries;
    for (int i = 0; i < combo.getCount(); ++i) entries.push_back(combo.getLBText(i));
    EXPECT_EQ(ascending, entries);
    TreeView tree;
    tree.attach(child("SysTreeView32", 0, 67));
    HTREEITEM root = tree.insertItem("root");
    // `TVI_SORT` places each child by text under the root, the same way as the sorted list and
    // combo box.
    for (const auto& text : arriving) tree.insertItem(text, root, TVI_SORT);
    std::vector<std::string> children;
    for (HTREEITEM i = tree.getChildItem(root); i; i = tree.getNextSiblingItem(i)) children.push_back(tree.getItemText(i));
    EXPECT_EQ(ascending, children);
}

TEST_F(ControlsTest, LongListsKeepTheirOrderUnderInsertsAndDeletesAnywhere) {
    // Rows come and go at places spread over the whole list, checked against a plain vector: an
    // unsorted list puts each row where it is asked to, a sorted one after its equals; every
    // insert answers, and announces, the index the row landed at.
    std::mt19937 random(37);
    for (DWORD style : {DWORD(0), DWORD(LVS_SORTASCENDING)}) {
        SCOPED_TRACE(style ? "sorted" : "unsorted");
        ListView list;
        list.attach(child("SysListView32", LVS_REPORT | style, 7));
        list.insertColumn(0, "Name", LVCFMT_LEFT, 100);
        take();
        std::vector<std::string> model;
        for (int step = 0; step < 3000; ++step) {
            // When rows exist, about one step in four deletes one at a random index.
            if (!model.empty() && random() % 4 == 0) {
                const int at = static_cast<int>(random() % model.size());
                ASSERT_TRUE(list.deleteItem(at));
                model.erase(model.begin() + at);
                take();
                continue;
            }
            // Few distinct texts, so that many sort equal.
            const std::string text = "row" + std::to_string(random() % 500) + (random() % 2 ? "a" : "A");
            // A sorted list takes no notice of the index asked for.
            const int asked = static_cast<int>(random() % (model.size() + 1));
            int at = asked;
            if (style) {
                const auto folded = [](std::string t) {
                    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    return t;
                };
                // `upper_bound` over the case-folded texts gives the index after the last equal
                // row. For example, with {"row1a", "row2A"}, inserting "row1A" lands at 1.
                at = static_cast<int>(std::upper_bound(model.begin(), model.end(), text,
                                                       [&](const std::string& a, const std::string& b) {
                                                           return folded(a) < folded(b);
                                                       }) -
                                      model.begin());
            }
            ASSERT_EQ(at, list.insertItem(asked, text));
            model.insert(model.begin() + at, text);
            const auto inserted = take();
            ASSERT_FALSE(inserted.empty());
            // Each insert must announce exactly one `LVN_INSERTITEM`, at the landing index.
            EXPECT_EQ("LVN_INSERTITEM(" + std::to_string(at) + ") ", summary(inserted));
        }
        ASSERT_EQ(static_cast<int>(model.size()), list.getItemCount());
        for (int i = 0; i < list.getItemCount(); ++i) ASSERT_EQ(model[static_cast<std::size_t>(i)], list.getItemText(i, 0)) << i;
        DestroyWindow(list.hwnd());
    }
}

TEST_F(ControlsTest, SelectionAndFocusStayTrueThroughEditsClicksAndKeys) {
    // Rows come and go, are clicked (alone and as with Ctrl), reached by keys and changed by
    // the program, in both kinds of list. After each step every way of asking for the selected
    // and focused rows must agree with the rows' own states, and a click or key must have left
    // the selection a user expects.
    std::mt19937 random(43);
    for (DWORD style : {DWORD(0), DWORD(LVS_SINGLESEL)}) {
        SCOPED_TRACE(style ? "single selection" : "several rows selectable");
        ListView list;
        list.attach(child("SysListView32", LVS_REPORT | style, 7));
        list.insertColumn(0, "Name", LVCFMT_LEFT, 200);
        for (int i = 0; i < 40; ++i) list.insertItem(i, "row" + std::to_string(i));
        // `marked` asks every row for its own state; `listed` walks `getNextItem` from −1. Both
        // give rows in ascending order, which `set_intersection` below requires.
        const auto marked = [&](UINT flag) {
            std::vector<int> rows;
            for (int i = 0; i < list.getItemCount(); ++i)
                if (list.getItemState(i, flag)) rows.push_back(i);
            return rows;
        };
        const auto listed = [&](UINT flags) {
            std::vector<int> rows;
            for (int i = list.getNextItem(-1, flags); i >= 0; i = list.getNextItem(i, flags)) rows.push_back(i);
            return rows;
        };
        for (int step = 0; step < 600; ++step) {
            const int n = list.getItemCount();
            // With no rows, 0 serves as the index for the insert and the program's state changes.
            const int row = n ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0;
            // Kept so the Ctrl+click case can work out which rows should be selected afterwards.
            const std::vector<int> before = marked(LVIS_SELECTED);
            std::string what;
            switch (random() % 9) {
            case 0: {
                LVITEMA item;
                item.mask = LVIF_TEXT | LVIF_STATE;
                item.iItem = row;
                std::string text = "new" + std::to_string(step);
                item.pszText = text.data();
                item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
                item.state = random() % 2 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
                list.insertItem(item);
                what = "insert";
                break;
            }
            case 1:
                // The last row is never deleted, so clicks and keys always have a row to land on.
                if (n > 1) list.deleteItem(row);
                what = "delete";
                break;
            case 2:
            case 3:
                // Scrolls the row into view first so the driver's click can reach it.
                list.ensureVisible(row);
                driver::selectRow(list.hwnd(), row);
                EXPECT_EQ(std::vector<int>{row}, marked(LVIS_SELECTED)) << "click on " << row;
                EXPECT_EQ(std::vector<int>{row}, marked(LVIS_FOCUSED)) << "click on " << row;
                what = "click";
                break;
            case 4: {
                // Ctrl+click is only tried in a list that allows several selected rows.
                if (style) break;
                list.ensureVisible(row);
                driver::selectRow(list.hwnd(), row, true);
                std::vector<int> expected = before;
                // Ctrl+click toggles the row alone; the expected rows stay sorted by inserting at
                // `upper_bound`.
                auto at = std::find(expected.begin(), expected.end(), row);
                if (at != expected.end()) expected.erase(at);
                else expected.insert(std::upper_bound(expected.begin(), expected.end(), row), row);
                EXPECT_EQ(expected, marked(LVIS_SELECTED)) << "Ctrl+click on " << row;
                EXPECT_EQ(std::vector<int>{row}, marked(LVIS_FOCUSED)) << "Ctrl+click on " << row;
                what = "Ctrl+click";
                break;
            }
            case 5: {
                const int keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
                driver::pressKey(list.hwnd(), keys[random() % 6]);
                const std::vector<int> focused = marked(LVIS_FOCUSED);
                ASSERT_EQ(1u, focused.size());
                EXPECT_EQ(focused, marked(LVIS_SELECTED)) << "a key selects the row it moves to alone";
                what = "key";
                break;
            }
            case 6:
                list.setItemState(row, random() % 2 ? LVIS_SELECTED : 0, LVIS_SELECTED);
                what = "program selects";
                break;
            case 7:
                list.setItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
                what = "program focuses";
                break;
            default:
                // Index −1 applies the state to every row; clearing only the selection bit, or
                // selection and focus together, must both leave nothing selected.
                list.setItemState(-1, 0, random() % 2 ? LVIS_SELECTED : LVIS_SELECTED | LVIS_FOCUSED);
                EXPECT_TRUE(marked(LVIS_SELECTED).empty());
                what = "program clears";
                break;
            }
            // Declared after the switch, so this trace labels only the consistency checks below.
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            const std::vector<int> selected = marked(LVIS_SELECTED);
            const std::vector<int> focused = marked(LVIS_FOCUSED);
            ASSERT_EQ(selected, listed(LVNI_SELECTED));
            ASSERT_EQ(static_cast<int>(selected.size()), list.getSelectedCount());
            ASSERT_EQ(focused, listed(LVNI_FOCUSED));
            ASSERT_LE(focused.size(), 1u) << "one row at most has the focus";
            if (style) {
                ASSERT_LE(selected.size(), 1u) << "one row at most is selected";
            }
            std::vector<int> both;
            std::set_intersection(selected.begin(), selected.end(), focused.begin(), focused.end(),
                                  std::back_inserter(both));
            ASSERT_EQ(both, listed(LVNI_SELECTED | LVNI_FOCUSED));
            // Drops this step's notifications so the recorded events do not grow over 600 steps.
            take();
        }
        DestroyWindow(list.hwnd());
    }
}

TEST_F(ControlsTest, AClickTakesTheSelectionFromEachSelectedRowInOrder) {
    ListView list;
    list.attach(child("SysListView32", LVS_REPORT, 7));
    list.insertColumn(0, "Name", LVCFMT_LEFT, 200);
    for (int i = 0; i < 8; ++i) list.insertItem(i, "row" + std::to_string(i));
    driver::selectRows(list.hwnd(), {5, 1, 6});
    // Rows 1, 5 and 6 move up to 0, 4 and 5.
    list.deleteItem(0);   // the selected rows move up: 0, 4, 5
    take();
    driver::selectRow(list.hwnd(), 2);
    // The old selections are cleared in index order (0, 4, 5), not in the order they were made;
    // then row 2 is selected and clicked.
    EXPECT_EQ("LVN_ITEMCHANGING(0) LVN_ITEMCHANGED(0) LVN_ITEMCHANGING(4) LVN_ITEMCHANGED(4) LVN_ITEMCHANGING(5) "
              "LVN_ITEMCHANGED(5) LVN_ITEMCHANGING(2) LVN_ITEMCHANGED(2) NM_CLICK(2) ",
              summary(take()));
    EXPECT_EQ(1, list.getSelectedCount());
    EXPECT_EQ(2, list.getNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED));
}
