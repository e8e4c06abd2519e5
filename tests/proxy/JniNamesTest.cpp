// The JNI entry-point names of generated native stubs against those that `javac -h` wrote for
// the same classes: overloads, nested classes, "_" and "$" in names, names outside ASCII.
#include "ProxyTestSupport.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <regex>
#include <set>

namespace {

std::set<std::string> namesIn(const std::string& text)
{
    std::set<std::string> names;
    // Captures each function name that follows JNICALL, up to the first blank or "(". Both the
    // javac headers and the generated stubs declare their names in this form.
    static const std::regex entry("JNICALL\\s+(Java_[^\\s(]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

TEST(JniNames, MatchJavacHeaders)
{
    proxytest::freshState();
    GenerationContext run;
    const std::string headers = std::string(PROXY_FIXTURES) + "/jni_headers";
    std::set<std::string> expected;
    DIR* dir = opendir(headers.c_str());
    ASSERT_NE(dir, nullptr);
    // Every .h file in the fixture folder adds its names; other entries, "." and ".." included,
    // are skipped.
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() > 2 && name.compare(name.size() - 2, 2, ".h") == 0) {
            std::set<std::string> found = namesIn(proxytest::readText(headers + "/" + name));
            expected.insert(found.begin(), found.end());
        }
    }
    closedir(dir);
    // Sets a floor on the names read, so a nearly empty fixture folder fails here instead of being
    // compared.
    ASSERT_GE(expected.size(), 18u);

    const std::string out = proxytest::makeTempDir();
    std::set<std::string> written;
    for (const char* cls : {"p.Derived", "p.Natives", "p.Natives$Inner", "p.My_Class$Odd", "q.\xc3\x9c" "ber", "p.Reserved",
                            "p.Accessors", "p.AccessorsReordered", "linux.unix"}) {
        ProxyGenerator generator(run, cls);
        generator.setImplementNatives(true);
        ASSERT_TRUE(generator.writeProxy(out, false)) << cls;
        // The stub file takes the class name with its dots turned into underscores:
        // "p.Natives$Inner" gives "p_Natives$InnerJNIProxy.cpp".
        std::string base = replaceChar(cls, '.', '_');
        std::set<std::string> found = namesIn(proxytest::readText(out + base + "JNIProxy.cpp"));
        written.insert(found.begin(), found.end());
    }
    // The sets must be equal: every name javac wrote is generated, and no stub adds a name javac
    // did not write.
    EXPECT_EQ(written, expected);
}

} // namespace
