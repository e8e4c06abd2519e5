// The page "Select Classes" in the wizard: classes added through the Add Java Classes dialog
// and removed by the page's worker, with their location and flags, the progress texts, and a
// wizard closed while the worker runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "ClassFileLoader.hpp"
#include "GeneratorDlg.hpp"
#include "JvmModulePagesSupport.hpp"
#include "ui/driver.h"
#include "ui/thread.h"
#include "ui/window.h"

using namespace ui;
using namespace jvm_module_pages;

namespace {

// Tests of the "Select Classes" wizard page, driven by a script. Each test writes project
// settings, then opens the wizard. It queues driver commands with driver::load and UI-thread
// callbacks with driver::push. The queued steps run in order during doModal, and "escape" closes
// the wizard with IDCANCEL. Checks made inside callbacks look at the live list. Checks made after
// doModal look at the wizard's settings and at a ProgressSpy. The spy is created inside a
// callback, so it exists only after that step has run.
const std::string loose = JVM_MODULE_PAGES_LOOSE;
// Control id of the page's class list, the same number used as "1029" in the driver scripts.
constexpr int classList = 1029;

// Each test gets its own copy of the fixture archive in the test folder, with this machine's JDK
// in use, so modules can point at a file no other test touches.
class SelectPageTest : public WizardPagesTest {
protected:
    void SetUp() override {
        WizardPagesTest::SetUp();
        useThisJdk();
        jar = dir + "/p16fix.jar";
        copyFile(JVM_MODULE_PAGES_JAR, jar);
    }
    std::string jar;
};

// One class is already selected, and Add picks it again with two new ones. Shape and Circle are
// appended after Native in name order (Circle, then Shape). The skipped class still counts as a
// step in the progress texts.
TEST_F(SelectPageTest, AddAppendsTheChosenClassesInNameOrderAndSkipsOnesAlreadySelected) {
    ProjectSettings settings;
    settings.moduleMap[jar] = MODULE_ARCHIVE;
    ClassSettings native;
    native.strClassPath = "kept";
    native.bIsMethodsIml = true;
    settings.selectedClasses["p16fix.Native"] = native;
    writeProjectSettings(settings);
    auto wizard = openWizard();
    std::unique_ptr<ProgressSpy> spy;
    // Before Add, the list holds only the preselected row, and control 1006 (Remove) is disabled
    // because no row is selected.
    driver::load("wait\nselect 1000 \"JNI Classes>Select Classes\"\nexpect rows 1029 1\nexpect disabled 1006\n");
    ClassSettings afterRescan;
    // Native's settings are taken after the page has rescanned them, so the later comparison shows
    // that Add left them untouched.
    driver::push("watch the bar", [&] {
        spy = std::make_unique<ProgressSpy>(progressBar(*wizard));
        afterRescan = wizard->Settings().selectedClasses.at("p16fix.Native");
    });
    driver::load("click 1004\nexpect text dialog \"Add Java Classes\"\n"
                 "select 1029 \"p16fix.Shape\" \"p16fix.Native\" \"p16fix.Circle\"\nenter\nwait\n");
    driver::push("look at the rows", [&] {
        HWND list = shownItem(*wizard, classList);
        EXPECT_EQ((std::vector<std::string>{"p16fix.Native", "p16fix.Circle", "p16fix.Shape"}), rowTexts(list));
        EXPECT_EQ((std::vector<std::string>{"kept", jar, jar}), columnTexts(list, 1));
        // Image 1 marks the interface (Shape); the classes get image 0.
        EXPECT_EQ((std::vector<int>{0, 0, 1}), rowImages(list));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(wizard->hwnd(), 1))) << "the wizard's controls are back";
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ((std::vector<std::string>{"Processed 1 of 3 classes", "Processed 2 of 3 classes",
                                        "Processed 3 of 3 classes"}),
              spy->texts());
    // Three steps give integer percentages 100*1/3=33, 100*2/3=66 and 100; the final 0 is the bar
    // being reset when the worker ends.
    EXPECT_EQ((std::vector<int>{33, 66, 100, 0}), spy->positions());
    const auto& classes = wizard->Settings().selectedClasses;
    ASSERT_EQ(3u, classes.size());
    EXPECT_EQ(afterRescan, classes.at("p16fix.Native")) << "an already selected class keeps its settings";
    EXPECT_EQ("kept", afterRescan.strClassPath);
    EXPECT_TRUE(afterRescan.bIsMethodsIml);
    EXPECT_TRUE(classes.at("p16fix.Shape").bIsInterface);
    EXPECT_FALSE(classes.at("p16fix.Shape").bBytecodeMissing);
    EXPECT_EQ(jar, classes.at("p16fix.Circle").strClassPath);
    EXPECT_FALSE(classes.at("p16fix.Circle").bIsInterface);
}

// Classes of an archive in a long folder: the column "Location" shows its path without its
// middle, the archive's name kept, whether the worker has just added the rows or the page has
// listed them again; a short path is shown whole.
TEST_F(SelectPageTest, ALongLocationLosesItsMiddleAndKeepsItsArchivesName) {
    std::string folder = dir + "/";
    // The folder name grows with cycling letters a, b, c… until it is at least 120 characters
    // longer than the test folder, so the column has to shorten it.
    for (int i = 0; folder.size() < dir.size() + 120; ++i) folder += static_cast<char>('a' + i % 26);
    makeFolders(folder);
    const std::string longJar = folder + "/p16fix.jar";
    copyFile(JVM_MODULE_PAGES_JAR, longJar);
    ProjectSettings settings;
    settings.moduleMap[longJar] = MODULE_ARCHIVE;
    ClassSettings kept;
    kept.strClassPath = "/opt/kept.jar";
    settings.selectedClasses["p16fix.Native"] = kept;
    writeProjectSettings(settings);
    auto wizard = openWizard();
    driver::load("wait\nselect 1000 \"JNI Classes>Select Classes\"\nclick 1004\n"
                 "select 1029 \"p16fix.Shape\" \"p16fix.Circle\"\nenter\nwait\n");
    driver::push("the rows the worker added", [&] {
        expectPathsFitTheirColumn(shownItem(*wizard, classList), 1, {"/opt/kept.jar", longJar, longJar});
    });
    // Leaving for the parent page and coming back makes the page list its rows again; that listing
    // is sorted by name, unlike the appended order above.
    driver::load("select 1000 \"JNI Classes\"\nselect 1000 \"JNI Classes>Select Classes\"\n");
    driver::push("the rows listed again", [&] {
        HWND list = shownItem(*wizard, classList);
        EXPECT_EQ((std::vector<std::string>{"p16fix.Circle", "p16fix.Native", "p16fix.Shape"}), rowTexts(list));
        expectPathsFitTheirColumn(list, 1, {longJar, "/opt/kept.jar", longJar});
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
}

// A class the loader cannot read is still added, with bBytecodeMissing set, its other flags left
// false, and the archive as its location.
TEST_F(SelectPageTest, AClassThatCannotBeReadIsAddedWithItsBytecodeMissing) {
    ProjectSettings settings;
    settings.moduleMap[JVM_MODULE_PAGES_BROKEN_JAR] = MODULE_ARCHIVE;
    writeProjectSettings(settings);
    auto wizard = openWizard();
    driver::load("wait\nselect 1000 \"JNI Classes>Select Classes\"\nclick 1004\n"
                 "select 1029 \"p16broken.Broken\"\nenter\nwait\nexpect rows 1029 1\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    const ClassSettings& broken = wizard->Settings().selectedClasses.at("p16broken.Broken");
    EXPECT_TRUE(broken.bBytecodeMissing);
    EXPECT_FALSE(broken.bIsInterface);
    EXPECT_FALSE(broken.bHasNativeMethods);
    EXPECT_EQ(JVM_MODULE_PAGES_BROKEN_JAR, broken.strClassPath);
}

TEST_F(SelectPageTest, AddWithNoClassChosenChangesNothingAndResetsTheBar) {
    ProjectSettings settings;
    settings.moduleMap[jar] = MODULE_ARCHIVE;
    writeProjectSettings(settings);
    auto wizard = openWizard();
    // Pressing enter with nothing chosen leaves no rows, re-enables Add (1004) and control 1, and
    // clears the text of control 1017.
    driver::load("wait\nselect 1000 \"JNI Classes>Select Classes\"\nclick 1004\nenter\nwait\n"
                 "expect rows 1029 0\nexpect enabled 1004\nexpect enabled 1\nexpect text 1017 \"\"\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_TRUE(wizard->Settings().selectedClasses.empty());
}

TEST_F(SelectPageTest, RemoveForgetsTheClassesAndTheModulesOfSingleClassFiles) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> texts;
        std::vector<int> positions;
        std::vector<std::string> modulesLeft;
    };
    const std::string looseFile = loose + "/p16loose/Loose.class";
    // Removing all three rows drops the module of the single class file but keeps the archive
    // module; removing one row keeps both modules. The bar goes 100, 50, 0 for three rows and 0
    // for one, then is reset to 0.
    const Case cases[] = {
        {{"p16fix.Circle", "p16fix.Shape", "p16loose.Loose"},
         {"Removed 1 of 3 classes", "Removed 2 of 3 classes", "Removed 3 of 3 classes"},
         {100, 50, 0, 0},
         {jar}},
        {{"p16fix.Circle"}, {"Removed 1 of 1 classes"}, {0, 0}, {jar, looseFile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.back());
        ProjectSettings settings;
        settings.moduleMap[jar] = MODULE_ARCHIVE;
        settings.moduleMap[looseFile] = MODULE_CLASS;
        settings.selectedClasses["p16fix.Circle"].strClassPath = jar;
        settings.selectedClasses["p16fix.Shape"].strClassPath = jar;
        settings.selectedClasses["p16loose.Loose"].strClassPath = loose;
        writeProjectSettings(settings);
        auto wizard = openWizard();
        std::unique_ptr<ProgressSpy> spy;
        std::string select = "select 1029";
        // Each row name is quoted with q so the driver sees it as one argument.
        for (const std::string& row : c.rows) select += " " + q(row);
        driver::load("wait\nselect 1000 \"JNI Classes>Select Classes\"\nexpect disabled 1006\n" + select +
                     "\nexpect enabled 1006\n");
        driver::push("watch the bar", [&] { spy = std::make_unique<ProgressSpy>(progressBar(*wizard)); });
        driver::load("click 1006\nwait\n");
        driver::push("the rows are gone", [&] {
            for (const std::string& row : c.rows) EXPECT_EQ(-1, driver::rowByText(shownItem(*wizard, classList), row));
            // Three classes are selected at the start, so the rows left are three minus those
            // removed.
            EXPECT_EQ(3 - c.rows.size(), rowTexts(shownItem(*wizard, classList)).size());
        });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, wizard->doModal());
        EXPECT_EQ(c.texts, spy->texts());
        EXPECT_EQ(c.positions, spy->positions());
        // In the map's order, which is that of the paths: where the test's folders are decides it.
        std::vector<std::string> modules, left = c.modulesLeft;
        for (const auto& entry : wizard->Settings().moduleMap) modules.push_back(entry.first);
        // The expected paths are sorted because iterating the map yields its keys in sorted order.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, modules);
        for (const std::string& row : c.rows) {
            EXPECT_EQ(0u, wizard->Settings().selectedClasses.count(row)) << row;
            // A removed class must also leave the class cache, not just the settings.
            EXPECT_FALSE(isClassCached(row)) << row;
        }
    }
}

TEST_F(SelectPageTest, ClosingWhileClassesAreAddedCompletesWithoutAHalfAddedClass) {
    ProjectSettings settings;
    settings.moduleMap[jar] = MODULE_ARCHIVE;
    writeProjectSettings(settings);
    std::atomic<bool> reachedSecond{false};
    auto wizard = openWizard();
    CSelectClassesPage& page = wizard->SelectClassesPage();
    // The hook is installed before Add is clicked, so the first worker stops when it reaches step
    // 2 and sets reachedSecond.
    page.WatchSteps(holdAtStep(page, 2, reachedSecond));
    driver::load("wait\nselect 1000 \"JNI Classes>Select Classes\"\nclick 1004\n"
                 "select 1029 \"p16fix.Circle\" \"p16fix.Shape\"\nenter\n");
    // The script waits here until the worker is held at its second class, so the escape that
    // follows closes the wizard while the worker is still running.
    driver::push("wait for the second class", [&] { waitServing([&] { return reachedSecond.load(); }); });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ(0, runningWorkers());
    const auto& classes = wizard->Settings().selectedClasses;
    // Only the class finished before the close is kept; the class the worker was holding at is not
    // added at all.
    ASSERT_EQ(1u, classes.size());
    EXPECT_EQ(1u, classes.count("p16fix.Circle"));
}

} // namespace
