// The setup program pathfix: its mirror passes over registry fixtures, its broadcast, its exit
// status, and the real program run against a registry file.
#include <gtest/gtest.h>

#include "RegistryText.hpp"
#include "TempFolders.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "JreMirror.hpp"
#include "JvmRegistryFixtures.hpp"
#include "Pathfix.hpp"
#include "RunProgram.hpp"
#include "Shell.hpp"
#include "win32/system.h"

using namespace testsupport::reg;
using namespace testsupport::jvmreg;

namespace {

// A JDK home on this disk as the mirror needs it: a folder with the JVM's library (an empty
// file will do, nothing loads it here).
std::string jdkHomeOnDisk(const std::string& name) {
    // Each home sits under the program's temporary folder. mkdir -p lets repeated runs reuse it,
    // and the empty libjvm.so gives the lib/server/libjvm.so that the program looks for in a JDK
    // home.
    const std::string home = testsupport::programTempFolder() + "/homes/" + name;
    const std::string command =
        "mkdir -p " + shellQuoted(home + "/lib/server") + " && touch " + shellQuoted(home + "/lib/server/libjvm.so");
    EXPECT_EQ(0, std::system(command.c_str()));
    return home;
}

// These namespace-scope constants are built during static initialisation, before any test runs, so
// every case below can name the homes as existing folders.
const std::string j14 = jdkHomeOnDisk("j14");
const std::string j142 = jdkHomeOnDisk("j142");
const std::string ibmHome = jdkHomeOnDisk("ibm");

// TearDown makes the machine hive writable again, so a case that stopped after making it read-only
// does not carry that into later tests.
class Pathfix : public ::testing::Test {
protected:
    void SetUp() override { win32::broadcast::clearRecorded(); }
    void TearDown() override { win32::registry::setMachineReadOnly(false); }

    // One run: exit status 0 and exactly one "Environment" broadcast, whatever the registry held;
    // on standard error what it said.
    void runOnce(const std::string& said = "") {
        // runOnce may be called several times in one test, so only this run's broadcasts are
        // counted.
        win32::broadcast::clearRecorded();
        // Standard error is captured around the single run and compared whole; the default empty
        // text means the run must stay silent.
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, runPathfix());
        EXPECT_EQ(said, testing::internal::GetCapturedStderr());
        const auto sent = win32::broadcast::recorded();
        // ASSERT returns from runOnce, so sent[0] is read only when exactly one broadcast was
        // recorded.
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ("Environment", sent[0].area);
        EXPECT_EQ(0u, sent[0].wParam);
        EXPECT_EQ(win32::SMTO_ABORTIFHUNG, sent[0].flags);
        // Every run must send the same broadcast parameters: area "Environment", wParam 0,
        // SMTO_ABORTIFHUNG and the 6000 timeout.
        EXPECT_EQ(6000u, sent[0].timeout);
    }
};

} // namespace

// Each case loads its own registry text, sets whether HKEY_LOCAL_MACHINE may be changed, runs
// once, and then compares the export of the maker's keys with what that case expects.
TEST_F(Pathfix, RegistryScenarios) {
    // jdk14 is a Sun JDK key with CurrentVersion 1.4 and two versions whose homes exist on disk.
    const std::string jdk14 = key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home(j14)) +
                              version(sunJdk, "1.4.2_05", home(j142));
    const std::string mirror14 = key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", j14) +
                                 mirrored(sunMirror, "1.4.2_05", j142);
    // oldMirror names paths that are not on disk. The cases use it to see whether an existing
    // mirror is kept untouched or rewritten, with version 1.3 surviving the rewrite.
    const std::string oldMirror = key(sunMirror, current("1.3")) + mirrored(sunMirror, "1.3", "/old") +
                                  mirrored(sunMirror, "1.4", "/old14");
    struct Case {
        const char* what;
        std::string before;
        std::string after;   // the maker's keys afterwards
        bool readOnly = false;
        std::string said = "";   // on standard error
    };
    // In the IBM case the IBM mirror is expected before the Sun one. In the read-only case the
    // mirror stays as it was, yet the run still exits 0, broadcasts and says one line.
    const Case cases[] = {
        {"no vendor at all: the broadcast, and it is said", "", "", false,
         "pathfix: no JRE mirror was written: no JDK is registered in " + win32::registry::storeDescription() +
             " (no key " + sunJdk + " nor " + ibmJdk + ")\n"},
        {"vendor JRE present: nothing written, an old mirror stays", key(sunJre, current("1.4")) + jdk14 + oldMirror, underSun(oldMirror)},
        {"JDK only: mirrored", jdk14, underSun(mirror14)},
        {"a complete mirror is rewritten; versions gone from the JDK stay", jdk14 + oldMirror,
         underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.3", "/old") + mirrored(sunMirror, "1.4", j14) +
                  mirrored(sunMirror, "1.4.2_05", j142))},
        {"JDK key without versions and no mirror: nothing written, and it is said", key(sunJdk, current("1.4")), "",
         false,
         "pathfix: the JRE mirror " + std::string(sunJvmKeys.mirrorKey) + " was not written: " + sunJvmKeys.jdkKey +
             " has no version key\n"},
        {"both vendors, IBM first",
         jdk14 + key(ibmJdk, current("1.4.2")) + version(ibmJdk, "1.4.2", home(ibmHome)),
         key(ibmMirror, current("1.4.2")) + mirrored(ibmMirror, "1.4.2", ibmHome) + mirror14},
        {"IBM JRE present, Sun JDK only", jdk14 + key(ibmJre) + key(ibmJdk, current("1")) + version(ibmJdk, "1", home("/ibm")),
         underSun(mirror14)},
        {"no administrator rights: nothing written, still exit 0 and the broadcast, and it is said", jdk14 + oldMirror,
         underSun(oldMirror), true,
         "pathfix: the JRE mirror " + std::string(sunJvmKeys.mirrorKey) + "\\1.4 was not written: the in-memory registry: "
         "HKEY_LOCAL_MACHINE may not be changed by this user\n"},
        {"no administrator rights and nothing to do: silent", key(sunJre, current("1.4")) + jdk14, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.before);
        win32::registry::setMachineReadOnly(c.readOnly);
        runOnce(c.said);
        // Writes are allowed again straight after the run, so the next case's load does not meet a
        // read-only machine hive.
        win32::registry::setMachineReadOnly(false);
        EXPECT_EQ(c.after, exported(maker));
    }
}

// The mirror's JavaHome points elsewhere and it carries an extra RuntimeLib value. After two runs
// it equals exactly what mirrored() gives, so the run drops the extra value and restores the home,
// and a repeat changes nothing.
TEST_F(Pathfix, EveryRunRewritesTheValues) {
    load(key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home(j14)) +
         key(sunMirror, current("1.4")) + version(sunMirror, "1.4", home("/tampered") + sz("RuntimeLib", "/tmp/evil.so")));
    runOnce();
    runOnce();
    EXPECT_EQ(underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", j14)), exported(maker));
}

namespace {

// A file that cannot be opened reads as an empty string. The checks below rely on this to show
// that no file was created.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

// The program runs as a separate process against a .reg file. The in-process registry is then
// pointed at that file so exported() reads what the program wrote.
TEST_F(Pathfix, TheProgramWritesTheRegistryFileAndExitsWithZero) {
    const std::string file = testsupport::programTempFolder() + "/program-" + std::to_string(::getpid()) + ".reg";
    std::ofstream(file) << "Windows Registry Editor Version 5.00\n\n"
                        << key(sunJdk, current("1.4")) << "\n" << version(sunJdk, "1.4", home(j14));
    EXPECT_EQ(0, runPathfixProgram(file));
    win32::registry::useFileStore(file);
    EXPECT_EQ(underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", j14)), exported(maker));

    // A registry file that cannot be read or written changes nothing about the exit status.
    const std::string missingFolder = testsupport::programTempFolder() + "/no-such-folder/registry.reg";
    // A path inside a folder that does not exist can be neither read nor written, yet the exit
    // status stays 0, and the empty read below shows no file was made.
    EXPECT_EQ(0, runPathfixProgram(missingFolder));
    // The in-process registry goes back to the memory store the other tests use.
    win32::registry::useMemoryStore();
    std::remove(file.c_str());
    EXPECT_EQ("", readFile(missingFolder));
}

// Gives levels repetitions of "\k". The 509 used below sit on top of the JDK version key, which
// the case names 513 deep, one past the 512 limit in the message.
std::string deepKeys(int levels) {
    std::string keys;
    for (int i = 0; i < levels; ++i) keys += "\\k";
    return keys;
}

using testsupport::reg::utf16le;

// Each case writes its bytes with its mode and runs the program once. Whenever a line is said, the
// file must still hold the same bytes.
TEST_F(Pathfix, TheProgramSaysInOneLineWhyTheMirrorWasNotWritten) {
    const std::string dir = testsupport::programTempFolder() + "/said-" + std::to_string(::getpid());
    ASSERT_EQ(0, std::system(("rm -rf " + shellQuoted(dir) + " && mkdir " + shellQuoted(dir)).c_str()));
    const std::string file = dir + "/registry.reg";
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const std::string jdkOnly = key(sunJdk, current("1.4")) + "\n" + version(sunJdk, "1.4", home(j14));
    const std::string mirror = "\n" + underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", j14));
    const std::string versionKey = std::string(sunJvmKeys.mirrorKey) + "\\1.4";
    struct Case {
        const char* what;
        std::string bytes;
        unsigned mode;
        std::string said;   // empty: nothing
    };
    const Case cases[] = {
        {"a damaged registry", header + jdkOnly + "this is no registry line\n", 0644,
         "pathfix: the JRE mirror " + versionKey + " was not written: " + file + ", line 8: a line that is neither a key nor a value\n"},
        {"a read-only registry", header + jdkOnly, 0444,
         "pathfix: the JRE mirror " + versionKey + " was not written: " + file + ": the file is read-only\n"},
        {"a read-only registry with nothing to mirror", header + key(sunJre, current("1.4")) + jdkOnly, 0444, ""},
        {"a read-only registry whose mirror is already there", header + jdkOnly + mirror, 0444, ""},
        // What is not understood may be the JDK key itself: a registry not understood in full is
        // said even when nothing that was understood asked for a mirror.
        {"a damaged registry with nothing to mirror", header + "this is no registry line\n", 0644,
         "pathfix: the JRE mirror was not written: " + file + ", line 3: a line that is neither a key nor a value\n"},
        {"a JDK key nested 513 deep", header + "[HKEY_LOCAL_MACHINE\\" + sunJvmKeys.jdkKey + "\\1.4" + deepKeys(509) + "]\n", 0644,
         "pathfix: the JRE mirror was not written: " + file + ", line 3: a key nested deeper than 512 levels\n"},
        {"a JDK version with a name too long", header + "[HKEY_LOCAL_MACHINE\\" + sunJvmKeys.jdkKey + "\\" + std::string(256, 'v') + "]\n",
         0644, "pathfix: the JRE mirror was not written: " + file + ", line 3: a key name longer than 255 characters\n"},
        {"a registry that takes the mirror", header + jdkOnly, 0644, ""},
        {"a registry in UTF-16 without its byte order mark", utf16le(header + jdkOnly), 0644,
         "pathfix: the JRE mirror was not written: " + file + " looks like UTF-16 without a byte order mark "
         "(a registry file in UTF-16 begins with one, as exports do)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first because a previous case may have left it at mode 0444, which
        // the ofstream below could not open for writing.
        std::remove(file.c_str());
        std::ofstream(file) << c.bytes;
        ASSERT_EQ(0, chmod(file.c_str(), c.mode));
        std::string said;
        EXPECT_EQ(0, runPathfixProgram(file, &said));
        EXPECT_EQ(c.said, said);
        // Only cases that say something are checked for unchanged bytes, because the silent
        // writable case is expected to gain the mirror.
        if (!c.said.empty()) {
            EXPECT_EQ(c.bytes, readFile(file));
        }
    }
    // What is no file is said at once, not waited on (a FIFO) nor replaced by a file.
    std::remove(file.c_str());
    // Opening a FIFO for reading blocks until a writer appears, so the program must refuse it
    // without opening it. The stat afterwards shows it was not replaced by a regular file.
    ASSERT_EQ(0, mkfifo(file.c_str(), 0644));
    std::string said;
    EXPECT_EQ(0, runPathfixProgram(file, &said));
    EXPECT_EQ("pathfix: the JRE mirror was not written: " + file +
                  " is not a regular file (a FIFO), so it is neither read nor written\n",
              said);
    struct stat st;
    ASSERT_EQ(0, stat(file.c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // Write permission is restored recursively before removal, in case a mode set by a case would
    // block it.
    std::system(("chmod -R u+w " + shellQuoted(dir) + " && rm -rf " + shellQuoted(dir)).c_str());
}

// Whatever keeps the add-in or the runtime library from finding a JVM through the mirror is said,
// one line per vendor, though the exit status stays 0 and the mirror is written as the JDK key
// says: the add-in lists only a vendor's current JDK, and the runtime library loads the library
// its mirror names.
TEST_F(Pathfix, TheProgramSaysWhyNoJvmIsFoundThroughTheMirror) {
    // nolib is an empty folder and afile a regular file; both serve as JavaHome values that are
    // not a usable JDK home.
    const std::string dir = testsupport::programTempFolder() + "/nojvm-" + std::to_string(::getpid());
    ASSERT_EQ(0, std::system(("rm -rf " + shellQuoted(dir) + " && mkdir -p " + shellQuoted(dir + "/nolib") +
                              " && touch " + shellQuoted(dir + "/afile"))
                                 .c_str()));
    const std::string file = dir + "/registry.reg";
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const std::string sunKey = sunJvmKeys.jdkKey, sunMirrorKey = sunJvmKeys.mirrorKey;
    // gone is never created, so it serves as a home that does not exist.
    const std::string gone = dir + "/uninstalled";
    const std::string noJdk = " (no key " + sunJdk + " nor " + ibmJdk + ")\n";
    struct Case {
        const char* what;
        std::string bytes;   // none: no registry file
        std::string said;
        bool mirrored;       // the Sun mirror is there afterwards
    };
    // Every warning leaves the exit status at 0. The mirror is still written whenever a Sun JDK
    // key exists, even one with defects; only the cases without any JDK key leave no mirror. A
    // CurrentVersion "a" matching version key "A" counts as sound.
    const Case cases[] = {
        {"no registry file", "",
         "pathfix: no JRE mirror was written: no JDK is registered in the registry file " + file + ", which does not exist" + noJdk,
         false},
        {"a registry without a JDK", header + key("HKEY_CURRENT_USER\\Environment", sz("JAVA_HOME", j14)),
         "pathfix: no JRE mirror was written: no JDK is registered in the registry file " + file + noJdk, false},
        {"a JDK home that is not there",
         header + key(sunJdk, current("25")) + version(sunJdk, "25", home(gone)),
         "pathfix: the JRE mirror " + sunMirrorKey + "\\25 names a JDK that is not there: the folder " + gone +
             " (JavaHome of " + sunKey + "\\25) does not exist\n",
         true},
        {"a JDK home that is a file", header + key(sunJdk, current("25")) + version(sunJdk, "25", home(dir + "/afile")),
         "pathfix: the JRE mirror " + sunMirrorKey + "\\25 names a JDK that is not there: " + dir +
             "/afile (JavaHome of " + sunKey + "\\25) is a regular file, not a folder\n",
         true},
        {"no CurrentVersion", header + key(sunJdk) + version(sunJdk, "25", home(j14)),
         "pathfix: the JRE mirror " + sunMirrorKey + " names no current JDK: " + sunKey +
             " has no CurrentVersion, and the add-in lists no JDK of a mirror without one\n",
         true},
        {"a CurrentVersion that names no version", header + key(sunJdk, current("21")) + version(sunJdk, "25", home(j14)),
         "pathfix: the JRE mirror " + sunMirrorKey + " names no current JDK: the CurrentVersion \"21\" of " + sunKey +
             " is no version key of it\n",
         true},
        {"a current version without JavaHome", header + key(sunJdk, current("25")) + version(sunJdk, "25"),
         "pathfix: the JRE mirror " + sunMirrorKey + "\\25 names no JDK: " + sunKey + "\\25 has no JavaHome\n", true},
        {"a JDK home without the JVM's library", header + key(sunJdk, current("25")) + version(sunJdk, "25", home(dir + "/nolib")),
         "pathfix: the JRE mirror " + sunMirrorKey + "\\25 names no JVM library: the JDK home " + dir +
             "/nolib has no lib/server/libjvm.so\n",
         true},
        {"the current JDK sound, another gone",
         header + key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home(j14)) + version(sunJdk, "25", home(gone)),
         "pathfix: the JRE mirror " + sunMirrorKey + "\\25 names a JDK that is not there: the folder " + gone +
             " (JavaHome of " + sunKey + "\\25) does not exist\n",
         true},
        {"both vendors wrong: a line each, IBM first",
         header + key(sunJdk) + version(sunJdk, "25", home(j14)) + key(ibmJdk, current("8")) + version(ibmJdk, "8", home(gone)),
         "pathfix: the JRE mirror " + std::string(ibmJvmKeys.mirrorKey) + "\\8 names a JDK that is not there: the folder " +
             gone + " (JavaHome of " + ibmJvmKeys.jdkKey + "\\8) does not exist\n" + "pathfix: the JRE mirror " +
             sunMirrorKey + " names no current JDK: " + sunKey +
             " has no CurrentVersion, and the add-in lists no JDK of a mirror without one\n",
         true},
        {"a sound JDK, its CurrentVersion in other letter case", header + key(sunJdk, current("a")) + version(sunJdk, "A", home(j14)),
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(file.c_str());
        // An empty bytes field means no file at all; the removal above guarantees the file is
        // absent.
        if (!c.bytes.empty()) std::ofstream(file) << c.bytes;
        std::string said;
        EXPECT_EQ(0, runPathfixProgram(file, &said));
        EXPECT_EQ(c.said, said);
        // Only the presence of the Sun mirror key in the file is checked, not its exact content.
        EXPECT_EQ(c.mirrored, readFile(file).find(sunMirror) != std::string::npos);
    }
    std::system(("rm -rf " + shellQuoted(dir)).c_str());
}

TEST_F(Pathfix, TheProgramKeepsTheRegistryFilesOwnerGroupAndMode) {
    // Giving the file to another owner needs root, so other users skip the check.
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
    const std::string file = testsupport::programTempFolder() + "/owned-" + std::to_string(::getpid()) + ".reg";
    std::ofstream(file) << "Windows Registry Editor Version 5.00\n\n"
                        << key(sunJdk, current("1.4")) << "\n" << version(sunJdk, "1.4", home(j14));
    ASSERT_EQ(0, chown(file.c_str(), 65534, 4));   // nobody:adm, as an administrator left it
    ASSERT_EQ(0, chmod(file.c_str(), 0640));
    EXPECT_EQ(0, runPathfixProgram(file));
    struct stat st;
    ASSERT_EQ(0, stat(file.c_str(), &st));
    EXPECT_EQ(65534u, st.st_uid);
    EXPECT_EQ(4u, st.st_gid);
    EXPECT_EQ(0640u, st.st_mode & 07777u);
    EXPECT_NE(std::string::npos, readFile(file).find("BRIMOX"));
    std::remove(file.c_str());
}

// However many versions the JDK key lists, a run reads the registry file once and writes it at
// most once: once when the mirror changes, not at all when it is as the JDK key says already.
// What is written is what the same mirror written call by call gives, byte for byte.
TEST_F(Pathfix, ARunReadsTheRegistryOnceAndWritesItAtMostOnce) {
    // The reference bytes come from calling MirrorJdkToJre in process on a JDK key with 200
    // versions. The file is then reset to the original text, and two runs are compared with that
    // reference.
    const std::string file = testsupport::programTempFolder() + "/once-" + std::to_string(::getpid()) + ".reg";
    std::string text = "Windows Registry Editor Version 5.00\n\n" + key(sunJdk, current("1.4.0"));
    for (int i = 0; i < 200; ++i) text += "\n" + version(sunJdk, "1.4." + std::to_string(i), home(j14));
    std::ofstream(file) << text;
    win32::registry::useFileStore(file);
    MirrorJdkToJre(sunJvmKeys.jreKey, sunJvmKeys.jdkKey, sunJvmKeys.mirrorKey, MirrorPolicy::Rewrite);
    const std::string callByCall = readFile(file);

    std::ofstream(file) << text;
    // The first run is expected to write once, and the second, finding the mirror already correct,
    // to write nothing; each reads the file exactly once.
    for (unsigned long written : {1ul, 0ul}) {
        SCOPED_TRACE(written ? "the first run" : "a run that changes nothing");
        // Pointing the store at the file again starts each run as a new process would, with
        // nothing read yet, so the read and write counters change only by this run's work.
        win32::registry::useFileStore(file);   // as a new process: nothing read yet
        const win32::registry::FileReads before = win32::registry::fileReads();
        runOnce();
        EXPECT_EQ(before.reads + 1, win32::registry::fileReads().reads);
        EXPECT_EQ(before.writes + written, win32::registry::fileReads().writes);
        EXPECT_EQ(callByCall, readFile(file));
    }
    win32::registry::useMemoryStore();
    std::remove(file.c_str());
}

// A registry written by hand, as the README has the user write one, with a comment and a layout
// of the user's own: the mirror is added, and the user's sections stay as written, byte for byte.
TEST_F(Pathfix, TheProgramKeepsAHandWrittenRegistrysTextAroundTheMirror) {
    // The hand-written text has a comment, spaces after a key's closing bracket, and a value
    // ordered before JavaHome. All of these must survive byte for byte.
    const std::string file = testsupport::programTempFolder() + "/hand-" + std::to_string(::getpid()) + ".reg";
    const std::string mine = "Windows Registry Editor Version 5.00\n\n"
                             "; JDKs of this machine\n"
                             "[" + sunJdk + "]\n\"CurrentVersion\"=\"1.4\"\n\n"
                             "[" + sunJdk + "\\1.4]  \n"
                             "\"Zulu\"=\"kept in its place\"\n"
                             "; the home, below\n"
                             "\"JavaHome\"=\"" + j14 + "\"\n";
    std::ofstream(file) << mine;
    EXPECT_EQ(0, runPathfixProgram(file));
    // The mirror's keys sort before the user's: they come first, after the file's first line.
    const std::string header = "Windows Registry Editor Version 5.00\n";
    const std::string after = readFile(file);
    // The mirror is expected between the header's first line and the rest of the user's text,
    // which follows unchanged from the blank line on.
    EXPECT_EQ(header + "\n" + key(sunMirror, current("1.4")) + "\n" + mirrored(sunMirror, "1.4", j14) +
                  mine.substr(header.size()),
              after);
    // A second run leaves the file exactly as the first run left it.
    EXPECT_EQ(0, runPathfixProgram(file));
    EXPECT_EQ(after, readFile(file));
    std::remove(file.c_str());
}

// The program takes no arguments but --help, which answers with the usage on standard output;
// anything else is named, with exit status 2. Neither writes anything: a registry file that
// would take the mirror stays as it was, and one that is not there is not made.
TEST_F(Pathfix, TheProgramTakesNoArgumentsButHelp) {
    // Each argument case runs against an existing registry that would take the mirror and against
    // a missing one. Afterwards the first must be unchanged and the second still absent.
    const std::string dir = testsupport::programTempFolder() + "/arguments-" + std::to_string(::getpid());
    ASSERT_EQ(0, std::system(("rm -rf " + shellQuoted(dir) + " && mkdir " + shellQuoted(dir)).c_str()));
    const std::string file = dir + "/registry.reg", missing = dir + "/missing.reg";
    const std::string jdkOnly = "Windows Registry Editor Version 5.00\n\n" + key(sunJdk, current("1.4")) + "\n" +
                                version(sunJdk, "1.4", home(j14));
    std::ofstream(file) << jdkOnly;
    const std::string usage = "usage: pathfix\n"
                              "       pathfix --help\n"
                              "Writes the JRE mirror of each JDK registered in the registry file that NUVIX_REGISTRY "
                              "names,\nand says on standard error what keeps a JVM from being found through it.\n";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string output, errors;
    } cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"--help", "extra"}, 0, usage, ""},
        {{"--registry", file}, 2, "", "pathfix: unknown argument \"--registry\": it takes none but --help\n" + usage},
        {{"-h"}, 2, "", "pathfix: unknown argument \"-h\": it takes none but --help\n" + usage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        for (const std::string& registry : {file, missing}) {
            std::string output, errors;
            // Extra words after --help still give the usage with status 0. Any other first
            // argument is named on standard error, followed by the usage, with status 2 and
            // nothing on standard output.
            EXPECT_EQ(c.status, runPathfixProgram(registry, &errors, c.args, &output));
            EXPECT_EQ(c.output, output);
            EXPECT_EQ(c.errors, errors);
        }
        EXPECT_EQ(jdkOnly, readFile(file));
        EXPECT_FALSE(std::ifstream(missing).good());
    }
    std::system(("rm -rf " + shellQuoted(dir)).c_str());
}
