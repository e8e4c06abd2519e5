// The generator wizard on a fixture project: a Visual C++ project file with its settings file
// selecting classes of a JAR built here, a registry with this machine's JDK and a global
// settings file naming it. The wizard is driven as a user would, through the input driver.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "GeneratorDlg.hpp"
#include "Shell.hpp"
#include "WizardProjectFixture.hpp"
#include "ide/workspace.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "TempFolders.hpp"

using namespace ui;

namespace {

using testsupport::wizard::exists;
using testsupport::wizard::readFile;

// Every window of the dialog with whether a user could reach it, by a name of its own.
std::map<std::string, bool> reachability(HWND dialog) {
    // Each name joins the parent's name, the class name, the control ID and the index among
    // siblings, so twins of one class and ID stay apart: a Button of ID 1 as third child of the
    // dialog is "/Button#1.2", and the count of slashes is the depth.
    std::map<std::string, bool> out;
    std::function<void(HWND, const std::string&)> walk = [&](HWND h, const std::string& path) {
        int n = 0;
        for (HWND c : childWindows(h)) {
            std::string name = path + "/" + windowClassName(c) + "#" + std::to_string(GetDlgCtrlID(c)) + "." +
                               std::to_string(n++);
            out[name] = IsWindowEnabled(c) != FALSE;
            walk(c, name);
        }
    };
    walk(dialog, "");
    return out;
}

class WizardTest : public ::testing::Test {
protected:
    // The fixture folder is rebuilt in a fresh temporary folder each test, and the driver queue
    // and recorded boxes are cleared so nothing carries over; the project is opened before any
    // wizard is made from the workspace.
    void SetUp() override {
        dir = testsupport::wizard::makeProjectFolder(testsupport::makeTempFolder("wizard") + "/project", WIZARD_FIXTURE_PROJECT,
                                                     WIZARD_FIXTURE_SETTINGS, WIZARD_JAVA_HOME);
        ASSERT_FALSE(dir.empty());
        project = dir + "/App.vcproj";
        driver::reset();
        boxes::clearRecorded();
        workspace.openProject(project);
    }
    void TearDown() override {
        // Each error the driver collected while a dialog ran becomes a failure here.
        for (const auto& e : driver::errors()) ADD_FAILURE() << "driver: " << e;
        driver::reset();
        EXPECT_EQ(0, runningWorkers());
        std::system(("rm -rf " + shellQuoted(dir)).c_str());
    }

    std::string dir;
    std::string project;
    ide::Workspace workspace;
};

} // namespace

TEST_F(WizardTest, OpensWithItsPageTreeCaptionAndFirstRescan) {
    CGeneratorDlg wizard(workspace.dte());
    ASSERT_TRUE(wizard.IsVCProject());
    // Pushed steps and loaded script lines queue in order and run while doModal's loop runs: this
    // check, the wait, the second check, then escape.
    driver::push("check the opened wizard", [&] {
        HWND d = wizard.hwnd();
        EXPECT_EQ("Nuvix JNI Generator", windowText(d));
        TreeView tree;
        tree.attach(GetDlgItem(d, 1000));
        // Tree paths join a parent item and a child item with ">".
        const char* paths[] = {"Installed JVMs", "Installed JVMs>Java modules", "JNI Classes",
                               "JNI Classes>Select Classes", "JNI Classes>Substitute Names",
                               "JNI Classes>Class Member Filters", "JNI Classes>Implement Native Methods",
                               "JNI Classes>Implement Interfaces"};
        for (const char* p : paths) EXPECT_NE(nullptr, driver::itemByPath(tree.hwnd(), p)) << p;
        EXPECT_EQ(8, tree.getCount());
        EXPECT_TRUE(tree.getItemState(driver::itemByPath(tree.hwnd(), "Installed JVMs"), TVIS_EXPANDED));
        EXPECT_TRUE(tree.getItemState(driver::itemByPath(tree.hwnd(), "JNI Classes"), TVIS_EXPANDED));
        EXPECT_EQ(driver::itemByPath(tree.hwnd(), "JNI Classes"), tree.getSelectedItem());
        EXPECT_EQ("JNI Classes", dlgItemText(d, 1001));
        // Exactly one page is shown, the JNI classes page, over the page host.
        HWND host = GetDlgItem(d, 1002);
        auto pages = childWindows(host);
        // One page window per tree item, all children of the page host.
        EXPECT_EQ(8u, pages.size());
        int shown = 0;
        for (HWND p : pages) shown += IsWindowVisible(p) ? 1 : 0;
        EXPECT_EQ(1, shown);
        ASSERT_TRUE(wizard.CurrentPage());
        EXPECT_TRUE(wizard.CurrentPage()->isWindowVisible());
        RECT hostClient;
        GetClientRect(host, &hostClient);
        // The shown page is sized to the host's client width.
        EXPECT_EQ(hostClient.right, wizard.CurrentPage()->getClientRect().right);
    });
    // The wait lets the first rescan end before the next step looks at its results.
    driver::load("wait\n");
    driver::push("check the rescan and save the picture", [&] {
        // The rescan found what the JAR holds and flagged the class that is nowhere.
        const auto& classes = wizard.Settings().selectedClasses;
        ASSERT_EQ(3u, classes.size());
        // wizfix.Gone is selected in the settings but its bytecode is not found.
        EXPECT_TRUE(classes.at("wizfix.Gone").bBytecodeMissing);
        EXPECT_FALSE(classes.at("wizfix.Hello").bBytecodeMissing);
        EXPECT_TRUE(classes.at("wizfix.Hello").bHasNativeMethods);
        EXPECT_FALSE(classes.at("wizfix.Listener").bBytecodeMissing);
        ASSERT_EQ(1u, wizard.InstalledJvms().size());
        EXPECT_EQ("SUN17", wizard.InstalledJvms().begin()->name);
        EXPECT_EQ("SUN17", wizard.InstalledJvmsPage().GetCurrentJvm().name);
        // The caption's font, given when the wizard painted.
        driver::pump();
        auto texts = paintedText(GetDlgItem(wizard.hwnd(), 1001));
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ("JNI Classes", texts[0].text);
        // A negative lfHeight is a character height in logical units, as LOGFONT defines it.
        EXPECT_EQ(-25, texts[0].font.lfHeight);
        EXPECT_EQ(FW_NORMAL, texts[0].font.lfWeight);
        EXPECT_STREQ("MS Sans Serif", texts[0].font.lfFaceName) << "a static text in the dialog's face";
        EXPECT_EQ(OUT_STROKE_PRECIS, texts[0].font.lfOutPrecision);
        LOGFONTA progressFont;
        ASSERT_TRUE(GetFontInfo(windowFont(GetDlgItem(wizard.hwnd(), 1017)), &progressFont));
        EXPECT_EQ(-15, progressFont.lfHeight);
        LOGFONTA dialogFont;
        ASSERT_TRUE(GetFontInfo(wizard.getFont(), &dialogFont));
        EXPECT_STREQ(dialogFont.lfFaceName, progressFont.lfFaceName) << "the progress bar's text in the dialog's face";
        EXPECT_TRUE(saveWindowPng(wizard.hwnd(), WIZARD_TEMP_DIR "/wizard-opens.png"));
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard.doModal());
    EXPECT_TRUE(boxes::recorded().empty()) << "the wizard shows no message while it opens";
}

TEST_F(WizardTest, EnterRunsGenerateAndKeepsTheWizardOpen) {
    CGeneratorDlg wizard(workspace.dte());
    ASSERT_TRUE(wizard.IsVCProject());
    // Enter after the wait runs Generate while the dialog stays up.
    driver::load("wait\nenter\n");
    driver::push("check the wizard after Generate", [&] {
        EXPECT_TRUE(IsWindowVisible(wizard.hwnd()));
        // Generate (1), StoreSettings (1036), control 2 and the tree (1000) are enabled again once
        // Generate ends, and the progress bar is back at 0.
        for (int id : {1, 1036, 2, 1000}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(wizard.hwnd(), id))) << id;
        EXPECT_EQ(0, SendMessageA(GetDlgItem(wizard.hwnd(), 1017), PBM_GETPOS, 0, 0));
    });
    // The box points to the log, which the test expects to name wizfix.Gone's missing bytecode;
    // escape then closes the wizard.
    driver::load("expect box \"There are problems in generating of JNI wrappers! See NUVIX.LOG\"\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard.doModal());
    for (const char* file : {"wizfix_HelloJNIProxy.h", "wizfix_HelloJNIProxy.cpp", "wizfix_ListenerJNIProxy.h",
                             "defproxies.h", "defproxies.cpp"})
        EXPECT_TRUE(exists(dir + "/" + file)) << file;
    EXPECT_NE(std::string::npos, readFile(dir + "/NUVIX.LOG").find("MISSING BYTECODE: wizfix.Gone"));
    std::string saved = readFile(dir + "/App.jniprj");
    EXPECT_NE(std::string::npos, saved.find("<CLASS>wizfix.Hello</CLASS>")) << saved;
    auto shown = boxes::recorded();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("NUVIX Error Message", shown[0].caption);
    // Once doModal returns, the wizard no longer holds a window.
    EXPECT_EQ(wizard.hwnd(), nullptr);
}

// Whether a second wizard object is made after the one that opens: a worker acts on the wizard
// that owns its page, not on whichever wizard was made last.
class WizardWorkerTest : public WizardTest, public ::testing::WithParamInterface<bool> {};

// The parameter names each case; true adds a second wizard made after the first.
INSTANTIATE_TEST_SUITE_P(Wizards, WizardWorkerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) -> std::string {
                             return info.param ? "WithALaterWizard" : "Alone";
                         });

TEST_P(WizardWorkerTest, WorkerDisablesExactlyGenerateStoreTheTreeAndThePageShown) {
    CGeneratorDlg wizard(workspace.dte());
    std::unique_ptr<CGeneratorDlg> later;
    if (GetParam()) later = std::make_unique<CGeneratorDlg>(workspace.dte());
    ASSERT_TRUE(wizard.IsVCProject());
    std::atomic<bool> inRescan{false};
    std::atomic<bool> release{false};
    // The watcher holds step 1 of the installed-JVMs page's rescan until release is set, keeping
    // the worker busy while the wizard is inspected.
    wizard.InstalledJvmsPage().WatchSteps([&](std::size_t i) {
        if (i != 1) return;
        inRescan = true;
        wakeWaitingThreads();
        while (!release) std::this_thread::yield();
    });
    std::map<std::string, bool> during;
    std::string refusal;
    driver::push("look while the rescan works", [&] {
        // Waits, while serving the worker, until the rescan is held, so the snapshot is taken
        // mid-rescan.
        waitServing([&] { return inRescan.load(); });
        during = reachability(wizard.hwnd());
        try {
            // The driver refuses to click a disabled button and throws; the refusal's text is
            // checked after the dialog ends.
            driver::click(driver::find("1036"));
        } catch (const driver::InputError& e) {
            refusal = e.what();
        }
        // Set after the try so the held worker is freed whether or not the click threw; without it
        // the worker would stay held for good.
        release = true;
    });
    driver::load("wait\n");
    std::map<std::string, bool> after;
    driver::push("look after the rescan", [&] { after = reachability(wizard.hwnd()); });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard.doModal());
    EXPECT_EQ("Button 1036 \"StoreSettings\" is disabled", refusal);
    std::set<std::string> changed;
    // Both snapshots name the same windows, so during.at below finds each name.
    ASSERT_EQ(after.size(), during.size());
    // The controls inside a page follow that page's own rules (the installed-JVMs page's rescan
    // disables its buttons itself): this looks at the wizard's controls and the page windows.
    auto framePart = [](const std::string& name) { return std::count(name.begin(), name.end(), '/') <= 2; };
    for (const auto& [name, enabled] : after) {
        if (!framePart(name)) continue;
        EXPECT_TRUE(enabled) << name;
        // A frame part counts as changed when its state during the rescan differs from after it.
        if (during.at(name) != enabled) changed.insert(name);
    }
    // Generate, StoreSettings, the tree and the page shown (the JNI classes page).
    std::set<std::string> expected;
    for (const auto& [name, enabled] : during) {
        // Matching up to the dot keeps IDs apart: "/Button#1036.4" does not start with
        // "/Button#1." since a "0" follows "#1".
        if (name.rfind("/Button#1.", 0) == 0 || name.rfind("/Button#1036.", 0) == 0 ||
            name.rfind("/SysTreeView32#1000.", 0) == 0)
            expected.insert(name);
    }
    ASSERT_EQ(3u, expected.size());
    // Three frame controls plus the one page shown.
    EXPECT_EQ(4u, changed.size());
    for (const auto& name : expected) EXPECT_TRUE(changed.count(name)) << name;
    for (const auto& name : changed) {
        // A page is a direct child of the host (Static 1002), two slashes deep.
        bool page = name.rfind("/Static#1002.", 0) == 0 && std::count(name.begin(), name.end(), '/') == 2;
        EXPECT_TRUE(expected.count(name) || page) << name;
    }
}

TEST_F(WizardTest, ClosingDuringASlowedRescanWaitsForItAndCompletes) {
    std::atomic<bool> inRescan{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> sendReturned{false};
    // Set by the driver step before escape, and read by the watcher only after the stop, which
    // comes with closing.
    HWND progress = nullptr;
    {
        CGeneratorDlg wizard(workspace.dte());
        ASSERT_TRUE(wizard.IsVCProject());
        CInstalledJVMsPage& page = wizard.InstalledJvmsPage();
        // Held at step 1 until closing asks the page to stop, then a send to the progress bar,
        // which belongs to the dialog's thread; the closing wait must serve that send for either
        // thread to move on.
        page.WatchSteps([&](std::size_t i) {
            if (i != 1) return;
            inRescan = true;
            wakeWaitingThreads();
            while (!page.StopRequested()) std::this_thread::yield();
            sawStop = true;
            // A synchronous call into the closing wizard: the wait must serve it.
            SendMessageA(progress, PBM_SETPOS, 42, 0);
            sendReturned = true;
        });
        driver::push("wait until the rescan is slowed", [&] {
            progress = GetDlgItem(wizard.hwnd(), 1017);
            waitServing([&] { return inRescan.load(); });
        });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, wizard.doModal());
        // doModal returned only after the rescan's worker ended.
        EXPECT_EQ(0, runningWorkers()) << "the wizard went only after its worker";
    }
    // Checked after the wizard's scope ends and it is destroyed.
    EXPECT_TRUE(sawStop.load());
    EXPECT_TRUE(sendReturned.load());
}

TEST_F(WizardTest, TreeChoosesThePageAndStopAndCloseEndsWithOk) {
    CGeneratorDlg wizard(workspace.dte());
    ASSERT_TRUE(wizard.IsVCProject());
    // Each select picks a tree item by path, and the caption (1001) must follow; the test expects
    // the message WM_USER+5 sent to the dialog to end it with IDOK.
    driver::load("wait\n"
                 "select 1000 \"Installed JVMs>Java modules\"\n"
                 "expect text 1001 \"Java modules\"\n"
                 "select 1000 \"JNI Classes>Implement Interfaces\"\n"
                 "expect text 1001 \"Implement Interfaces\"\n"
                 "send dialog WM_USER+5\n");
    EXPECT_EQ(IDOK, wizard.doModal());
}

TEST_F(WizardTest, StoreSettingsWritesTheProjectSettingsFile) {
    CGeneratorDlg wizard(workspace.dte());
    ASSERT_TRUE(wizard.IsVCProject());
    driver::load("wait\n");
    // The file is removed after the first rescan, so the file read below can only come from
    // StoreSettings.
    driver::push("remove the settings file", [&] { std::remove((dir + "/App.jniprj").c_str()); });
    driver::load("click \"StoreSettings\"\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard.doModal());
    std::string saved = readFile(dir + "/App.jniprj");
    EXPECT_NE(std::string::npos, saved.find("wizfix.Listener")) << saved;
}
