// Whole sessions of the host program in which the user generates: the fixture project with a
// settings file selecting classes of a JAR built here, this machine's JDK in the registry and
// in the global settings file, and a script that waits for the wizard's first rescan, presses
// Generate and closes the wizard. Two sessions one after the other leave the same files.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "FakeFileSystem.hpp"
#include "Leftovers.hpp"
#include "ProjectSessionSupport.hpp"
#include "Shell.hpp"
#include "ui/gdi.h"

using hosttest::HostRun;

namespace {

// The session's script, whose Generate ends with the box of this text.
std::string scriptEndingWith(const std::string& box) {
    return "# The wizard opens on the JNI classes page; its first rescan of the class path runs.\n"
           "wait\n"
           "expect text 1001 \"JNI Classes\"\n"
           "# It lists the classes the project's settings file selects.\n"
           "expect rows \"Names\" 4\n"
           "select \"Names\" \"genfix.Callback\"\n"
           "expect enabled \"Generate\"\n"
           "click \"Generate\"\n"
           "wait\n"
           "expect box \"" + box + "\"\n"
           "click \"Close\"\n";
}

const char* const problems = "There are problems in generating of JNI wrappers! See NUVIX.LOG";

class GenerateSession : public hosttest::ProjectFixture {
protected:
    void SetUp() override {
        hosttest::ProjectFixture::SetUp();
        std::ofstream(path("script.txt")) << scriptEndingWith(problems);
    }

    HostRun session(const std::string& out, const std::string& scriptFile = "script.txt") {
        return host({"--project", path("App/App.vcproj"), "--script", path(scriptFile), "--out", path(out)});
    }
    HostRun sessionWith(const std::string& out, const std::string& text) {
        std::ofstream(path(out + ".txt")) << text;
        return session(out, out + ".txt");
    }

    // The time stamp and file of every file the runs generate.
    std::map<std::string, std::pair<long long, ino_t>> stamps() {
        std::map<std::string, std::pair<long long, ino_t>> out;
        for (const auto& [name, text] : genruntest::snapshot(path("App"))) {
            if (name.find("JNI") == std::string::npos && name.rfind("defproxies", 0) != 0)
                continue;
            struct stat st {};
            stat(path("App/" + name).c_str(), &st);
            out[name] = {st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_ino};
        }
        return out;
    }

    // Every header that "defproxies.h" includes is in the project folder.
    void expectIncludesExist() {
        std::istringstream lines(read("App/defproxies.h"));
        int generated = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("#include \"", 0) != 0 || line == "#include \"JNIHelpers.h\"")
                continue;
            const std::string header = line.substr(10, line.size() - 11);
            ++generated;
            EXPECT_TRUE(std::ifstream(path("App/" + header)).good()) << header << " is included but not there";
        }
        EXPECT_GT(generated, 0);
    }

    // A session that sees the project folder full after `bytes` more, but for the files named
    // in spared (the project file, which the IDE saves, at least).
    HostRun sessionOnFullDisk(const std::string& out, const std::string& scriptFile, long long bytes,
                              const std::string& spared) {
        const char* preloaded = getenv("LD_PRELOAD");
        const std::string preload = preloaded != nullptr ? preloaded : "";
        const char* paths = getenv("LD_LIBRARY_PATH");
        const std::string libraryPath = paths != nullptr ? paths : "";
        const fakefs::Preload full = fakefs::preloadOf(FAKE_FILE_SYSTEM_LIBRARY);
        setenv("LD_PRELOAD", full.preload.c_str(), 1);
        setenv("LD_LIBRARY_PATH", full.libraryPath.c_str(), 1);
        setenv("NUVIX_TEST_FULL_DISK", path("App").c_str(), 1);
        setenv("NUVIX_TEST_FULL_DISK_BYTES", std::to_string(bytes).c_str(), 1);
        setenv("NUVIX_TEST_FULL_DISK_SPARE", spared.c_str(), 1);
        const HostRun run = session(out, scriptFile);
        for (const char* variable : {"NUVIX_TEST_FULL_DISK", "NUVIX_TEST_FULL_DISK_BYTES", "NUVIX_TEST_FULL_DISK_SPARE"})
            unsetenv(variable);
        if (preload.empty())
            unsetenv("LD_PRELOAD");
        else
            setenv("LD_PRELOAD", preload.c_str(), 1);
        if (libraryPath.empty())
            unsetenv("LD_LIBRARY_PATH");
        else
            setenv("LD_LIBRARY_PATH", libraryPath.c_str(), 1);
        return run;
    }

    // The generated files the saved project lists are all there, and they compile with a
    // program's source that uses the classes through "defproxies.h".
    void expectTheProjectBuilds(const std::string& program) {
        ide::Workspace workspace;
        std::string sources;
        for (const std::string& name : idetest::fileNames(workspace.openProject(path("App/App.vcproj"))->ProjectItems())) {
            if (name.find("JNI") == std::string::npos && name.rfind("defproxies", 0) != 0)
                continue;
            struct stat st;
            EXPECT_TRUE(stat(path("App/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) << name << " is listed";
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
                sources += " " + shellQuoted(path("App/" + name));
        }
        expectIncludesExist();
        std::ofstream(path("App/stdafx.h")) << "";
        std::ofstream(path("App/program.cpp")) << "#include \"stdafx.h\"\n#include \"defproxies.h\"\n" << program;
        const std::string compile = std::string(HOST_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                    includeOptions(HOST_GEN_INCLUDE_DIRS) + " -I " + shellQuoted(path("App")) +
                                    sources + " " + shellQuoted(path("App/program.cpp")) + " 2>&1";
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
        unlink(path("App/program.cpp").c_str());
    }

    // Moves a file of the project to folder "shared" and leaves a link to it in its place.
    void linkFromShared(const std::string& name) {
        mkdir(path("shared").c_str(), 0755);
        ASSERT_EQ(rename(path("App/" + name).c_str(), path("shared/" + name).c_str()), 0);
        ASSERT_EQ(symlink(("../shared/" + name).c_str(), path("App/" + name).c_str()), 0);
    }
    bool isLink(const std::string& name) const {
        struct stat st;
        return lstat(path(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
};

} // namespace

TEST_F(GenerateSession, GenerateAndCloseTwice) {
    const HostRun first = session("first");
    ASSERT_EQ(first.status, 0) << first.output;
    for (const char* line :
         {"command: NUVIX_DarovUZ7EDO.Connect.NUVIX_DarovUZ7EDO \"Generate JNI Code\" (tooltip \"Executes the command for "
          "NUVIX Tool\", bitmap 202) on the \"Tools\" bar at position 1 as \"Generate JNI Code\"",
          "status: supported, enabled", "exec: handled",
          "box: [NUVIX Error Message] There are problems in generating of JNI wrappers! See NUVIX.LOG -> OK",
          "disconnect: mode 0, command removed", "release: the library may unload",
          "unregister: NUVIX_DarovUZ7EDO.Connect removed", "unload: the library has left the process"})
        EXPECT_TRUE(first.printed(line)) << line << "\n" << first.output;
    EXPECT_TRUE(first.printed("save: " + path("App/App.vcproj") + " saved")) << first.output;
    // The wizard as the user saw it, from its first page on, and as Close found it.
    std::ifstream picture(path("first/step-00-JNI-Classes.png"), std::ios::binary);
    char signature[8] = {};
    picture.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(first.printed("capture: " + path("first/step-00-JNI-Classes.png") + " (dialog \"Nuvix JNI Generator\")"))
        << first.output;
    EXPECT_TRUE(first.printed("capture: " + path("first/final-JNI-Classes.png") + " (dialog \"Nuvix JNI Generator\")"))
        << first.output;
    // The box that ended Generate is among them: named by the action that showed it (the sixth,
    // Generate's click), with its error icon drawn.
    const std::string box = path("first/step-06-box-NUVIX-Error-Message.png");
    EXPECT_TRUE(first.printed("capture: " + box + " (message box \"NUVIX Error Message\")")) << first.output;
    ui::Bitmap boxPicture;
    ASSERT_TRUE(boxPicture.loadPng(box));
    int red = 0;
    for (int y = 0; y < boxPicture.height(); ++y)
        for (int x = 0; x < boxPicture.width(); ++x)
            if (boxPicture.pixel(x, y) == ui::RGB(204, 0, 0)) ++red;
    EXPECT_GT(red, 100) << "the error icon";

    // The project, its files and its settings as the generation run leaves them.
    genruntest::expectGenerated(path("App"));
    // Untouched items keep the form the IDE wrote them in.
    EXPECT_NE(read("App/App.vcproj").find("\t\t\t<File\r\n\t\t\t\tRelativePath=\".\\App.cpp\">\r\n\t\t\t</File>\r\n"),
              std::string::npos)
        << read("App/App.vcproj");
    const std::map<std::string, std::string> files = genruntest::snapshot(path("App"));

    // The registry keeps the JRE mirror the add-in made, and nothing of its registration.
    const std::string registry = read("registry.reg");
    EXPECT_NE(registry.find("BRIMOX"), std::string::npos) << registry;
    EXPECT_EQ(registry.find("InprocServer32"), std::string::npos) << registry;

    // A second session over what the first left gives the same files.
    const HostRun second = session("second");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(genruntest::snapshot(path("App")), files);
}

// One session: Generate, take the interface off "Implement Interfaces", Generate again. The
// second run's shared declarations name what it wrote, not the implementation it replaced.
// A second session with the settings the first saved then writes the same shared files, and
// Generate with unchanged settings leaves every file, and its time stamp, alone.
TEST_F(GenerateSession, EachRunDeclaresWhatItWrote) {
    const std::string expectProblems = "expect box \"There are problems in generating of JNI wrappers! See NUVIX.LOG\"\n";
    const HostRun first = sessionWith("first", "wait\n"
                                               "click \"Generate\"\n"
                                               "wait\n" + expectProblems +
                                               "select 1000 \"JNI Classes>Implement Interfaces\"\n"
                                               "toggle 1070 \"genfix.Callback\"\n"
                                               "click \"Generate\"\n"
                                               "wait\n" + expectProblems +
                                               "click \"Close\"\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(std::ifstream(path("App/genfix_CallbackJNIImpl.h")).good());
    EXPECT_TRUE(std::ifstream(path("App/genfix_CallbackJNIProxy.h")).good());
    expectIncludesExist();
    const std::string header = read("App/defproxies.h");
    const std::string source = read("App/defproxies.cpp");
    EXPECT_EQ(header.find("JNIImpl"), std::string::npos) << header;
    const auto before = stamps();

    const HostRun second = sessionWith("second", "wait\nclick \"Generate\"\nwait\n" + expectProblems + "click \"Close\"\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(read("App/defproxies.h"), header);
    EXPECT_EQ(read("App/defproxies.cpp"), source);
    EXPECT_EQ(stamps(), before);
}

// A class of the last build whose name holds '_' leaves the project with its files once it is
// no longer selected.
TEST_F(GenerateSession, LastBuiltClassWithUnderscoreLeavesTheProject) {
    const auto rename = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = read(file);
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        std::ofstream(path(file), std::ios::trunc) << text;
    };
    rename("App/App.vcproj", "a_b_CJNIProxy", "sun_nio_cs_UTF_8JNIProxy");
    rename("App/App.jniprj", "<CLASS>a.b.C</CLASS>", "<CLASS>sun.nio.cs.UTF_8</CLASS>");
    for (const char* extension : {".h", ".cpp"})
        ASSERT_EQ(std::rename(path(std::string("App/a_b_CJNIProxy") + extension).c_str(),
                              path(std::string("App/sun_nio_cs_UTF_8JNIProxy") + extension).c_str()),
                  0);

    const HostRun run = session("run");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::ifstream(path("App/sun_nio_cs_UTF_8JNIProxy.h")).good());
    const std::string project = read("App/App.vcproj");
    EXPECT_EQ(project.find("sun_nio_cs_UTF_8JNIProxy"), std::string::npos) << project;
    EXPECT_NE(project.find("genfix_GreeterJNIProxy.h"), std::string::npos);
}

TEST_F(GenerateSession, ALineFailingAfterGenerateKeepsTheProjectsEdits) {
    // Generate has replaced the files and the settings; then a line of the script fails. The
    // project must still list what is on disk, as the IDE keeps the add-in's edits.
    std::ofstream(path("script.txt")) << scriptEndingWith(problems) << "# the wizard is closed: nothing shows this\nexpect text 1001 \"JNI Classes\"\n";
    const HostRun run = session("failed");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("exec: FAILED: "), std::string::npos) << run.output;
    EXPECT_TRUE(run.printed("save: " + path("App/App.vcproj") + " saved with the add-in's changes, made before the failure"))
        << run.output;
    EXPECT_TRUE(run.printed("unload: the library has left the process")) << run.output;
    genruntest::expectGenerated(path("App"));
}

// Files to generate with, whose last box is the one that tells of a settings file's link.
std::string scriptWithoutLastBox() {
    std::string script = scriptEndingWith(problems);
    const size_t expected = script.find("expect box");
    return script.erase(expected, script.find('\n', expected) + 1 - expected);
}

// The project file reached through a link stays a link, and the file it points to is written
// with its owner, group and mode; a link planted under a generated name is replaced in the
// project folder, and what it pointed to outside is left alone. The settings file, which the
// add-in writes of its own accord, is never written through a link: the link is replaced by
// the settings, the file it led to keeps its text, owner and mode, and the user is told.
TEST_F(GenerateSession, LinksOfTheUsersFilesAreKeptAndOutputStaysInTheProject) {
    linkFromShared("App.jniprj");
    linkFromShared("App.vcproj");
    ASSERT_EQ(chmod(path("shared/App.jniprj").c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path("shared/App.jniprj").c_str(), 65534, 4), 0);
    }
    const std::string sharedSettings = read("shared/App.jniprj");
    mkdir(path("outside").c_str(), 0755);
    std::ofstream(path("outside/victim.h")) << "precious\n";
    ASSERT_EQ(symlink(path("outside/victim.h").c_str(), path("App/genfix_GreeterJNIProxy.h").c_str()), 0);
    std::ofstream(path("script.txt"), std::ios::trunc) << scriptWithoutLastBox();

    const HostRun run = session("pages");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(isLink("App/App.jniprj"));
    EXPECT_TRUE(isLink("App/App.vcproj"));
    EXPECT_NE(read("App/App.jniprj").find("<CLASS>genfix.Greeter</CLASS>"), std::string::npos) << read("App/App.jniprj");
    EXPECT_EQ(read("shared/App.jniprj"), sharedSettings);
    EXPECT_TRUE(run.printed("box: [NUVIX Add-In] The settings file\n" + path("App/App.jniprj") + "\nwas a link to\n" +
                            path("shared/App.jniprj") +
                            "\nThe settings were saved in a new file in place of the link; the file it linked to was "
                            "left as it was. -> OK"))
        << run.output;
    EXPECT_NE(read("shared/App.vcproj").find("genfix_GreeterJNIProxy.h"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(path("shared/App.jniprj").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 4u);
    }
    EXPECT_EQ(read("outside/victim.h"), "precious\n");
    EXPECT_FALSE(isLink("App/genfix_GreeterJNIProxy.h"));
    EXPECT_NE(read("App/genfix_GreeterJNIProxy.h").find("GreeterJNIProxy"), std::string::npos);
}

// A settings file that links to a read-only file is not made writable, nor written: the link
// gives way to the settings, and that file keeps its text and its mode.
TEST_F(GenerateSession, AReadOnlySettingsFileBehindALinkIsLeftAlone) {
    linkFromShared("App.jniprj");
    ASSERT_EQ(chmod(path("shared/App.jniprj").c_str(), 0444), 0);
    const std::string before = read("shared/App.jniprj");
    std::ofstream(path("script.txt"), std::ios::trunc) << scriptWithoutLastBox();
    const HostRun run = session("pages");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("box: [NUVIX Add-In] The settings file\n" + path("App/App.jniprj") + "\nwas a link to\n" +
                              path("shared/App.jniprj") + "\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("NUVIX Add-In Error"), std::string::npos) << run.output;
    EXPECT_EQ(read("shared/App.jniprj"), before);
    struct stat st;
    ASSERT_EQ(stat(path("shared/App.jniprj").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_FALSE(isLink("App/App.jniprj"));
    EXPECT_NE(read("App/App.jniprj").find("<CLASS>genfix.Greeter</CLASS>"), std::string::npos);
}

// A project saved as "shift_jis" (code page 932) keeps its backslashes and its Japanese names,
// and a second Generate finds the files of the first in it instead of adding them again.
TEST_F(GenerateSession, ShiftJisProjectSurvivesTwoGenerates) {
    std::string text = read("App/App.vcproj");
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"encoding=\"Windows-1252\"", "encoding=\"shift_jis\""},
             {"Name=\"Source Files\"", "Name=\"\x83\x5c\x81\x5b\x83\x58 \x83\x74\x83\x40\x83\x43\x83\x8b\""}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    std::ofstream(path("App/App.vcproj"), std::ios::binary | std::ios::trunc) << text;

    const HostRun first = session("first");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string once = read("App/App.vcproj");
    const HostRun second = session("second");
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string twice = read("App/App.vcproj");
    EXPECT_EQ(twice, once);
    for (const std::string& saved : {once, twice}) {
        EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"shift_jis\"?>", 0), 0u);
        EXPECT_EQ(saved.find("\xc2\xa5"), std::string::npos);  // no yen sign
        EXPECT_NE(saved.find("Name=\"\x83\x5c\x81\x5b\x83\x58 \x83\x74\x83\x40\x83\x43\x83\x8b\""), std::string::npos);
        EXPECT_NE(saved.find("RelativePath=\".\\stdafx.cpp\""), std::string::npos);
        const size_t at = saved.find("RelativePath=\".\\genfix_GreeterJNIProxy.h\"");
        ASSERT_NE(at, std::string::npos) << saved;
        EXPECT_EQ(saved.find("RelativePath=\".\\genfix_GreeterJNIProxy.h\"", at + 1), std::string::npos);
    }
    ide::Workspace workspace;
    const std::set<std::string> names = idetest::fileNames(workspace.openProject(path("App/App.vcproj"))->ProjectItems());
    EXPECT_EQ(names.count("genfix_GreeterJNIProxy.h"), 1u);
}

// What a run killed during its writing left (its temporary files and their anchor) is removed
// by the next Generate, and nothing that is not certainly such a file. A log that cannot be
// written is not pointed to: the box says where it was to be.
TEST_F(GenerateSession, LeftoversAreRemovedAndAnUnwritableLogIsNamed) {
    ASSERT_TRUE(leftovers::killedWithFilesPending(
        {path("App/genfix_GreeterJNIProxy.h"), path("App/defproxies.cpp"), path("App/App.vcproj")}));
    const auto ours = [&] { return leftovers::namesOfOurs(path("App")); };
    ASSERT_EQ(ours().size(), 4u) << "three temporary files and their anchor";
    const std::vector<std::string> planted = leftovers::plantLookalikes(path("App"));
    // The log cannot be written: a folder of its name is in the way.
    ASSERT_EQ(unlink(path("App/NUVIX.LOG").c_str()), 0);
    ASSERT_EQ(mkdir(path("App/NUVIX.LOG").c_str(), 0755), 0);
    const std::string box = "There are problems in generating of JNI wrappers! The report could not be written to " +
                            path("App/NUVIX.LOG") + ": a folder of that name is in the way.\nMISSING BYTECODE: genfix.Gone";
    std::ofstream(path("script.txt"), std::ios::trunc) << scriptWithoutLastBox();

    const HostRun run = session("pages");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed("box: [NUVIX Error Message] " + box + " -> OK")) << run.output;
    EXPECT_EQ(ours(), std::vector<std::string>{});
    EXPECT_EQ(leftovers::lookalikesLost(path("App"), planted), std::vector<std::string>{});
    EXPECT_NE(read("App/genfix_GreeterJNIProxy.h").find("GreeterJNIProxy"), std::string::npos);
}

// The session on a full disk: Generate cannot write a file, nor its log. Every file the project
// lists keeps its old text and its place (the project file, which the IDE saves, still fits),
// the box says why and names the files, and the earlier run's log stays as it was.
TEST_F(GenerateSession, AFullDiskKeepsTheProjectBuildingAndSaysWhy) {
    const HostRun first = session("first");
    ASSERT_EQ(first.status, 0) << first.output;
    std::map<std::string, std::string> old;
    for (const auto& [name, text] : genruntest::snapshot(path("App"))) {
        if (name.find("JNI") == std::string::npos && name.rfind("defproxies", 0) != 0)
            continue;
        old[name] = "// old " + name + "\n";
        std::ofstream(path("App/" + name), std::ios::trunc) << old[name];
    }
    ASSERT_GE(old.size(), 4u);
    const std::string earlierLog = read("App/NUVIX.LOG");
    ASSERT_FALSE(earlierLog.empty());
    const std::string settings = read("App/App.jniprj");
    const auto listed = [&] {
        ide::Workspace workspace;
        return idetest::fileNames(workspace.openProject(path("App/App.vcproj"))->ProjectItems());
    };
    const std::set<std::string> before = listed();
    std::ofstream(path("script.txt"), std::ios::trunc) << scriptWithoutLastBox();

    const HostRun run = sessionOnFullDisk("full", "script.txt", 0, "App.vcproj");

    EXPECT_EQ(run.status, 0) << run.output;
    for (const auto& [name, text] : old)
        EXPECT_EQ(read("App/" + name), text) << name;
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(read("App/NUVIX.LOG"), earlierLog);
    // The settings do not fit either: said, and the old ones, whose last build is on disk, stay.
    EXPECT_EQ(read("App/App.jniprj"), settings);
    EXPECT_TRUE(run.printed("box: [NUVIX Add-In Error] cannot write " + path("App/App.jniprj") +
                            ": No space left on device -> OK"))
        << run.output;
    const std::string box = "box: [NUVIX Error Message] There are problems in generating of JNI wrappers! The report "
                            "could not be written to " +
                            path("App/NUVIX.LOG") + ": No space left on device. The NUVIX.LOG there is an earlier run's.\n";
    EXPECT_NE(run.output.find(box), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nFAILED TO WRITE:" + path("App/genfix_GreeterJNIProxy.h") + ": No space left on device\n"),
              std::string::npos)
        << run.output;
}

// A selected class whose name C++ cannot hold is refused with its reason, which the log gives
// behind the wizard's box; the other classes are generated as ever.
TEST_F(GenerateSession, AClassNameCppCannotHoldIsRefusedWithItsReason) {
    std::string settings = read("App/App.jniprj");
    const std::string from = "<CLASS NAME=\"genfix.Gone\">";
    ASSERT_NE(settings.find(from), std::string::npos);
    settings.replace(settings.find(from), from.size(), "<CLASS NAME=\"9x\">");
    std::ofstream(path("App/App.jniprj"), std::ios::trunc) << settings;

    const HostRun run = session("run");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed(std::string("box: [NUVIX Error Message] ") + problems + " -> OK")) << run.output;
    EXPECT_EQ(read("App/NUVIX.LOG"), "FAILED TO GENERATE: 9x: \"9x\" cannot be a C++ name: it begins with a digit\n");
    EXPECT_FALSE(std::ifstream(path("App/9xJNIProxy.h")).good());
    EXPECT_TRUE(std::ifstream(path("App/genfix_GreeterJNIProxy.h")).good());
}

// A FIFO or a folder at a generated file's name is not written, never waited on, and the log
// says why after the file's name, as the command line does.
TEST_F(GenerateSession, TheLogSaysWhyAFileWasNotWritten) {
    ASSERT_EQ(mkfifo(path("App/genfix_GreeterJNIProxy.h").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(path("App/genfix_CallbackJNIImpl.cpp").c_str(), 0755), 0);
    timeLimitSeconds = 120;
    const HostRun run = session("run");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.printed(std::string("box: [NUVIX Error Message] ") + problems + " -> OK")) << run.output;
    const std::string log = read("App/NUVIX.LOG");
    for (const std::string& line :
         {"FAILED TO WRITE:" + path("App/genfix_GreeterJNIProxy.h") + ": not a regular file (a FIFO)\n",
          "FAILED TO WRITE:" + path("App/genfix_CallbackJNIImpl.cpp") + ": a folder of that name is in the way\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    struct stat st;
    ASSERT_EQ(lstat(path("App/genfix_GreeterJNIProxy.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Whatever a full disk stops, the project builds: a class whose new files do not fit keeps its
// old ones, its place in the project and its include in the new "defproxies.h"; a class taken
// out of the selection while "defproxies.h" does not fit keeps its files and its place beside
// the old one, which includes it, and leaves with the next run that writes the shared files.
TEST_F(GenerateSession, AFullDiskLeavesAProjectThatBuilds) {
    const std::string generate = "wait\nclick \"Generate\"\nwait\nclick \"Close\"\n";
    std::ofstream(path("generate.txt")) << generate;
    const std::string program = "jint useNative(CPP_Java_Brovan::genfix::NativeJNIProxy& n) { return n.run(1); }\n"
                                "unsigned long sizeOfGreeter() { return sizeof(CPP_Java_Brovan::genfix::GreeterJNIProxy); }\n";
    const struct {
        const char* what;
        bool dropNative;     // genfix.Native is taken out of the selection
        const char* spared;  // what still fits on the full disk
        bool sharedReplaced; // "defproxies.h" holds the new run's text
    } cases[] = {
        {"class files that do not fit", false, "App.vcproj,App.jniprj,NUVIX.LOG,defproxies.h,defproxies.cpp", true},
        {"a class left out while defproxies does not fit", true, "App.vcproj,App.jniprj,NUVIX.LOG", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pictures = c.dropNative ? "dropped" : "unwritten";
        const HostRun first = session(pictures + "-first", "generate.txt");
        ASSERT_EQ(first.status, 0) << first.output;
        // Each class file a little other than the run writes it, so that every one is written again.
        std::map<std::string, std::string> old;
        for (const auto& [name, text] : genruntest::snapshot(path("App"))) {
            if (name.find("JNI") == std::string::npos || name == "p_KeepJNIProxy.h")
                continue;
            old[name] = text + "// an earlier run's\n";
            std::ofstream(path("App/" + name), std::ios::trunc) << old[name];
        }
        ASSERT_EQ(old.count("genfix_NativeJNIProxy.h"), 1u);
        if (c.dropNative) {
            std::string settings = read("App/App.jniprj");
            const std::size_t from = settings.find("<CLASS NAME=\"genfix.Native\">");
            ASSERT_NE(from, std::string::npos) << settings;
            const std::size_t to = settings.find("</CLASS>", from) + std::string("</CLASS>").size();
            settings.erase(from, to - from);
            std::ofstream(path("App/App.jniprj"), std::ios::trunc) << settings;
            // A header of the shared files that a sound run would write anew.
            std::ofstream(path("App/defproxies.h"), std::ios::app) << "// an earlier run's\n";
        }
        const std::string sharedBefore = read("App/defproxies.h");

        const HostRun run = sessionOnFullDisk(pictures + "-full", "generate.txt", 0, c.spared);
        EXPECT_EQ(run.status, 0) << run.output;
        for (const auto& [name, text] : old)
            EXPECT_EQ(read("App/" + name), text) << name;
        if (!c.sharedReplaced) {
            EXPECT_EQ(read("App/defproxies.h"), sharedBefore);
        }
        EXPECT_NE(read("App/defproxies.h").find("#include \"genfix_NativeJNIProxy.h\"\n"), std::string::npos);
        EXPECT_NE(read("App/NUVIX.LOG").find("FAILED TO WRITE:" + path("App/genfix_GreeterJNIProxy.h") +
                                             ": No space left on device\n"),
                  std::string::npos)
            << read("App/NUVIX.LOG");
        ProjectSettings settings;
        EXPECT_EQ(ProjectSettingsFile(path("App/App.vcproj")).load(settings), SettingsReadResult::Complete);
        EXPECT_EQ(settings.lastBuildClasses.count("genfix.Native"), 1u);
        expectTheProjectBuilds(program);

        if (c.dropNative) {
            // With room again, the class leaves with the shared files that included it.
            const HostRun sound = session(pictures + "-sound", "generate.txt");
            EXPECT_EQ(sound.status, 0) << sound.output;
            EXPECT_FALSE(std::ifstream(path("App/genfix_NativeJNIProxy.h")).good());
            EXPECT_EQ(read("App/defproxies.h").find("genfix_NativeJNIProxy.h"), std::string::npos);
            ProjectSettings after;
            EXPECT_EQ(ProjectSettingsFile(path("App/App.vcproj")).load(after), SettingsReadResult::Complete);
            EXPECT_EQ(after.lastBuildClasses.count("genfix.Native"), 0u);
            expectTheProjectBuilds("unsigned long sizeOfGreeter() { return sizeof(CPP_Java_Brovan::genfix::GreeterJNIProxy); }\n");
        }
    }
}
