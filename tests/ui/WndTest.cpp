// The object layer: handler tables, reflected notifications, dialogs as objects with their
// default buttons, and a page holding a frame with a static splitter and two views.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "ui/resources.h"
#include "ui/wnd.h"

using namespace ui;
using namespace ui::test;

namespace {

// These template ids are registered by registerTemplates, which each WndTest::SetUp calls.
constexpr int pageTemplate = 9201;
constexpr int formTemplate = 9202;

// A list view that tells the window three parents up about its changes, as the class lists
// of the wizard's pages do, and consumes the notification itself.
class ReportingList : public ListViewPane {
public:
    // Counts live instances. The page test expects 2 once its views exist and 0 after the page is
    // destroyed.
    static int alive;
    ReportingList() {
        ++alive;
        onReflectedNotify(LVN_ITEMCHANGED, [this](NMHDR* h) -> LRESULT {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(h);
            // The path up is pane, then splitter, then frame, then page, matching the order in
            // which Page's WM_CREATE handler makes them. The test checks that three GetParent
            // calls from the left pane reach the page.
            HWND page = GetParent(GetParent(GetParent(hwnd())));
            SendMessageA(page, WM_USER + 1, static_cast<WPARAM>(nm->iItem), reinterpret_cast<LPARAM>(hwnd()));
            return 0;
        });
    }
    ~ReportingList() override { --alive; }

protected:
    // The style is changed before the window exists. It removes label editing and forces report
    // view, single selection, an always-shown selection and a header that does not sort. The page
    // test reads these bits back from the made window.
    void preCreateWindow(CREATESTRUCTA& cs) override {
        cs.style = (cs.style & ~LVS_EDITLABELS) | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
    }
};
int ReportingList::alive = 0;

class Page : public Dialog {
public:
    SplitterWnd splitter;
    // This pointer does not own the frame; the frame object is handed to its window by
    // giveToWindow. It stays null until WM_CREATE runs.
    FrameWnd* frame = nullptr;
    std::vector<std::pair<WPARAM, LPARAM>> reports;

    Page() : Dialog(pageTemplate) {
        onMessage(WM_CREATE, [this](WPARAM w, LPARAM l) -> LRESULT {
            // Default creation runs first. The frame is then made at 1 x 1 and sized later, in
            // onInitDialog.
            LRESULT r = defaultProc(WM_CREATE, w, l);
            auto made = std::make_unique<FrameWnd>();
            made->create(nullptr, "", WS_CHILD, RECT{0, 0, 1, 1}, hwnd());
            frame = giveToWindow(std::move(made));
            frame->showWindow(SW_SHOW);
            splitter.createStatic(frame->hwnd(), 1, 2);
            splitter.createView(0, 0, std::make_unique<ReportingList>(), SIZE{0, 0});
            splitter.createView(0, 1, std::make_unique<ReportingList>(), SIZE{0, 0});
            // Column 0 of the splitter is set to 250 pixels wide. The right pane takes what is
            // left after the splitter bar.
            splitter.setColumnInfo(0, 250, 0);
            return r;
        });
        onMessage(WM_USER + 1, [this](WPARAM w, LPARAM l) -> LRESULT {
            // Each report is kept in order. Selecting row 1 gives one report; then selecting row 0
            // gives two more, one for row 1 losing the selection and one for row 0 gaining it.
            reports.emplace_back(w, l);
            return 0;
        });
    }

protected:
    // This handler relies on frame having been set in WM_CREATE. The placeholder's screen
    // rectangle is converted to page client coordinates, so the frame covers exactly the
    // placeholder's 300 x 140 dialog units.
    bool onInitDialog() override {
        RECT r;
        GetWindowRect(getDlgItem(1013), &r);
        screenToClient(&r);
        frame->moveWindow(r);
        return true;
    }
};

class Form : public Dialog {
public:
    int generated = 0;
    Button store;
    Form() : Dialog(formTemplate) {
        // The handler only counts clicks, so Enter runs it and the dialog stays open.
        onCommand(IDOK, BN_CLICKED, [this] { ++generated; });   // keeps the dialog open
        onCommand(1036, BN_CLICKED, [this] { store.enableWindow(false); });
        onMessage(WM_USER + 5, [this](WPARAM, LPARAM) -> LRESULT {
            // The dialog ends through the base onOK. The script sends this message last and
            // expects doModal to return IDOK.
            Dialog::onOK();
            return 0;
        });
    }

protected:
    bool onInitDialog() override {
        // The button is attached here because the dialog's controls exist only from this point on.
        store.attachDlgItem(1036, hwnd());
        return true;
    }
};

void registerTemplates() {
    DialogTemplate page;
    page.id = pageTemplate;
    page.style = WS_CHILD | DS_CONTROL;
    page.cx = 300;
    page.cy = 160;
    page.controls = {{1013, "Static", "", SS_WHITERECT, 0, 20, 300, 140}};
    resources::addDialog(page);
    DialogTemplate form;
    form.id = formTemplate;
    form.caption = "Form";
    form.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    form.cx = 200;
    form.cy = 60;
    // Generate is the default push button, so Enter reaches IDOK. Close carries IDCANCEL, so
    // Escape ends the dialog with IDCANCEL.
    form.controls = {{IDOK, "Button", "Generate", BS_DEFPUSHBUTTON | WS_VISIBLE, 10, 40, 50, 14},
                     {1036, "Button", "StoreSettings", BS_PUSHBUTTON | WS_VISIBLE, 70, 40, 50, 14},
                     {IDCANCEL, "Button", "Close", BS_PUSHBUTTON | WS_VISIBLE, 130, 40, 50, 14}};
    resources::addDialog(form);
}

class WndTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerTemplates();
    }
};

} // namespace

TEST_F(WndTest, PageWithFrameSplitterAndViewsReportsThreeParentsUp) {
    HWND host = makeRecorder(600, 400);
    {
        Page page;
        ASSERT_TRUE(page.create(host));
        EXPECT_FALSE(page.isWindowVisible()) << "a page is made hidden";
        page.showWindow(SW_SHOW);
        ASSERT_TRUE(page.frame);
        EXPECT_EQ(2, ReportingList::alive);

        // The frame lies over the placeholder; the splitter fills it; column 0 is 250 wide.
        RECT frame = page.frame->getClientRect();
        // The frame's client area is expected to equal the placeholder's size in pixels.
        EXPECT_EQ(dluX(300), frame.right);
        EXPECT_EQ(dluY(140), frame.bottom);
        HWND left = page.splitter.getPane(0, 0);
        HWND right = page.splitter.getPane(0, 1);
        RECT l;
        RECT r;
        GetWindowRect(left, &l);
        GetWindowRect(right, &r);
        EXPECT_EQ(250, l.width());
        // The panes are expected to be separated by exactly one splitter bar. For example, the
        // right pane's width is dluX(300) - 250 - barSize.
        EXPECT_EQ(r.left, l.right + SplitterWnd::barSize);
        EXPECT_EQ(dluX(300) - 250 - SplitterWnd::barSize, r.width());
        EXPECT_EQ(dluY(140), l.height());
        EXPECT_EQ(page.hwnd(), GetParent(GetParent(GetParent(left))));

        // The style was changed before the window was made.
        auto style = static_cast<DWORD>(GetWindowLongPtrA(left, GWL_STYLE));
        EXPECT_EQ(LVS_REPORT, style & LVS_TYPEMASK);
        EXPECT_TRUE(style & LVS_SINGLESEL);

        ListView list;
        list.attach(left);
        list.insertColumn(0, "Names", LVCFMT_LEFT, 400);
        list.insertItem(0, "a.A");
        list.insertItem(1, "b.B");
        // The selection change is reflected to the left ReportingList, which reports it to the
        // page.
        driver::selectRow(left, 1);
        ASSERT_EQ(1u, page.reports.size());   // the row gaining the selection
        EXPECT_EQ(1u, page.reports[0].first);
        EXPECT_EQ(reinterpret_cast<LPARAM>(left), page.reports[0].second);
        driver::selectRow(left, 0);
        ASSERT_EQ(3u, page.reports.size());   // one losing, one gaining
        EXPECT_EQ(1u, page.reports[1].first);
        EXPECT_EQ(0u, page.reports[2].first);
        page.destroyWindow();
        // Destroying the page window also deletes both view objects.
        EXPECT_EQ(0, ReportingList::alive) << "the views go with their windows";
    }
    DestroyWindow(host);
}

TEST_F(WndTest, ReflectedNotificationStopsAtTheControlOthersReachTheParent) {
    struct Clicky : ListView {
        int clicks = 0;
        Clicky() {
            onReflectedNotify(NM_CLICK, [this](NMHDR*) -> LRESULT {
                ++clicks;
                return 0;
            });
        }
    };
    struct Holder : Dialog {
        int clicks = 0;
        int changes = 0;
        Holder() : Dialog(formTemplate) {
            onNotify(77, NM_CLICK, [this](NMHDR*) -> LRESULT {
                ++clicks;
                return 0;
            });
            onNotify(77, LVN_ITEMCHANGED, [this](NMHDR*) -> LRESULT {
                ++changes;
                return 0;
            });
        }
    } holder;
    ASSERT_TRUE(holder.create(nullptr));
    holder.showWindow(SW_SHOW);
    Clicky list;
    ASSERT_TRUE(list.create(holder.hwnd(), 77, RECT{0, 0, 200, 60}, WS_CHILD | WS_VISIBLE | LVS_REPORT));
    list.insertColumn(0, "x", LVCFMT_LEFT, 100);
    list.insertItem(0, "row");
    driver::selectRow(list.hwnd(), 0);
    // NM_CLICK is consumed by the list's reflected handler, so the holder's NM_CLICK handler is
    // never called. LVN_ITEMCHANGED has no reflected handler, so it still reaches the holder.
    EXPECT_EQ(1, list.clicks);
    EXPECT_EQ(0, holder.clicks);
    EXPECT_EQ(1, holder.changes);
    list.destroyWindow();
    holder.destroyWindow();
}

TEST_F(WndTest, DialogObjectHandlersEnterEscapeAndPrivateMessages) {
    Form form;
    // The script presses Enter (generated becomes 1) and then clicks 1036, which disables the
    // store button. It checks that the button is disabled, presses Enter again (generated becomes
    // 2), and finally sends the private message that closes the dialog.
    driver::load("enter\nclick 1036\nexpect disabled 1036\nenter\nsend dialog WM_USER+5\n");
    EXPECT_EQ(IDOK, form.doModal());
    EXPECT_EQ(2, form.generated) << "Enter runs the default button's handler and the dialog stays";
    // Once doModal returns, the window is gone, so hwnd() is null.
    EXPECT_EQ(nullptr, form.hwnd());

    Form closing;
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, closing.doModal());
    EXPECT_EQ(0, closing.generated);
}

TEST_F(WndTest, ExceptionInAHandlerBecomesAnErrorBox) {
    struct Throwing : Dialog {
        Throwing() : Dialog(formTemplate) {
            // The exception is expected to be caught and shown as an error box, recorded by boxes.
            // The dialog stays open until the script's Escape closes it.
            onCommand(1036, BN_CLICKED, [] { throw std::runtime_error("store failed"); });
        }
    } dialog;
    driver::load("click 1036\nescape\n");
    EXPECT_EQ(IDCANCEL, dialog.doModal());
    auto shown = boxes::recorded();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("store failed", shown[0].text);
}
