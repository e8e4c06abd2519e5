// Generated proxy texts against golden files, the shared declaration files, and the failure
// log. Set PROXY_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change.
#include "ProxyTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

struct Scenario {
    std::string name;
    std::string className;
    bool precompiledHeader;
    bool natives;
    bool withDefProxies;
    std::function<void()> setUp;
    std::set<std::string> excluded;
};

void compareWithGolden(const std::string& scenario, const std::string& file, const std::string& text)
{
    const std::string dir = std::string(PROXY_GOLDEN) + "/" + scenario;
    const std::string path = dir + "/" + file;
    if (std::getenv("PROXY_UPDATE_GOLDEN") != nullptr) {
        mkdir(dir.c_str(), 0755);
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(proxytest::fileExists(path)) << path;
    EXPECT_EQ(text, proxytest::readText(path)) << "differs from " << path;
}

class Writer : public testing::Test {
protected:
    void SetUp() override { proxytest::freshState(); }
    void TearDown() override { proxytest::freshState(); }
};

TEST_F(Writer, GoldenTexts)
{
    static NameSubstitutionMap substitutions{{"p", "pk"}, {"Outer", "Out"}, {"make", "build"}, {"value", "amount"}};
    const Scenario scenarios[] = {
        // Constants and fields of every type, overloads, static and instance members, arrays,
        // constructors, main, names that C++ reserves; with the shared declaration files.
        {"box", "p.Box", true, false, true, [] {}, {}},
        {"default_package", "Plain", false, false, false, [] {}, {}},
        {"interface", "p.Shape", false, false, false, [] {}, {}},
        {"nested", "p.Outer$Inner", false, false, false, [] {}, {}},
        {"natives", "p.Natives", false, true, false, [] {}, {}},
        {"filters", "p.Derived", false, false, false,
         [] {
             setMethodsExcludePrivate(true);
             setFieldsExcludeProtected(true);
             setMethodsExcludeRegular(true);
         },
         {"mine()V", "ownI", "<init>()V"}},
        {"prefixes_substitutions", "p.Outer", false, false, true,
         [] {
             setFieldPrefix(true);
             setMethodPrefix(true);
             setNameSubstitutions(&substitutions);
         },
         {}},
        {"prefixes_substitutions_inner", "p.Outer$Inner", false, false, false,
         [] {
             setFieldPrefix(true);
             setMethodPrefix(true);
             setNameSubstitutions(&substitutions);
         },
         {}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        proxytest::freshState();
        s.setUp();
        const std::string out = proxytest::makeTempDir();
        ProxyGenerator g(s.className);
        g.setImplementNatives(s.natives);
        if (!s.excluded.empty())
            g.excludedMembers = &s.excluded;
        ASSERT_TRUE(g.writeProxy(out, s.precompiledHeader));
        const std::string base = replaceChar(s.className, '.', '_') + "JNIProxy";
        compareWithGolden(s.name, base + ".h", proxytest::readText(out + base + ".h"));
        compareWithGolden(s.name, base + ".cpp", proxytest::readText(out + base + ".cpp"));
        if (s.withDefProxies) {
            ASSERT_TRUE(generateDefProxies(out, s.precompiledHeader));
            compareWithGolden(s.name, "defproxies.h", proxytest::readText(out + "defproxies.h"));
            compareWithGolden(s.name, "defproxies.cpp", proxytest::readText(out + "defproxies.cpp"));
        }
        EXPECT_FALSE(proxytest::fileExists(out + "NUVIX.LOG"));
    }
}

TEST_F(Writer, FileNamesKeepDollarAndDefaultPackage)
{
    const std::string out = proxytest::makeTempDir();
    ProxyGenerator nested("p.Outer$Inner");
    ASSERT_TRUE(nested.writeProxy(out, false));
    EXPECT_TRUE(proxytest::fileExists(out + "p_Outer$InnerJNIProxy.h"));
    EXPECT_TRUE(nested.packageParts == (std::vector<std::string>{"p"}));
    ProxyGenerator plain("Plain");
    ASSERT_TRUE(plain.writeProxy(out, false));
    EXPECT_TRUE(proxytest::fileExists(out + "PlainJNIProxy.cpp"));
    EXPECT_TRUE(plain.packageParts.empty());
    EXPECT_EQ(proxiedClassNames, (std::set<std::string>{"Plain", "p.Outer$Inner"}));
}

TEST_F(Writer, FailureLogNamesEveryFileThatCannotOpen)
{
    // Both files unopenable: a folder that does not exist.
    const std::string out = proxytest::makeTempDir();
    const std::string missing = out + "missing/";
    ProxyGenerator g("p.Box");
    EXPECT_FALSE(g.writeProxy(missing, false));
    EXPECT_FALSE(generateDefProxies(missing, false));
    EXPECT_TRUE(proxiedClassNames.empty());

    // Only the header unopenable: a folder stands where the header would be.
    mkdir((out + "p_BoxJNIProxy.h").c_str(), 0755);
    EXPECT_FALSE(g.writeProxy(out, false));
    EXPECT_TRUE(proxytest::fileExists(out + "p_BoxJNIProxy.cpp"));
    EXPECT_EQ(proxytest::readText(out + "p_BoxJNIProxy.cpp"), "");
    EXPECT_EQ(g.headerStream, nullptr);
    EXPECT_EQ(g.sourceStream, nullptr);

    mkdir((out + "log/").c_str(), 0755);
    mkdir((out + "log/defproxies.cpp").c_str(), 0755);
    EXPECT_FALSE(generateDefProxies(out + "log/", false));

    EXPECT_EQ(proxytest::readText(missing + "/NUVIX.LOG"), "");
    EXPECT_EQ(proxytest::readText(out + "/NUVIX.LOG"), "FAILED TO WRITE:" + out + "p_BoxJNIProxy.h\n");
    EXPECT_EQ(proxytest::readText(out + "log//NUVIX.LOG"), "FAILED TO WRITE:" + out + "log/defproxies.cpp\n");
}

TEST_F(Writer, TwoFailingFilesGiveTwoLinesHeaderFirst)
{
    const std::string out = proxytest::makeTempDir();
    mkdir((out + "p_BoxJNIProxy.h").c_str(), 0755);
    mkdir((out + "p_BoxJNIProxy.cpp").c_str(), 0755);
    ProxyGenerator g("p.Box");
    EXPECT_FALSE(g.writeProxy(out, false));
    EXPECT_EQ(proxytest::readText(out + "/NUVIX.LOG"),
              "FAILED TO WRITE:" + out + "p_BoxJNIProxy.h\nFAILED TO WRITE:" + out + "p_BoxJNIProxy.cpp\n");
}

TEST_F(Writer, SharedDeclarationsDeclareEachClassOnce)
{
    static NameSubstitutionMap substitutions{{"util", "utl"}, {"Map$Entry", "Pair"}};
    setNameSubstitutions(&substitutions);
    referencedClassNames = {"java.util.Map$Entry", "java.util.Pair", "java.util.Vector", "java.utl.Vector",
                            "JIntArray1D"};
    proxiedClassNames = {"java.util.Vector"};
    implementedInterfaceNames = {"p.Shape"};
    delegatorClassNames = {"p.Box"};
    const std::string out = proxytest::makeTempDir();
    ASSERT_TRUE(generateDefProxies(out, false));
    const std::string h = proxytest::readText(out + "defproxies.h");
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = h.find(text); at != std::string::npos; at = h.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("class Vector: public JObject_t {"), 1u);
    EXPECT_EQ(count("class Pair: public JObject_t {"), 1u);
    EXPECT_EQ(count("namespace utl {"), 2u);
    EXPECT_EQ(count("namespace util {"), 0u);
    EXPECT_NE(h.find("#include \"java_util_VectorJNIProxy.h\"\n#include \"p_ShapeJNIImpl.h\"\n"
                     "#include \"p_BoxJNIDelegator.h\"\n"),
              std::string::npos);
    EXPECT_EQ(proxytest::readText(out + "defproxies.cpp").substr(0, 25), "#include \"defproxies.h\"\n\n");

    clearGeneratedNames();
    ASSERT_TRUE(generateDefProxies(out, true));
    EXPECT_EQ(proxytest::readText(out + "defproxies.h"),
              "#pragma once\n\n#ifdef _MSC_VER\n#pragma warning(disable: 4305 4309 4715)\n#endif\n"
              "#include \"JNIHelpers.h\"\n");
    EXPECT_EQ(proxytest::readText(out + "defproxies.cpp"),
              "#include \"stdafx.h\"\n#include \"defproxies.h\"\n\nusing namespace ::jni_helpers;\n");
}

} // namespace
