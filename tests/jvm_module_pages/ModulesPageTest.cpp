// The page "Java modules" in the wizard: modules added and removed by its worker, the kinds and
// pictures of the rows, the selected classes that class files bring and that removals drop,
// the progress texts, and a wizard closed while the worker runs.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "ClassFileLoader.hpp"
#include "GeneratorDlg.hpp"
#include "JvmModulePagesSupport.hpp"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "ui/window.h"

using namespace ui;
using namespace jvm_module_pages;

namespace {

// The list's one column spans it: no empty, unnamed header beside it takes width from the paths.
void expectOneColumnAcross(HWND list) {
    // The ListView wrapper attached to the handle reads the client width and the column width.
    ListView view;
    view.attach(list);
    EXPECT_EQ(view.getClientRect().width(), view.getColumnWidth(0)) << "the column spans the list";
    SCROLLINFO across;
    // A false result is taken to mean the list has no horizontal scroll bar.
    EXPECT_FALSE(GetScrollInfo(list, SB_HORZ, &across)) << "no scroll bar across";
}

// A folder of loose compiled classes in package p16loose. The class path recorded for these
// classes is this folder, not the class file.
const std::string loose = JVM_MODULE_PAGES_LOOSE;
const std::string contractFile = loose + "/p16loose/Contract.class";
const std::string looseFile = loose + "/p16loose/Loose.class";
// Id of the module list; scripts write it literally as 1007.
constexpr int moduleList = 1007;

class ModulesPageTest : public WizardPagesTest {
protected:
    // Every test starts with this JDK as the current JVM.
    void SetUp() override {
        WizardPagesTest::SetUp();
        useThisJdk();
    }
};

// One Add of six files checks that each file gets its kind and picture, and that only the class
// files select classes. The file that cannot be parsed is refused and reported.
TEST_F(ModulesPageTest, EachKindOfFileGetsItsKindAndPictureAndClassFilesSelectTheirClass) {
    struct Case {
        std::string path;
        // A kind of -1 marks a file expected not to be added.
        int kind;   // -1: not added
    };
    const std::string garbage = dir + "/Garbage.class";
    // This file is named .class but holds plain text, so parsing fails, it is not added, and a box
    // names it.
    writeFile(garbage, "not a class file");
    writeFile(dir + "/notes.txt", "notes");
    // A copy of the test jar with an upper-case .JMOD ending, which is still expected as an
    // archive.
    copyFile(JVM_MODULE_PAGES_JAR, dir + "/Modules.JMOD");
    const Case cases[] = {
        {contractFile, MODULE_INTERFACE}, {looseFile, MODULE_CLASS},     {JVM_MODULE_PAGES_JAR, MODULE_ARCHIVE},
        {dir + "/Modules.JMOD", MODULE_ARCHIVE}, {dir + "/notes.txt", MODULE_OTHER}, {garbage, -1},
    };
    // One file line names every path, so a single Add click adds them all.
    std::string answer = "file";
    for (const Case& c : cases) answer += " " + q(c.path);
    auto wizard = openWizard();
    // "Installed JVMs>Java modules" is the path to the page through control 1000.
    driver::load("wait\nselect 1000 \"Installed JVMs>Java modules\"\n" + answer + "\nclick 1004\nwait\n");
    std::map<std::string, int> images;
    driver::push("look at the rows", [&] {
        const auto texts = rowTexts(shownItem(*wizard, moduleList));
        const auto pictures = rowImages(shownItem(*wizard, moduleList));
        // Maps each row's text to its image index while the wizard is still live.
        for (size_t i = 0; i < texts.size(); ++i) images[texts[i]] = pictures[i];
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());

    const ProjectSettings& settings = wizard->Settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.kind < 0) {
            EXPECT_EQ(0u, images.count(c.path));
            EXPECT_EQ(0u, settings.moduleMap.count(c.path));
            continue;
        }
        // The image index equals the module kind constant.
        EXPECT_EQ(c.kind, images[c.path]) << "the picture is the kind";
        ASSERT_EQ(1u, settings.moduleMap.count(c.path));
        EXPECT_EQ(c.kind, settings.moduleMap.at(c.path));
    }
    ASSERT_EQ(2u, settings.selectedClasses.size()) << "only the class files select classes";
    const ClassSettings& contract = settings.selectedClasses.at("p16loose.Contract");
    EXPECT_TRUE(contract.bIsInterface);
    // A class from a loose class file gets the folder above its package folder as its class path.
    EXPECT_EQ(loose, contract.strClassPath);
    const ClassSettings& looseClass = settings.selectedClasses.at("p16loose.Loose");
    EXPECT_FALSE(looseClass.bIsInterface);
    EXPECT_TRUE(looseClass.bHasNativeMethods);
    // The class file that is none is named to the user, with why.
    const auto shown = boxes::recorded();
    ASSERT_EQ(1u, shown.size());
    // rfind from position 0 checks that the text starts with this line; the reason follows it.
    EXPECT_EQ(0u, shown[0].text.rfind("There are problems in parsing Class: " + garbage + "\n", 0)) << shown[0].text;
    const auto files = commonDialogs::recordedFiles();
    ASSERT_EQ(1u, files.size());
    // The file dialog allows choosing several files at once.
    EXPECT_EQ(OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, files[0].request.flags);
    // Four filters are offered, and the first covers jars, zips and class files together.
    ASSERT_EQ(4u, files[0].request.filters.size());
    EXPECT_EQ("*.jar;*.zip;*.class", files[0].request.filters[0].second);
}

// Adds one jar twice and then its upper-case twin. The repeat adds nothing, the twin is a third
// module, and new rows follow the existing one.
TEST_F(ModulesPageTest, TheSameArchiveIsAddedOnceAndAPathInAnotherCaseIsAnotherModule) {
    const std::string jar = dir + "/lib.jar";
    const std::string upper = dir + "/LIB.jar";
    copyFile(JVM_MODULE_PAGES_JAR, jar);
    copyFile(JVM_MODULE_PAGES_JAR, upper);
    ProjectSettings settings;
    // A module already present before any Add; it need not exist on disk.
    settings.moduleMap[dir + "/a.zip"] = MODULE_ARCHIVE;
    writeProjectSettings(settings);
    auto wizard = openWizard();
    driver::load("wait\nselect 1000 \"Installed JVMs>Java modules\"\nfile " + q(jar) + "\nclick 1004\nwait\n" +
                 "file " + q(jar) + "\nclick 1004\nwait\nfile " + q(upper) + "\nclick 1004\nwait\n");
    driver::push("look at the rows", [&] {
        EXPECT_EQ((std::vector<std::string>{dir + "/a.zip", jar, upper}), rowTexts(shownItem(*wizard, moduleList)))
            << "new modules follow the rows there were";
        expectOneColumnAcross(shownItem(*wizard, moduleList));
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ(3u, wizard->Settings().moduleMap.size());
    // Archives add modules only, never selected classes.
    EXPECT_TRUE(wizard->Settings().selectedClasses.empty()) << "an archive selects no class";
}


// Two archives of one long folder: the list, one column without a scroll bar, shows a path too
// wide for it without its middle, so that the rows read apart by their files' names and fit the
// column; the rows still hold the whole paths, and Remove takes the one chosen.
TEST_F(ModulesPageTest, LongPathsLoseTheirMiddleSoThatArchivesOfOneFolderReadApart) {
    // Letters a to z are appended until the folder string is 97 characters long.
    std::string folder = dir + "/";
    for (int i = 0; folder.size() < 97; ++i) folder += static_cast<char>('a' + i % 26);
    const std::string a = folder + "/a.jar", b = folder + "/b.jar";
    ProjectSettings settings;
    settings.moduleMap[a] = MODULE_ARCHIVE;
    settings.moduleMap[b] = MODULE_ARCHIVE;
    writeProjectSettings(settings);
    auto wizard = openWizard();
    driver::load("wait\nselect 1000 \"Installed JVMs>Java modules\"\n");
    driver::push("look at the rows drawn", [&] {
        HWND list = shownItem(*wizard, moduleList);
        EXPECT_EQ((std::vector<std::string>{a, b}), rowTexts(list)) << "the rows hold the whole paths";
        // Saves a picture of the list into the test folder.
        ASSERT_TRUE(saveWindowPng(list, dir + "/modules.png"));
        std::vector<DrawnText> rows;
        for (const DrawnText& drawn : paintedText(list))
            if (drawn.text != "Java modules") rows.push_back(drawn);
        ASSERT_EQ(2u, rows.size());
        expectOneColumnAcross(list);
        ListView view;
        view.attach(list);
        // A cell's text ends 2 pixels inside the column width.
        const int right = view.getColumnWidth(0) - 2;   // where a cell's text ends
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string& text = rows[i].text;
            const std::string name = i == 0 ? "/a.jar" : "/b.jar";
            SCOPED_TRACE(text);
            // There must be room for the file name, "..." and at least one leading character.
            ASSERT_GT(text.size(), name.size() + 3);
            EXPECT_EQ(name, text.substr(text.size() - name.size())) << "the file's name stays";
            EXPECT_EQ("...", text.substr(text.size() - name.size() - 3, 3)) << "the middle goes";
            // The part before "..." must be a prefix of the folder.
            EXPECT_EQ(0, folder.compare(0, text.size() - name.size() - 3, text, 0, text.size() - name.size() - 3))
                << "the start stays";
            HFONT font = CreateFontIndirectA(&rows[i].font);
            DC measure;
            measure.createCompatibleDC(nullptr);
            measure.selectFont(font);
            // The draw origin plus the width measured in the row's own font gives where the text
            // ends.
            const int end = rows[i].origin.x + measure.getTextExtent(text).cx;
            EXPECT_LE(end, right) << "inside the column";
            // The end lies within 12 pixels of the limit, so as many leading characters as fit are
            // kept.
            EXPECT_GT(end, right - 12) << "as much of the start as fits";
            DeleteFont(font);
        }
        // The two shortened rows differ because their file names differ.
        EXPECT_NE(rows[0].text, rows[1].text);
    });
    // "select 1007 1" picks the second row, b.jar, and 1006 removes it.
    driver::load("select 1007 1\nclick 1006\nwait\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ((ModuleMap{{a, MODULE_ARCHIVE}}), wizard->Settings().moduleMap) << "Remove took the row chosen";
}

// Removing selected rows counts up in the progress text while the bar runs down, and the bar is
// reset at the end.
TEST_F(ModulesPageTest, RemovingRowsCountsUpWhileTheBarRunsDown) {
    struct Case {
        std::vector<int> rows;
        std::vector<std::string> texts;
        // The bar values in order; the final value is the reset.
        std::vector<int> positions;   // the last one resets the bar
    };
    const Case cases[] = {
        {{0, 1, 3}, {"Removed 1 of 3 modules", "Removed 2 of 3 modules", "Removed 3 of 3 modules"}, {100, 50, 0, 0}},
        {{2}, {"Removed 1 of 1 modules"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.back());
        ProjectSettings settings;
        // Four archives, a to d, which become rows 0 to 3 in that order.
        for (const char* name : {"/a.jar", "/b.jar", "/c.jar", "/d.jar"})
            settings.moduleMap[dir + name] = MODULE_ARCHIVE;
        writeProjectSettings(settings);
        auto wizard = openWizard();
        std::unique_ptr<ProgressSpy> spy;
        std::string select = "select 1007";
        // Builds "select 1007 0 1 3" for the first case.
        for (int row : c.rows) select += " " + std::to_string(row);
        driver::load("wait\nselect 1000 \"Installed JVMs>Java modules\"\n" + select + "\n");
        // The spy attaches before the Remove click, so it sees every update.
        driver::push("watch the bar", [&] { spy = std::make_unique<ProgressSpy>(progressBar(*wizard)); });
        driver::load("click 1006\nwait\n");
        std::vector<std::string> left;
        driver::push("look at the rows left", [&] { left = rowTexts(shownItem(*wizard, moduleList)); });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, wizard->doModal());
        EXPECT_EQ(c.texts, spy->texts());
        EXPECT_EQ(c.positions, spy->positions());
        EXPECT_EQ(4 - c.rows.size(), left.size());
        EXPECT_EQ(left.size(), wizard->Settings().moduleMap.size());
        // The row index maps back to its file, so row 3 is d.jar.
        for (int row : c.rows) EXPECT_EQ(0u, wizard->Settings().moduleMap.count(dir + "/" + char('a' + row) + ".jar"));
    }
}

// Removing both modules drops every selected class whose class path was a removed module and
// forgets their parsed data. The JDK class stays parsed and selected.
TEST_F(ModulesPageTest, RemovingAModuleDropsTheClassesThatCameFromItAndForgetsThemParsed) {
    const std::string jar = dir + "/p16fix.jar";
    copyFile(JVM_MODULE_PAGES_JAR, jar);
    ProjectSettings settings;
    settings.moduleMap[jar] = MODULE_ARCHIVE;
    settings.moduleMap[looseFile] = MODULE_CLASS;
    // Two classes come from the jar and one from the loose folder, plus a JDK class with no class
    // path.
    settings.selectedClasses["p16fix.Circle"].strClassPath = jar;
    settings.selectedClasses["p16fix.Shape"].strClassPath = jar;
    settings.selectedClasses["p16loose.Loose"].strClassPath = loose;
    settings.selectedClasses["java.lang.Runnable"];
    writeProjectSettings(settings);
    auto wizard = openWizard();
    // The opening rescan parses the selected classes into the cache.
    driver::load("wait\n");
    driver::push("the rescan parsed them", [&] {
        EXPECT_TRUE(isClassCached("p16fix.Circle"));
        EXPECT_TRUE(isClassCached("p16loose.Loose"));
    });
    // Remove is disabled with nothing selected and enabled with both rows selected. After both
    // rows are removed, the list is empty and Remove is disabled again.
    driver::load("select 1000 \"Installed JVMs>Java modules\"\nexpect disabled 1006\nselect 1007 0 1\n"
                 "expect enabled 1006\nclick 1006\nwait\nexpect rows 1007 0\nexpect disabled 1006\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    const ProjectSettings& now = wizard->Settings();
    EXPECT_TRUE(now.moduleMap.empty());
    // Only the JDK class survives. Removing the class file also dropped p16loose.Loose, whose
    // class path is the loose folder.
    ASSERT_EQ(1u, now.selectedClasses.size());
    EXPECT_EQ(1u, now.selectedClasses.count("java.lang.Runnable"));
    EXPECT_FALSE(isClassCached("p16fix.Circle"));
    EXPECT_FALSE(isClassCached("p16fix.Shape"));
    EXPECT_FALSE(isClassCached("p16loose.Loose"));
    EXPECT_TRUE(isClassCached("java.lang.Runnable"));
}

// Escape pressed while the worker is held at the second of two added modules stops it before that
// module. The wizard waits for the worker, and the first module stays added.
TEST_F(ModulesPageTest, ClosingWhileModulesAreAddedStopsBeforeTheNextAndCompletes) {
    std::atomic<bool> reachedSecond{false};
    std::atomic<bool> sawStop{false};
    const std::string first = dir + "/a.jar", second = dir + "/b.jar";
    auto wizard = openWizard();
    CJavaModulesPage& page = wizard->JavaModulesPage();
    // The capture keeps the hold function built by holdAtStep; each step is passed to it, and
    // reaching step 2 is noted.
    page.WatchSteps([&, hold = holdAtStep(page, 2, reachedSecond)](std::size_t i) {
        hold(i);
        if (i == 2) sawStop = true;
    });
    // Both files are given to one Add with no "wait" after it, so the worker is still running when
    // escape arrives.
    driver::load("wait\nselect 1000 \"Installed JVMs>Java modules\"\nfile " + q(first) + " " + q(second) +
                 "\nclick 1004\n");
    driver::push("wait for the second module", [&] { waitServing([&] { return reachedSecond.load(); }); });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ(0, runningWorkers()) << "the wizard went only after its worker";
    EXPECT_TRUE(sawStop.load());
    // The module added before the stop stays, and the second one never joins the map.
    EXPECT_EQ(1u, wizard->Settings().moduleMap.size()) << "the first module stays added";
    EXPECT_EQ(1u, wizard->Settings().moduleMap.count(first));
}

} // namespace
