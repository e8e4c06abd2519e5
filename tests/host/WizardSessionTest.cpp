// Sessions of the host program in which a user works in the wizard's pages and dialogs on the
// generation run's fixture project, with this machine's JDK in the registry and in the global
// settings file: what the user is told, and what the settings files and the project keep.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "ArchiveReader.hpp"
#include "ImageForge.hpp"
#include "Shell.hpp"
#include "text/shown.h"
#include "ProjectSessionSupport.hpp"
#include "ui/gdi.h"

using hosttest::HostRun;

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The user makes the registry's JDK the current JVM, once the wizard's first rescan has ended.
const char* const chooseTheJdk =
    "wait\n"
    "select 1000 \"Installed JVMs\"\n"
    "select 1003 \"SUN17\"\n"
    "toggle 1003 \"SUN17\"\n"
    "wait\n";

class WizardSession : public hosttest::ProjectFixture {
protected:
    // One session with this script (@DIR@ stands for the test's folder, @JDK@ for the JDK);
    // with out, its pictures are saved there.
    HostRun session(const std::string& script, const std::string& out = std::string()) {
        std::ofstream(path("script.txt")) << replaceAll(replaceAll(script, "@DIR@", dir), "@JDK@", HOST_JAVA_HOME);
        std::vector<std::string> args{"--project", path("App/App.vcproj"), "--script", path("script.txt")};
        if (!out.empty()) args.insert(args.end(), {"--out", path(out)});
        return host(args);
    }

    bool exists(const std::string& name) const {
        struct stat st;
        return ::stat(path(name).c_str(), &st) == 0;
    }
};

// --- Settings read only in part ----------------------------------------------------------------

// A settings file read in part (or not at all) is kept as ".bak" by the save that replaces it,
// whichever button saves; the last run's files it names are still removed by Generate.
TEST_F(WizardSession, ASettingsFileReadInPartIsKeptBesideTheOneSaved) {
    struct Case {
        const char* what;
        const char* from;   // a piece of the fixture's settings file ...
        const char* to;     // ... replaced by this
        const char* button;
        const char* problem;   // in the box that tells the user
    };
    const Case cases[] = {
        {"a comment among the substitutions", "<SUBSTITUTE NAME", "<!-- why --><SUBSTITUTE NAME", "StoreSettings",
         "holds a #comment node"},
        {"a comment among the substitutions", "<SUBSTITUTE NAME", "<!-- why --><SUBSTITUTE NAME", "Generate",
         "holds a #comment node"},
        // Nothing of a file that does not parse is used, and the box says so.
        {"no end tag", "</NUVIX>", "", "StoreSettings", "\ncould not be read: "},
    };
    const std::string fixture = read("App/App.jniprj");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", then " + c.button);
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
        std::remove(path("App/App.jniprj.bak").c_str());
        const std::string original = replaceAll(fixture, c.from, c.to);
        ASSERT_NE(original, fixture);
        std::ofstream(path("App/App.jniprj"), std::ios::trunc) << original;

        const HostRun run = session(std::string("wait\nclick \"") + c.button + "\"\nwait\nclick \"Close\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("box: [NUVIX Add-In] The settings file\n" + path("App/App.jniprj")),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        EXPECT_TRUE(exists("App/App.jniprj.bak")) << run.output;
        EXPECT_EQ(read("App/App.jniprj.bak"), original);
        const std::string saved = read("App/App.jniprj");
        EXPECT_NE(saved, original);
        EXPECT_NE(saved.find("<NUVIX>"), std::string::npos) << saved;
    }
}

// The last-build list is read even after an earlier section stopped the reading, so that a
// Generate still removes the files of the last run; a save without Generate keeps the list.
TEST_F(WizardSession, TheLastRunsFilesAreKnownAfterAPartialRead) {
    const std::string original =
        replaceAll(read("App/App.jniprj"), "<SUBSTITUTE NAME", "<!-- why --><SUBSTITUTE NAME");
    std::ofstream(path("App/App.jniprj"), std::ios::trunc) << original;
    HostRun run = session("wait\nclick \"StoreSettings\"\nclick \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string stored = read("App/App.jniprj");
    EXPECT_NE(stored.find("<LAST_BUILD><CLASS>a.b.C</CLASS><INTERFACE>p.Listener</INTERFACE></LAST_BUILD>"),
              std::string::npos)
        << stored;

    std::ofstream(path("App/App.jniprj"), std::ios::trunc) << original;
    run = session("wait\nclick \"Generate\"\nwait\nclick \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* gone : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp"})
        EXPECT_FALSE(exists(std::string("App/") + gone)) << gone;
    EXPECT_EQ(read("App/App.jniprj.bak"), original);
}

// The boxes about the project's settings file say what happened: nothing of a file that does
// not parse is used (also behind a link); a link at the copy's name is named with where it led
// when the copy replaces it; a link that leads nowhere is said when the wizard opens, and the
// save's box does not claim that the missing file was left as it was.
TEST_F(WizardSession, SettingsBoxesSayWhatHappened) {
    const std::string settings = path("App/App.jniprj");
    const std::string shared = path("shared/App.jniprj");
    const std::string cutShort = replaceAll(read("App/App.jniprj"), "</NUVIX>", "");
    enum Setup { CutShort, CutShortBehindALink, CopyALink, ALinkToNothing };
    const struct Case {
        const char* what;
        Setup setup;
        std::vector<std::string> opened;   // pieces of the box on opening, in order
        std::string saved;                 // the box of the save ("" for none)
    } cases[] = {
        {"cut short", CutShort,
         {"The settings file\n" + settings + "\ncould not be read: " + settings + ":",
          ": the file ends inside the element <NUVIX> opened at line 1.\nNothing of it is used: the settings start from "
          "their defaults. The original file will be kept as\n" + settings + ".bak\nwhen the settings are saved."},
         ""},
        {"cut short, behind a link", CutShortBehindALink,
         {"The settings file\n" + settings + "\ncould not be read: " + settings + ":",
          ".\nNothing of it is used: the settings start from their defaults. It is a link to\n" + shared +
              "\nwhich is left as it is: the settings will be saved in a new file in place of the link."},
         "The settings file\n" + settings + "\nwas a link to\n" + shared +
             "\nThe settings were saved in a new file in place of the link; the file it linked to was left as it was."},
        {"a link at the copy's name", CopyALink, {"\ncould not be read: "},
         "The copy of the settings file\n" + settings + ".bak\nwas a link to\n" + shared +
             "\nThe original settings were kept in a new file in place of the link; the file it linked to was left as "
             "it was."},
        {"a link to nothing", ALinkToNothing,
         {"The settings file\n" + settings + "\nis a link to\n" + shared +
          "\nwhich does not exist: nothing was read from it, and the default settings are used.\nThe settings will be "
          "saved in a new file in place of the link."},
         "The settings file\n" + settings + "\nwas a link to\n" + shared +
             "\nwhich does not exist. The settings were saved in a new file in place of the link; nothing was made "
             "where it led."},
    };
    ASSERT_EQ(::mkdir(path("shared").c_str(), 0755), 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::system(("rm -f " + shellQuoted(settings) + " " + shellQuoted(settings + ".bak") + " " +
                               shellQuoted(shared))
                                  .c_str()),
                  0);
        const std::string sharedText = c.setup == CopyALink ? "the user's own file\n" : cutShort;
        if (c.setup != ALinkToNothing) std::ofstream(shared) << sharedText;
        if (c.setup == CutShort || c.setup == CopyALink) {
            std::ofstream(settings) << cutShort;
        } else {
            ASSERT_EQ(::symlink("../shared/App.jniprj", settings.c_str()), 0);
        }
        if (c.setup == CopyALink) {
            ASSERT_EQ(::symlink("../shared/App.jniprj", (settings + ".bak").c_str()), 0);
        }

        const HostRun run = session("wait\nclick \"StoreSettings\"\nclick \"Close\"\n", "boxes" + std::to_string(++n));
        ASSERT_EQ(run.status, 0) << run.output;
        size_t at = run.output.find("box: [NUVIX Add-In] The settings file\n" + settings);
        ASSERT_NE(at, std::string::npos) << run.output;
        for (const std::string& piece : c.opened) {
            at = run.output.find(piece, at);
            EXPECT_NE(at, std::string::npos) << piece << "\n" << run.output;
        }
        if (!c.saved.empty()) {
            EXPECT_TRUE(run.printed("box: [NUVIX Add-In] " + c.saved + " -> OK")) << run.output;
        }
        // What the boxes say is so: the user's file elsewhere is as it was (or still missing), the
        // settings are a file of their own, and nothing of the unread file was used.
        EXPECT_EQ(c.setup != ALinkToNothing, exists("shared/App.jniprj"));
        if (c.setup != ALinkToNothing) {
            EXPECT_EQ(read("shared/App.jniprj"), sharedText);
        }
        struct stat st;
        ASSERT_EQ(::lstat(settings.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        const std::string saved = read("App/App.jniprj");
        EXPECT_NE(saved.find("<CLASSES/>"), std::string::npos) << saved;
        if (c.setup == CutShort || c.setup == CopyALink) {
            EXPECT_EQ(read("App/App.jniprj.bak"), cutShort);
        }
    }
}

// The global settings file, or its copy, as a FIFO or a folder: opening says what lies at the
// name and never waits on a FIFO; a change of the JVM that cannot be saved says which file
// refuses and why, not only the box that asks for a restart.
TEST_F(WizardSession, AGlobalSettingsFileThatIsNoFileIsSaidLikeTheProjects) {
    const std::string file = path("install/virizarudari.xml");
    const struct Case {
        const char* what;
        const char* name;   // made a FIFO or a folder
        bool fifo;
        std::string opened;   // the box on opening
        std::string saved;    // the box when the choice of JVM is saved
    } cases[] = {
        {"a FIFO", "install/virizarudari.xml", true,
         "The settings file\n" + file + "\nis not a regular file (a FIFO): nothing was read from it, and the default "
         "settings are used.\nSaving the settings will fail while it is there.",
         "cannot write " + file + ": not a regular file (a FIFO)"},
        {"a folder", "install/virizarudari.xml", false,
         "The settings file\n" + file + "\nis not a regular file (a folder): nothing was read from it, and the default "
         "settings are used.\nSaving the settings will fail while it is there.",
         "cannot write " + file + ": a folder of that name is in the way"},
        // Beside a file cut short, whose original cannot be kept there.
        {"a FIFO at the copy's name", "install/virizarudari.xml.bak", true,
         "The settings file\n" + file + "\ncould not be read: " + file +
             ":1:10: the file ends inside the element <Project> opened at line 1.\nNothing of it is used: the settings "
             "start from their defaults. The original file will be kept as\n" + file + ".bak\nwhen the settings are saved.",
         "Cannot keep a copy of " + file + ": cannot write " + file + ".bak: not a regular file (a FIFO)"},
        {"a folder at the copy's name", "install/virizarudari.xml.bak", false, "",
         "Cannot keep a copy of " + file + ": cannot write " + file + ".bak: a folder of that name is in the way"},
    };
    timeLimitSeconds = 120;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::system(("rm -rf " + shellQuoted(file) + " " + shellQuoted(file + ".bak")).c_str()), 0);
        if (std::string(c.name).find(".bak") != std::string::npos)
            std::ofstream(file) << "<Project>";
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(path(c.name).c_str(), 0644), 0);
        } else {
            ASSERT_EQ(::mkdir(path(c.name).c_str(), 0755), 0);
        }
        const HostRun run = session(std::string(chooseTheJdk) + "click \"Close\"\n", "global" + std::to_string(++n));
        ASSERT_EQ(run.status, 0) << run.output;
        if (!c.opened.empty()) {
            EXPECT_TRUE(run.printed("box: [NUVIX Add-In] " + c.opened + " -> OK")) << run.output;
        }
        EXPECT_TRUE(run.printed("box: [NUVIX Add-In Error] " + c.saved + " -> OK")) << run.output;
        EXPECT_EQ(run.output.find("Restart Microsoft Visual Studio IDE"), std::string::npos) << run.output;
        struct stat st;
        ASSERT_EQ(::lstat(path(c.name).c_str(), &st), 0);
        EXPECT_TRUE(c.fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
    }
}

// --- The installed JVMs and the JVM definition dialog ------------------------------------------

// A registry whose JDK key names a CurrentVersion that is no version key of it gives the wizard
// no JVM to list: the wizard says so as it opens, in the words pathfix prints for it.
TEST_F(WizardSession, ARegisteredJdkThatGivesNoJvmIsSaidAsTheWizardOpens) {
    namespace jvmreg = testsupport::jvmreg;
    std::ofstream(path("registry.reg")) << "Windows Registry Editor Version 5.00\n\n"
                                        << jvmreg::key(jvmreg::sunJdk, jvmreg::current("18")) +
                                               jvmreg::version(jvmreg::sunJdk, "17", jvmreg::home(HOST_JAVA_HOME));
    const HostRun run = session("select 1000 \"Installed JVMs\"\nexpect rows 1003 0\nclick \"Close\"\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed(std::string("box: [NUVIX Add-In] Installed JVMs lists no JVM of the registry:\n"
                                        "the JRE mirror ") +
                            sunJvmKeys.mirrorKey + " names no current JDK: the CurrentVersion \"18\" of " +
                            sunJvmKeys.jdkKey + " is no version key of it -> OK"))
        << run.output;
}

// Remove is offered only for a JVM defined by hand that is not the current one: never for the
// registry's JVM, never for the checked row, also after a rescan has ended.
TEST_F(WizardSession, RemoveIsOfferedOnlyForAJvmDefinedByHandThatIsNotCurrent) {
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs\"\n"
        "expect rows 1003 1\n"
        "expect disabled 1006\n"
        "select 1003 \"SUN17\"\n"
        "expect disabled 1006\n"
        // A JVM defined by hand becomes current: it cannot go either.
        "click 1004\n"
        "type 1018 \"Mine\"\n"
        "folder \"@JDK@\"\n"
        "click 1029\n"
        "enter\n"
        "wait\n"
        "expect rows 1003 2\n"
        "expect disabled 1006\n"
        "select 1003 \"Mine\"\n"
        "expect disabled 1006\n"
        "select 1003 \"SUN17\"\n"
        "expect disabled 1006\n"
        // Once another JVM is current, the one defined by hand can be removed.
        "toggle 1003 \"SUN17\"\n"
        "wait\n"
        "expect disabled 1006\n"
        "select 1003 \"Mine\"\n"
        "expect enabled 1006\n"
        "click 1006\n"
        "expect rows 1003 1\n"
        "expect disabled 1006\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string globals = read("install/virizarudari.xml");
    EXPECT_NE(globals.find("Name=\"SUN17\""), std::string::npos) << globals;
    EXPECT_EQ(globals.find("Mine"), std::string::npos) << globals;
}

// Add JDK refuses a name that a listed JVM has, in its message line, and the prompt goes once
// the user changes the name; the JVMs already listed keep their definitions.
TEST_F(WizardSession, AddJdkRefusesATakenName) {
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs\"\n"
        "click 1004\n"
        "type 1018 \"SUN17\"\n"
        "type 1021 \"@DIR@/elsewhere\"\n"
        "type 1020 \"@DIR@/elsewhere\"\n"
        "enter\n"
        "expect text dialog \"Add JDK\"\n"
        "expect text 1028 \"Another JVM is named \\\"SUN17\\\"\"\n"
        "type 1018 \"Mine\"\n"
        "expect text 1028 \"\"\n"
        "enter\n"
        "wait\n"
        "expect text dialog \"Nuvix JNI Generator\"\n"
        "expect rows 1003 2\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string globals = read("install/virizarudari.xml");
    EXPECT_NE(globals.find("Name=\"Mine\" JREPath=\"" + path("elsewhere") + "\""), std::string::npos) << globals;
    EXPECT_EQ(globals.find("Name=\"SUN17\" JREPath=\"" + path("elsewhere")), std::string::npos) << globals;
}

// Add JDK refuses a home typed that is a file, in its message line; cancelled then, it leaves
// the list and the global settings file as they were.
TEST_F(WizardSession, AddJdkRefusesAFileTypedAsAHome) {
    std::ofstream(path("jdk-17.tar.gz")) << "an archive, not a JDK";
    const std::string globals = read("install/virizarudari.xml");
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs\"\n"
        "click 1004\n"
        "type 1018 \"Mine\"\n"
        "type 1021 \"@DIR@/jdk-17.tar.gz\"\n"
        "type 1020 \"@DIR@/jdk-17.tar.gz\"\n"
        "enter\n"
        "expect text dialog \"Add JDK\"\n"
        "expect text 1028 \"The JDK home is a regular file, no folder\"\n"
        "type 1021 \"@DIR@\"\n"
        "expect text 1028 \"\"\n"
        "enter\n"
        "expect text 1028 \"The JRE home is a regular file, no folder\"\n"
        "escape\n"
        "expect text dialog \"Nuvix JNI Generator\"\n"
        "expect rows 1003 1\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(read("install/virizarudari.xml"), globals);
}

// A JDK home typed by hand opens the JRE home edit and its Browse button as choosing one does;
// each prompt of OK goes when the user deals with it.
TEST_F(WizardSession, AJdkHomeTypedByHandOpensTheJreHome) {
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs\"\n"
        "click 1004\n"
        "expect disabled 1020\n"
        "expect disabled 1023\n"
        "enter\n"
        "expect text 1028 \"Enter JVM Name\"\n"
        "type 1018 \"Mine\"\n"
        "expect text 1028 \"\"\n"
        "enter\n"
        "expect text 1028 \"Enter JDK Path\"\n"
        "type 1021 \"@JDK@\"\n"
        "expect text 1028 \"\"\n"
        "expect enabled 1020\n"
        "expect enabled 1023\n"
        "enter\n"
        "expect text 1028 \"Enter JRE Path\"\n"
        "type 1020 \"@JDK@\"\n"
        "expect text 1028 \"\"\n"
        "enter\n"
        "wait\n"
        "expect rows 1003 2\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string globals = read("install/virizarudari.xml");
    EXPECT_NE(globals.find("<CurrentJVM Name=\"Mine\" JREPath=\"" HOST_JAVA_HOME "\" JDKPath=\"" HOST_JAVA_HOME "\""),
              std::string::npos)
        << globals;
}

// --- What the pictures show ----------------------------------------------------------------------

// The pixels of a saved picture in a rectangle (x, y from the left and top; negative from the
// right and bottom edges) that are of the colour wanted (0xRRGGBB).
int pixelsOf(const std::string& png, unsigned wanted, int left, int top, int right, int bottom) {
    ui::Bitmap image;
    EXPECT_TRUE(image.loadPng(png)) << png;
    const auto edge = [](int at, int size) { return at < 0 ? size + at : at; };
    const ui::COLORREF colour = ui::RGB((wanted >> 16) & 0xFF, (wanted >> 8) & 0xFF, wanted & 0xFF);
    int n = 0;
    for (int y = edge(top, image.height()); y < edge(bottom, image.height()); ++y)
        for (int x = edge(left, image.width()); x < edge(right, image.width()); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

// Pixels of a scroll bar's track: a bar along the bottom of a saved list, short of the corner
// a vertical bar would take. The list's border is left out.
int horizontalBarPixels(const std::string& png) { return pixelsOf(png, 0xE0E0E0, 2, -18, -18, -2); }

// The pictures show what the script's actions made once the work they started has ended: a
// machine that runs the wizard's workers late (each held back a while before its work) gives the
// same pictures, byte for byte, and the same log as one that runs them at once. The script has no
// "wait": before each action the host lets the work of the ones before it settle.
TEST_F(WizardSession, ThePicturesAreTheSameHoweverLateTheWorkersRun) {
    const std::string script = "select 1000 \"Installed JVMs>Java modules\"\n"
                               "file \"" GENRUN_CLASSES "/genfix/Greeter.class\"\n"
                               "click 1004\n"
                               "select 1000 \"JNI Classes>Select Classes\"\n"
                               "select 1000 \"Installed JVMs\"\n"
                               "select 1000 \"JNI Classes\"\n"
                               "click \"Generate\"\n"
                               "click \"Close\"\n";
    // The delay reaches the host through the environment it inherits; it goes with the run.
    struct Delay {
        explicit Delay(const char* ms) {
            if (ms) setenv("NUVIX_UI_WORKER_DELAY_MS", ms, 1);
        }
        ~Delay() { unsetenv("NUVIX_UI_WORKER_DELAY_MS"); }
    };
    const struct {
        const char* out;
        const char* delay;
    } runs[] = {{"prompt", nullptr}, {"late", "400"}};
    std::map<std::string, std::string> pictures[2];
    std::string logs[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(runs[i].out);
        ASSERT_EQ(std::system(("rm -rf " + shellQuoted(path("App")) + " && cp -r " + shellQuoted(IDE_FIXTURES "/App") +
                               " " + shellQuoted(path("App")))
                                  .c_str()),
                  0);
        freshState();
        const Delay delay(runs[i].delay);
        const HostRun run = session(script, runs[i].out);
        ASSERT_EQ(run.status, 0) << run.output;
        pictures[i] = genruntest::snapshot(path(runs[i].out));
        logs[i] = replaceAll(run.output, path(runs[i].out), "OUT");
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_GE(pictures[0].size(), 5u) << logs[0];
    std::set<std::string> names;
    for (const auto& shown : pictures)
        for (const auto& [name, png] : shown) names.insert(name);
    for (const std::string& name : names) {
        const auto prompt = pictures[0].find(name), late = pictures[1].find(name);
        if (prompt == pictures[0].end() || late == pictures[1].end())
            ADD_FAILURE() << name << " is missing from one run\n" << logs[0] << logs[1];
        else
            EXPECT_TRUE(prompt->second == late->second) << name << " differs";
    }
}

// A JDK of few archives with short paths, so that a list can show them whole.
struct SmallJdk {
    std::string home;
    SmallJdk() {
        char pattern[] = "/tmp/nxjXXXXXX";
        home = mkdtemp(pattern) ? pattern : "";
        for (const char* folder : {"/lib", "/jmods"}) mkdir((home + folder).c_str(), 0755);
        for (const char* file : {"/lib/a.jar", "/lib/z.zip", "/jmods/java.sql.jmod", "/jmods/java.base.jmod"})
            std::ofstream(home + file) << "PK";
    }
    ~SmallJdk() { std::system(("rm -rf " + shellQuoted(home)).c_str()); }
};

// Installed JVMs and Add JDK show their names whole, in the order a user looks for them, and
// their paths whole where they fit; homes too wide for the JVM list beside a long name lose
// their middle instead of running past its edge behind a scroll bar. Their static texts are in
// the face of every other control.
TEST_F(WizardSession, JvmListsShowTheirTextsWhole) {
    const SmallJdk small;
    ASSERT_FALSE(small.home.empty());
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs\"\n"
        "expect font 1011 \"MS Sans Serif\"\n"
        "expect font 1016 \"MS Sans Serif\"\n"
        "expect font 1001 \"MS Sans Serif\"\n"
        "click 1004\n"
        "type 1018 \"JDK 17 getippt\"\n"
        "type 1021 \"@JDK@\"\n"
        "type 1020 \"@JDK@\"\n"
        "enter\n"
        "wait\n"
        "click 1004\n"
        "type 1018 \"JDK 17 gew\xc3\xa4hlt\"\n"
        "folder \"" + small.home + "\"\n"
        "click 1029\n"
        "expect painted 1024 \"" + small.home + "/jmods/java.base.jmod\" \"" + small.home + "/jmods/java.sql.jmod\" \"" +
        small.home + "/lib/a.jar\" \"" + small.home + "/lib/z.zip\"\n"
        "expect scrollbar 1024 none\n"
        "save 1024 \"@DIR@/libraries.png\"\n"
        "type 1021 \"@JDK@\"\n"
        "type 1020 \"@JDK@\"\n"
        "enter\n"
        "wait\n"
        "expect painted 1003 \"SUN17\" \"JDK 17 getippt\" \"JDK 17 gew\xc3\xa4hlt\"\n"
        "expect scrollbar 1003 none\n"
        "click \"Close\"\n",
        "pictures");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(horizontalBarPixels(path("libraries.png")), 0);
}

// The drop-down box of Add Java Classes shows the arrow that tells it opens; the class list has
// no scroll bar across for names it shows whole; Select Classes tells where a class of the JDK
// is found, as it is added and whenever the page is shown again.
TEST_F(WizardSession, ClassListsShowWhatTheyHold) {
    const std::string jmod = HOST_JAVA_HOME "/jmods/java.base.jmod";
    // No JVM chosen yet: choosing the JDK gives the JVM its library archives.
    std::ofstream(path("install/virizarudari.xml"), std::ios::trunc)
        << "<Project><CurrentJVM Name=\"\" JREPath=\"\" JDKPath=\"\"/><ExtraJVMs/><AddedPaths/></Project>";
    const HostRun run = session(
        std::string(chooseTheJdk) +
        "select 1000 \"Installed JVMs>Java modules\"\n"
        "file \"" GENRUN_JAR "\"\n"
        "click 1004\n"
        "wait\n"
        "select 1000 \"JNI Classes>Select Classes\"\n"
        "click 1004\n"
        "select 1030 \"" GENRUN_JAR "\"\n"
        "save 1030 \"@DIR@/combo.png\"\n"
        "expect scrollbar 1029 none\n"
        "save 1029 \"@DIR@/classes.png\"\n"
        "select 1030 \"" + jmod + "\"\n"
        "select 1029 \"java.util.ArrayList\"\n"
        "enter\n"
        "wait\n"
        "expect painted 1029 \"java.util.ArrayList\" \"" + jmod + "\"\n"
        "select 1000 \"JNI Classes\"\n"
        "select 1000 \"JNI Classes>Select Classes\"\n"
        "expect painted 1029 \"java.util.ArrayList\" \"" + jmod + "\"\n"
        "click \"Close\"\n",
        "pictures");
    ASSERT_EQ(run.status, 0) << run.output;
    // The arrow: dark pixels inside the box's button, clear of its edges.
    EXPECT_GT(pixelsOf(path("combo.png"), 0x000000, -15, 5, -5, -5), 4);
    EXPECT_EQ(horizontalBarPixels(path("classes.png")), 0);
}

// --- Add Java Classes ----------------------------------------------------------------------------

// The classes an archive offers as a user counts them: entries whose every folder and name is a
// Java name, leaving out nested classes and "classes/" of a module archive before the package.
std::size_t offeredClasses(const std::string& archivePath, std::size_t* notClasses) {
    std::vector<std::string> entries;
    EXPECT_TRUE(archive::listEntries(archivePath, entries));
    const bool module = archivePath.size() > 5 && archivePath.compare(archivePath.size() - 5, 5, ".jmod") == 0;
    static const std::regex javaClass("([A-Za-z_][A-Za-z0-9_]*/)*[A-Za-z_][A-Za-z0-9_]*\\.class");
    std::size_t n = 0;
    *notClasses = 0;
    for (std::string entry : entries) {
        if (module && entry.compare(0, 8, "classes/") != 0) continue;
        if (module) entry.erase(0, 8);
        if (entry.size() < 6 || entry.compare(entry.size() - 6, 6, ".class") != 0 || entry.find('$') != std::string::npos)
            continue;
        if (std::regex_match(entry, javaClass))
            ++n;
        else
            ++*notClasses;
    }
    return n;
}

// Add Java Classes lists the classes of a real JAR and of a JDK module archive, and none of their
// package-info, module-info or versioned entries.
TEST_F(WizardSession, AddJavaClassesListsOnlyClasses) {
    const std::string lang3 = "/usr/share/java/commons-lang3.jar";
    const std::string sql = HOST_JAVA_HOME "/jmods/java.sql.jmod";
    std::size_t lang3Others = 0, sqlOthers = 0;
    const std::size_t lang3Classes = offeredClasses(lang3, &lang3Others);
    const std::size_t sqlClasses = offeredClasses(sql, &sqlOthers);
    ASSERT_GT(lang3Others, 0u) << "the JAR has package-info entries";
    ASSERT_GT(sqlOthers, 0u) << "the module has its module-info";
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs>Java modules\"\n"
        "file \"" + lang3 + "\" \"" + sql + "\"\n"
        "click 1004\n"
        "wait\n"
        "select 1000 \"JNI Classes>Select Classes\"\n"
        "click 1004\n"
        "select 1030 \"" + lang3 + "\"\n"
        "expect rows 1029 " + std::to_string(lang3Classes) + "\n"
        "select 1030 \"" + sql + "\"\n"
        "expect rows 1029 " + std::to_string(sqlClasses) + "\n"
        "select 1029 \"java.sql.Date\"\n"
        "enter\n"
        "wait\n"
        "expect rows 1029 5\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("box:"), std::string::npos) << run.output;
}

// A class file that defines another class than the one asked for is no bytecode of it, nor is a
// damaged one: the user is told when choosing it, in the box every unreadable class gets, and
// Generate logs it as unreadable with the same reason instead of writing a proxy (also in a later
// session, whose rescan finds the same).
TEST_F(WizardSession, AnUnreadableClassIsLoggedWithItsReason) {
    struct Case {
        const char* name;    // the class picked, at genfix/<simple>.class in the JAR
        const char* simple;
        std::string make;    // how its file is made from a sound one
        std::string reason;  // in the box and the log
    } const cases[] = {
        {"genfix.Alias", "Alias", "cp " + shellQuoted(GENRUN_CLASSES "/genfix/Greeter.class"),
         "wrong name: the file holds the class genfix/Greeter"},
        {"genfix.Cut", "Cut", "head -c 40 " + shellQuoted(GENRUN_CLASSES "/genfix/Greeter.class") + " >",
         "the file is cut short: it ends after 40 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
        std::system(("rm -rf " + shellQuoted(path("alias")) + " " + shellQuoted(path("alias.jar"))).c_str());
        mkdir(path("alias").c_str(), 0755);
        mkdir(path("alias/genfix").c_str(), 0755);
        ASSERT_EQ(std::system((c.make + " " + shellQuoted(path("alias/genfix/") + c.simple + ".class") + " && " +
                               shellQuoted(HOST_JAVA_HOME "/bin/jar") + " cf " + shellQuoted(path("alias.jar")) +
                               " -C " + shellQuoted(path("alias")) + " genfix")
                                  .c_str()),
                  0);
        const std::string jar = path("alias.jar");
        const std::string said = std::string(c.name) + ": " +
                                 text::shownPath(jar + " (entry genfix/" + c.simple + ".class)") + ": " + c.reason;
        const std::string file = std::string("App/genfix_") + c.simple + "JNIProxy.h";
        HostRun run = session(
            "wait\n"
            "select 1000 \"Installed JVMs>Java modules\"\n"
            "file \"" + jar + "\"\n"
            "click 1004\n"
            "wait\n"
            "select 1000 \"JNI Classes>Select Classes\"\n"
            "click 1004\n"
            "select 1030 \"" + jar + "\"\n"
            "select 1029 \"" + c.name + "\"\n"
            "enter\n"
            "wait\n"
            "click \"Generate\"\n"
            "wait\n"
            "click \"Close\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        EXPECT_NE(read("App/NUVIX.LOG").find("UNREADABLE BYTECODE: " + said + "\n"), std::string::npos)
            << read("App/NUVIX.LOG");
        EXPECT_EQ(read("App/NUVIX.LOG").find("MISSING BYTECODE: " + std::string(c.name)), std::string::npos);
        EXPECT_FALSE(exists(file));

        run = session("wait\nclick \"Generate\"\nwait\nclick \"Close\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(read("App/NUVIX.LOG").find("UNREADABLE BYTECODE: " + said + "\n"), std::string::npos)
            << read("App/NUVIX.LOG");
        EXPECT_FALSE(exists(file));
    }
}

// Classes whose super types form a cycle, or run into one (class files of two compilations
// mixed), are refused as the virtual machine refuses them: the box at selection names each with
// its file and the way round the cycle, Generate's box sends the user to the log, which says the
// same, and nothing is written for them; the class beside them is generated.
TEST_F(WizardSession, ClassesWhoseSuperTypesFormACycleAreRefusedInTheBoxAndTheLog) {
    // The class file's folder joins the class path after the archive, which the loads then read.
    const std::string jar = path("cycles.jar"), classFile = path("loose/p/B.class");
    ASSERT_EQ(std::system(("cp " + shellQuoted(HOST_CYCLES "/cycles.jar") + " " + shellQuoted(jar) + " && cp -r " +
                           shellQuoted(HOST_CYCLES "/classes") + " " + shellQuoted(path("loose")))
                              .c_str()),
              0);
    HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs>Java modules\"\n"
        "file \"" + jar + "\" \"" + classFile + "\"\n"
        "click 1004\n"
        "wait\n"
        // The class file is refused, as a damaged one is; the archive is listed.
        "expect rows 1007 2\n"
        "select 1000 \"JNI Classes>Select Classes\"\n"
        "click 1004\n"
        "select 1030 \"" + jar + "\"\n"
        "select 1029 \"p.A\" \"p.I\" \"p.L\" \"p.Sound\"\n"
        "enter\n"
        "wait\n"
        "click \"Generate\"\n"
        "wait\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("box: [NUVIX Error] There are problems in parsing Class: " + classFile +
                              "\nits super types form a cycle: p.B extends p.A extends p.B"),
              std::string::npos)
        << run.output;
    const auto entry = [&](const char* name) { return text::shownPath(jar + " (entry p/" + name + ".class)"); };
    EXPECT_NE(run.output.find("box: [NUVIX Error] These classes cannot be loaded; they are selected, but marked as "
                              "missing their bytecode:\n"
                              "p.A: " + entry("A") + ": its super types form a cycle: p.A extends p.B extends p.A\n"
                              "p.I: " + entry("I") + ": its super types form a cycle: p.I extends p.K extends p.I\n"
                              "p.L: " + entry("L") + ": its super types run into a cycle: p.L implements p.I extends p.K "
                              "extends p.I\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("box: [NUVIX Error Message] There are problems in generating of JNI wrappers! See NUVIX.LOG"),
              std::string::npos)
        << run.output;
    // The fixture project's own missing class has its line too.
    const std::string logged = "CYCLIC SUPER TYPES: p.A: " + entry("A") + ": p.A extends p.B extends p.A\n"
                               "CYCLIC SUPER TYPES: p.I: " + entry("I") + ": p.I extends p.K extends p.I\n"
                               "CYCLIC SUPER TYPES: p.L: " + entry("L") + ": p.L implements p.I extends p.K extends p.I\n";
    EXPECT_NE(read("App/NUVIX.LOG").find(logged), std::string::npos) << read("App/NUVIX.LOG");
    for (const char* name : {"A", "I", "L"})
        EXPECT_FALSE(exists(std::string("App/p_") + name + "JNIProxy.h")) << name;
    EXPECT_TRUE(exists("App/p_SoundJNIProxy.h"));

    // Opened again, the wizard finds them refused again, and Generate says so again.
    run = session("wait\nclick \"Generate\"\nwait\nclick \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(read("App/NUVIX.LOG").find(logged), std::string::npos) << read("App/NUVIX.LOG");
    EXPECT_FALSE(exists("App/p_AJNIProxy.h"));
}

// --- Substitute Names ----------------------------------------------------------------------------

// A substitution whose new name cannot build is refused on Add and on Update with the reason in
// the page; one that builds is taken and the reason goes.
TEST_F(WizardSession, SubstitutionsThatCannotBuildAreRefused) {
    const HostRun run = session(
        "wait\n"
        "select 1000 \"JNI Classes>Substitute Names\"\n"
        "expect rows 1037 1\n"
        "type 1038 \"value\"\n"
        "type 1039 \"delete\"\n"
        "click \"Add\"\n"
        "expect text 1042 \"\\\"delete\\\" is a word C++ reserves; it cannot name anything.\"\n"
        "type 1039 \"new name\"\n"
        "click \"Add\"\n"
        "expect text 1042 \"\\\"new name\\\" holds a blank; a C++ name cannot.\"\n"
        "type 1039 \"9lives\"\n"
        "click \"Add\"\n"
        "expect text 1042 \"\\\"9lives\\\" is not a C++ name: use letters, digits and _, not a digit first.\"\n"
        "type 1038 \"Native\"\n"
        "type 1039 \"Greeter\"\n"
        "click \"Add\"\n"
        "expect text 1042 \"Greeter and Native of genfix would both be named Greeter in C++.\"\n"
        "expect rows 1037 1\n"
        "select 1037 \"greet\"\n"
        "type 1039 \"or\"\n"
        "click \"Update\"\n"
        "expect text 1042 \"\\\"or\\\" is a word C++ reserves; it cannot name anything.\"\n"
        "type 1038 \"Native\"\n"
        "type 1039 \"NativeOne\"\n"
        "click \"Add\"\n"
        "expect text 1042 \"\"\n"
        "expect rows 1037 2\n"
        "click \"StoreSettings\"\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string stored = read("App/App.jniprj");
    EXPECT_NE(stored.find("<SUBSTITUTE NAME=\"Native\" TO=\"NativeOne\"/><SUBSTITUTE NAME=\"greet\" TO=\"welcome\"/>"),
              std::string::npos)
        << stored;
}

// --- What the user is told of files that give no classes -------------------------------------

// A damaged class file, a corrupt JAR and a class file outside its package's folder, added as
// modules: each is named with what is wrong; the class files are not added, the JAR is listed.
// The Add Java Classes dialog says the same of the JAR instead of listing nothing.
TEST_F(WizardSession, ModulesThatGiveNoClassesAreNamedWithTheReason) {
    mkdir(path("damaged").c_str(), 0755);
    std::ofstream(path("damaged/Bad.class")) << "not a class file";
    std::ofstream(path("corrupt.jar")) << "PK\003\004 cut short";
    ASSERT_EQ(std::system(
                  ("cp " + shellQuoted(GENRUN_CLASSES "/genfix/Caller.class") + " " + shellQuoted(path("Caller.class")))
                      .c_str()),
              0);
    const HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs>Java modules\"\n"
        "expect rows 1007 1\n"
        "file \"@DIR@/damaged/Bad.class\" \"@DIR@/corrupt.jar\" \"@DIR@/Caller.class\"\n"
        "click 1004\n"
        "wait\n"
        "expect rows 1007 2\n"
        "select 1000 \"JNI Classes>Select Classes\"\n"
        "expect rows 1029 4\n"
        "click 1004\n"
        "select 1030 \"@DIR@/corrupt.jar\"\n"
        "expect rows 1029 0\n"
        "escape\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string& box :
         {"box: [NUVIX Error] There are problems in parsing Class: " + path("Caller.class") +
              "\nthe file does not lie in the folder of its package",
          "box: [NUVIX Error] There are problems in parsing Class: " + path("damaged/Bad.class") + "\n",
          "box: [NUVIX Error] The archive " + path("corrupt.jar") + " cannot be read: ",
          "box: [NUVIX Error] The archive " + path("corrupt.jar") + " lists no classes: "})
        EXPECT_NE(run.output.find(box), std::string::npos) << box << "\n" << run.output;
}

// A class added as a class file leaves the selected classes with its module even when the file
// has gone from the disk meanwhile.
TEST_F(WizardSession, RemovingAVanishedClassFileModuleDropsItsClass) {
    mkdir(path("loose").c_str(), 0755);
    mkdir(path("loose/genfix").c_str(), 0755);
    const std::string classFile = path("loose/genfix/Caller.class");
    ASSERT_EQ(std::system(
                  ("cp " + shellQuoted(GENRUN_CLASSES "/genfix/Caller.class") + " " + shellQuoted(classFile)).c_str()),
              0);
    HostRun run = session(
        "wait\n"
        "select 1000 \"Installed JVMs>Java modules\"\n"
        "file \"" + classFile + "\"\n"
        "click 1004\n"
        "wait\n"
        "click \"StoreSettings\"\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(read("App/App.jniprj").find("<CLASS NAME=\"genfix.Caller\">"), std::string::npos);

    std::remove(classFile.c_str());
    run = session(
        "wait\n"
        "select 1000 \"Installed JVMs>Java modules\"\n"
        "select 1007 \"" + classFile + "\"\n"
        "click 1006\n"
        "wait\n"
        "expect rows 1007 1\n"
        "select 1000 \"JNI Classes>Select Classes\"\n"
        "expect rows 1029 4\n"
        "click \"StoreSettings\"\n"
        "click \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(read("App/App.jniprj").find("genfix.Caller"), std::string::npos) << read("App/App.jniprj");
}

} // namespace

// --- A JDK whose platform classes are only in its runtime image ---------------------------------

class ImageJdkSession : public WizardSession {
protected:
    // The JDK the registry names is the one at home; the global settings file makes it the
    // current JVM, or names none, as before the user's first choice.
    void makeCurrent(const std::string& home, bool chosen = true) {
        const std::string current = chosen ? home : std::string();
        std::ofstream(path("install/virizarudari.xml"))
            << "<Project><CurrentJVM Name=\"" << (chosen ? "SUN17" : "") << "\" JREPath=\"" << current
            << "\" JDKPath=\"" << current << "\"/><ExtraJVMs/><AddedPaths/></Project>";
        namespace jvmreg = testsupport::jvmreg;
        std::ofstream(path("registry.reg")) << "Windows Registry Editor Version 5.00\n\n"
                                            << jvmreg::key(jvmreg::sunJdk, jvmreg::current("17")) +
                                                   jvmreg::version(jvmreg::sunJdk, "17", jvmreg::home(home));
    }
};

// The image is offered by module in Add Java Classes; a JDK class chosen there is generated with
// the members it inherits from java.lang.Object, and nothing is missing.
TEST_F(ImageJdkSession, JdkClassesComeFromTheRuntimeImage) {
    // The build's jlink image, and the JDK of today where this machine has one.
    for (const std::string home : {HOST_IMAGE_HOME, HOST_JDK25_HOME}) {
        SCOPED_TRACE(home);
        struct stat st;
        if (::stat((home + "/lib/modules").c_str(), &st) != 0) {
            std::cout << "skipped: no JDK at " << home << "\n";
            continue;
        }
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
        makeCurrent(home, false);
        const HostRun run = session(
            std::string(chooseTheJdk) +
            "select 1000 \"JNI Classes>Select Classes\"\n"
            "click 1004\n"
            "select 1030 \"" + home + "/lib/modules/java.base\"\n"
            "select 1029 \"java.util.ArrayList\"\n"
            "enter\n"
            "wait\n"
            "select 1000 \"JNI Classes\"\n"
            "click \"Generate\"\n"
            "wait\n"
            "click \"Close\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        // The image is the current JVM's library, as jmods are.
        EXPECT_NE(read("install/virizarudari.xml").find("<![CDATA[" + home + "/lib/modules]]>"), std::string::npos)
            << read("install/virizarudari.xml");
        const std::string proxy = read("App/java_util_ArrayListJNIProxy.h");
        for (const char* member : {"getClass", "notifyAll", "hashCode", "add"})
            EXPECT_NE(proxy.find(member), std::string::npos) << member;
        const std::string log = read("App/NUVIX.LOG");
        EXPECT_EQ(log.find("java.lang.Object"), std::string::npos) << log;
        EXPECT_EQ(log.find("java.util"), std::string::npos) << log;
    }
}

// A current JVM that gives no java.lang.Object: Generate logs it, naming the JVM's home and what it
// lacks or a damaged image, and the box sends the user to the log.
TEST_F(ImageJdkSession, AMissingObjectIsLoggedAndBoxed) {
    struct Case {
        const char* what;
        const char* image;     // the text of lib/modules; none when null
        std::string line;      // in the log
    } const cases[] = {
        // The home, and what it lacks, as the command line says them.
        {"no platform classes", nullptr,
         "MISSING BYTECODE: java.lang.Object: not found under the JRE home " + text::shownPath(path("bare")) +
             ": it has no jmods folder, no runtime image lib/modules and no rt.jar, nor on the class path\n"},
        {"a damaged runtime image", "no image at all",
         "UNREADABLE BYTECODE: java.lang.Object: " + text::shownPath(path("bare/lib/modules")) +
             ": not a runtime image (shorter than an image's header)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
        std::system(("rm -rf " + shellQuoted(path("bare"))).c_str());
        mkdir(path("bare").c_str(), 0755);
        mkdir(path("bare/lib").c_str(), 0755);
        std::ofstream(path("bare/lib/jvm.cfg")) << "-server KNOWN\n";
        if (c.image)
            std::ofstream(path("bare/lib/modules")) << c.image;
        makeCurrent(path("bare"));
        const HostRun run = session("wait\nclick \"Generate\"\nwait\nclick \"Close\"\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.printed("box: [NUVIX Error Message] There are problems in generating of JNI wrappers! See "
                                "NUVIX.LOG -> OK"))
            << run.output;
        const std::string log = read("App/NUVIX.LOG");
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
}

// With no JVM checked the class path has no JRE home: Generate's log says that beside the
// missing java.lang.Object, once, and the box sends the user there. Checked again, the JVM gives
// the class, and the line goes.
TEST_F(ImageJdkSession, NoJvmCheckedIsSaidBesideTheMissingObject) {
    makeCurrent(HOST_JAVA_HOME, false);
    HostRun run = session("wait\nselect 1000 \"Installed JVMs\"\nexpect unchecked 1003 \"SUN17\"\n"
                          "click \"Generate\"\nwait\nclick \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed("box: [NUVIX Error Message] There are problems in generating of JNI wrappers! See "
                            "NUVIX.LOG -> OK"))
        << run.output;
    std::string log = read("App/NUVIX.LOG");
    const std::string line = "MISSING BYTECODE: java.lang.Object: no JVM is checked in Installed JVMs\n";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find("java.lang.Object"), log.rfind("java.lang.Object")) << "said once";
    EXPECT_EQ(read("install/virizarudari.xml").find("SUN17"), std::string::npos) << "no JVM was made current";

    run = session(std::string(chooseTheJdk) + "click \"Generate\"\nwait\nclick \"Close\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    log = exists("App/NUVIX.LOG") ? read("App/NUVIX.LOG") : std::string();
    EXPECT_EQ(log.find("java.lang.Object"), std::string::npos) << log;
}

// Beside a runtime image the class path leaves lib/jrt-fs.jar off (it holds older copies of some
// image classes): Add Java Classes does not offer it, and the global settings file does not keep
// it among the JVM's libraries, nor is it offered when a settings file written before names it.
TEST_F(ImageJdkSession, TheArchiveLeftOffBesideTheImageIsNeitherOfferedNorKept) {
    for (const std::string home : {HOST_IMAGE_HOME, HOST_JDK25_HOME}) {
        SCOPED_TRACE(home);
        struct stat st;
        if (::stat((home + "/lib/jrt-fs.jar").c_str(), &st) != 0 || ::stat((home + "/lib/modules").c_str(), &st) != 0) {
            std::cout << "skipped: no image JDK with lib/jrt-fs.jar at " << home << "\n";
            continue;
        }
        const std::string offerLeftOff =
            "select 1030 \"" + home + "/lib/modules/java.base\"\n"
            "select 1030 \"" + home + "/lib/jrt-fs.jar\"\n"
            "escape\n"
            "click \"Close\"\n";
        genruntest::prepareProject(path("App"), GENRUN_JNIPRJ);
        makeCurrent(home, false);
        HostRun run = session(
            "wait\n"
            "select 1000 \"Installed JVMs\"\n"
            "select 1003 \"SUN17\"\n"
            "toggle 1003 \"SUN17\"\n"
            "wait\n"
            "select 1000 \"JNI Classes>Select Classes\"\n"
            "click 1004\n" + offerLeftOff);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("has no entry \"" + home + "/lib/jrt-fs.jar\""), std::string::npos) << run.output;
        const std::string globals = read("install/virizarudari.xml");
        EXPECT_NE(globals.find("<![CDATA[" + home + "/lib/modules]]>"), std::string::npos) << globals;
        EXPECT_EQ(globals.find("jrt-fs.jar"), std::string::npos) << globals;

        std::ofstream(path("install/virizarudari.xml"))
            << "<Project><CurrentJVM Name=\"SUN17\" JREPath=\"" << home << "\" JDKPath=\"" << home << "\"><![CDATA["
            << home << "/lib/jrt-fs.jar]]><![CDATA[" << home << "/lib/modules]]></CurrentJVM><ExtraJVMs/><AddedPaths/></Project>";
        run = session("wait\nselect 1000 \"JNI Classes>Select Classes\"\nclick 1004\n" + offerLeftOff);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("has no entry \"" + home + "/lib/jrt-fs.jar\""), std::string::npos) << run.output;
    }
}

// A JDK home of exactly so many bytes (11 or more) in a fresh folder of /tmp, wherever the test
// itself runs: what the message line must hold grows with the homes users have, not with the
// build's folder.
struct HomeOfLength {
    std::string folder, home;
    explicit HomeOfLength(std::size_t length) {
        char pattern[] = "/tmp/XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = home = pattern;
        while (home.size() + 1 < length) {
            std::size_t part = std::min<std::size_t>(length - home.size() - 1, 100);
            if (length - home.size() - 1 - part == 1) --part;   // no "/" alone at the end
            home += "/" + std::string(part, 'j');
        }
        std::system(("mkdir -p " + shellQuoted(home + "/lib")).c_str());
        std::ofstream(home + "/lib/jvm.cfg") << "-server KNOWN\n";
    }
    ~HomeOfLength() {
        if (!folder.empty())
            std::system(("rm -rf " + shellQuoted(folder)).c_str());
    }
};

// Add JDK refuses a JDK whose platform classes cannot be read and says why in its message line,
// whole, at homes of the lengths users have (up to 255 bytes), and with names of any length in
// the reason: the file is named below the JRE home, which the edit above shows, and a name too
// long for the line is shortened in its middle. The dialog stays open for another home; a sound
// image is taken.
TEST_F(ImageJdkSession, AddJdkSaysWhyAJdkCannotBeReadWholeAtEveryLength) {
    const std::string sound = std::string(HOST_IMAGE_HOME) + "/lib/modules";
    std::ifstream in(sound, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    // An image whose last resource, of a name so long, ends past the end of the file.
    std::vector<imageforge::Resource> small;
    std::string error;
    ASSERT_TRUE(imageforge::readSmallImage(sound, small, error)) << error;
    const auto longNameImage = [&small](std::size_t nameLength) {
        std::vector<imageforge::Resource> resources = small;
        imageforge::Resource r;
        r.module = "java.base";
        r.parent = "com/example/" + std::string(nameLength - 27, 'n');
        r.base = "LongName";
        r.extension = "class";
        EXPECT_EQ(r.parent.size() + 1 + r.base.size() + 1 + r.extension.size(), nameLength);
        r.stored.assign(4096, 0);
        r.size = r.stored.size();
        resources.push_back(r);
        std::vector<unsigned char> image = imageforge::writeImage(resources);
        image.resize(image.size() - 100);
        return image;
    };
    const std::string damagedImage = "The JDK's classes cannot be read: lib/modules: damaged runtime image: ";

    enum Damage { CutInHalf, LongNameCut, Fifo, NoModuleArchive };
    const struct Case {
        std::size_t homeLength;
        Damage damage;
        std::size_t nameLength;   // of the resource that is cut
    } cases[] = {
        {11, CutInHalf, 0},  {40, CutInHalf, 0},  {82, CutInHalf, 0}, {150, CutInHalf, 0},
        {255, CutInHalf, 0}, {40, LongNameCut, 150}, {255, LongNameCut, 150}, {255, LongNameCut, 255},
        {255, Fifo, 0},      {255, NoModuleArchive, 0},
    };
    std::vector<std::unique_ptr<HomeOfLength>> homes;
    std::string script = "wait\nselect 1000 \"Installed JVMs\"\nclick 1004\ntype 1018 \"Damaged\"\n";
    for (const Case& c : cases) {
        homes.push_back(std::make_unique<HomeOfLength>(c.homeLength));
        const std::string home = homes.back()->home;
        ASSERT_EQ(home.size(), c.homeLength) << home;
        std::string file = "lib/modules", expected;
        switch (c.damage) {
        case CutInHalf:
            std::ofstream(home + "/lib/modules", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
            break;
        case LongNameCut:
            // Too long for a line, the name is shortened in its middle; past 200 bytes the image
            // reader has cut its end already, and says its length.
            imageforge::writeFile(home + "/lib/modules", longNameImage(c.nameLength));
            expected = "like \"" + damagedImage + "/java.base/com/example/nnn*...*nnn" +
                       (c.nameLength > text::shownNameLimit ? "... (" + std::to_string(c.nameLength + 11) + " bytes)"
                                                            : std::string("/LongName.class")) +
                       " ends past the end of the file (cut short?)\"";
            break;
        case Fifo:
            ASSERT_EQ(::mkfifo((home + "/lib/modules").c_str(), 0644), 0);
            expected = "\"The JDK's classes cannot be read: lib/modules: not a regular file (a FIFO)\"";
            break;
        case NoModuleArchive:
            file = "jmods/java.base.jmod";
            std::system(("mkdir -p " + shellQuoted(home + "/jmods")).c_str());
            std::ofstream(home + "/" + file) << "no archive";
            break;
        }
        if (expected.empty()) {
            // What the archive reader says of the file (for the cut image: which resource ends past
            // the file's end).
            std::vector<std::string> names;
            std::string why;
            ASSERT_FALSE(archive::listEntries(home + "/" + file, names, why)) << home;
            ASSERT_FALSE(why.empty());
            expected = "\"The JDK's classes cannot be read: " + file + ": " + why + "\"";
        }
        script += "type 1021 \"" + home + "\"\n"
                  "type 1020 \"" + home + "\"\n"
                  "enter\n"
                  "expect text dialog \"Add JDK\"\n"
                  "expect text 1028 " + expected + "\n"
                  "expect fits 1028\n";
    }
    script += "type 1021 \"" HOST_IMAGE_HOME "\"\n"
              "type 1020 \"" HOST_IMAGE_HOME "\"\n"
              "expect text 1028 \"\"\n"
              "enter\n"
              "wait\n"
              "expect text dialog \"Nuvix JNI Generator\"\n"
              "expect rows 1003 2\n"
              "click \"Close\"\n";
    const HostRun run = session(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string globals = read("install/virizarudari.xml");
    EXPECT_NE(globals.find("<CurrentJVM Name=\"Damaged\" JREPath=\"" HOST_IMAGE_HOME "\""), std::string::npos) << globals;
}
