// Finding the Java runtime through registry fixtures. Every test runs in its own process, so a
// test that creates the virtual machine has it to itself.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "JvmFixture.h"
#include "win32/registry.h"
#include "TempFolders.hpp"

using namespace jni_helpers;
using rt::narrow;

namespace {

const std::string jvmLibrary = RT_JVM_LIBRARY;
const std::string sunKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment";
const std::string ibmKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\IBM\\Java2 Runtime Environment";
const std::string sunMirror = "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment";

std::string section(const std::string& key, const std::string& values) {
    return "[" + key + "]\n" + values + "\n";
}
std::string runtimeLib(const std::string& path) { return "\"RuntimeLib\"=\"" + path + "\"\n"; }
std::string currentVersion(const std::string& v) { return "\"CurrentVersion\"=\"" + v + "\"\n"; }

// The registry as a file named by NUVIX_REGISTRY, as programs find it.
void useRegistryFile(const std::string& text) {
    const std::string path = testsupport::programTempFolder() + "/registry-" + std::to_string(::getpid()) + ".reg";
    std::ofstream(path) << "Windows Registry Editor Version 5.00\n\n" << text;
    setenv("NUVIX_REGISTRY", path.c_str(), 1);
    win32::registry::useDefaultStore();
}

void useRegistryMemory(const std::string& text) {
    win32::registry::useMemoryStore();
    win32::registry::importText(text);
}

class Discovery : public ::testing::Test {
protected:
    void SetUp() override {
        JVM::clearClassPath();
        JVM::initClassPath(RT_FIXTURE_CP);
        JVM::clearOptions();
        JVM::addOption("-Xrs");
    }
    void TearDown() override {
        const char* path = std::getenv("NUVIX_REGISTRY");
        if (path) std::remove(path);
        unsetenv("NUVIX_REGISTRY");
    }
    // The created machine runs Java.
    void expectWorkingJvm() {
        ASSERT_NE(nullptr, JVM::javaVM);
        jclass cls = JNIEnvHelper::FindClass("rtfix/Fixture");
        ASSERT_NE(nullptr, cls);
        EXPECT_EQ(9, JNIEnvHelper::CallStaticIntMethod(cls, JNIEnvHelper::GetStaticMethodID(cls, "square", "(I)I"), 3));
        JNIEnvHelper::DeleteLocalRef(cls);
    }
};

} // namespace

TEST_F(Discovery, VendorKeyWinsOverTheMirror) {
    useRegistryFile(section(sunKey, currentVersion("17")) + section(sunKey + "\\17", runtimeLib(jvmLibrary)) +
                    section(sunMirror, currentVersion("17")) + section(sunMirror + "\\17", runtimeLib("/nonexistent/libjvm.so")));
    JVM::load();
    expectWorkingJvm();
    EXPECT_EQ(SUN_JRE, JVM::jreTypeLoaded);
    EXPECT_EQ("17", narrow(JVM::_strVersion));
}

TEST_F(Discovery, MirrorKeyWhenTheVendorKeyIsMissing) {
    useRegistryFile(section(sunMirror, currentVersion("17.0")) + section(sunMirror + "\\17.0.2", runtimeLib(jvmLibrary)));
    JVM::load(SUN_JRE, CSmartString());
    expectWorkingJvm();
    EXPECT_EQ("17.0", narrow(JVM::_strVersion));
}

TEST_F(Discovery, VersionPrefixSkipsSubkeysWithoutRuntimeLibrary) {
    useRegistryMemory(section(sunKey, currentVersion("9")) + section(sunKey + "\\1.4", "\"JavaHome\"=\"/x\"\n") +
                      section(sunKey + "\\1.4.2", runtimeLib(jvmLibrary)) + section(sunKey + "\\9", runtimeLib("/nonexistent")));
    JVM::load(SUN_JRE, "1.4");
    expectWorkingJvm();
    EXPECT_EQ("1.4", narrow(JVM::_strVersion));
    EXPECT_EQ(JNI_VERSION_1_4, JVM::version());
}

TEST_F(Discovery, SecondVendorWhenTheFirstHasNone) {
    useRegistryMemory(section(ibmKey, currentVersion("17")) + section(ibmKey + "\\17", runtimeLib(jvmLibrary)));
    JVM::load();
    expectWorkingJvm();
    EXPECT_EQ(IBM_JRE, JVM::jreTypeLoaded);
}

TEST_F(Discovery, KeysAreOpenedReadOnly) {
    // A user without administrator rights can still load the runtime.
    useRegistryMemory(section(sunKey, currentVersion("17")) + section(sunKey + "\\17", runtimeLib(jvmLibrary)));
    win32::registry::setMachineReadOnly(true);
    JVM::load(SUN_JRE, CSmartString());
    win32::registry::setMachineReadOnly(false);
    expectWorkingJvm();
}

TEST_F(Discovery, NothingLoadableIsAnInitializationExceptionThatSaysWhy) {
    struct Case {
        const char* what;
        std::string registry;
        const char* version;
        const char* versionAfter;   // the creation failed after the lookup chose a version
        std::string says;           // part of the message after "Failed to initialize JVM: "
    };
    // Before pathfix has run there is neither key; the message says what makes the second.
    const std::string noKey = "neither " + sunKey + " nor " + sunMirror +
                              " is in the in-memory registry (NUVIX_REGISTRY is not set): pathfix makes the second "
                              "from the vendor's registered JDK";
    const Case cases[] = {
        {"no keys at all", "", "", "", noKey},
        {"only an unrelated vendor key", section("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other", currentVersion("17")), "", "", noKey},
        {"no current version", section(sunKey, "") + section(sunKey + "\\17", runtimeLib(jvmLibrary)), "", "",
         sunKey + " has no value CurrentVersion"},
        {"no matching version", section(sunKey, currentVersion("1.4")) + section(sunKey + "\\17", runtimeLib(jvmLibrary)),
         "1.4", "", "no subkey of " + sunKey + " for version \"1.4\" has a value RuntimeLib"},
        {"no runtime library value", section(sunKey, currentVersion("17")) + section(sunKey + "\\17", "\"JavaHome\"=\"/x\"\n"),
         "", "", "no subkey of " + sunKey + " for version \"17\" has a value RuntimeLib"},
        {"runtime library not readable", section(sunKey, currentVersion("17")) + section(sunKey + "\\17", runtimeLib("/nonexistent/libjvm.so")),
         "", "17", "cannot load the Java runtime library /nonexistent/libjvm.so: /nonexistent/libjvm.so: cannot open shared object file"},
        {"runtime library is no Java runtime", section(sunKey, currentVersion("17")) + section(sunKey + "\\17", runtimeLib("libm.so.6")),
         "", "17", "libm.so.6 has no function JNI_GetDefaultJavaVMInitArgs"},
        {"vendor key in another root", section("HKEY_CURRENT_USER\\SOFTWARE\\JavaSoft\\Java Runtime Environment", currentVersion("17")) +
                                           section("HKEY_CURRENT_USER\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17", runtimeLib(jvmLibrary)),
         "", "", noKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useRegistryMemory(c.registry);
        JVM::_strVersion = "";
        try {
            JVM::load(SUN_JRE, c.version);
            ADD_FAILURE() << "no exception";
        } catch (const InitializationException& e) {
            EXPECT_EQ(0u, narrow(e.getMessage()).find("Failed to initialize JVM: " + c.says)) << narrow(e.getMessage());
        }
        EXPECT_EQ(c.versionAfter, narrow(JVM::_strVersion));
        // Both vendors were tried, and the message says why neither served.
        try {
            JVM::load();
            ADD_FAILURE() << "no exception";
        } catch (const InitializationException& e) {
            const std::string message = narrow(e.getMessage());
            EXPECT_NE(std::string::npos, message.find(c.says)) << message;
            EXPECT_NE(std::string::npos, message.find("; neither " + ibmKey)) << message;
        }
        EXPECT_EQ(0, static_cast<int>(JVM::jreTypeLoaded));
        EXPECT_EQ(nullptr, JVM::javaVM);
    }
    EXPECT_THROW(JNIEnvHelper::getEnv(), EnvironmentNotInitializedException);

    // The registry file that is named but missing is named in the message.
    useRegistryFile("");
    const std::string path = std::getenv("NUVIX_REGISTRY");
    std::remove(path.c_str());
    try {
        JVM::load(SUN_JRE, CSmartString());
        ADD_FAILURE() << "no exception";
    } catch (const InitializationException& e) {
        EXPECT_NE(std::string::npos, narrow(e.getMessage()).find(" is in the registry file " + path + ", which does not exist"))
            << narrow(e.getMessage());
    }

    // A FIFO named as the registry is not waited on; the message says what it is. Should it be
    // waited on, the alarm ends the test.
    ASSERT_EQ(0, mkfifo(path.c_str(), 0644));
    win32::registry::useDefaultStore();
    ::alarm(30);
    try {
        JVM::load();
        ADD_FAILURE() << "no exception";
    } catch (const InitializationException& e) {
        EXPECT_NE(std::string::npos,
                  narrow(e.getMessage()).find(" is in the registry file " + path + ", which is not a regular file (a FIFO)"))
            << narrow(e.getMessage());
    }
    ::alarm(0);
}

TEST_F(Discovery, OverlongSubkeyNameDoesNotEndTheSearch) {
    // A name longer than the enumeration's buffer sorts before the version that matches: longer in
    // bytes, as a key name of at most 255 characters can be (150 characters of two bytes).
    std::string overlong = "10";
    for (int i = 0; i < 150; ++i) overlong += "\xC3\xA9";
    useRegistryMemory(section(sunKey, currentVersion("17")) + section(sunKey + "\\" + overlong, runtimeLib("/nonexistent")) +
                      section(sunKey + "\\17", runtimeLib(jvmLibrary)));
    JVM::load(SUN_JRE, CSmartString());
    expectWorkingJvm();
    EXPECT_EQ("17", narrow(JVM::_strVersion));
}
