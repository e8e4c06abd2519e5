// JVM discovery in the registry and the add-in's JRE mirror, over registry fixtures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "JvmDiscovery.hpp"
#include "JvmRegistryFixtures.hpp"
#include "RegistryAccess.hpp"
#include "SharedKeySecurity.hpp"
#include "TempFolders.hpp"

using namespace testsupport::reg;
using namespace testsupport::jvmreg;

namespace {

// The IBM mirror's keys as the store writes them (see underSun).
std::string underIbm(const std::string& body) { return body; }

// TearDown clears the read-only flag, so a case that fails while the machine hive is read-only
// cannot affect later tests.
class JvmRegistry : public ::testing::Test {
protected:
    void TearDown() override { win32::registry::setMachineReadOnly(false); }
};

} // namespace

TEST_F(JvmRegistry, MirrorScenarios) {
    // Longer than the 260-byte name buffer, though no longer than a key name may be: 150
    // characters of two bytes each.
    std::string manyBytes;
    // 150 pairs of bytes give a 300-byte name. That exceeds the 260-byte buffer while staying at
    // 150 characters.
    for (int i = 0; i < 150; ++i) manyBytes += "\xC3\xA9";
    // jdk14 registers a JDK whose current version is 1.4, with two versions that each have a home.
    // mirror14 is what mirroring it should write.
    const std::string jdk14 = key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("/opt/j14")) +
                              version(sunJdk, "1.4.2_05", home("/opt/j142"));
    const std::string mirror14 = key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", "/opt/j14") +
                                 mirrored(sunMirror, "1.4.2_05", "/opt/j142");
    // oldMirror is a complete mirror whose current version (1.3) differs from jdk14. It shows when
    // an existing mirror is kept and when it is deleted.
    const std::string oldMirror = key(sunMirror, current("1.3")) + mirrored(sunMirror, "1.3", "/old");
    // longHome is exactly 1024 bytes: one slash and 1023 'a'.
    const std::string longHome = "/" + std::string(1023, 'a');
    std::string longHomeHex;
    // The loop spells longHome as comma-separated hex bytes, '/' as 2f and 'a' as 61. This gives a
    // hex(1) value with no terminating zero byte.
    for (char c : longHome) longHomeHex += (longHomeHex.empty() ? "" : ",") + std::string(c == '/' ? "2f" : "61");
    struct Case {
        const char* what;
        std::string before;
        std::string after;   // the maker's keys afterwards
        bool readOnly = false;
    };
    // after is compared with exported(maker), so "" means nothing was written under maker. When a
    // mirror is deleted only its parent key remains. A 1024-byte home is accepted, while appending
    // one "b" (1025 bytes) makes the home count as missing, leaving that version's mirror key
    // empty. The over-long version name stops enumeration, so 1.5 after it is never mirrored.
    const Case cases[] = {
        {"vendor JRE present, no mirror: nothing written", key(sunJre, current("1.4")) + version(sunJre, "1.4", home("/jre")) + jdk14, ""},
        {"JDK only: every version mirrored, current version copied", jdk14, underSun(mirror14)},
        {"complete mirror and the vendor JRE installed since: mirror deleted", key(sunJre, current("1.4")) + jdk14 + oldMirror,
         key(maker + "\\JavaSoft")},
        {"complete mirror, still no vendor JRE: left as it is though the JDK changed", jdk14 + oldMirror, underSun(oldMirror)},
        {"mirror without current version: rebuilt over its keys, stale versions stay",
         jdk14 + key(sunMirror) + mirrored(sunMirror, "1.3", "/old") + version(sunMirror, "1.4", home("/stale") + sz("Other", "kept")),
         underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.3", "/old") +
                  version(sunMirror, "1.4", home("/opt/j14") + sz("Other", "kept") + sz("RuntimeLib", "/opt/j14/lib/server/libjvm.so")) +
                  mirrored(sunMirror, "1.4.2_05", "/opt/j142"))},
        {"JDK key without versions and no mirror: nothing, not even the current version", key(sunJdk, current("1.4")), ""},
        {"JDK version without or with an empty home: its mirror key stays empty",
         key(sunJdk, current("1.5")) + version(sunJdk, "1.4") + version(sunJdk, "1.4.1", home("")) + version(sunJdk, "1.5", home("/opt/j15")),
         underSun(key(sunMirror, current("1.5")) + version(sunMirror, "1.4") + version(sunMirror, "1.4.1") +
                  mirrored(sunMirror, "1.5", "/opt/j15"))},
        {"JDK without current version: versions only", version(sunJdk, "1.4", home("/opt/j14")),
         underSun(mirrored(sunMirror, "1.4", "/opt/j14"))},
        {"neither JRE nor JDK: nothing", key(hklm + "SOFTWARE\\Other", current("1")), ""},
        {"a 1024-byte home without terminating zero is read within its length",
         key(sunJdk, current("9")) + version(sunJdk, "9", "\"JavaHome\"=hex(1):" + longHomeHex + "\n"),
         underSun(key(sunMirror, current("9")) + mirrored(sunMirror, "9", longHome))},
        {"a home longer than 1024 bytes counts as missing",
         key(sunJdk, current("9")) + version(sunJdk, "9", home(longHome + "b")), underSun(key(sunMirror, current("9")) + version(sunMirror, "9"))},
        {"a version name longer than the name buffer ends the enumeration",
         key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("/opt/j14")) + version(sunJdk, "1.4" + manyBytes, home("/x")) +
             version(sunJdk, "1.5", home("/opt/j15")),
         underSun(key(sunMirror, current("1.4")) + mirrored(sunMirror, "1.4", "/opt/j14"))},
        {"both vendors", jdk14 + key(ibmJdk, current("1.4.2")) + version(ibmJdk, "1.4.2", home("/ibm")),
         underIbm(key(ibmMirror, current("1.4.2")) + mirrored(ibmMirror, "1.4.2", "/ibm")) + underSun(mirror14)},
        {"IBM JRE present: only Sun mirrored", jdk14 + key(ibmJre, current("1.4.2")) + key(ibmJdk, current("1.4.2")) + version(ibmJdk, "1.4.2", home("/ibm")),
         underSun(mirror14)},
        {"no administrator rights: nothing written", jdk14, "", true},
        {"no administrator rights: an outdated mirror stays", key(sunJre, current("1.4")) + jdk14 + oldMirror, underSun(oldMirror), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.before);
        // The read-only flag covers only the mirror call and is cleared before exporting. The last
        // two cases therefore show that refused writes leave the registry as loaded.
        win32::registry::setMachineReadOnly(c.readOnly);
        // Under KeepComplete, a complete mirror stays as it is even when the JDK changed. It is
        // deleted only once the vendor JRE key exists, and it is rebuilt only when it lacks a
        // current version.
        mirrorAllVendors(MirrorPolicy::KeepComplete);
        win32::registry::setMachineReadOnly(false);
        EXPECT_EQ(c.after, exported(maker));
    }
}

TEST_F(JvmRegistry, MirrorFollowsTheJdkLayoutOnDisk) {
    // A JDK 9+ home is its own JRE home; an older one keeps its JRE in jre/.
    const std::string modern = NUVIX_JAVA_HOME_DIR;
    const std::string old = testsupport::programTempFolder() + "/oldjdk";
    const std::string oldLibrary = old + "/jre/lib/amd64/server/libjvm.so";
    // This builds a minimal older-layout tree in which only the jre/lib/amd64/server library
    // exists. The mirror must find the JRE under jre/ and the library there.
    for (const char* dir : {"", "/jre", "/jre/lib", "/jre/lib/amd64", "/jre/lib/amd64/server"}) ::mkdir((old + dir).c_str(), 0755);
    std::ofstream(oldLibrary) << "";
    load(key(sunJdk, current("17")) + version(sunJdk, "17", home(modern)) + version(sunJdk, "1.8", home(old)));
    mirrorAllVendors(MirrorPolicy::KeepComplete);
    // Version keys export in byte order, so "1.8" precedes "17" because '.' sorts before '7'. The
    // modern home maps to itself with lib/server/libjvm.so.
    EXPECT_EQ(underSun(key(sunMirror, current("17")) +
                       version(sunMirror, "1.8", home(old + "/jre") + sz("RuntimeLib", oldLibrary)) +
                       version(sunMirror, "17", home(modern) + sz("RuntimeLib", modern + "/lib/server/libjvm.so"))),
              exported(maker));
}

TEST_F(JvmRegistry, SharedKeySecurityGrantsReadOnly) {
    SharedKeySecurity security;
    ASSERT_TRUE(security.Initialize());
    // The descriptor grants one entry read and execute rights only. The attributes point at that
    // same descriptor and are not inheritable.
    const SecurityDescriptor& d = security.descriptor();
    EXPECT_EQ(1, d.revision);
    ASSERT_TRUE(d.daclPresent && d.dacl);
    ASSERT_EQ(1u, d.dacl->entries.size());
    EXPECT_EQ("S-1-5-11", d.dacl->entries[0].sid);
    EXPECT_EQ(GENERIC_READ | GENERIC_EXECUTE, d.dacl->entries[0].mask);
    EXPECT_EQ(0u, d.dacl->entries[0].mask & GENERIC_WRITE);
    const win32::SECURITY_ATTRIBUTES a = security.attributes();
    EXPECT_EQ(&d, a.lpSecurityDescriptor);
    EXPECT_FALSE(a.bInheritHandle);
}

namespace {
// describe writes one "name|jreHome|jdkHome" line per definition in set order, so the expected
// strings also fix ordering.
std::string describe(const JvmSet& set) {
    std::string out;
    for (const JvmDefinition& d : set) out += d.name + "|" + d.jreHome + "|" + d.jdkHome + "\n";
    return out;
}
} // namespace

TEST_F(JvmRegistry, DiscoveryScenarios) {
    struct Case {
        const char* what;
        std::string registry;
        std::string found;
        std::string installed;
        bool readOnly = false;
    };
    const std::string sunJre14 = key(sunJre, current("1.4")) + version(sunJre, "1.4", home("/jre14"));
    const std::string sunJdk14 = key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("/jdk14"));
    // found lists JRE versions, falling back to the mirror when the vendor JRE key is missing,
    // with the JDK home joined by version. installed additionally needs the JDK's current version.
    // A JDK version with an empty home drops its JVM from both lists, while a JRE version without
    // a JDK keeps an empty JDK home in found only.
    const Case cases[] = {
        {"vendor JRE and JDK", sunJre14 + sunJdk14, "SUN1.4|/jre14|/jdk14\n", "SUN1.4|/jre14|/jdk14\n"},
        {"the vendor JRE key wins over a mirror", sunJre14 + sunJdk14 + key(sunMirror, current("1.4")) + version(sunMirror, "1.4", home("/mirror")),
         "SUN1.4|/jre14|/jdk14\n", "SUN1.4|/jre14|/jdk14\n"},
        {"the mirror stands in for a missing JRE key", sunJdk14 + key(sunMirror, current("1.4")) + version(sunMirror, "1.4", home("/mirror")),
         "SUN1.4|/mirror|/jdk14\n", "SUN1.4|/mirror|/jdk14\n"},
        {"neither JRE nor mirror: the vendor contributes nothing", sunJdk14, "", ""},
        {"JRE versions without or with an empty home are passed over",
         sunJre14 + version(sunJre, "1.3") + version(sunJre, "1.2", home("")) + sunJdk14, "SUN1.4|/jre14|/jdk14\n", "SUN1.4|/jre14|/jdk14\n"},
        {"a JDK version with an empty home removes its JVM", sunJre14 + key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("")), "", ""},
        {"a JRE version without JDK keeps an empty JDK home; a JDK version without JRE is ignored",
         sunJre14 + version(sunJre, "1.3", home("/jre13")) + key(sunJdk, current("1.6")) + version(sunJdk, "1.4", home("/jdk14")) +
             version(sunJdk, "1.6", home("/jdk16")),
         "SUN1.3|/jre13|\nSUN1.4|/jre14|/jdk14\n", ""},
        {"no current JDK version: nothing installed", sunJre14 + version(sunJdk, "1.4", home("/jdk14")), "SUN1.4|/jre14|/jdk14\n", ""},
        {"no JDK key: found but not installed", sunJre14, "SUN1.4|/jre14|\n", ""},
        {"both vendors, IBM listed first",
         sunJre14 + sunJdk14 + key(ibmJre) + version(ibmJre, "1.4.2", home("/ibmjre")) + key(ibmJdk, current("1.4.2")) +
             version(ibmJdk, "1.4.2", home("/ibmjdk")),
         "IBM1.4.2|/ibmjre|/ibmjdk\nSUN1.4|/jre14|/jdk14\n", "IBM1.4.2|/ibmjre|/ibmjdk\nSUN1.4|/jre14|/jdk14\n"},
        {"no administrator rights: discovery still reads", sunJre14 + sunJdk14, "SUN1.4|/jre14|/jdk14\n", "SUN1.4|/jre14|/jdk14\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.registry);
        win32::registry::setMachineReadOnly(c.readOnly);
        // Both sets are seeded with a stale entry. Expecting them to hold only discovered JVMs
        // proves EnumerateJvms clears its outputs first.
        JvmSet found{JvmDefinition{"stale", "", "", {}, {}}}, installed = found;
        EnumerateJvms(found, installed);
        EXPECT_EQ(c.found, describe(found));
        EXPECT_EQ(c.installed, describe(installed));
    }
}

TEST_F(JvmRegistry, AJdkOnlyMachineIsListedThroughItsMirror) {
    // The wizard's order: mirror IBM, then Sun, then enumerate.
    load(key(sunJdk, current("1.4")) + version(sunJdk, "1.4", home("/opt/j14")) + version(sunJdk, "1.4.2_05", home("/opt/j142")));
    // Mirroring first writes a mirror whose homes are the JDK homes. Enumeration then finds both
    // versions with identical JRE and JDK homes, but installs only the current 1.4.
    mirrorAllVendors(MirrorPolicy::KeepComplete);
    JvmSet found, installed;
    EnumerateJvms(found, installed);
    EXPECT_EQ("SUN1.4|/opt/j14|/opt/j14\nSUN1.4.2_05|/opt/j142|/opt/j142\n", describe(found));
    EXPECT_EQ("SUN1.4|/opt/j14|/opt/j14\n", describe(installed));
}

// A registered JDK that the wizard cannot list is said in pathfix's words; one it lists, or a
// vendor not registered, is not.
TEST_F(JvmRegistry, WhyARegisteredJdkGivesNoJvmToList) {
    const std::string jdk = NUVIX_JAVA_HOME_DIR;
    struct Case {
        const char* what;
        std::string registry;
        std::string installed;
        std::vector<std::string> problems;  // a line ending in "..." is matched by its beginning
        bool readOnly = false;
    };
    // The expected messages are built from the same key names as sunJvmKeys, so they track any
    // change to those keys.
    const std::string sunKey = sunJvmKeys.jdkKey, mirrorKey = sunJvmKeys.mirrorKey;
    const Case cases[] = {
        {"listed", key(sunJdk, current("17")) + version(sunJdk, "17", home(jdk)), "SUN17|" + jdk + "|" + jdk + "\n", {}},
        {"nothing registered", "", "", {}},
        {"a CurrentVersion naming no version key", key(sunJdk, current("18")) + version(sunJdk, "17", home(jdk)), "",
         {"the JRE mirror " + mirrorKey + " names no current JDK: the CurrentVersion \"18\" of " + sunKey +
          " is no version key of it"}},
        {"no CurrentVersion", key(sunJdk) + version(sunJdk, "17", home(jdk)), "",
         {"the JRE mirror " + mirrorKey + " names no current JDK: " + sunKey +
          " has no CurrentVersion, and the add-in lists no JDK of a mirror without one"}},
        {"no version key", key(sunJdk, current("17")), "",
         {"the JRE mirror " + mirrorKey + " was not written: " + sunKey + " has no version key"}},
        {"a current version without JavaHome", key(sunJdk, current("17")) + version(sunJdk, "17"), "",
         {"the JRE mirror " + mirrorKey + "\\17 names no JDK: " + sunKey + "\\17 has no JavaHome"}},
        {"a mirror the registry refuses", key(sunJdk, current("17")) + version(sunJdk, "17", home(jdk)), "",
         {"the JRE mirror " + mirrorKey + "..."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.registry);
        win32::registry::setMachineReadOnly(c.readOnly);
        JvmSet found, installed;
        // DiscoverJvms returns one text per reason a registered JDK gives no listed JVM. A listed
        // JDK, or an empty registry, gives none.
        const std::vector<std::string> problems = DiscoverJvms(found, installed);
        EXPECT_EQ(c.installed, describe(installed));
        ASSERT_EQ(c.problems.size(), problems.size()) << (problems.empty() ? "" : problems[0]);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const std::string& expected = c.problems[i];
            // An expectation ending in "..." is a prefix. Only its first size()-3 characters are
            // compared, because the rest of the refused-mirror message is not fixed by this test.
            if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
                EXPECT_EQ(expected.substr(0, expected.size() - 3), problems[i].substr(0, expected.size() - 3))
                    << problems[i];
            else
                EXPECT_EQ(expected, problems[i]);
        }
        // The flag is cleared inside the loop, so each case starts with a writable registry.
        win32::registry::setMachineReadOnly(false);
    }
}

TEST_F(JvmRegistry, ValuesAreReadWithinTheLengthTheRegistryReturns) {
    // Binary and unterminated values: the text ends at the first zero or at the value's end.
    load(key(hklm + "SOFTWARE\\T", "\"a\"=hex(1):61,62,00,63\n\"b\"=hex:41,42\n\"c\"=dword:00000041\n\"d\"=\"\"\n"));
    RegistryKey k;
    ASSERT_TRUE(k.open(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\T", win32::KEY_READ));
    std::string v = "untouched";
    EXPECT_TRUE(readStringValue(k.get(), "a", v));
    EXPECT_EQ("ab", v);
    EXPECT_TRUE(readStringValue(k.get(), "b", v));
    EXPECT_EQ("AB", v);
    EXPECT_TRUE(readStringValue(k.get(), "c", v));
    EXPECT_EQ("A", v);
    EXPECT_TRUE(readStringValue(k.get(), "d", v));
    EXPECT_EQ("", v);
    // v is reset before the missing value is read, so the check proves that a failed read leaves
    // the output untouched.
    v = "untouched";
    EXPECT_FALSE(readStringValue(k.get(), "missing", v));
    EXPECT_EQ("untouched", v);
}
