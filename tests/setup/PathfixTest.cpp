// The setup program pathfix: its mirror passes over registry fixtures, its broadcast, its exit
// status, and the real program run against a registry file.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "JreMirror.hpp"
#include "Pathfix.hpp"
#include "RegistryText.hpp"
#include "win32/system.h"

extern char** environ;

using namespace testsupport::reg;

namespace {

const std::string hklm = "HKEY_LOCAL_MACHINE\\";
const std::string sunJdk = hklm + sunJvmKeys.jdkKey;
const std::string sunJre = hklm + sunJvmKeys.jreKey;
const std::string sunMirror = hklm + sunJvmKeys.mirrorKey;
const std::string ibmJdk = hklm + ibmJvmKeys.jdkKey;
const std::string ibmJre = hklm + ibmJvmKeys.jreKey;
const std::string ibmMirror = hklm + ibmJvmKeys.mirrorKey;
const std::string maker = hklm + makerRootKey;

std::string current(const std::string& v) { return sz("CurrentVersion", v); }
std::string home(const std::string& h) { return sz("JavaHome", h); }
std::string version(const std::string& vendorKey, const std::string& v, const std::string& values = "") {
    return key(vendorKey + "\\" + v, values);
}
std::string mirrored(const std::string& mirror, const std::string& v, const std::string& h) {
    return version(mirror, v, home(h) + sz("RuntimeLib", h + "/lib/server/libjvm.so"));
}
std::string underSun(const std::string& body) { return key(maker) + key(maker + "\\JavaSoft") + body; }

class Pathfix : public ::testing::Test {
protected:
    void SetUp() override { win32::broadcast::clearRecorded(); }
    void TearDown() override { win32::registry::setMachineReadOnly(false); }

    // One run: exit status 0 and exactly one "Environment" broadcast, whatever the registry held.
    void runOnce() {
        win32::broadcast::clearRecorded();
        EXPECT_EQ(0, runPathfix());
        const auto sent = win32::broadcast::recorded();
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ("Environment", sent[0].area);
        EXPECT_EQ(0u, sent[0].wParam);
        EXPECT_EQ(win32::SMTO_ABORTIFHUNG, sent[0].flags);
        EXPECT_EQ(6000u, sent[0].timeout);
    }
};

} // namespace

TEST_F(Pathfix, RegistryScenarios) {
    const std::string jdk14 = key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("/opt/j14")) +
                              version(sunJdk, "1.4.2_05", home("/opt/j142"));
    const std::string mirror14 = key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", "/opt/j14") +
                                 mirrored(sunMirror, "1.4.2_05", "/opt/j142");
    const std::string oldMirror = key(sunMirror, current("1.3")) + mirrored(sunMirror, "1.3", "/old") +
                                  mirrored(sunMirror, "1.4", "/old14");
    struct Case {
        const char* what;
        std::string before;
        std::string after;   // the maker's keys afterwards
        bool readOnly = false;
    };
    const Case cases[] = {
        {"no vendor at all: only the broadcast", "", ""},
        {"vendor JRE present: nothing written, an old mirror stays", key(sunJre, current("1.4")) + jdk14 + oldMirror, underSun(oldMirror)},
        {"JDK only: mirrored", jdk14, underSun(mirror14)},
        {"a complete mirror is rewritten; versions gone from the JDK stay", jdk14 + oldMirror,
         underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.3", "/old") + mirrored(sunMirror, "1.4", "/opt/j14") +
                  mirrored(sunMirror, "1.4.2_05", "/opt/j142"))},
        {"JDK key without versions and no mirror: nothing", key(sunJdk, current("1.4")), ""},
        {"both vendors, IBM first",
         jdk14 + key(ibmJdk, current("1.4.2")) + version(ibmJdk, "1.4.2", home("/ibm")),
         key(maker) + key(maker + "\\IBM") + key(ibmMirror, current("1.4.2")) + mirrored(ibmMirror, "1.4.2", "/ibm") +
             key(maker + "\\JavaSoft") + mirror14},
        {"IBM JRE present, Sun JDK only", jdk14 + key(ibmJre) + key(ibmJdk, current("1")) + version(ibmJdk, "1", home("/ibm")),
         underSun(mirror14)},
        {"no administrator rights: nothing written, still exit 0 and the broadcast", jdk14 + oldMirror, underSun(oldMirror), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.before);
        win32::registry::setMachineReadOnly(c.readOnly);
        runOnce();
        win32::registry::setMachineReadOnly(false);
        EXPECT_EQ(c.after, exported(maker));
    }
}

TEST_F(Pathfix, EveryRunRewritesTheValues) {
    load(key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("/opt/j14")) +
         key(sunMirror, current("1.4")) + version(sunMirror, "1.4", home("/tampered") + sz("RuntimeLib", "/tmp/evil.so")));
    runOnce();
    runOnce();
    EXPECT_EQ(underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", "/opt/j14")), exported(maker));
}

namespace {

// Runs the real program with the registry in a file; answers its exit status.
int runProgram(const std::string& registryFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("NUVIX_REGISTRY=", 0) != 0) env.push_back(*e);
    env.push_back("NUVIX_REGISTRY=" + registryFile);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char program[] = PATHFIX_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST_F(Pathfix, TheProgramWritesTheRegistryFileAndExitsWithZero) {
    const std::string file = std::string(SETUP_TEMP_DIR) + "/program-" + std::to_string(::getpid()) + ".reg";
    std::ofstream(file) << "Windows Registry Editor Version 5.00\n\n"
                        << key(sunJdk, current("1.4")) << "\n" << version(sunJdk, "1.4", home("/opt/j14"));
    EXPECT_EQ(0, runProgram(file));
    win32::registry::useFileStore(file);
    EXPECT_EQ(underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", "/opt/j14")), exported(maker));

    // A registry file that cannot be read or written changes nothing about the exit status.
    const std::string missingFolder = std::string(SETUP_TEMP_DIR) + "/no-such-folder/registry.reg";
    EXPECT_EQ(0, runProgram(missingFolder));
    win32::registry::useMemoryStore();
    std::remove(file.c_str());
    EXPECT_EQ("", readFile(missingFolder));
}
