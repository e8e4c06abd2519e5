// The JVM definition dialog and the Add Java Classes dialog, driven as a user would: typing,
// browsing for folders, choosing archives and classes, on real JDK trees and the fixture JAR.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AddJavaClassesDlg.hpp"
#include "JvmDefinitionDlg.hpp"
#include "JvmModulePagesSupport.hpp"
#include "ui/dialogs.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/window.h"

using namespace ui;
using namespace jvm_module_pages;

namespace {

// Controls are looked up in whichever window is active when a check runs, so these helpers only
// reach the dialog while its modal loop is running the driver's steps.
HWND item(int id) { return GetDlgItem(GetActiveWindow(), id); }

bool enabled(int id) { return IsWindowEnabled(item(id)) != FALSE; }

// Control identifiers of the JVM definition dialog; the driver scripts spell the same numbers out
// (for example "click 1029" presses the JDK browse button and "expect text 1028" reads the message
// line), so a change here must be mirrored in those strings.
constexpr int nameEdit = 1018, jreEdit = 1020, jdkEdit = 1021, jreBrowse = 1023, libraryList = 1024,
              addArchive = 1025, editArchive = 1026, removeArchive = 1027, messageLine = 1028, jdkBrowse = 1029;

class JvmDefinitionDlgTest : public PagesTest {};

// Pushed checks and loaded script lines are queued before DoModal, so the first check sees the
// freshly opened dialog and the second sees it after the name was typed and the JDK browse
// answered.
TEST_F(JvmDefinitionDlgTest, BrowsingAnOldJdkFillsItsJreHomeAndListsItsArchivesInOrderBeforeTheExtraOnes) {
    const std::string jdk = makeOldJdk("jdk14");
    const std::string extra = dir + "/extra/x.jar";
    CJvmDefinitionDlg dialog;
    // The second argument lists the extra archives: they show below the JRE's own archives and
    // come back through GetExtraArchives, not through the definition's addedPaths.
    dialog.Init("Add JDK", {extra}, JvmDefinition());
    driver::push("look at the new dialog", [&] {
        EXPECT_EQ("Add JDK", windowText(GetActiveWindow()));
        EXPECT_FALSE(enabled(jreEdit)) << "no JRE home before a JDK home";
        EXPECT_FALSE(enabled(jreBrowse));
        EXPECT_EQ(std::vector<std::string>{extra}, rowTexts(item(libraryList)));
        EXPECT_TRUE(enabled(editArchive)) << "the first row, an extra archive, is selected";
    });
    // "folder" sets the answer the next folder browser gets, and the click on the JDK browse
    // button opens it; for this old layout the JRE home becomes <jdk>/jre.
    driver::load("type 1018 \"Old\"\nfolder " + q(jdk) + "\nclick 1029\n");
    driver::push("look after browsing", [&] {
        EXPECT_EQ(jdk, dlgItemText(GetActiveWindow(), jdkEdit));
        EXPECT_EQ(jdk + "/jre", dlgItemText(GetActiveWindow(), jreEdit));
        EXPECT_TRUE(enabled(jreEdit));
        EXPECT_TRUE(enabled(jreBrowse));
        // The JRE's lib archives come first (a.jar, b.zip), then lib/ext (c.jar), then the extras;
        // notes.txt in jre/lib is not listed because it is no archive.
        const std::vector<std::string> rows = {jdk + "/jre/lib/a.jar", jdk + "/jre/lib/b.zip",
                                               jdk + "/jre/lib/ext/c.jar", extra};
        EXPECT_EQ(rows, rowTexts(item(libraryList)));
        EXPECT_EQ(std::vector<int>(4, 2), rowImages(item(libraryList))) << "every row shows the archive picture";
    });
    driver::load("enter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());

    const JvmDefinition& made = dialog.GetDefinition();
    EXPECT_EQ("Old", made.name);
    EXPECT_EQ(jdk, made.jdkHome);
    EXPECT_EQ(jdk + "/jre", made.jreHome);
    // jreLibraries is a set, so only membership is checked here, not the row order checked above.
    EXPECT_EQ((std::set<std::string>{jdk + "/jre/lib/a.jar", jdk + "/jre/lib/b.zip", jdk + "/jre/lib/ext/c.jar"}),
              made.jreLibraries);
    EXPECT_TRUE(made.addedPaths.empty()) << "the extra archives come back on their own";
    EXPECT_EQ(std::set<std::string>{extra}, dialog.GetExtraArchives());

    // Exactly one folder browser was opened, the JDK's, and it started from the empty JDK edit.
    const auto folders = commonDialogs::recordedFolders();
    ASSERT_EQ(1u, folders.size());
    EXPECT_EQ("Select JDK Home", folders[0].request.title);
    EXPECT_EQ("", folders[0].request.initialFolder);
    EXPECT_EQ(BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_VALIDATE, folders[0].request.flags);
}

// JVM_MODULE_PAGES_JAVA_HOME is the JDK the tests run with; having no jre folder, its home serves
// as both JDK and JRE home, and its jmods files count among the libraries.
TEST_F(JvmDefinitionDlgTest, AModularJdkIsItsOwnJreHomeWithItsModulesAmongTheLibraries) {
    const std::string jdk = JVM_MODULE_PAGES_JAVA_HOME;
    CJvmDefinitionDlg dialog;
    dialog.Init("Add JDK", {}, JvmDefinition());
    driver::load("type 1018 \"Modern\"\nfolder " + q(jdk) + "\nclick 1029\nenter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(jdk, dialog.GetDefinition().jdkHome);
    EXPECT_EQ(jdk, dialog.GetDefinition().jreHome);
    EXPECT_TRUE(dialog.GetDefinition().jreLibraries.count(jdk + "/jmods/java.base.jmod"));
}

// A folder with an empty lib and a cancelled browser must both leave the edits empty and the JRE
// edit disabled; each answer gets a fresh dialog.
TEST_F(JvmDefinitionDlgTest, FoldersThatAreNoJdkHomeChangeNothing) {
    const std::string plain = dir + "/plain";
    makeFolders(plain + "/lib");   // a lib folder, but empty and without modules
    for (const std::string& answer : {"folder " + q(plain), std::string("folder cancel")}) {
        SCOPED_TRACE(answer);
        CJvmDefinitionDlg dialog;
        dialog.Init("Add JDK", {}, JvmDefinition());
        driver::load(answer + "\nclick 1029\n");
        driver::push("look", [&] {
            EXPECT_EQ("", dlgItemText(GetActiveWindow(), jdkEdit));
            EXPECT_EQ("", dlgItemText(GetActiveWindow(), jreEdit));
            EXPECT_FALSE(enabled(jreEdit));
        });
        driver::load("escape\n");
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
}

// The browse opens at the current JRE home and accepts jre/lib/ext even though no lib folder lies
// below it, so the library list ends up empty.
TEST_F(JvmDefinitionDlgTest, JreBrowseStartsAtTheJreHomeAndTakesAnyFolder) {
    const std::string jdk = makeOldJdk("jdk14");
    JvmDefinition shown;
    shown.name = "Old";
    shown.jdkHome = jdk;
    shown.jreHome = jdk + "/jre";
    CJvmDefinitionDlg dialog;
    dialog.Init("Edit JDK", {}, shown);
    driver::load("folder " + q(jdk + "/jre/lib/ext") + "\nclick 1023\nenter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    const auto folders = commonDialogs::recordedFolders();
    ASSERT_EQ(1u, folders.size());
    EXPECT_EQ("Select JRE Home", folders[0].request.title);
    EXPECT_EQ(jdk + "/jre", folders[0].request.initialFolder) << "the browse starts at the edit's folder";
    EXPECT_EQ(jdk + "/jre/lib/ext", dialog.GetDefinition().jreHome);
    EXPECT_TRUE(dialog.GetDefinition().jreLibraries.empty()) << "that folder has no lib folder";
}

TEST_F(JvmDefinitionDlgTest, OkAsksForWhatIsMissingAndTakesTheTextsOfTheEdits) {
    // A home that is there and no folder is refused; a folder, or a name not there, is taken as
    // typed.
    const std::string file = dir + "/jdk.tar.gz", fifo = dir + "/pipe", folder = dir + "/empty";
    writeFile(file, "not a JDK");
    // A FIFO is a path that exists but is neither a folder nor a regular file, so the messages can
    // name the kind of entry found; 0600 limits it to the owner.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    makeFolders(folder);
    struct Case {
        std::string name;
        std::string jdk;
        std::string jre;
        const char* message;   // null: the dialog closes with OK
    };
    // The checks run in order: name, JDK path, JRE path, then whether each existing path is a
    // folder; so {"J", file, file} stops at the JDK and never reports the JRE, and "/jdk", which
    // does not exist, passes.
    const Case cases[] = {
        {"", "", "", "Enter JVM Name"},
        {"", "/jdk", "/jre", "Enter JVM Name"},
        {"J", "", "", "Enter JDK Path"},
        {"J", "/jdk", "", "Enter JRE Path"},
        {"J", file, "", "The JDK home is a regular file, no folder"},
        {"J", file, file, "The JDK home is a regular file, no folder"},
        {"J", fifo, "/jre", "The JDK home is a FIFO, no folder"},
        {"J", "/jdk", file, "The JRE home is a regular file, no folder"},
        {"J", folder, fifo, "The JRE home is a FIFO, no folder"},
        {"J", "/jdk", "/jre", nullptr},
        {"J", folder, folder, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "|" + c.jdk + "|" + c.jre);
        JvmDefinition shown;
        shown.name = c.name;
        shown.jdkHome = c.jdk;
        shown.jreHome = c.jre;
        // A preset JRE library lets the OK cases show the list is emptied when no scan ran, and
        // the refused cases show the definition is left untouched.
        shown.jreLibraries = {"/jre/lib/rt.jar"};
        CJvmDefinitionDlg dialog;
        dialog.Init("Edit JDK", {}, shown);
        driver::load("enter\n");
        // A refused OK keeps the dialog open; the script reads the message line and then escapes,
        // so DoModal answers IDCANCEL.
        if (c.message) {
            driver::load("expect text 1028 " + q(c.message) + "\nescape\n");
            EXPECT_EQ(IDCANCEL, dialog.DoModal());
            EXPECT_TRUE(sameDefinition(shown, dialog.GetDefinition())) << "the definition is not taken";
            continue;
        }
        ASSERT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ("J", dialog.GetDefinition().name);
        EXPECT_EQ(c.jdk, dialog.GetDefinition().jdkHome);
        EXPECT_EQ(c.jre, dialog.GetDefinition().jreHome);
        EXPECT_TRUE(dialog.GetDefinition().jreLibraries.empty()) << "only a scan fills the JRE archives";
    }
    // The regular file given as a home must keep its contents.
    EXPECT_EQ("not a JDK", readFile(file)) << "the file is only looked at";
}

TEST_F(JvmDefinitionDlgTest, ExtraArchivesAreAddedOnceReplacedAndRemovedButTheJresOwnStay) {
    const std::string jdk = makeOldJdk("jdk14");
    const std::string x = dir + "/x.jar", upperX = dir + "/X.jar", y = dir + "/y.zip";
    JvmDefinition shown;
    shown.name = "Old";
    shown.jdkHome = jdk;
    shown.jreHome = jdk + "/jre";
    shown.jreLibraries = {jdk + "/jre/lib/a.jar"};
    CJvmDefinitionDlg dialog;
    dialog.Init("Edit JDK", {}, shown);
    // x is added twice but gets one row, while X.jar, differing only in case, gets its own row:
    // archive paths are compared case-sensitively.
    driver::load("file " + q(x) + "\nclick 1025\nfile " + q(x) + "\nclick 1025\nfile " + q(upperX) +
                 "\nclick 1025\n");
    driver::push("an archive is added once; a path differing in case is another file", [&] {
        EXPECT_EQ((std::vector<std::string>{jdk + "/jre/lib/a.jar", x, upperX}), rowTexts(item(libraryList)));
        const auto files = commonDialogs::recordedFiles();
        ASSERT_EQ(3u, files.size());
        // The first recorded file request carries the flags and the first of its three filters.
        EXPECT_EQ(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, files[0].request.flags);
        ASSERT_EQ(3u, files[0].request.filters.size());
        EXPECT_EQ("Java Files(*.jar *.zip)", files[0].request.filters[0].first);
        EXPECT_EQ("*.jar;*.zip", files[0].request.filters[0].second);
    });
    // Row 0 is the JRE's own archive, so Edit and Remove are disabled there; row 1 is an extra
    // archive and enables both.
    driver::load("select 1024 0\nexpect disabled 1026\nexpect disabled 1027\n"
                 "select 1024 1\nexpect enabled 1026\nexpect enabled 1027\n"
                 "file " + q(y) + "\nclick 1026\n");
    driver::push("Edit replaces the row's archive and starts at its path", [&] {
        EXPECT_EQ((std::vector<std::string>{jdk + "/jre/lib/a.jar", y, upperX}), rowTexts(item(libraryList)));
        EXPECT_EQ(x, commonDialogs::recordedFiles().back().request.initialFile);
    });
    // Rows are selected by their text; once both extras are gone only the JRE's row is left, and
    // Remove stays disabled for it.
    driver::load("select 1024 " + q(upperX) + "\nclick 1027\nselect 1024 " + q(y) + "\nclick 1027\n");
    driver::push("Remove takes the rows away and selects the last one", [&] {
        EXPECT_EQ(std::vector<std::string>{jdk + "/jre/lib/a.jar"}, rowTexts(item(libraryList)));
        EXPECT_FALSE(enabled(removeArchive)) << "the row left is the JRE's own";
    });
    driver::load("enter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.GetExtraArchives().empty());
}

class AddJavaClassesDlgTest : public PagesTest {};

// Here 1030 is this dialog's archive combo and 1029 its class list: the combo offers the project's
// archive modules (not the .class or .txt ones), then the JRE libraries, then the added paths.
TEST_F(AddJavaClassesDlgTest, OffersTheProjectsArchivesThenTheJvmsAndListsTopLevelClassesOnly) {
    const std::string jar = dir + "/lib/p16fix.jar";
    makeFolders(dir + "/lib");
    copyFile(JVM_MODULE_PAGES_JAR, jar);
    ModuleMap modules{{dir + "/A.class", MODULE_CLASS}, {jar, MODULE_ARCHIVE}, {dir + "/notes.txt", MODULE_OTHER}};
    JvmDefinition jvm;
    jvm.jreLibraries = {dir + "/jre/lib/rt.jar"};
    jvm.addedPaths = {dir + "/added.zip"};
    ChosenClassMap chosen;
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    driver::push("look at the combo and the list", [&] {
        ComboBox combo;
        combo.attach(item(1030));
        std::vector<std::string> entries;
        for (int i = 0; i < combo.getCount(); ++i) entries.push_back(combo.getLBText(i));
        EXPECT_EQ((std::vector<std::string>{jar, dir + "/jre/lib/rt.jar", dir + "/added.zip"}), entries);
        EXPECT_EQ(0, combo.getCurSel());
        EXPECT_EQ((std::vector<std::string>{"p16fix.Circle", "p16fix.Native", "p16fix.Shape"}),
                  rowTexts(item(1029)));
    });
    // Two rows are selected, and each chosen class is mapped to the archive it was listed from.
    driver::load("select 1029 \"p16fix.Shape\" \"p16fix.Circle\"\nenter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((ChosenClassMap{{"p16fix.Circle", jar}, {"p16fix.Shape", jar}}), chosen);
}

// Two archives of one long folder: the box shows the chosen one's path, too wide for it, without
// its middle, so that they read apart by their files' names and the text ends inside the box; the
// entries still hold the whole paths, and a class comes with the whole path of its archive.
TEST_F(AddJavaClassesDlgTest, ALongPathLosesItsMiddleSoThatArchivesOfOneFolderReadApart) {
    // A 150-character folder name makes both archive paths too wide for the combo box, so the
    // drawn text has to be shortened.
    std::string folder = dir + "/";
    for (int i = 0; i < 150; ++i) folder += static_cast<char>('a' + i % 26);
    makeFolders(folder);
    const std::string a = folder + "/a.jar", b = folder + "/b.jar";
    copyFile(JVM_MODULE_PAGES_JAR, a);
    copyFile(JVM_MODULE_PAGES_JAR, b);
    ModuleMap modules{{a, MODULE_ARCHIVE}, {b, MODULE_ARCHIVE}};
    JvmDefinition jvm;
    ChosenClassMap chosen;
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    // look builds a check for the driver; path and name are captured by value because the check
    // runs later inside DoModal, after look has returned.
    auto look = [&](const std::string& path, const std::string& name) {
        return [&, path, name] {
            HWND combo = item(1030);
            EXPECT_EQ(path, windowText(combo)) << "the entry holds the whole path";
            Bitmap image;
            ASSERT_TRUE(captureWindow(combo, &image));
            const std::vector<DrawnText> drawn = paintedText(combo);
            ASSERT_EQ(1u, drawn.size());
            const std::string& text = drawn[0].text;
            SCOPED_TRACE(text);
            ASSERT_GT(text.size(), name.size() + 3);
            EXPECT_EQ(name, text.substr(text.size() - name.size())) << "the file's name stays";
            EXPECT_EQ("...", text.substr(text.size() - name.size() - 3, 3)) << "the middle goes";
            // start counts the characters before "...", which must equal the folder path's first
            // characters.
            const std::size_t start = text.size() - name.size() - 3;
            EXPECT_EQ(0, folder.compare(0, start, text, 0, start)) << "the start stays";
            RECT client;
            GetClientRect(combo, &client);
            // Twenty pixels are left for the arrow button; the measured end of the text must fall
            // within 12 pixels before that, so no more of the path's start would have fitted.
            const int right = client.right - 20;   // where the text ends, before the arrow's button
            HFONT font = CreateFontIndirectA(&drawn[0].font);
            DC measure;
            measure.createCompatibleDC(nullptr);
            measure.selectFont(font);
            const int end = drawn[0].origin.x + measure.getTextExtent(text).cx;
            EXPECT_LE(end, right) << "inside the box";
            EXPECT_GT(end, right - 12) << "as much of the start as fits";
            DeleteFont(font);
        };
    };
    driver::push("look at the first archive", look(a, "/a.jar"));
    driver::load("select 1030 " + q(b) + "\n");
    driver::push("look at the second archive", look(b, "/b.jar"));
    // Double-clicking a class closes the dialog with OK and chooses that class from the archive
    // then selected, b.
    driver::load("double-click 1029 \"p16fix.Native\"\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((ChosenClassMap{{"p16fix.Native", b}}), chosen);
}

TEST_F(AddJavaClassesDlgTest, ClassesOfTheJvmsArchivesComeWithoutAModule) {
    struct Case {
        const char* name;
        bool module;     // the JAR is a module of the project
        bool library;    // the JAR is one of the JRE's archives
        bool added;      // the JAR is an extra archive of the JVM
        int entries;     // how often the combo lists it
        bool withModule; // the class is answered with the JAR as its module
    };
    // Only an archive that is just a project module gives its classes that module; from a JRE
    // library or an added path the module is empty, and a JAR that is both module and library is
    // listed twice and still gives no module.
    const Case cases[] = {
        {"module", true, false, false, 1, true},
        {"library", false, true, false, 1, false},
        {"added", false, false, true, 1, false},
        {"module and library", true, true, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleMap modules;
        if (c.module) modules[JVM_MODULE_PAGES_JAR] = MODULE_ARCHIVE;
        JvmDefinition jvm;
        if (c.library) jvm.jreLibraries.insert(JVM_MODULE_PAGES_JAR);
        if (c.added) jvm.addedPaths.insert(JVM_MODULE_PAGES_JAR);
        ChosenClassMap chosen;
        CAddJavaClassesDlg dialog;
        dialog.SetData(&modules, &chosen, &jvm);
        driver::push("count the entries", [&] {
            ComboBox combo;
            combo.attach(item(1030));
            EXPECT_EQ(c.entries, combo.getCount());
        });
        driver::load("double-click 1029 \"p16fix.Native\"\n");
        ASSERT_EQ(IDOK, dialog.DoModal()) << "a double click acts as OK";
        EXPECT_EQ((ChosenClassMap{{"p16fix.Native", c.withModule ? JVM_MODULE_PAGES_JAR : ""}}), chosen);
    }
}

// With no archive to offer the class list has no rows, and OK leaves the chosen map as it was
// instead of clearing it.
TEST_F(AddJavaClassesDlgTest, NothingToOfferAnswersNothing) {
    ModuleMap modules{{dir + "/A.class", MODULE_CLASS}};
    JvmDefinition jvm;
    ChosenClassMap chosen{{"kept", "as it was"}};
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    driver::load("expect rows 1029 0\nenter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((ChosenClassMap{{"kept", "as it was"}}), chosen);
}

// A missing archive lists no classes rather than failing; java.base.jmod as a JRE library lists
// the JDK's own classes, such as java.lang.String, which come back without a module.
TEST_F(AddJavaClassesDlgTest, ChoosingAnotherArchiveListsItsClassesAndAModuleOfTheJdkListsItsOwn) {
    const std::string base = std::string(JVM_MODULE_PAGES_JAVA_HOME) + "/jmods/java.base.jmod";
    ModuleMap modules{{JVM_MODULE_PAGES_JAR, MODULE_ARCHIVE}, {dir + "/missing.jar", MODULE_ARCHIVE}};
    JvmDefinition jvm;
    jvm.jreLibraries = {base};
    ChosenClassMap chosen;
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    driver::load("select 1030 " + q(dir + "/missing.jar") + "\nexpect rows 1029 0\nselect 1030 " + q(base) +
                 "\nselect 1029 \"java.lang.String\"\nenter\n");
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((ChosenClassMap{{"java.lang.String", ""}}), chosen);
}

} // namespace
