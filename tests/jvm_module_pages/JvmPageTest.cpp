// The page "Installed JVMs" in the wizard, driven as a user would: checking rows, adding,
// editing and removing JVM definitions, and what the rescan leaves behind (the class path, the
// flags of the selected classes, the global settings file and JAVA_HOME).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "ClassFileLoader.hpp"
#include "GeneratorDlg.hpp"
#include "JvmModulePagesSupport.hpp"
#include "RegistryAccess.hpp"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/msgbox.h"
#include "ui/thread.h"
#include "ui/window.h"
#include "win32/registry.h"
#include "win32/system.h"

using namespace ui;
using namespace jvm_module_pages;

namespace {

// The JDK home the tests build against. List cells, class path entries and JAVA_HOME are all
// compared with this exact string, so the page must report it unchanged.
const std::string javaHome = JVM_MODULE_PAGES_JAVA_HOME;
// Id of the JVM list on the page. The driver scripts write it literally as 1003, so both must stay
// in step.
constexpr int jvmList = 1003;

// Resolves the id among the children of the Installed JVMs page window rather than the wizard's
// own window.
HWND pageItem(CGeneratorDlg& wizard, int id) { return GetDlgItem(wizard.InstalledJvmsPage().hwnd(), id); }

// Reads the entries anew on each call, so the answer reflects the last finished rescan. Matching
// is exact string equality, so a path spelled with other separators or case does not count.
bool onClassPath(const std::string& entry) {
    const auto entries = classPathEntries();
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Reads the process environment, which the page updates in-process. A missing variable gives
// "(unset)", so it never compares equal to a path.
std::string processJavaHome() {
    const char* value = std::getenv("JAVA_HOME");
    return value ? value : "(unset)";
}

// The user's stored JAVA_HOME and its type; "(none)" when there is no value.
std::pair<std::string, win32::DWORD> storedJavaHome() {
    // The key is opened read-only under the current user. A failed open gives the same ("(none)",
    // 0) pair as a missing value.
    win32::HKEY key = nullptr;
    if (win32::RegOpenKeyExA(win32::HKEY_CURRENT_USER, "Environment", 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS)
        return {"(none)", 0};
    // The buffer is zero-filled and the size passed leaves one byte spare, so text stored without
    // a terminating zero still ends in one when the std::string is built.
    char buffer[2048] = {};
    win32::DWORD size = sizeof buffer - 1;
    win32::DWORD type = 0;
    // The type is returned with the text so a test can tell whether the page rewrote the value or
    // left it as it was stored.
    const bool read = win32::RegQueryValueExA(key, "JAVA_HOME", nullptr, &type, reinterpret_cast<win32::BYTE*>(buffer),
                                              &size) == win32::ERROR_SUCCESS;
    win32::RegCloseKey(key);
    // A failed query, such as a value that is not present, also yields "(none)" with type 0.
    return read ? std::make_pair(std::string(buffer), type) : std::make_pair(std::string("(none)"), win32::DWORD(0));
}

// Seeds the user's JAVA_HOME with a chosen registry type before a wizard opens, creating the
// Environment key if it is missing.
void storeJavaHome(const std::string& value, win32::DWORD type) {
    win32::HKEY key = nullptr;
    // On failure this ASSERT only returns from this void helper; the calling test keeps running.
    ASSERT_EQ(win32::ERROR_SUCCESS, win32::RegCreateKeyExA(win32::HKEY_CURRENT_USER, "Environment", 0, nullptr, 0,
                                                           win32::KEY_WRITE, nullptr, &key, nullptr));
    // For REG_DWORD the text is ignored and the number 1 is stored, giving a JAVA_HOME that is no
    // string at all.
    if (type == win32::REG_DWORD) {
        const win32::DWORD number = 1;
        win32::RegSetValueExA(key, "JAVA_HOME", 0, type, reinterpret_cast<const win32::BYTE*>(&number), sizeof number);
    } else {
        // The size counts the terminating zero, as string types are stored with it.
        win32::RegSetValueExA(key, "JAVA_HOME", 0, type, reinterpret_cast<const win32::BYTE*>(value.c_str()),
                              static_cast<win32::DWORD>(value.size() + 1));
    }
    win32::RegCloseKey(key);
}

// Counts the recorded setting-change broadcasts and checks each one: Environment area, abort if a
// window hangs, and a 2000 ms timeout. Tests clear the record first, so the count covers only the
// code under test.
int environmentBroadcasts() {
    int n = 0;
    for (const auto& change : win32::broadcast::recorded()) {
        EXPECT_EQ("Environment", change.area);
        EXPECT_EQ(win32::SMTO_ABORTIFHUNG, change.flags);
        EXPECT_EQ(2000u, change.timeout);
        ++n;
    }
    return n;
}

// Has no members of its own; all setup and teardown come from WizardPagesTest.
class JvmPageTest : public WizardPagesTest {};

// The registry's JDK starts checked and "Old" is a hand-defined extra. The test moves the check to
// "Old", follows the rescan this starts into the settings file, the class path and JAVA_HOME, and
// then tries to clear the only check.
TEST_F(JvmPageTest, CheckingASecondRowMovesTheCheckSavesRescansAndSetsJavaHome) {
    registerThisJdk();
    const std::string old = makeOldJdk("jdk14");
    // The first jvm is the current JVM in the settings file, and the list holds the hand-defined
    // extras. Here "Old" has the jre home old + "/jre".
    writeGlobals(jvm("SUN17", javaHome, javaHome), {jvm("Old", old + "/jre", old)});
    auto wizard = openWizard();
    // The script runs inside the wizard's modal loop. "wait" lets the opening rescan end, and then
    // the page is chosen through control 1000.
    driver::load("wait\nselect 1000 \"Installed JVMs\"\n");
    // The pushed check runs on the wizard's thread at this point in the script, so the list can be
    // read while the dialog is live.
    driver::push("look at the list", [&] {
        EXPECT_EQ((std::vector<std::string>{"SUN17", "Old"}), rowTexts(pageItem(*wizard, jvmList)));
        EXPECT_EQ((std::vector<std::string>{javaHome, old + "/jre"}), columnTexts(pageItem(*wizard, jvmList), 1));
        EXPECT_EQ((std::vector<bool>{true, false}), rowChecks(pageItem(*wizard, jvmList)));
        // The opening rescan has already pointed both the process variable and the stored user
        // value at the registry's JDK.
        EXPECT_EQ(javaHome, processJavaHome());
        EXPECT_EQ(javaHome, storedJavaHome().first);
        // Cleared here so that the later count covers only the rescan the toggle starts.
        win32::broadcast::clearRecorded();
        // The page fills the page host: its buttons at the right edge, the list beside them.
        const HWND page = wizard->InstalledJvmsPage().hwnd();
        // Maps a child's screen rectangle into page client coordinates. The count is 2 because a
        // RECT is two POINTs.
        auto place = [&](int id) {
            RECT r;
            GetWindowRect(GetDlgItem(page, id), &r);
            MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        RECT client;
        GetClientRect(page, &client);
        // The sum reduces to place(1004).right == place(1006).right, so the Add button and button
        // 1006 share one right edge.
        EXPECT_EQ(client.right, place(1004).right + (client.right - place(1006).right));
        EXPECT_EQ(place(1004).right, place(1011).right) << "the description reaches the buttons' edge";
        // The list ends exactly 5 pixels left of the Add button.
        EXPECT_EQ(place(1004).left - 5, place(jvmList).right);
        // Its description and label are drawn in the page title font.
        driver::pump();
        for (int id : {1011, 1016}) {
            const auto texts = paintedText(GetDlgItem(page, id));
            ASSERT_FALSE(texts.empty()) << id;
            EXPECT_STREQ("MS Sans Serif", texts[0].font.lfFaceName) << "the face of every other control";
            // A negative lfHeight is a character height in logical units, 12 here.
            EXPECT_EQ(-12, texts[0].font.lfHeight);
        }
    });
    // Ticks the "Old" row; "wait" lets the rescan it starts finish before the next check runs.
    driver::load("toggle 1003 \"Old\"\nwait\n");
    driver::push("the check moved, and the rescan followed", [&] {
        // Only one row is checked at a time: ticking "Old" cleared SUN17.
        EXPECT_EQ((std::vector<bool>{false, true}), rowChecks(pageItem(*wizard, jvmList)));
        EXPECT_EQ("Old", wizard->InstalledJvmsPage().GetCurrentJvm().name);
        const GlobalSettings saved = readGlobals();
        EXPECT_EQ("Old", saved.currentJvm.name);
        EXPECT_EQ(old + "/jre", saved.currentJvm.jreHome);
        // The saved definition lists the libraries found under the new jre home, including the jar
        // under lib/ext.
        EXPECT_EQ(1u, saved.currentJvm.jreLibraries.count(old + "/jre/lib/ext/c.jar"));
        EXPECT_TRUE(onClassPath(old + "/jre/lib/a.jar"));
        // The rescan replaced the class path, so the modules of the previously current JDK are
        // gone.
        EXPECT_FALSE(onClassPath(javaHome + "/jmods/java.base.jmod"));
        EXPECT_EQ(old, processJavaHome());
        EXPECT_EQ(old, storedJavaHome().first);
        // Exactly one broadcast, for this rescan alone, since the record was cleared before the
        // toggle.
        EXPECT_EQ(1, environmentBroadcasts());
    });
    // Has no "wait", because unticking the only checked row starts no rescan.
    driver::load("toggle 1003 \"Old\"\n");
    driver::push("the only check cannot be taken away", [&] {
        EXPECT_EQ((std::vector<bool>{false, true}), rowChecks(pageItem(*wizard, jvmList)));
        EXPECT_EQ("Old", wizard->InstalledJvmsPage().GetCurrentJvm().name);
    });
    // "escape" ends the modal loop. doModal runs every queued script and check and returns
    // IDCANCEL only after them.
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
}

// Covers a first installation: the list shows only the registry's JDK, unchecked and unselected,
// and ticking it by index makes it current.
TEST_F(JvmPageTest, WithNoRowCheckedTickingARowWithoutSelectingItMakesItCurrent) {
    // A first installation: the registry names this JDK, no settings file chose a JVM yet.
    registerThisJdk();
    auto wizard = openWizard();
    driver::load("wait\nselect 1000 \"Installed JVMs\"\n");
    driver::push("nothing is checked or selected", [&] {
        EXPECT_EQ((std::vector<bool>{false}), rowChecks(pageItem(*wizard, jvmList)));
        // LVM_GETNEXTITEM returns -1 when no item is selected.
        EXPECT_EQ(-1, SendMessageA(pageItem(*wizard, jvmList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        EXPECT_EQ("", wizard->InstalledJvmsPage().GetCurrentJvm().name);
    });
    // "toggle 1003 0" ticks row 0 by index without selecting it first.
    driver::load("toggle 1003 0\nwait\n");
    driver::push("the ticked row is the current JVM, saved and scanned", [&] {
        EXPECT_EQ((std::vector<bool>{true}), rowChecks(pageItem(*wizard, jvmList)));
        EXPECT_EQ("SUN17", wizard->InstalledJvmsPage().GetCurrentJvm().name);
        EXPECT_EQ("SUN17", readGlobals().currentJvm.name);
        // The scan used this JDK's modules, so its java.base.jmod joined the class path.
        EXPECT_TRUE(onClassPath(javaHome + "/jmods/java.base.jmod"));
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
}

// Adds a JDK through the Add dialog and checks that the new row is appended and checked, becomes
// current, is saved and is scanned.
TEST_F(JvmPageTest, AddWithANewNameAppendsTheCurrentRow) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<bool> checks;
        bool extra;   // the definition joins the JVMs defined by hand
    };
    // A taken name is refused by the dialog itself (see the host's wizard sessions).
    const Case cases[] = {
        {"Mine", {"SUN17", "Mine"}, {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registerThisJdk();
        // The folder name includes the case name, so cases never share a JDK folder.
        const std::string old = makeOldJdk(std::string("jdk-") + c.name);
        writeGlobals(jvm("SUN17", javaHome, javaHome));
        auto wizard = openWizard();
        // Add (1004) opens the dialog, whose title is checked, and the name is typed into 1018.
        // Folder and file choosers are answered with the prepared paths, and Enter confirms.
        driver::load("wait\nselect 1000 \"Installed JVMs\"\nclick 1004\n"
                     "expect text dialog \"Add JDK\"\ntype 1018 " + q(c.name) + "\nfolder " + q(old) +
                     "\nclick 1029\nfile " + q(dir + "/added.jar") + "\nclick 1025\nenter\nwait\n");
        driver::push("look after Add", [&] {
            HWND list = pageItem(*wizard, jvmList);
            // The new row comes after the registry row and takes the check from it.
            EXPECT_EQ(c.rows, rowTexts(list));
            EXPECT_EQ(c.checks, rowChecks(list));
            const JvmDefinition& current = wizard->InstalledJvmsPage().GetCurrentJvm();
            EXPECT_EQ(c.name, current.name);
            // The jre home is derived from the chosen folder F as F + "/jre", and the jdk home is
            // F itself.
            EXPECT_EQ(old + "/jre", current.jreHome);
            EXPECT_EQ(old, current.jdkHome);
            // The file picked in the dialog becomes the JVM's only added path.
            EXPECT_EQ(std::set<std::string>{dir + "/added.jar"}, current.addedPaths);
            // The class path and JAVA_HOME follow the new values, whatever the row shows.
            EXPECT_TRUE(onClassPath(old + "/jre/lib/b.zip"));
            EXPECT_TRUE(onClassPath(dir + "/added.jar"));
            EXPECT_EQ(old, processJavaHome());
            const GlobalSettings saved = readGlobals();
            EXPECT_EQ(c.name, saved.currentJvm.name);
            EXPECT_EQ(std::set<std::string>{dir + "/added.jar"}, saved.addedPaths);
            // A named JVM added by hand also lands among the extras in the file.
            EXPECT_EQ(c.extra ? 1u : 0u, saved.extraJvms.size());
        });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, wizard->doModal());

    }
}

// Each case opens a wizard twice, so it shows both what Remove does at once and what the file
// keeps for the next opening.
TEST_F(JvmPageTest, RemoveDeletesAnExtraRowForGoodAndNeverTheCurrentRegistryRow) {
    struct Case {
        const char* name;
        // The script runs after the opening "wait" and the page selection, so the rescan has ended
        // before any button is checked.
        const char* script;            // after the rescan of the opening
        std::vector<std::string> rows; // after Remove
        // The rows a second wizard shows after reading the saved file.
        std::vector<std::string> reopened;
        size_t extras;                 // JVMs defined by hand in the file afterwards
    };
    const Case cases[] = {
        // A JVM defined by hand: selecting it enables Remove.
        {"extra",
         "select 1003 \"Old\"\nexpect enabled 1006\nselect 1003 \"SUN17\"\nexpect disabled 1006\n"
         "select 1003 \"Old\"\nexpect enabled 1006\nexpect disabled 1005\nclick 1006\n",
         {"SUN17"}, {"SUN17"}, 0},
        // The registry's current JVM cannot be removed, also once the rescan has ended.
        {"registry", "expect disabled 1006\nselect 1003 \"Old\"\nselect 1003 \"SUN17\"\nexpect disabled 1006\n",
         {"SUN17", "Old"}, {"SUN17", "Old"}, 1},
    };
    // Each case registers the JDK and writes the file afresh, so cases do not leak into one
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registerThisJdk();
        const std::string old = makeOldJdk(std::string("jdk-") + c.name);
        writeGlobals(jvm("SUN17", javaHome, javaHome), {jvm("Old", old + "/jre", old)});
        {
            auto wizard = openWizard();
            // In the "extra" case, button 1006 follows the selection. It is enabled on "Old" and
            // disabled on SUN17, while Edit (1005) stays disabled on "Old" here.
            driver::load(std::string("wait\nselect 1000 \"Installed JVMs\"\n") + c.script);
            driver::push("look after Remove", [&] { EXPECT_EQ(c.rows, rowTexts(pageItem(*wizard, jvmList))); });
            driver::load("escape\n");
            EXPECT_EQ(IDCANCEL, wizard->doModal());
        }
        // Read between the two wizards, this count is what the file kept: 0 after removing "Old",
        // and 1 when nothing was removed.
        EXPECT_EQ(c.extras, readGlobals().extraJvms.size());
        // A second wizard reads the file again, which shows whether the removal lasted.
        auto wizard = openWizard();
        driver::load("wait\nselect 1000 \"Installed JVMs\"\n");
        driver::push("look at the next opening", [&] { EXPECT_EQ(c.reopened, rowTexts(pageItem(*wizard, jvmList))); });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, wizard->doModal());

    }
}

// Edits the current extra JVM and checks that the row, the definition, the class path, JAVA_HOME
// and the file all take the new name and folder.
TEST_F(JvmPageTest, EditRefreshesTheRowTheDefinitionAndTheClassPathAndIsSaved) {
    registerThisJdk();
    const std::string old = makeOldJdk("jdk14");
    const std::string older = makeOldJdk("jdk13");
    // "Old" is both the current JVM and the one extra, so editing it must update both entries in
    // the file.
    writeGlobals(jvm("Old", old + "/jre", old), {jvm("Old", old + "/jre", old)});
    auto wizard = openWizard();
    // Edit (1005) is disabled on the registry row and enabled on "Old". The dialog opens with the
    // current name in 1018, which is replaced by "Older", and the folder answer is jdk13.
    driver::load("wait\nselect 1000 \"Installed JVMs\"\nselect 1003 \"SUN17\"\nexpect disabled 1005\n"
                 "select 1003 \"Old\"\nexpect enabled 1005\nclick 1005\nexpect text dialog \"Edit JDK\"\n"
                 "expect text 1018 \"Old\"\ntype 1018 \"Older\"\nfolder " + q(older) + "\nclick 1029\nenter\nwait\n");
    driver::push("the row shows the edit and the rescan used it", [&] {
        HWND list = pageItem(*wizard, jvmList);
        EXPECT_EQ((std::vector<std::string>{"SUN17", "Older"}), rowTexts(list));
        // Column 1 shows jre homes and column 2 shows jdk homes. The edited jre home is the new
        // folder + "/jre".
        EXPECT_EQ((std::vector<std::string>{javaHome, older + "/jre"}), columnTexts(list, 1));
        EXPECT_EQ((std::vector<std::string>{javaHome, older}), columnTexts(list, 2));
        EXPECT_EQ((std::vector<bool>{false, true}), rowChecks(list));
        EXPECT_TRUE(onClassPath(older + "/jre/lib/a.jar"));
        // The rescan dropped the libraries of the replaced folder entirely.
        EXPECT_FALSE(onClassPath(old + "/jre/lib/a.jar"));
        EXPECT_EQ(older, processJavaHome());
        const GlobalSettings saved = readGlobals();
        EXPECT_EQ("Older", saved.currentJvm.name);
        // The edit replaced the extra rather than adding a second one.
        ASSERT_EQ(1u, saved.extraJvms.size());
        EXPECT_EQ("Older", saved.extraJvms.begin()->name);
        EXPECT_EQ(older, saved.extraJvms.begin()->jdkHome);
    });
    // A later selection change keeps the edited JVM current.
    driver::load("select 1003 \"SUN17\"\nselect 1003 \"Older\"\n");
    driver::push("the edit stays", [&] {
        // Selecting rows moves no check, so the current JVM is still the edited definition with
        // its new jdk home.
        EXPECT_EQ("Older", wizard->InstalledJvmsPage().GetCurrentJvm().name);
        EXPECT_EQ(older, wizard->InstalledJvmsPage().GetCurrentJvm().jdkHome);
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
}

// A JVM whose homes lie in a long folder: "JRE Location" and "JDK Location" show them without
// their middle, each home's last folder kept, and the list needs no horizontal scroll bar; the
// names and the short homes of the registry's JDK are shown whole.
TEST_F(JvmPageTest, LongHomesLoseTheirMiddleAndKeepTheirLastFolder) {
    // Only the hand-defined JVM gets long homes; the registry's JDK keeps javaHome, which is
    // expected whole.
    registerThisJdk();
    std::string folder = dir + "/";
    // Appends the letters a to z in turn until the folder is 120 characters longer than dir.
    for (int i = 0; folder.size() < dir.size() + 120; ++i) folder += static_cast<char>('a' + i % 26);
    const std::string jre = folder + "/jre-8", jdk = folder + "/jdk-8";
    writeGlobals(jvm("SUN17", javaHome, javaHome), {jvm("Long", jre, jdk)});
    auto wizard = openWizard();
    driver::load("wait\nselect 1000 \"Installed JVMs\"\n");
    driver::push("look at the rows drawn", [&] {
        HWND list = pageItem(*wizard, jvmList);
        EXPECT_EQ((std::vector<std::string>{"SUN17", "Long"}), rowTexts(list));
        // The whole homes are passed, and the helper compares them with what each cell of the
        // column drew.
        expectPathsFitTheirColumn(list, 1, {javaHome, jre});
        expectPathsFitTheirColumn(list, 2, {javaHome, jdk});
        std::vector<std::string> names;
        // Keeps only painted strings equal to a whole name, so a shortened name would be missed
        // and the vector would differ.
        for (const DrawnText& drawn : paintedText(list))
            if (drawn.text == "SUN17" || drawn.text == "Long") names.push_back(drawn.text);
        EXPECT_EQ((std::vector<std::string>{"SUN17", "Long"}), names) << "the names stay whole";
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
}

// With no registered JDK and no settings file, the list is empty, the class path has no JVM
// libraries, and both JAVA_HOME values survive the close.
TEST_F(JvmPageTest, WithoutAnyJvmTheListIsEmptyAndJavaHomeIsLeftAlone) {
    // Registry calls go to an empty in-memory store, so no JDK is registered.
    win32::registry::useMemoryStore();
    ::setenv("JAVA_HOME", "/kept/jdk", 1);
    // The user value is made to differ from the process value, so each can be checked on its own
    // after the close.
    storeJavaHome("/kept/user/jdk", win32::REG_SZ);
    auto wizard = openWizard();
    // "expect rows 1003 0" checks that the list has no rows.
    driver::load("wait\nselect 1000 \"Installed JVMs\"\nexpect rows 1003 0\n");
    driver::push("look", [&] {
        EXPECT_EQ("", wizard->InstalledJvmsPage().GetCurrentJvm().name);
        // No entry contains "/lib/", so no JVM library folder joined the class path.
        for (const std::string& entry : classPathEntries())
            EXPECT_EQ(std::string::npos, entry.find("/lib/")) << entry;
    });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    EXPECT_EQ("/kept/jdk", processJavaHome()) << "an empty JDK home never empties JAVA_HOME";
    EXPECT_EQ("/kept/user/jdk", storedJavaHome().first);
    // One broadcast is still sent, although neither value changed.
    EXPECT_EQ(1, environmentBroadcasts());
    // No message box was shown.
    EXPECT_TRUE(boxes::recorded().empty());
}

// For each kind of stored value, the opening rescan either rewrites JAVA_HOME as REG_SZ holding
// javaHome or leaves it alone, and it always broadcasts once.
TEST_F(JvmPageTest, TheUsersJavaHomeIsWrittenOnlyWhenMissingOrDifferentAndAlwaysBroadcast) {
    struct Case {
        const char* name;
        win32::DWORD type;   // REG_NONE: no value
        std::string value;
        win32::DWORD typeAfter;
    };
    const Case cases[] = {
        {"missing", win32::REG_NONE, "", win32::REG_SZ},
        {"different", win32::REG_SZ, "/other/jdk", win32::REG_SZ},
        {"no string", win32::REG_DWORD, "", win32::REG_SZ},
        // An equal value is left as it is stored (here as an expandable string).
        {"equal", win32::REG_EXPAND_SZ, javaHome, win32::REG_EXPAND_SZ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets up this JDK as current afresh for every case.
        useThisJdk();
        // REG_NONE stores nothing, which leaves the value missing.
        if (c.type != win32::REG_NONE) storeJavaHome(c.value, c.type);
        win32::broadcast::clearRecorded();
        auto wizard = openWizard();
        // Only the opening rescan runs, and the wizard closes once it has ended.
        driver::load("wait\nescape\n");
        EXPECT_EQ(IDCANCEL, wizard->doModal());
        // The missing, different and DWORD values become REG_SZ holding javaHome. The equal value
        // keeps REG_EXPAND_SZ, so the page compares the text before it writes.
        EXPECT_EQ(std::make_pair(javaHome, c.typeAfter), storedJavaHome());
        // Every case broadcasts once, including the one where nothing was written.
        EXPECT_EQ(1, environmentBroadcasts());
    }
}

// Answers every box with OK, noting the thread each one was shown on.
class ThreadNotingResponder : public Responder {
public:
    // Returns IDOK for every box, so no box waits for a user, and records the calling thread
    // first.
    int messageBox(HWND, const std::string&, const std::string&, UINT) override {
        threads.push_back(std::this_thread::get_id());
        return IDOK;
    }
    // Thread ids of the boxes, in the order they were shown.
    std::vector<std::thread::id> threads;
};

// When the user's environment cannot be changed, one error box is shown, owned by the page and on
// the wizard's thread. The process variable and the broadcast still follow.
TEST_F(JvmPageTest, AUserEnvironmentThatCannotBeChangedIsReportedOnTheWizardsThread) {
    struct Case {
        const char* name;
        std::string environmentKey;   // the user's Environment key in the registry file, if any
        const char* message;
    };
    // The section header of the Environment key in registry file syntax.
    const std::string environment = "[HKEY_CURRENT_USER\\Environment]\n";
    const Case cases[] = {
        {"no key", "", "Cannot access environment variables!"},
        {"a different value", environment + "\"JAVA_HOME\"=\"/other/jdk\"\n", "Cannot set environment variables!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A registry file with a line it does not understand is read but refuses every change.
        const std::string registry = dir + "/" + c.name + ".reg";
        const std::string text =
            "Windows Registry Editor Version 5.00\n\n" + c.environmentKey + "this is no registry line\n";
        writeFile(registry, text);
        // Registry calls now go to this file until the memory store is restored after the close.
        win32::registry::useFileStore(registry);
        writeGlobals(jvm("Mine", javaHome, javaHome), {jvm("Mine", javaHome, javaHome)});
        ::setenv("JAVA_HOME", "/before", 1);
        win32::broadcast::clearRecorded();
        boxes::clearRecorded();
        // The responder is installed for this wizard only, and the previous one is restored right
        // after doModal.
        ThreadNotingResponder responder;
        Responder* previous = setResponder(&responder);
        auto wizard = openWizard();
        HWND page = nullptr;
        driver::load("wait\n");
        // The page window is noted while the wizard is live, because the box owner is compared
        // with it after the close.
        driver::push("note the page", [&] { page = wizard->InstalledJvmsPage().hwnd(); });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, wizard->doModal());
        setResponder(previous);
        win32::registry::useMemoryStore();

        const auto shown = boxes::recorded();
        // Exactly one box per case, so the failure is reported once.
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(c.message, shown[0].text);
        EXPECT_EQ("Error", shown[0].caption);
        EXPECT_EQ(MB_OK | MB_ICONERROR, shown[0].type);
        EXPECT_EQ(page, shown[0].owner);
        // The box ran on the test thread, which runs the wizard's modal loop, although the failure
        // arose in the page's worker.
        EXPECT_EQ(std::vector<std::thread::id>{std::this_thread::get_id()}, responder.threads)
            << "the worker's box is shown by the wizard's thread";
        // The store refused every change, so the file still holds exactly the text written above.
        EXPECT_EQ(text, readFile(registry));
        // The process's variable and the broadcast happen regardless.
        EXPECT_EQ(javaHome, processJavaHome());
        // The process value and the single broadcast follow javaHome even though the user value
        // could not be written.
        EXPECT_EQ(1, environmentBroadcasts());
    }
}

// Checks the flags the opening rescan sets on selected classes: missing bytecode and native
// methods.
TEST_F(JvmPageTest, TheRescanFlagsClassesWhoseBytecodeIsGoneAndClassesWithNatives) {
    useThisJdk();
    // This path does not exist, so a class mapped to it has no bytecode to read.
    const std::string gone = dir + "/gone/p16fix.jar";
    ProjectSettings settings;
    // Listed as an archive module, so the rescan looks for p16fix.Native inside it.
    settings.moduleMap[gone] = MODULE_ARCHIVE;
    settings.selectedClasses["p16fix.Native"].strClassPath = gone;
    settings.selectedClasses["p16loose.Loose"].strClassPath = JVM_MODULE_PAGES_LOOSE;
    // operator[] adds the class with default settings and no class path, so it can only be found
    // in the JDK.
    settings.selectedClasses["java.lang.Thread"];
    writeProjectSettings(settings);
    auto wizard = openWizard();
    driver::load("wait\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    // Read after doModal: the rescan's results are kept in the wizard's settings.
    const auto& classes = wizard->Settings().selectedClasses;
    EXPECT_TRUE(classes.at("p16fix.Native").bBytecodeMissing);
    EXPECT_FALSE(classes.at("p16loose.Loose").bBytecodeMissing);
    EXPECT_TRUE(classes.at("p16loose.Loose").bHasNativeMethods);
    EXPECT_FALSE(classes.at("java.lang.Thread").bBytecodeMissing) << "found in the JDK's modules";
    EXPECT_TRUE(classes.at("java.lang.Thread").bHasNativeMethods);
}

// Escape pressed while the rescan is held at its second step stops it before that class is
// checked. The wizard waits for the worker, and JAVA_HOME and the broadcast are skipped.
TEST_F(JvmPageTest, ClosingDuringARescanStopsItBeforeTheNextClassAndLeavesJavaHomeAlone) {
    useThisJdk();
    ProjectSettings settings;
    // Their flags are worked out anew by each rescan: a class that is nowhere, then one with
    // native methods.
    settings.selectedClasses["a.Missing"];
    settings.selectedClasses["java.lang.Thread"];
    writeProjectSettings(settings);
    ::setenv("JAVA_HOME", "/before", 1);
    // Set once the rescan reaches step 2; the test waits for it before pressing escape.
    std::atomic<bool> atSecond{false};
    auto wizard = openWizard();
    CInstalledJVMsPage& page = wizard->InstalledJvmsPage();
    // The hook is installed before doModal, so it sees the opening rescan. holdAtStep keeps the
    // worker at step 2 and sets atSecond.
    page.WatchSteps(holdAtStep(page, 2, atSecond));
    // waitServing keeps handling the wizard's messages while it waits, so the worker can reach
    // step 2.
    driver::push("wait for the second class", [&] { waitServing([&] { return atSecond.load(); }); });
    driver::load("escape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    // No worker is left once doModal has returned.
    EXPECT_EQ(0, runningWorkers());
    const auto& classes = wizard->Settings().selectedClasses;
    EXPECT_TRUE(classes.at("a.Missing").bBytecodeMissing) << "checked before the stop";
    EXPECT_FALSE(classes.at("java.lang.Thread").bHasNativeMethods) << "not reached: left as it was";
    EXPECT_EQ("/before", processJavaHome());
    // The store has no JAVA_HOME, and the stopped rescan wrote none.
    EXPECT_EQ("(none)", storedJavaHome().first);
    EXPECT_EQ(0, environmentBroadcasts());
}

// A second StartRescan called while the first is blocked in its only step must run nothing, and
// the class path stays the first rescan's.
TEST_F(JvmPageTest, ARescanRequestedWhileOneRunsIsDropped) {
    registerThisJdk();
    const std::string old = makeOldJdk("jdk14");
    writeGlobals(jvm("SUN17", javaHome, javaHome), {jvm("Old", old + "/jre", old)});
    ProjectSettings settings;
    // One selected class gives the rescan one step for the hook to block in.
    settings.selectedClasses["java.lang.Thread"];
    writeProjectSettings(settings);
    std::atomic<bool> inRescan{false};
    std::atomic<bool> release{false};
    std::atomic<int> checks{0};
    auto wizard = openWizard();
    // Counts steps, signals the test, and then spins until released, which keeps the first rescan
    // running.
    wizard->InstalledJvmsPage().WatchSteps([&](std::size_t) {
        ++checks;
        inRescan = true;
        // Wakes waitServing so it evaluates inRescan again.
        wakeWaitingThreads();
        while (!release) std::this_thread::yield();
    });
    driver::push("ask for a rescan of another JVM while the first runs", [&] {
        waitServing([&] { return inRescan.load(); });
        CInstalledJVMsPage& page = wizard->InstalledJvmsPage();
        // Changes the current JVM in place, so a second rescan, if it ran, would scan the old JDK.
        page.GetCurrentJvm().jreHome = old + "/jre";
        page.StartRescan();
        // The release comes only after StartRescan has returned, so the request overlapped the
        // running rescan.
        release = true;
    });
    driver::load("wait\nescape\n");
    EXPECT_EQ(IDCANCEL, wizard->doModal());
    // One step in all, so the dropped request started no second pass.
    EXPECT_EQ(1, checks.load());
    // The class path is still the one the first rescan built from this JDK.
    EXPECT_TRUE(onClassPath(javaHome + "/jmods/java.base.jmod"));
    EXPECT_FALSE(onClassPath(old + "/jre/lib/a.jar"));
}

} // namespace
