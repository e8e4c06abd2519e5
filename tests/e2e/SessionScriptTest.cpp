// sessionscript, which writes the example's session script for one JDK: the JVM's name the
// wizard will list for the JDK registered under its version, and java.base as Add Java Classes
// will offer it, in every JDK layout; and what it says when a JDK gives neither.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileText.hpp"
#include "WaitOrKill.hpp"
#include "TempFolders.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;  // exit status; -1 when it did not exit by itself within a minute
    std::string out, err;
};

Outcome runSessionScript(const std::vector<std::string>& args) {
    const std::string base = testsupport::programTempFolder() + "/run-" + std::to_string(::getpid());
    std::vector<std::string> all{SESSIONSCRIPT_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        // A program that waits on a FIFO is ended, and the test fails, rather than hanging.
        int status = 0;
        const bool ended = testsupport::waitOrKill(pid, status);
        if (ended && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = testsupport::readFile(base + ".out");
    run.err = testsupport::readFile(base + ".err");
    fs::remove(base + ".out");
    fs::remove(base + ".err");
    return run;
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The lines of the template that name what a JDK decides, as the filled script holds them.
const char* const kTemplate =
    "select 1003 \"@JVM@\"\n"
    "toggle 1003 \"@JVM@\"\n"
    "file \"@JAR@\"\n"
    "select 1030 \"@JAVA_BASE@\"\n";

std::string filled(const std::string& jvm, const std::string& jar, const std::string& javaBase) {
    return "select 1003 \"" + jvm + "\"\ntoggle 1003 \"" + jvm + "\"\nfile \"" + jar + "\"\nselect 1030 \"" +
           javaBase + "\"\n";
}

class SessionScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempFolder(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-");
        templ = (dir / "session.script").string();
        writeFile(templ, kTemplate);
        jar = (dir / "orders.jar").string();
        writeFile(jar, "PK\x05\x06" + std::string(18, '\0'));
    }
    fs::path dir;
    std::string templ;
    std::string jar;  // an empty archive: what the script names must be there
};

} // namespace

// Each layout gives its java.base as the class path names it, and the release file's version
// gives the JVM's name; jmods win over an image, as they do on the class path.
TEST_F(SessionScript, FillsTheJvmAndJavaBaseOfEveryLayout) {
    struct Case {
        const char* layout;
        std::vector<const char*> files;  // below the home
        const char* release;             // the release file's JAVA_VERSION line
        const char* jvm;
        const char* javaBase;            // below the home
    } const cases[] = {
        {"jmods", {"jmods/java.base.jmod", "lib/modules"}, "JAVA_VERSION=\"17.0.15\"", "SUN17", "jmods/java.base.jmod"},
        {"image", {"lib/modules", "lib/jrt-fs.jar"}, "JAVA_VERSION=\"25.0.3\"", "SUN25", "lib/modules/java.base"},
        {"old", {"jre/lib/rt.jar"}, "JAVA_VERSION=\"1.8.0_412\"", "SUN1.8", "jre/lib/rt.jar"},
        {"early access", {"lib/modules"}, "JAVA_VERSION=\"26-ea\"", "SUN26", "lib/modules/java.base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const fs::path home = dir / c.layout;
        for (const char* file : c.files) writeFile(home / file, "");
        writeFile(home / "release", std::string("IMPLEMENTOR=\"x\"\n") + c.release + "\nOS_NAME=\"Linux\"\n");
        const Outcome run = runSessionScript({templ, jar, home.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, filled(c.jvm, jar, (home / c.javaBase).string()));
        EXPECT_EQ(run.err, "");

        const Outcome version = runSessionScript({"--version-of", home.string()});
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, std::string(c.jvm).substr(3) + "\n");
    }
}

// Written as the input driver reads a quoted text; --version names the JVM as the JDK is
// registered; --out writes the file.
TEST_F(SessionScript, QuotesPathsAndTakesTheRegisteredVersion) {
    const fs::path home = dir / "a \"quoted\" \\ home";
    writeFile(home / "lib/modules", "");
    writeFile(home / "release", "JAVA_VERSION=\"25.0.3\"\n");
    const std::string out = (dir / "filled.script").string();
    const std::string quotedJar = (dir / "a \"b\".jar").string();
    writeFile(quotedJar, testsupport::readFile(jar));
    const Outcome run = runSessionScript({"--version", "25.0.3", "--out", out, templ, quotedJar, home.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string quotedHome = (dir / "a \\\"quoted\\\" \\\\ home").string();
    EXPECT_EQ(testsupport::readFile(out), filled("SUN25.0.3", (dir / "a \\\"b\\\".jar").string(),
                                                 quotedHome + "/lib/modules/java.base"));
}

// A JDK that gives no JVM name or no java.base is said, in one line that names the file, and
// nothing is written; a FIFO is not waited on.
TEST_F(SessionScript, SaysWhyAJdkGivesNoScript) {
    const fs::path noRelease = dir / "no-release", noVersion = dir / "no-version", noJavaBase = dir / "no-java-base",
                   emptyJmods = dir / "empty-jmods", fifo = dir / "fifo", nothing = dir / "nothing",
                   releaseFolder = dir / "release-folder";
    writeFile(noRelease / "lib/modules", "");
    writeFile(releaseFolder / "lib/modules", "");
    fs::create_directories(releaseFolder / "release");
    writeFile(noVersion / "lib/modules", "");
    writeFile(noVersion / "release", "JAVA_VERSION=\"\"\n");
    writeFile(noJavaBase / "release", "JAVA_VERSION=\"17\"\n");
    fs::create_directories(emptyJmods / "jmods");
    writeFile(emptyJmods / "release", "JAVA_VERSION=\"17\"\n");
    fs::create_directories(fifo / "lib");
    ASSERT_EQ(::mkfifo((fifo / "lib/modules").c_str(), 0600), 0);
    writeFile(fifo / "release", "JAVA_VERSION=\"25\"\n");
    struct Case {
        fs::path home;
        std::string says;
    } const cases[] = {
        {noRelease, noRelease.string() + " has no release file to name its version: give the version the JDK is "
                                         "registered under with --version NAME"},
        {releaseFolder, releaseFolder.string() + "/release: not a regular file (a folder): give the version the "
                                                 "JDK is registered under with --version NAME"},
        {noVersion, noVersion.string() + "/release names no version (JAVA_VERSION): give the version the JDK is "
                                         "registered under with --version NAME"},
        {noJavaBase, noJavaBase.string() + " holds no java.base: neither jmods/java.base.jmod, nor a runtime image "
                                           "lib/modules, nor lib/rt.jar"},
        {emptyJmods, emptyJmods.string() + "/jmods/java.base.jmod: no such file (a JDK with jmods keeps java.base "
                                           "there)"},
        {fifo, fifo.string() + "/lib/modules: not a regular file (a FIFO)"},
        {nothing, nothing.string() + ": no such JDK home"},
    };
    const std::string out = (dir / "filled.script").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.string());
        const Outcome run = runSessionScript({"--out", out, templ, jar, c.home.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sessionscript: " + c.says + "\n");
        EXPECT_FALSE(fs::exists(out));
    }
    const Outcome missing = runSessionScript({(dir / "no-such.script").string(), jar, noJavaBase.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "sessionscript: " + (dir / "no-such.script").string() + ": no such file\n");

    // A bad command line: what is wrong with it, then the usage.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } commandLines[] = {
        {{templ, jar}, "too few arguments"},
        {{"--out"}, "--out: its value is missing"},
        {{"--version-of"}, "--version-of: its value is missing"},
        {{"--what", templ, jar, dir.string()}, "unknown argument \"--what\""},
        {{templ, jar, dir.string(), "--bogus"}, "unknown argument \"--bogus\""},
        {{"--bogus"}, "unknown argument \"--bogus\""},
        // Not taken for the template, as the other programs do not take it.
        {{"-h"}, "unknown argument \"-h\""},
        {{"-h", templ, jar}, "unknown argument \"-h\""},
        {{"--version-of", dir.string(), "extra"}, "--version-of takes nothing else"},
        {{"--version-of", dir.string(), "--out", "x"}, "--version-of takes nothing else"},
        {{"--out", "a", "--out", "b", templ, jar, dir.string()}, "--out is given twice (a and b): name one file"},
    };
    for (const auto& c : commandLines) {
        const Outcome run = runSessionScript(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_EQ(run.err.rfind(std::string("sessionscript: ") + c.says + "\nusage: sessionscript", 0), 0u) << run.err;
    }
}

// The JAR the script is to name must be a file: the session that plays the script would only
// fail at its module. Said with the path, and nothing is written.
TEST_F(SessionScript, AJarThatIsNoFileIsSaidAndNothingWritten) {
    const fs::path home = dir / "jdk";
    writeFile(home / "lib/modules", "");
    writeFile(home / "release", "JAVA_VERSION=\"17\"\n");
    fs::create_directories(dir / "folder.jar");
    const struct {
        std::string jar;
        std::string says;
    } cases[] = {
        {(dir / "missing.jar").string(), (dir / "missing.jar").string() + ": no such file"},
        {(dir / "folder.jar").string(), (dir / "folder.jar").string() + ": not a regular file (a folder)"},
    };
    const std::string out = (dir / "filled.script").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jar);
        for (const bool toFile : {true, false}) {
            std::vector<std::string> args{templ, c.jar, home.string()};
            if (toFile) args.insert(args.begin(), {"--out", out});
            const Outcome run = runSessionScript(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "sessionscript: " + c.says + "\n");
            EXPECT_EQ(run.out, "");
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

// What is given for the template and for the JAR is checked to be one: a template holds
// text with a placeholder, a JAR reads as an archive. Given the other way round, or another file,
// the script is not written (it would be the JAR's bytes, or name no JDK).
TEST_F(SessionScript, ATemplateOrJarThatIsNoneIsSaidAndNothingWritten) {
    const fs::path home = dir / "jdk";
    writeFile(home / "lib/modules", "");
    writeFile(home / "release", "JAVA_VERSION=\"17\"\n");
    const std::string plain = (dir / "plain.txt").string(), nul = (dir / "nul.script").string();
    writeFile(plain, "click 1\nwait 1\n");
    writeFile(nul, std::string("file \"@JAR@\"\n\0", 14));
    const std::string noTemplate = ": not a session script template: ";
    const struct {
        std::string templ, jar;
        std::string says;
    } cases[] = {
        {jar, templ, jar + noTemplate + "it holds a NUL byte (TEMPLATE comes first, then JAR)"},
        {nul, jar, nul + noTemplate + "it holds a NUL byte (TEMPLATE comes first, then JAR)"},
        {plain, jar, plain + noTemplate + "it holds none of @JAR@, @JVM@ and @JAVA_BASE@"},
        {templ, plain, plain + ": not a JAR: not a ZIP archive, or its end is cut off (no archive directory found)"},
    };
    const std::string out = (dir / "filled.script").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const Outcome run = runSessionScript({"--out", out, c.templ, c.jar, home.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sessionscript: " + c.says + "\n");
        EXPECT_FALSE(fs::exists(out));
    }
    // One placeholder is enough for a template.
    writeFile(plain, "select 1003 \"@JVM@\"\n");
    const Outcome one = runSessionScript({plain, jar, home.string()});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "select 1003 \"SUN17\"\n");
}

// --help answers with the usage on standard output, whatever else is given, and writes nothing.
TEST_F(SessionScript, HelpPrintsTheUsageAndWritesNothing) {
    const std::string out = (dir / "filled.script").string();
    const Outcome run = runSessionScript({"--out", out, "--help", templ, jar, dir.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "usage: sessionscript [--version NAME] [--out FILE] TEMPLATE JAR JDK_HOME\n"
                       "       sessionscript --version-of JDK_HOME\n"
                       "       sessionscript --help\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(out));
}
