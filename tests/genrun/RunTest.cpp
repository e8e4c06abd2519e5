// The generation run against a real project file and real classes, with a recorder in place
// of the wizard: cleaning up the previous run, the files written, the log and its box, the
// progress shown, the project's items and configurations, and what reaches the settings.
#include "IdeTestSupport.hpp"
#include "RunSupport.hpp"

#include "FakeFileSystem.hpp"
#include "GeneratorOptions.hpp"
#include "Shell.hpp"

#include <dirent.h>

using ide::Ptr;

namespace {

// Each test opens the App project and wraps the IDE's automation around it. It records what a
// GenerationRun shows through a Recorder and what it makes of a ProjectSettings that starts empty,
// so every test builds its own selection with select().
class Generation : public idetest::Fixture {
protected:
    // The class path is set before any run so that markClasses finds the fixture JAR's bytecode.
    // Recorded boxes are cleared so each test sees only its own. The ASSERT stops the test if the
    // active project is not a VC project.
    void SetUp() override {
        idetest::Fixture::SetUp();
        genruntest::fixtureClassPath();
        ui::boxes::clearRecorded();
        project = open("App/App.vcproj");
        automation = std::make_unique<ProjectAutomation>(workspace.dte());
        ASSERT_TRUE(automation->IsVCProject());
        // folder ends with "/" so that helpers can append bare file names; exists() and every path
        // built below rely on that.
        folder = path("App") + "/";
    }

    // operator[] creates the class's settings on the first call. A second call for the same name
    // overwrites the two flags and adds no entry. implement sets bIsInterfaceIml and natives sets
    // bIsMethodsIml.
    void select(const std::string& name, bool implement = false, bool natives = false) {
        ClassSettings& s = settings.selectedClasses[name];
        s.bIsInterfaceIml = implement;
        s.bIsMethodsIml = natives;
    }
    // markClasses first fills in the missing-bytecode, interface and native flags, as the
    // select-classes worker would. Only then does a fresh GenerationRun generate. A name with no
    // class on the fixture class path, such as genfix.Gone, is marked as missing here.
    void generate() {
        genruntest::markClasses(settings.selectedClasses);
        GenerationRun run(*automation, settings, view);
        run.OnGenerate();
    }
    // lstat rather than stat, so a symbolic link counts as existing even when its target is gone,
    // and a link is checked itself, not through its target.
    bool exists(const std::string& file) const {
        struct stat st;
        return lstat((folder + file).c_str(), &st) == 0;
    }
    // An empty string stands for "no log file", so a run that left none compares equal to "".
    std::string log() const { return exists("NUVIX.LOG") ? read("App/NUVIX.LOG") : std::string(); }
    std::set<std::string> projectFiles() { return idetest::fileNames(project->ProjectItems()); }

    Ptr<ide::Project> project;
    std::unique_ptr<ProjectAutomation> automation;
    ProjectSettings settings;
    genruntest::Recorder view;
    std::string folder;
};

// The files the project holds before any generation. p_KeepJNIProxy.h is named like a proxy but
// belongs to no last build, so cleanup must leave it.
const std::set<std::string> kUserFiles{"App.cpp", "stdafx.cpp", "stdafx.h", "ReadMe.txt", "p_KeepJNIProxy.h"};

// a is taken by value, so the union is built on a copy and the caller's set is untouched.
std::set<std::string> plus(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

} // namespace

// Nothing is selected, so the run only removes the files the last build lists and saves. The view
// therefore records no progress, only "save".
TEST_F(Generation, WithoutClassesThePreviousRunIsForgotten) {
    for (const char* f : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp",
                          "defproxies.h", "defproxies.cpp", "NUVIX.LOG", "p_KeepJNIProxy.h"})
        touch(std::string("App/") + f);
    // Making the file read-only shows that removing a last-run file does not depend on write
    // permission on that file.
    chmod((folder + "a_b_CJNIProxy.h").c_str(), 0444);  // a read-only file of the last run
    settings.lastBuildClasses = {"a.b.C"};
    settings.lastBuildInterfaces = {"p.Listener"};
    // Both sets are seeded with "x", so the empty checks below prove that onSave ran and saw the
    // lists already cleared when the settings were saved.
    ClassNameSet savedClasses{"x"}, savedInterfaces{"x"};
    view.onSave = [&] {
        savedClasses = settings.lastBuildClasses;
        savedInterfaces = settings.lastBuildInterfaces;
    };
    generate();

    for (const char* f : {"a_b_CJNIProxy.h", "a_b_CJNIProxy.cpp", "p_ListenerJNIImpl.h", "p_ListenerJNIImpl.cpp",
                          "defproxies.h", "defproxies.cpp", "NUVIX.LOG"})
        EXPECT_FALSE(exists(f)) << f;
    EXPECT_TRUE(exists("p_KeepJNIProxy.h"));  // not the last run's
    EXPECT_EQ(projectFiles(), kUserFiles);
    EXPECT_EQ(view.events, std::vector<std::string>{"save"});
    EXPECT_TRUE(savedClasses.empty());
    EXPECT_TRUE(savedInterfaces.empty());
    EXPECT_TRUE(ui::boxes::recorded().empty());
}

// Four classes cover each kind of output: a plain proxy, a JNIImpl of an interface, a proxy with
// native methods, and a class whose bytecode is missing and is only logged.
TEST_F(Generation, ProxiesImplementationsNativesAndAMissingClass) {
    select("genfix.Greeter");
    select("genfix.Callback", true);
    select("genfix.Native", false, true);
    select("genfix.Gone");
    settings.lastBuildClasses = {"a.b.C"};
    settings.lastBuildInterfaces = {"p.Listener"};
    settings.nameSubstitutions["twice"] = "doubled";
    generate();

    for (const char* f : {"genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp", "genfix_CallbackJNIImpl.h",
                          "genfix_CallbackJNIImpl.cpp", "genfix_NativeJNIProxy.h", "genfix_NativeJNIProxy.cpp",
                          "defproxies.h", "defproxies.cpp"})
        EXPECT_TRUE(exists(f)) << f;
    EXPECT_FALSE(exists("genfix_GoneJNIProxy.h"));
    // Only the missing class is reported, as a single line. The box then points to the log instead
    // of repeating it.
    EXPECT_EQ(log(), "MISSING BYTECODE: genfix.Gone\n");
    EXPECT_NE(read("App/genfix_GreeterJNIProxy.h").find("doubled"), std::string::npos);  // substitutions applied
    EXPECT_NE(read("App/genfix_NativeJNIProxy.cpp").find("Java_genfix_Native_square"), std::string::npos);

    const std::vector<ui::MessageBoxRecord> boxes = ui::boxes::recorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "There are problems in generating of JNI wrappers! See NUVIX.LOG");
    EXPECT_EQ(boxes[0].caption, "NUVIX Error Message");
    EXPECT_EQ(boxes[0].type, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_EQ(boxes[0].owner, view.window());

    // Four selected classes give steps of 20. Each step sets the text and then raises the
    // position: 20, 40, 60, 80. At the end the position drops to 0 and the text clears before
    // Close and the other controls come back. Saving comes last.
    const std::string wait = "text:Wait, generating proxies...";
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"disable", "close:off", wait, "pos:20", wait, "pos:40", wait, "pos:60", wait,
                                        "pos:80", "pos:0", "text:", "close:on", "enable", "save"}));
    // The previous "a.b.C" and "p.Listener" are replaced, not merged. The missing class is still
    // listed, and the implemented interface goes to lastBuildInterfaces.
    EXPECT_EQ(settings.lastBuildClasses, (ClassNameSet{"genfix.Gone", "genfix.Greeter", "genfix.Native"}));
    EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"genfix.Callback"});

    // The files written are in the project; the missing class's were offered and stayed out.
    EXPECT_EQ(projectFiles(), plus(kUserFiles, {"genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp",
                                                "genfix_CallbackJNIImpl.h", "genfix_CallbackJNIImpl.cpp",
                                                "genfix_NativeJNIProxy.h", "genfix_NativeJNIProxy.cpp",
                                                "defproxies.h", "defproxies.cpp"}));
    // Configurations are numbered from 1. In every one, the quoted include directory must come
    // first (rfind at position 0), and the compiler must compile as C++.
    Ptr<ide::VCConfigurations> configurations = engine(project)->Configurations();
    for (long c = 1; c <= configurations->Count(); ++c) {
        auto compiler = com::dynamicCast<ide::VCCLCompilerTool>(configurations->Item(c)->Tools()->Item("VCCLCompilerTool"));
        EXPECT_EQ(compiler->AdditionalIncludeDirectories().rfind("\"$(ZARIVIR71UDU)\\include\",", 0), 0u) << c;
        EXPECT_EQ(compiler->CompileAs(), ide::compileAsCPlusPlus);
    }
    EXPECT_FALSE(project->Saved());  // the host saves the project when it chooses to
}

// Seven classes at 20 each would pass 100. The position climbs 20, 40, 60, 80, 100, holds at 100
// for the sixth and seventh class, and returns to 0 at the end.
TEST_F(Generation, ProgressStopsAtTheEnd) {
    for (int i = 1; i <= 7; ++i)
        select("genfix.Gone" + std::to_string(i));
    generate();
    std::vector<std::string> positions;
    for (const std::string& e : view.events)
        if (e.rfind("pos:", 0) == 0)
            positions.push_back(e.substr(4));
    EXPECT_EQ(positions, (std::vector<std::string>{"20", "40", "60", "80", "100", "100", "100", "0"}));
    EXPECT_EQ(log(), "MISSING BYTECODE: genfix.Gone1\nMISSING BYTECODE: genfix.Gone2\nMISSING BYTECODE: genfix.Gone3\n"
                     "MISSING BYTECODE: genfix.Gone4\nMISSING BYTECODE: genfix.Gone5\nMISSING BYTECODE: genfix.Gone6\n"
                     "MISSING BYTECODE: genfix.Gone7\n");
    EXPECT_TRUE(exists("defproxies.h"));  // the shared files are still written
}

// Greeter is not an interface, so its implementation cannot be built. That failure is logged and
// boxed while Native is still generated. Greeter still enters lastBuildInterfaces, as it was
// selected.
TEST_F(Generation, AnImplementationThatCannotBeBuiltFailsAloneAndIsLogged) {
    select("genfix.Greeter", true);  // not an interface
    select("genfix.Native");
    generate();
    EXPECT_TRUE(exists("genfix_NativeJNIProxy.cpp"));
    EXPECT_NE(log().find("genfix.Greeter"), std::string::npos) << log();
    ASSERT_EQ(ui::boxes::recorded().size(), 1u);
    EXPECT_EQ(ui::boxes::recorded()[0].caption, "NUVIX Error Message");
    EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"genfix.Greeter"});
}

TEST_F(Generation, ASuccessfulRunShowsNoBox) {
    select("genfix.Greeter");
    generate();
    EXPECT_EQ(log(), "");
    EXPECT_TRUE(ui::boxes::recorded().empty());
}

// Names in the last-build lists are checked before any file name is made from them. A path piece
// such as "..", "/" or "\\" therefore never reaches a delete. Only "a.b.C" is valid, and only its
// proxy goes.
TEST_F(Generation, LastBuildNamesThatAreNoClassNamesDeleteNothing) {
    ASSERT_EQ(std::system(("mkdir -p " + shellQuoted(folder + "__/__") + " " + shellQuoted(dir + "/outside")).c_str()),
              0);
    touch("App/__/__/victimJNIProxy.h");
    touch("outside/victimJNIProxy.h");
    touch("App/a_b_CJNIProxy.h");
    settings.lastBuildClasses = {"../../victim", "../outside/victim", "a.b.C", "", ".a", "a..b", "a.", "1a"};
    settings.lastBuildInterfaces = {"/etc/x", "..\\victim"};
    generate();
    EXPECT_TRUE(exists("__/__/victimJNIProxy.h"));
    // The outside file keeps exactly the text touch() gave it.
    EXPECT_EQ(read("outside/victimJNIProxy.h"), "// outside/victimJNIProxy.h\n");
    EXPECT_FALSE(exists("a_b_CJNIProxy.h"));

    // Expected isJavaBinaryName results. Dot-separated segments that do not begin with a digit
    // pass, including '_' and '$' and the non-ASCII entry. Empty segments, a leading or trailing
    // dot, slashes, backslashes, spaces and '-' are refused.
    const struct {
        const char* name;
        bool valid;
    } names[] = {{"a.b.C", true}, {"C", true}, {"a.b.C$Inner", true}, {"_x.$y1", true}, {"p\xc3\xa4.K", true},
                 {"", false},     {".a", false}, {"a.", false},        {"a..b", false},  {"1a", false},
                 {"a/b", false},  {"a\\b", false}, {"a b", false},    {"a-b", false},   {"../x", false}};
    for (const auto& n : names)
        EXPECT_EQ(isJavaBinaryName(n.name), n.valid) << n.name;
}

// A link under a last-run name is removed itself. Its read-only target keeps mode 0444, so the run
// neither follows the link nor changes the target's permissions.
TEST_F(Generation, ASymbolicLinkOfTheLastRunIsRemovedNotItsTarget) {
    touch("target.h");
    chmod(path("target.h").c_str(), 0444);
    ASSERT_EQ(symlink(path("target.h").c_str(), (folder + "a_b_CJNIProxy.h").c_str()), 0);
    settings.lastBuildClasses = {"a.b.C"};
    generate();
    EXPECT_FALSE(exists("a_b_CJNIProxy.h"));
    struct stat st;
    ASSERT_EQ(stat(path("target.h").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// With MTHPX set in the project's settings, the Greeter header must hold "mth_greet" and no "fld_"
// name. This shows the generator takes that option from the settings.
TEST_F(Generation, EveryGeneratorOptionComesFromTheProject) {
    settings.MTHPX = true;
    select("genfix.Greeter");
    generate();
    const std::string header = read("App/genfix_GreeterJNIProxy.h");
    EXPECT_NE(header.find("mth_greet"), std::string::npos);
    EXPECT_EQ(header.find("fld_"), std::string::npos);
}

// Generate on a full disk, then on a read-only project folder, after the user changed a
// substitution and dropped a class: every file the project lists keeps its old text and its
// place; the dropped class's files stay, in the project and the last-build list, beside the old
// "defproxies.h" that includes them; the box says why and which files failed, and the log of
// the earlier run stays as it was. A sound run then writes everything, the dropped class goes,
// and no log is left.
TEST_F(Generation, AFullDiskOrAReadOnlyFolderKeepsTheLastBuildAndSaysWhy) {
    // A sound first run with three classes, so the project lists all their files; no box may
    // appear.
    select("genfix.Greeter");
    select("genfix.Callback", true);
    select("genfix.Native", false, true);
    generate();
    ASSERT_TRUE(ui::boxes::recorded().empty());
    const std::set<std::string> withDropped = projectFiles();
    // listed is what a later sound run without Native should leave. ASSERT_EQ of 1 proves each of
    // Native's files was listed before it is erased.
    std::set<std::string> listed = withDropped;
    for (const char* dropped : {"genfix_NativeJNIProxy.h", "genfix_NativeJNIProxy.cpp"})
        ASSERT_EQ(listed.erase(dropped), 1u);
    // Only generated files' texts are kept. The user files in kUserFiles are not compared.
    std::map<std::string, std::string> before;
    for (const std::string& name : listed)
        if (kUserFiles.count(name) == 0)
            before[name] = read("App/" + name);
    settings.selectedClasses.erase("genfix.Native");
    // The changed substitutions make the next run's text differ, so a file whose old text survives
    // was not replaced.
    settings.nameSubstitutions["twice"] = "doubled";
    settings.nameSubstitutions["call"] = "invoke";
    const std::string earlierLog = "MISSING BYTECODE: genfix.Gone\n";
    std::ofstream(folder + "NUVIX.LOG") << earlierLog;

    const std::string log = folder + "NUVIX.LOG";
    const struct {
        const char* what;
        bool readOnly;
        std::string reason;
    } cases[] = {{"full", false, "No space left on device"},
                 {"read-only", true, "cannot create a file in " + path("App") + ": Read-only file system"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::boxes::clearRecorded();
        if (c.readOnly)
            fakefs::makeReadOnly(folder);
        else
            fakefs::fill(folder, 0);
        generate();
        // The fake file system is cleared right after the run, so the reads below see the real
        // files.
        fakefs::clear();

        for (const auto& [name, text] : before)
            EXPECT_EQ(read("App/" + name), text) << name;
        // Native's files stay listed, since the old "defproxies.h" that includes them was not
        // replaced.
        EXPECT_EQ(projectFiles(), withDropped);
        EXPECT_TRUE(exists("genfix_NativeJNIProxy.h"));
        EXPECT_NE(read("App/defproxies.h").find("genfix_NativeJNIProxy.h"), std::string::npos);
        EXPECT_EQ(read("App/NUVIX.LOG"), earlierLog);
        const std::vector<ui::MessageBoxRecord> boxes = ui::boxes::recorded();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "NUVIX Error Message");
        const std::string said = boxes[0].text;
        // When the log cannot be written, the box must begin with the log's path and reason. It
        // then warns that the NUVIX.LOG there is an earlier run's, and starts the FAILED TO WRITE
        // lines.
        EXPECT_EQ(said.rfind("There are problems in generating of JNI wrappers! The report could not be written to " +
                                 log + ": " + c.reason + ". The NUVIX.LOG there is an earlier run's.\nFAILED TO WRITE:",
                             0),
                  0u)
            << said;
        EXPECT_NE(said.find("\nFAILED TO WRITE:" + folder + "genfix_GreeterJNIProxy.h: " + c.reason), std::string::npos)
            << said;
        // Native stays in the last build because its files stay on disk and in the project.
        EXPECT_EQ(settings.lastBuildClasses, (ClassNameSet{"genfix.Greeter", "genfix.Native"}));
        EXPECT_EQ(settings.lastBuildInterfaces, ClassNameSet{"genfix.Callback"});
        // Nothing half written stays behind.
        std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
        while (const dirent* entry = readdir(entries.get())) {
            const std::string name = entry->d_name;
            // A name ending in ".tmp" would mean a partial write survived. The size check keeps
            // compare from starting before a short name.
            EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) << name;
        }
    }

    // With the fake file system cleared, the same settings now produce a full run that drops
    // Native and removes the log.
    ui::boxes::clearRecorded();
    generate();
    EXPECT_TRUE(ui::boxes::recorded().empty());
    EXPECT_NE(read("App/genfix_GreeterJNIProxy.h").find("doubled"), std::string::npos);
    EXPECT_FALSE(exists("NUVIX.LOG"));
    EXPECT_FALSE(exists("genfix_NativeJNIProxy.h"));
    EXPECT_EQ(projectFiles(), listed);
    EXPECT_EQ(settings.lastBuildClasses, ClassNameSet{"genfix.Greeter"});
}

// A class's header, or its source, that finds no room for its name at the commit (the last
// step): the class keeps both old files (a header already replaced is put back, so that the two
// still build together), and "defproxies.h", which is replaced only after every class file,
// stays as it was, so the class dropped meanwhile keeps its files and its place beside it. The
// log says which file failed and which were held back with it ("defproxies.cpp" holds its text
// already: it is not written at all).
TEST_F(Generation, AFileThatCannotBeReplacedAtTheCommitKeepsTheProjectAsItWas) {
    // The scenario runs twice, blocking the header once and the source once, each time after a
    // fresh sound run. Substitutions are cleared first, so the blocked run's text differs from the
    // sound run's.
    for (const char* blocked : {"genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp"}) {
        SCOPED_TRACE(blocked);
        settings.nameSubstitutions.clear();
        select("genfix.Greeter");
        select("genfix.Native", false, true);
        generate();
        ASSERT_TRUE(ui::boxes::recorded().empty());
        const std::set<std::string> listed = projectFiles();
        std::map<std::string, std::string> before;
        for (const char* name : {"genfix_GreeterJNIProxy.h", "genfix_GreeterJNIProxy.cpp", "genfix_NativeJNIProxy.h",
                                 "genfix_NativeJNIProxy.cpp", "defproxies.h", "defproxies.cpp"})
            before[name] = read(std::string("App/") + name);
        settings.selectedClasses.erase("genfix.Native");
        settings.nameSubstitutions["twice"] = "doubled";

        // The folder gets 1 << 30 bytes of room while the blocked name gets none. Per the test's
        // comment, the failure comes at the commit, after the temporary files were written.
        fakefs::fill(folder, 1 << 30, "", blocked);
        generate();
        fakefs::clear();

        for (const auto& [name, text] : before)
            EXPECT_EQ(read("App/" + name), text) << name;
        EXPECT_EQ(projectFiles(), listed);
        EXPECT_EQ(settings.lastBuildClasses, (ClassNameSet{"genfix.Greeter", "genfix.Native"}));
        const std::string header = folder + "genfix_GreeterJNIProxy.h";
        const std::string source = folder + "genfix_GreeterJNIProxy.cpp";
        const std::string failed = folder + blocked;
        // Builds one expected log line: the failed file gets the disk's reason, and each other
        // file says it was held back because of the failed one.
        const auto line = [&](const std::string& file) {
            return "FAILED TO WRITE:" + file + ": " +
                   (file == failed ? std::string("No space left on device")
                                   : "left as it was, as " + failed + " could not be replaced") +
                   "\n";
        };
        // Order matters: header, source, then "defproxies.h". "defproxies.cpp" is absent because
        // its text is unchanged and it is never written.
        EXPECT_EQ(log(), line(header) + line(source) + line(folder + "defproxies.h"));
        ASSERT_EQ(ui::boxes::recorded().size(), 1u);
        EXPECT_EQ(ui::boxes::recorded()[0].text, "There are problems in generating of JNI wrappers! See NUVIX.LOG");
        ui::boxes::clearRecorded();
    }
}

// Five lines of a log that cannot be written are shown in the box, and the rest counted (the
// seven missing classes, and the shared files that do not fit either).
TEST_F(Generation, ABoxShowsTheFirstLinesOfALogThatCannotBeWritten) {
    // Seven missing classes give seven log lines. With zero bytes free the log cannot be written,
    // so the box must carry the lines itself.
    for (int i = 1; i <= 7; ++i)
        select("genfix.Gone" + std::to_string(i));
    fakefs::fill(folder, 0);
    generate();
    fakefs::clear();
    ASSERT_EQ(ui::boxes::recorded().size(), 1u);
    // Five lines are shown. The count of 3 covers the two remaining missing classes plus what the
    // shared files that could not be written add.
    EXPECT_EQ(ui::boxes::recorded()[0].text,
              "There are problems in generating of JNI wrappers! The report could not be written to " + folder +
                  "NUVIX.LOG: No space left on device.\nMISSING BYTECODE: genfix.Gone1\nMISSING BYTECODE: genfix.Gone2\n"
                  "MISSING BYTECODE: genfix.Gone3\nMISSING BYTECODE: genfix.Gone4\nMISSING BYTECODE: genfix.Gone5\n"
                  "... and 3 more.");
    EXPECT_FALSE(exists("NUVIX.LOG"));
}

// This automation never looked up the active project, so OnGenerate returns before touching the
// view or the folder. The log that was already there proves that no cleanup ran either.
TEST_F(Generation, NoProjectNoRun) {
    ProjectAutomation without(workspace.dte());  // the active project was never looked up
    select("genfix.Greeter");
    touch("App/NUVIX.LOG");
    GenerationRun run(without, settings, view);
    run.OnGenerate();
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(exists("NUVIX.LOG"));
}

namespace {

// A project whose shared files cannot be taken out of it.
class LockedItem : public ide::ProjectItem {
public:
    std::string Kind() override { return ide::kinds::physicalFile; }
    std::string Name() override { return "defproxies.h"; }
    std::string FileName() override { return ""; }
    Ptr<ide::ProjectItems> ProjectItems() override { return nullptr; }
    // Every Remove throws E_ACCESSDENIED with the text the box in AnIdeErrorIsShownAndEndsTheRun
    // must show.
    void Remove() override { throw com::Error(com::E_ACCESSDENIED, "The project is locked."); }
};
// Reports one item, a new LockedItem on each Item call. Adding a file always fails with E_FAIL.
class LockedItems : public ide::ProjectItems {
public:
    long Count() override { return 1; }
    Ptr<ide::ProjectItem> Item(long) override { return Ptr<ide::ProjectItem>(new LockedItem); }
    Ptr<ide::ProjectItem> AddFromFile(const std::string&) override { throw com::Error(com::E_FAIL); }
};
class LockedProject : public ide::Project {
public:
    explicit LockedProject(std::string file) : file_(std::move(file)) {}
    std::string Kind() override { return ide::kinds::vcProject; }
    std::string Name() override { return "Locked"; }
    std::string FileName() override { return file_; }
    // A null Object gives no project engine to reach. Saved reports true and Save does nothing, so
    // nothing is written for the project.
    Ptr<com::RefCounted> Object() override { return nullptr; }
    Ptr<ide::ProjectItems> ProjectItems() override { return Ptr<ide::ProjectItems>(new LockedItems); }
    bool Saved() override { return true; }
    void Save() override {}

private:
    std::string file_;
};
class OneProject : public ide::Projects {
public:
    long Count() override { return 1; }
    // Count claims one project but Item yields null.
    Ptr<ide::Project> Item(long) override { return nullptr; }
};
class LockedSolution : public ide::Solution {
public:
    Ptr<ide::Projects> Projects() override { return Ptr<ide::Projects>(new OneProject); }
    Ptr<ide::SolutionBuild> SolutionBuild() override { return nullptr; }
};
class LockedIde : public ide::DTE {
public:
    explicit LockedIde(std::string file) : project_(new LockedProject(std::move(file))) {}
    // The only active project is the locked one, so the automation finds a VC project. Commands
    // and command bars are null.
    std::vector<Ptr<ide::Project>> ActiveSolutionProjects() override { return {project_}; }
    Ptr<ide::Solution> Solution() override { return Ptr<ide::Solution>(new LockedSolution); }
    Ptr<ide::Commands> Commands() override { return nullptr; }
    Ptr<ide::CommandBars> CommandBars() override { return nullptr; }

private:
    Ptr<ide::Project> project_;
};

} // namespace

TEST_F(Generation, AnIdeErrorIsShownAndEndsTheRun) {
    ProjectAutomation locked(Ptr<ide::DTE>(new LockedIde(folder + "Locked.vcproj")));
    // This ASSERT makes sure the run gets past the project-kind check, so the box must come from
    // the locked item's Remove and not from a missing project.
    ASSERT_EQ(locked.GetActiveProjectKind(), ide::kinds::vcProject);
    select("genfix.Greeter");
    settings.lastBuildClasses = {"a.b.C"};
    GenerationRun run(locked, settings, view);
    // OnGenerate catches the IDE's error itself. The box shows its text under the add-in's error
    // caption, and the run ends before any view event. lastBuildClasses keeps "a.b.C".
    EXPECT_NO_THROW(run.OnGenerate());
    const std::vector<ui::MessageBoxRecord> boxes = ui::boxes::recorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The project is locked.");
    EXPECT_EQ(boxes[0].caption, "NUVIX Add-In Error");
    EXPECT_TRUE(view.events.empty());  // nothing generated, nothing saved
    EXPECT_EQ(settings.lastBuildClasses, ClassNameSet{"a.b.C"});
}
