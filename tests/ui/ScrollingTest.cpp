// Scroll bars of lists, trees and multi-line edits: shown when the content overflows, drawn in
// the pictures, moved by the driver's scroll and key actions, and keeping the selection in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "ui/gdi.h"
#include "ui/wnd.h"

using namespace ui;
using namespace ui::test;

namespace {

constexpr int listId = 7;
constexpr int treeId = 8;
constexpr int editId = 9;

SCROLLINFO info(HWND h, int bar, bool* shown = nullptr) {
    SCROLLINFO i;
    i.fMask = SIF_ALL;
    BOOL on = GetScrollInfo(h, bar, &i);
    if (shown) *shown = on != FALSE;
    return i;
}

bool shows(HWND h, int bar) {
    bool on = false;
    info(h, bar, &on);
    return on;
}

class ScrollingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parent = makeRecorder(600, 500);
    }
    void TearDown() override {
        DestroyWindow(parent);
        UiTest::TearDown();
    }
    // A report list of 200 x 121 pixels (a header of 19 and six rows of 17) with rows named
    // "row 00", "row 01", ...; it replaces the list made before.
    ListView& list(int rows, int columnWidth, DWORD style = LVS_SINGLESEL) {
        if (list_.hwnd()) DestroyWindow(list_.detach());
        list_.attach(CreateWindowExA(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10,
                                     200, 19 + 6 * 17, parent, listId));
        list_.setExtendedStyle(LVS_EX_FULLROWSELECT);
        list_.insertColumn(0, "Name", LVCFMT_LEFT, columnWidth);
        for (int i = 0; i < rows; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "row %02d", i);
            list_.insertItem(i, name);
        }
        return list_;
    }
    void play(const std::string& script) {
        driver::load(script);
        driver::runAll();
    }
    HWND parent = nullptr;
    ListView list_;
};

} // namespace

TEST_F(ScrollingTest, ListShowsTheBarsItsContentNeeds) {
    struct Case {
        int rows;
        int columnWidth;
        bool vertical;
        bool horizontal;
    } cases[] = {
        {6, 200, false, false},   // everything fits, to the pixel
        {40, 150, true, false},   // more rows than the height shows
        {5, 400, false, true},    // a column wider than the list
        {7, 190, true, true},     // the vertical bar takes the width the column needed
        {6, 400, true, true},     // the horizontal bar takes the height the rows needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, column " + std::to_string(c.columnWidth));
        ListView& l = list(c.rows, c.columnWidth);
        EXPECT_EQ(c.vertical, shows(l.hwnd(), SB_VERT));
        EXPECT_EQ(c.horizontal, shows(l.hwnd(), SB_HORZ));
        SCROLLINFO v = info(l.hwnd(), SB_VERT);
        EXPECT_EQ(c.rows - 1, v.nMax);
        // Rows under the horizontal bar are not counted as shown.
        int page = c.horizontal ? 5 : 6;
        EXPECT_EQ(static_cast<UINT>(page), v.nPage);
        EXPECT_EQ(page, l.sendMessage(LVM_GETCOUNTPERPAGE));
    }
}

TEST_F(ScrollingTest, ListBarsAreDrawnInThePicture) {
    ListView& l = list(40, 400);
    Bitmap image;
    ASSERT_TRUE(captureWindow(l.hwnd(), &image));
    RECT client = l.getClientRect();
    // The vertical bar's up arrow at the top right, its trough below the thumb, and the
    // horizontal bar along the bottom; the rows' white only left of them.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), image.pixel(client.right - 8, 3));
    EXPECT_EQ(RGB(224, 224, 224), image.pixel(client.right - 8, client.bottom - 16 - 20));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), image.pixel(3, client.bottom - 8));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), image.pixel(client.right - 20, 40));
}

TEST_F(ScrollingTest, DriverScrollsAListAndKeepsItInItsContent) {
    ListView& l = list(40, 400);
    const int page = static_cast<int>(l.sendMessage(LVM_GETCOUNTPERPAGE));
    struct Step {
        const char* action;
        int top;
        int across;
    } steps[] = {
        {"scroll 7 down 3", 3, 0},
        {"scroll 7 up", 2, 0},
        {"scroll 7 pagedown", 2 + page, 0},
        {"scroll 7 bottom", 40 - page, 0},
        {"scroll 7 down 5", 40 - page, 0},   // no further than the last row
        {"scroll 7 top", 0, 0},
        {"scroll 7 right 2", 0, 32},
        {"scroll 7 pageright 9", 0, 400 - (200 - 16)},
        {"scroll 7 left 100", 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        play(std::string(s.action) + "\n");
        EXPECT_EQ(s.top, l.sendMessage(LVM_GETTOPINDEX));
        EXPECT_EQ(s.across, info(l.hwnd(), SB_HORZ).nPos);
    }
    play("scroll 7 down 4\nexpect top 7 \"row 04\"\nexpect scrollbar 7 both\n");
    EXPECT_TRUE(driver::errors().empty());

    // A list whose rows all fit has no vertical bar to scroll with.
    expectNoDriverErrors = false;
    list(3, 100);
    play("scroll 7 down\n");
    ASSERT_EQ(1u, driver::errors().size());
    EXPECT_NE(driver::errors()[0].find("shows no vertical scroll bar"), std::string::npos) << driver::errors()[0];
}

TEST_F(ScrollingTest, KeysMoveTheSelectionAndKeepItInView) {
    ListView& l = list(40, 150);
    const int page = static_cast<int>(l.sendMessage(LVM_GETCOUNTPERPAGE));
    events().clear();
    play("key 7 down\n");   // nothing focused yet: the first row
    EXPECT_EQ(0, l.getNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ("LVN_ITEMCHANGING(0) LVN_ITEMCHANGED(0) ", summary(events()));
    struct Step {
        const char* key;
        int selected;
        int top;
    } steps[] = {
        {"down", 1, 0},
        {"end", 39, 40 - page},
        {"up", 38, 40 - page},
        {"home", 0, 0},
        {"pagedown", page - 1, 0},
        {"pagedown", 2 * (page - 1), 2 * (page - 1) - page + 1},
        {"pageup", page - 1, page - 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        play(std::string("key 7 ") + s.key + "\n");
        EXPECT_EQ(s.selected, l.getNextItem(-1, LVNI_SELECTED));
        EXPECT_EQ(-1, l.getNextItem(s.selected, LVNI_SELECTED)) << "one row selected";
        EXPECT_EQ(s.top, l.sendMessage(LVM_GETTOPINDEX));
    }
}

TEST_F(ScrollingTest, SelectingARowOutOfViewScrollsToItAboveTheHorizontalBar) {
    ListView& l = list(40, 400);
    const int page = static_cast<int>(l.sendMessage(LVM_GETCOUNTPERPAGE));
    play("select 7 \"row 30\"\n");
    EXPECT_EQ(30, l.getNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(30 - page + 1, l.sendMessage(LVM_GETTOPINDEX));
    // The row is wholly above the horizontal bar.
    RECT row;
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(l.getItemRect(30, &row, LVIR_BOUNDS));
    EXPECT_LE(row.bottom, l.getClientRect().bottom - 16);
    play("select 7 \"row 02\"\n");
    EXPECT_EQ(2, l.sendMessage(LVM_GETTOPINDEX));
}

TEST_F(ScrollingTest, ClickOnTheBarScrollsAndSelectsNothing) {
    ListView& l = list(40, 150);
    RECT client = l.getClientRect();
    events().clear();
    // The driver's simulated click (lParam: the client point), on the down arrow, then on the
    // track below the thumb.
    constexpr UINT clickAt = 0x7E00;
    l.sendMessage(clickAt, 0, MAKELPARAM(static_cast<WORD>(client.right - 8), static_cast<WORD>(client.bottom - 8)));
    EXPECT_EQ(1, l.sendMessage(LVM_GETTOPINDEX));
    l.sendMessage(clickAt, 0, MAKELPARAM(static_cast<WORD>(client.right - 8), static_cast<WORD>(client.bottom - 24)));
    EXPECT_EQ(1 + l.sendMessage(LVM_GETCOUNTPERPAGE), l.sendMessage(LVM_GETTOPINDEX));
    EXPECT_EQ(-1, l.getNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ("", summary(events()));
}

TEST_F(ScrollingTest, TreeScrollsKeysMoveItsSelectionIntoView) {
    TreeView tree;
    tree.attach(CreateWindowExA(0, "SysTreeView32", "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 10, 10,
                                150, 5 * 18, parent, treeId));
    HTREEITEM root = tree.insertItem("Members");
    for (int i = 0; i < 20; ++i) tree.insertItem("public static java.lang.String member" + std::to_string(i) + "();", root);
    EXPECT_FALSE(shows(tree.hwnd(), SB_VERT)) << "collapsed, one row";
    ASSERT_TRUE(tree.expand(root, TVE_EXPAND));
    EXPECT_TRUE(shows(tree.hwnd(), SB_VERT));
    EXPECT_TRUE(shows(tree.hwnd(), SB_HORZ)) << "the members' texts are wider than the tree";
    const int page = static_cast<int>(info(tree.hwnd(), SB_VERT).nPage);
    EXPECT_EQ(4, page) << "five rows' height less the horizontal bar";
    EXPECT_EQ(20, info(tree.hwnd(), SB_VERT).nMax);

    play("select 8 \"Members\"\nkey 8 end\n");
    HTREEITEM last = tree.getSelectedItem();
    EXPECT_EQ("public static java.lang.String member19();", tree.getItemText(last));
    play("expect top 8 \"Members>public static java.lang.String member16();\"\n");
    play("key 8 home\nexpect top 8 \"Members\"\nkey 8 down\nkey 8 down\n");
    EXPECT_EQ("public static java.lang.String member1();", tree.getItemText(tree.getSelectedItem()));
    play("scroll 8 down 3\nexpect top 8 \"Members>public static java.lang.String member2();\"\nscroll 8 right\n");
    EXPECT_EQ(16, info(tree.hwnd(), SB_HORZ).nPos);
    // A click on a row still reaches it after scrolling across.
    play("select 8 \"Members>public static java.lang.String member4();\"\n");
    EXPECT_EQ("public static java.lang.String member4();", tree.getItemText(tree.getSelectedItem()));
    play("key 8 left\nkey 8 left\n");   // to the parent, then collapsed
    EXPECT_EQ(root, tree.getSelectedItem());
    EXPECT_FALSE(shows(tree.hwnd(), SB_VERT));
}

TEST_F(ScrollingTest, MultiLineEditScrollsItsLines) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 200, 100, parent,
                                editId);
    EXPECT_TRUE(shows(edit, SB_VERT));
    EXPECT_FALSE(shows(edit, SB_HORZ));
    EXPECT_EQ(30, info(edit, SB_VERT).nMax) << "31 lines: the text ends with a line end";
    play("scroll 9 down 4\n");
    EXPECT_EQ(4, info(edit, SB_VERT).nPos);
    play("key 9 end\n");
    SCROLLINFO v = info(edit, SB_VERT);
    EXPECT_EQ(v.nMax + 1 - static_cast<int>(v.nPage), v.nPos);
    // The first line painted is the first line shown.
    Bitmap image;
    ASSERT_TRUE(captureWindow(edit, &image));
    auto painted = paintedText(edit);
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ("line " + std::to_string(v.nPos), painted.front().text);
    SetWindowTextA(edit, (std::string(80, 'x') + "\nshort").c_str());
    EXPECT_TRUE(shows(edit, SB_HORZ));
    EXPECT_FALSE(shows(edit, SB_VERT));
    // A single-line edit keeps to one line without bars.
    HWND single = CreateWindowExA(0, "Edit", std::string(80, 'x').c_str(), WS_CHILD | WS_VISIBLE, 10, 120, 100, 20, parent, 10);
    EXPECT_FALSE(shows(single, SB_HORZ));
}

TEST_F(ScrollingTest, ACellTooNarrowForItsTextEndsWithDots) {
    ListView& l = list(0, 120);
    l.insertItem(0, "com.example.orders.OrderListener");
    l.insertItem(1, "short");
    Bitmap image;
    ASSERT_TRUE(captureWindow(l.hwnd(), &image));
    std::vector<std::string> cells;
    for (const DrawnText& t : paintedText(l.hwnd()))
        if (t.origin.y >= 19) cells.push_back(t.text);   // below the header
    ASSERT_EQ(2u, cells.size());
    EXPECT_EQ("short", cells[1]);
    const std::string& cut = cells[0];
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ("...", cut.substr(cut.size() - 3));
    EXPECT_EQ(0u, std::string("com.example.orders.OrderListener").find(cut.substr(0, cut.size() - 3)));
    DC measure;
    measure.selectFont(windowFont(l.hwnd()));
    EXPECT_LE(measure.getTextExtent(cut).cx, 120 - 2 - 2) << "within the cell";
    EXPECT_EQ("com.example.orders.OrderListener", l.getItemText(0, 0)) << "the row keeps its whole text";
}

// Columns sized to what they hold: the widest text shows whole, never narrower than the title;
// the last column, so sized, takes what the list has left, so that rows that fit give no bar to
// scroll across, and rows that do not fit take their width with a bar.
TEST_F(ScrollingTest, ColumnsSizedToWhatTheyHold) {
    ListView& l = list(0, 400);
    EXPECT_TRUE(shows(l.hwnd(), SB_HORZ)) << "a column wider than an empty list";
    l.setColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_EQ(l.getColumnWidth(0), 200);
    EXPECT_FALSE(shows(l.hwnd(), SB_HORZ));
    // Rows past the bottom: the vertical bar takes its part of the width.
    list(20, 400).setColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_LT(l.getColumnWidth(0), 200);
    EXPECT_FALSE(shows(l.hwnd(), SB_HORZ));
    EXPECT_TRUE(shows(l.hwnd(), SB_VERT));

    const std::string longName = "org.apache.maven.artifact.versioning.DefaultArtifactVersion";
    ListView& wide = list(0, 50);
    wide.insertColumn(1, "Location", LVCFMT_LEFT, 50);
    wide.insertItem(0, "short");
    wide.insertItem(1, longName);
    wide.setColumnWidth(0, LVSCW_AUTOSIZE);
    DC measure;
    measure.selectFont(windowFont(wide.hwnd()));
    EXPECT_GE(wide.getColumnWidth(0), measure.getTextExtent(longName).cx);
    EXPECT_TRUE(shows(wide.hwnd(), SB_HORZ)) << "the long name takes more than the list";
    Bitmap image;
    ASSERT_TRUE(captureWindow(wide.hwnd(), &image));
    std::vector<std::string> cells;
    for (const DrawnText& t : paintedText(wide.hwnd()))
        if (t.origin.y >= 19) cells.push_back(t.text);
    EXPECT_NE(std::find(cells.begin(), cells.end(), longName), cells.end()) << "shown whole";

    // An empty column is as wide as its title.
    ListView& titled = list(0, 10);
    titled.setColumnWidth(0, LVSCW_AUTOSIZE);
    EXPECT_GE(titled.getColumnWidth(0), measure.getTextExtent("Name").cx);
    EXPECT_LT(titled.getColumnWidth(0), 60);
}
