// The setup program pathfix: its mirror passes over registry fixtures, its broadcast, its exit
// status, and the real program run against a registry file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "JreMirror.hpp"
#include "JvmRegistryFixtures.hpp"
#include "Pathfix.hpp"
#include "RunProgram.hpp"
#include "win32/system.h"

using namespace testsupport::reg;
using namespace testsupport::jvmreg;

namespace {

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
    EXPECT_EQ(0, runPathfixProgram(file));
    win32::registry::useFileStore(file);
    EXPECT_EQ(underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", "/opt/j14")), exported(maker));

    // A registry file that cannot be read or written changes nothing about the exit status.
    const std::string missingFolder = std::string(SETUP_TEMP_DIR) + "/no-such-folder/registry.reg";
    EXPECT_EQ(0, runPathfixProgram(missingFolder));
    win32::registry::useMemoryStore();
    std::remove(file.c_str());
    EXPECT_EQ("", readFile(missingFolder));
}
