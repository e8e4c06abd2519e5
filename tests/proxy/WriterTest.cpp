// Generated proxy texts against golden files, the shared declaration files, and the failure
// log. Set PROXY_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change.
#include "ProxyTestSupport.hpp"
#include "GeneratedFiles.hpp"
#include "Golden.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>

namespace {

// One golden case. name is the golden subfolder. precompiledHeader goes to every write. natives
// turns on native implementations, and withDefProxies also checks the shared declaration files.
// setUp adjusts the case's fresh context before generation. excluded holds member keys, such as a
// method's name with its descriptor ("mine()V") or a field's bare name, and is passed on only when
// it is not empty.
struct Scenario {
    std::string name;
    std::string className;
    bool precompiledHeader;
    bool natives;
    bool withDefProxies;
    std::function<void(GenerationContext&)> setUp;
    std::set<std::string> excluded;
};

void compareWithGolden(const std::string& scenario, const std::string& file, const std::string& text)
{
    // Each scenario keeps its golden texts in a folder of its own under PROXY_GOLDEN, named after
    // the scenario.
    testsupport::expectGolden(std::string(PROXY_GOLDEN) + "/" + scenario, file, text);
}

// Resets the class path and cache both before and after each test, so that no class read by
// another test is served here; run is new for each test.
class Writer : public testing::Test {
protected:
    void SetUp() override { proxytest::freshState(); }
    void TearDown() override { proxytest::freshState(); }
    GenerationContext run;
};

TEST_F(Writer, GoldenTexts)
{
    // Static so that the captureless setUp lambdas can name it, and so that it outlives every
    // context that holds its address.
    static NameSubstitutionMap substitutions{{"p", "pk"}, {"Outer", "Out"}, {"make", "build"}, {"value", "amount"}};
    const Scenario scenarios[] = {
        // Constants and fields of every type, overloads, static and instance members, arrays,
        // constructors, main, names that C++ reserves; with the shared declaration files.
        {"box", "p.Box", true, false, true, [](GenerationContext&) {}, {}},
        {"default_package", "Plain", false, false, false, [](GenerationContext&) {}, {}},
        {"interface", "p.Shape", false, false, false, [](GenerationContext&) {}, {}},
        {"nested", "p.Outer$Inner", false, false, false, [](GenerationContext&) {}, {}},
        {"natives", "p.Natives", false, true, false, [](GenerationContext&) {}, {}},
        {"filters", "p.Derived", false, false, false,
         [](GenerationContext& run) {
             run.options.filter.methods_bExcludePrivate = true;
             run.options.filter.fields_bExcludeProtected = true;
             run.options.filter.methods_bExcludeRegular = true;
         },
         {"mine()V", "ownI", "<init>()V"}},
        {"prefixes_substitutions", "p.Outer", false, false, true,
         [](GenerationContext& run) {
             run.options.FLDPX = true;
             run.options.MTHPX = true;
             run.substitutions = &substitutions;
         },
         {}},
        {"prefixes_substitutions_inner", "p.Outer$Inner", false, false, false,
         [](GenerationContext& run) {
             run.options.FLDPX = true;
             run.options.MTHPX = true;
             run.substitutions = &substitutions;
         },
         {}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario starts from its own class path state and its own context, which shadows
        // the fixture's run. Names one scenario records therefore never reach another scenario's
        // shared declarations.
        proxytest::freshState();
        GenerationContext run;
        s.setUp(run);
        const std::string out = proxytest::makeTempDir();
        ProxyGenerator g(run, s.className);
        g.setImplementNatives(s.natives);
        if (!s.excluded.empty())
            g.setExcludedMembers(&s.excluded);
        ASSERT_TRUE(g.writeProxy(out, s.precompiledHeader));
        // Only the dots become underscores: "p.Outer$Inner" gives the base
        // "p_Outer$InnerJNIProxy".
        const std::string base = replaceChar(s.className, '.', '_') + "JNIProxy";
        compareWithGolden(s.name, base + ".h", proxytest::readText(out + base + ".h"));
        compareWithGolden(s.name, base + ".cpp", proxytest::readText(out + base + ".cpp"));
        // The shared files are written after the proxy, from the same run, so they reflect what
        // that write recorded.
        if (s.withDefProxies) {
            ASSERT_TRUE(generateDefProxies(run, out, s.precompiledHeader));
            compareWithGolden(s.name, "defproxies.h", proxytest::readText(out + "defproxies.h"));
            compareWithGolden(s.name, "defproxies.cpp", proxytest::readText(out + "defproxies.cpp"));
        }
        // A run that succeeds leaves no failure log in the folder.
        EXPECT_FALSE(proxytest::fileExists(out + "NUVIX.LOG"));
    }
}

TEST_F(Writer, FileNamesKeepDollarAndDefaultPackage)
{
    // The file name keeps "$", while the package parts come only from the dotted prefix. A class
    // in the default package gets no parts and a file named after the class alone.
    const std::string out = proxytest::makeTempDir();
    ProxyGenerator nested(run, "p.Outer$Inner");
    ASSERT_TRUE(nested.writeProxy(out, false));
    EXPECT_TRUE(proxytest::fileExists(out + "p_Outer$InnerJNIProxy.h"));
    EXPECT_TRUE(nested.getPackageParts() == (std::vector<std::string>{"p"}));
    ProxyGenerator plain(run, "Plain");
    ASSERT_TRUE(plain.writeProxy(out, false));
    EXPECT_TRUE(proxytest::fileExists(out + "PlainJNIProxy.cpp"));
    EXPECT_TRUE(plain.getPackageParts().empty());
    // Both successful writes are recorded under their Java names; generateDefProxies includes a
    // proxy header for each name in this set.
    EXPECT_EQ(run.names.proxiedClassNames, (std::set<std::string>{"Plain", "p.Outer$Inner"}));
}

TEST_F(Writer, ClassesNamedLikeTemplateParametersKeepTheirNames)
{
    // The runtime's headers say template <class E, class A>: no names a proxy could clash with.
    const std::string out = proxytest::makeTempDir();
    ProxyGenerator g(run, "p.T");
    ASSERT_TRUE(g.writeProxy(out, false));
    const std::string header = proxytest::readText(out + "p_TJNIProxy.h");
    // Both checks are needed: the plain name is present, and no underscored form appears anywhere
    // in the header.
    EXPECT_NE(header.find("class TJNIProxy"), std::string::npos) << header;
    EXPECT_EQ(header.find("T_JNIProxy"), std::string::npos) << header;
}

TEST_F(Writer, MethodsNamedLikeAccessorsGiveWayToThem)
{
    // A field x has get_x and put_x; Java methods of those names take a "_", as they do beside
    // a reserved word, and a field whose getter a constant already names takes one itself. The
    // class file's order of the members changes nothing.
    const std::string out = proxytest::makeTempDir();
    // Both classes are written to the same folder; their file names differ, so neither overwrites
    // the other.
    for (const char* name : {"p.Accessors", "p.AccessorsReordered"}) {
        ProxyGenerator g(run, name);
        ASSERT_TRUE(g.writeProxy(out, false)) << name;
    }
    const std::string header = proxytest::readText(out + "p_AccessorsJNIProxy.h");
    const std::string source = proxytest::readText(out + "p_AccessorsJNIProxy.cpp");
    // Twelve spaces is the indentation of member declarations in the header. With a line end on
    // both sides, a pattern matches only a whole line, so "jint get_x();" cannot be found inside a
    // longer declaration.
    const std::string M = "            ";
    for (const std::string line : {
             // accessors
             "static const jint get_w;", "jint get_w_();", "void put_w_(jint p);", "jint get_x();",
             "void put_x(jint p);", "jlong get_y();", "static ::jni_helpers::JStringHelper get_z();",
             "static void put_z(::jni_helpers::JStringHelper p);",
             // methods
             "jint get_x_();", "void put_x_(jint p0);", "jlong get_y_();", "void put_y(jlong p0);",
             "static ::jni_helpers::JStringHelper get_z_(jint p0);",
             "jint put_z_(::jni_helpers::JStringHelper p0);"})
        EXPECT_NE(header.find("\n" + M + line + "\n"), std::string::npos) << line << "\n" << header;
    // Each definition head is matched as a whole line, which shows that the accessor get_x and the
    // renamed method get_x_ both get bodies.
    for (const char* head : {"jint CPP_Java_Brovan::p::AccessorsJNIProxy::get_x() {",
                             "jint CPP_Java_Brovan::p::AccessorsJNIProxy::get_x_() {",
                             "void CPP_Java_Brovan::p::AccessorsJNIProxy::put_y(jlong p0) {"})
        EXPECT_NE(source.find(std::string("\n") + head + "\n"), std::string::npos) << head << "\n" << source;
    // Replaces every "AccessorsReordered" (18 characters) with "Accessors". The search restarts
    // from the beginning each time, and it ends because the replacement does not contain the
    // pattern.
    auto asAccessors = [](std::string text) {
        for (std::size_t at; (at = text.find("AccessorsReordered")) != std::string::npos;)
            text.replace(at, 18, "Accessors");
        return text;
    };
    // Once the class names are made the same, the reordered class's files must match byte for
    // byte, so member order in the class file changed no name.
    EXPECT_EQ(asAccessors(proxytest::readText(out + "p_AccessorsReorderedJNIProxy.h")), header);
    EXPECT_EQ(asAccessors(proxytest::readText(out + "p_AccessorsReorderedJNIProxy.cpp")), source);
}

TEST_F(Writer, FailureLogNamesEveryFileThatCannotOpen)
{
    // Both files unopenable: a folder that does not exist.
    const std::string out = proxytest::makeTempDir();
    // This folder is never created, so no file in it can be opened.
    const std::string missing = out + "missing/";
    ProxyGenerator g(run, "p.Box");
    EXPECT_FALSE(g.writeProxy(missing, false));
    EXPECT_FALSE(generateDefProxies(run, missing, false));
    // A failed write records no proxied class, so no later shared header includes a file that is
    // missing.
    EXPECT_TRUE(run.names.proxiedClassNames.empty());

    // Only the header unopenable: a folder stands where the header would be. The source is
    // not written either: the pair is replaced whole or not at all.
    mkdir((out + "p_BoxJNIProxy.h").c_str(), 0755);
    EXPECT_FALSE(g.writeProxy(out, false));
    // The source could be opened, yet it is not created, and the log below names only the header.
    EXPECT_FALSE(proxytest::fileExists(out + "p_BoxJNIProxy.cpp"));
    EXPECT_EQ(g.header(), nullptr);
    EXPECT_EQ(g.source(), nullptr);

    // A folder named defproxies.cpp inside log/ blocks the shared source. Its failure line goes to
    // the log of the folder written into, not to out's log.
    mkdir((out + "log/").c_str(), 0755);
    mkdir((out + "log/defproxies.cpp").c_str(), 0755);
    EXPECT_FALSE(generateDefProxies(run, out + "log/", false));

    // Nothing is logged in the missing folder; readText gives "" for a file it cannot open, just
    // as for an empty one.
    EXPECT_EQ(proxytest::readText(missing + "/NUVIX.LOG"), "");
    // Each line names the file and, after it, why it was not written.
    EXPECT_EQ(proxytest::readText(out + "/NUVIX.LOG"),
              "FAILED TO WRITE:" + out + "p_BoxJNIProxy.h: a folder of that name is in the way\n");
    EXPECT_EQ(proxytest::readText(out + "log//NUVIX.LOG"),
              "FAILED TO WRITE:" + out + "log/defproxies.cpp: a folder of that name is in the way\n");
}

TEST_F(Writer, TwoFailingFilesGiveTwoLinesHeaderFirst)
{
    const std::string out = proxytest::makeTempDir();
    // With folders in the places of both files, each file gets its own log line, the header's
    // before the source's. This differs from the single line written when only the header is
    // blocked.
    mkdir((out + "p_BoxJNIProxy.h").c_str(), 0755);
    mkdir((out + "p_BoxJNIProxy.cpp").c_str(), 0755);
    ProxyGenerator g(run, "p.Box");
    EXPECT_FALSE(g.writeProxy(out, false));
    EXPECT_EQ(proxytest::readText(out + "/NUVIX.LOG"),
              "FAILED TO WRITE:" + out + "p_BoxJNIProxy.h: a folder of that name is in the way\nFAILED TO WRITE:" + out +
                  "p_BoxJNIProxy.cpp: a folder of that name is in the way\n");
}

// A run in a batch: nothing reaches the folder until commit, a dropped batch leaves nothing, and
// a target that cannot be replaced at commit is logged while the other classes are written; the
// source of that class keeps its old text (here: stays absent), as it goes with its header.
TEST_F(Writer, BatchedRunWritesAtCommitAndLogsWhatItCannotReplace)
{
    const std::string out = proxytest::makeTempDir();
    {
        // This context begins a batch and is destroyed without commitBatch: writeProxy still
        // answers true, yet nothing reaches the folder.
        GenerationContext dropped;
        dropped.beginBatch(out);
        ProxyGenerator g(dropped, "p.Box");
        EXPECT_TRUE(g.writeProxy(out, false));
    }
    EXPECT_FALSE(proxytest::fileExists(out + "p_BoxJNIProxy.h"));

    run.beginBatch(out);
    ProxyGenerator box(run, "p.Box");
    ProxyGenerator shape(run, "p.Shape");
    ASSERT_TRUE(box.writeProxy(out, false));
    ASSERT_TRUE(shape.writeProxy(out, false));
    EXPECT_FALSE(proxytest::fileExists(out + "p_BoxJNIProxy.h"));
    // A folder that is not empty takes the place of one header before the commit.
    mkdir((out + "p_ShapeJNIProxy.h").c_str(), 0755);
    std::ofstream(out + "p_ShapeJNIProxy.h/keep") << "x";
    EXPECT_FALSE(run.commitBatch());
    const std::vector<std::string>& reasons = run.failures();
    // One blocked class gives two reasons: the header that could not be replaced, and its source,
    // which goes with the header and so is left as it was.
    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_NE(reasons[0].find("p_ShapeJNIProxy.h"), std::string::npos) << reasons[0];
    // At commit the reason is the system's error text, "Is a directory", whereas a direct write
    // uses its own wording.
    EXPECT_EQ(proxytest::readText(out + "/NUVIX.LOG"),
              "FAILED TO WRITE:" + out + "p_ShapeJNIProxy.h: Is a directory\nFAILED TO WRITE:" + out +
                  "p_ShapeJNIProxy.cpp: left as it was, as " + out + "p_ShapeJNIProxy.h could not be replaced\n");
    // The batch's other class is written in full despite the failure.
    EXPECT_TRUE(proxytest::fileExists(out + "p_BoxJNIProxy.h"));
    EXPECT_TRUE(proxytest::fileExists(out + "p_BoxJNIProxy.cpp"));
    EXPECT_FALSE(proxytest::fileExists(out + "p_ShapeJNIProxy.cpp"));
}

TEST_F(Writer, SharedDeclarationsDeclareEachClassOnce)
{
    // The substitutions collapse the referenced names: java.util.Map$Entry and java.util.Pair both
    // become java.utl.Pair, and java.util.Vector and java.utl.Vector both become java.utl.Vector.
    static NameSubstitutionMap substitutions{{"util", "utl"}, {"Map$Entry", "Pair"}};
    run.substitutions = &substitutions;
    run.names.referencedClassNames = {"java.util.Map$Entry", "java.util.Pair", "java.util.Vector", "java.utl.Vector",
                            "JIntArray1D"};
    run.names.proxiedClassNames = {"java.util.Vector"};
    run.names.implementedInterfaceNames = {"p.Shape"};
    run.names.delegatorClassNames = {"p.Box"};
    const std::string out = proxytest::makeTempDir();
    ASSERT_TRUE(generateDefProxies(run, out, false));
    const std::string h = proxytest::readText(out + "defproxies.h");
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = h.find(text); at != std::string::npos; at = h.find(text, at + 1))
            ++n;
        return n;
    };
    // Each collapsed name is declared exactly once, and no util namespace is left, because every
    // util is substituted.
    EXPECT_EQ(count("class Vector: public JObject_t {"), 1u);
    EXPECT_EQ(count("class Pair: public JObject_t {"), 1u);
    EXPECT_EQ(count("namespace utl {"), 2u);
    EXPECT_EQ(count("namespace util {"), 0u);
    // The three name sets give the includes in this order: proxies, then implementations, then
    // delegators. Each file is named after the Java name with dots turned into underscores.
    EXPECT_NE(h.find("#include \"java_util_VectorJNIProxy.h\"\n#include \"p_ShapeJNIImpl.h\"\n"
                     "#include \"p_BoxJNIDelegator.h\"\n"),
              std::string::npos);
    EXPECT_EQ(proxytest::readText(out + "defproxies.cpp").substr(0, 110),
              "#define NUVIX_DEFPROXIES_DECLARATIONS_ONLY\n#include \"defproxies.h\"\n"
              "#undef NUVIX_DEFPROXIES_DECLARATIONS_ONLY\n\n");

    GenerationContext empty;
    // With nothing recorded and precompiledHeader true, the files hold only their frame. The
    // source then begins with #include "stdafx.h", which the earlier call with false lacks.
    ASSERT_TRUE(generateDefProxies(empty, out, true));
    EXPECT_EQ(proxytest::readText(out + "defproxies.h"),
              "#ifndef NUVIX_DEFPROXIES_DECLARATIONS\n#define NUVIX_DEFPROXIES_DECLARATIONS\n\n"
              "#ifdef _MSC_VER\n#pragma warning(disable: 4305 4309 4715)\n#endif\n"
              "#include \"JNIHelpers.h\"\n#endif\n"
              "#if !defined(NUVIX_DEFPROXIES_DECLARATIONS_ONLY) && !defined(NUVIX_DEFPROXIES_HEADERS)\n"
              "#define NUVIX_DEFPROXIES_HEADERS\n#endif\n");
    EXPECT_EQ(proxytest::readText(out + "defproxies.cpp"),
              "#include \"stdafx.h\"\n#define NUVIX_DEFPROXIES_DECLARATIONS_ONLY\n#include \"defproxies.h\"\n"
              "#undef NUVIX_DEFPROXIES_DECLARATIONS_ONLY\n\nusing namespace ::jni_helpers;\n");
}

} // namespace

namespace {

// A class folder of its own holding copies of fixture classes, with java.base behind it.
class Damaged : public testing::Test {
protected:
    GenerationContext run;
    // freshState clears the cache; the class path is then reset again so that only the copies
    // folder and java.base are searched, in that order.
    void SetUp() override
    {
        proxytest::freshState();
        classes = proxytest::makeTempDir();
        out = proxytest::makeTempDir();
        // copyFixture writes directly into p/, and an ofstream does not create folders, so the
        // package folder is made here.
        mkdir((classes + "p").c_str(), 0755);
        resetClassPath(std::string());
        addClassPathEntry(classes);
        addClassPathEntry(PROXY_JAVA_BASE);
    }
    void TearDown() override { proxytest::freshState(); }

    void copyFixture(const std::string& internalName)
    {
        std::ofstream(classes + internalName + ".class", std::ios::binary)
            << proxytest::readText(proxytest::fixtureClasses() + "/" + internalName + ".class");
    }
    // Gives "" when no log exists.
    std::string log() const { return proxytest::readText(out + "NUVIX.LOG"); }

    std::string classes;
    std::string out;
};

} // namespace

TEST_F(Damaged, AClassThatCannotBeReadFailsAndLeavesTheOldFilesWhole)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        std::string logLine; // after the output folder's log is emptied
    };
    // Every case damages this copy, and its path appears in the expected log lines.
    const std::string classFile = classes + "p/Root.class";
    const Case cases[] = {
        {"missing", [](const std::string& p) { ::unlink(p.c_str()); }, "MISSING BYTECODE: p.Root\n"},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc).close(); },
         "UNREADABLE BYTECODE: p.Root: " + classFile + ": the file is empty\n"},
        {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "this is no class file\n"; },
         "UNREADABLE BYTECODE: p.Root: " + classFile + ": "},
        {"truncated",
         [](const std::string& p) {
             const std::string whole = proxytest::readText(p);
             std::ofstream(p, std::ios::trunc | std::ios::binary) << whole.substr(0, whole.size() / 2);
         },
         "UNREADABLE BYTECODE: p.Root: " + classFile + ": "},
        // Its methods' descriptor (shared by all of them, and by the constructor it calls) is
        // none: the class is refused as the virtual machine refuses it, naming the first use, the
        // constant pool's name and type (read as a field's, as it does not begin with "("),
        // instead of giving a proxy of C++ that cannot compile.
        {"a descriptor that is none",
         [](const std::string& p) {
             std::string bytes = proxytest::readText(p);
             // The entry that holds the text "()V", six bytes including its three-byte head. The
             // replacement "V)V" has the same length, so no other offset in the file moves.
             const std::string entry("\x01\x00\x03()V", 6);
             const std::size_t at = bytes.find(entry);
             // ASSERT_NE returns only from the lambda, but the failure still marks the test.
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, entry.size(), std::string("\x01\x00\x03V)V", 6));
             std::ofstream(p, std::ios::trunc | std::ios::binary) << bytes;
         },
         "UNREADABLE BYTECODE: p.Root: " + classFile +
             ": damaged class file: the referenced field <init> has the illegal descriptor \"V)V\": void at offset 0 "
             "is no type of a value\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores the good copy and drops the cached class, so the proxy is made from
        // the file as it now stands.
        copyFixture("p/Root");
        removeCachedClass("p.Root");
        ProxyGenerator good(run, "p.Root");
        // A good proxy is written first, so the checks below can show that a failed run leaves
        // these texts as they were.
        ASSERT_TRUE(good.writeProxy(out, false));
        const std::string header = proxytest::readText(out + "p_RootJNIProxy.h");
        const std::string source = proxytest::readText(out + "p_RootJNIProxy.cpp");
        ASSERT_NE(header.find("rootPublic"), std::string::npos);

        c.damage(classFile);
        removeCachedClass("p.Root");
        ::unlink((out + "NUVIX.LOG").c_str());
        // The log and the recorded names are cleared, so only this failure shows in them.
        run.names.proxiedClassNames.clear();
        ProxyGenerator broken(run, "p.Root");
        // Stderr is captured and dropped, which keeps the reader's complaints out of the test
        // output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(broken.writeProxy(out, false));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(proxytest::readText(out + "p_RootJNIProxy.h"), header);
        EXPECT_EQ(proxytest::readText(out + "p_RootJNIProxy.cpp"), source);
        // Only the start of the log is compared, because for the garbage and truncated files the
        // reader's own message follows it.
        EXPECT_EQ(log().compare(0, c.logLine.size(), c.logLine), 0) << log();
        ASSERT_EQ(broken.failures().size(), 1u);
        EXPECT_NE(broken.failures()[0].find("p.Root"), std::string::npos);
        EXPECT_TRUE(run.names.proxiedClassNames.empty()) << "defproxies.h must not include a header that was not written";
    }
}

TEST_F(Damaged, AnUnreadableSuperTypeFailsTheProxyAMissingOneIsAWarning)
{
    copyFixture("p/Derived");
    copyFixture("p/Root");
    // Base is present but unreadable, which fails Derived; an absent super type does not.
    std::ofstream(classes + "p/Base.class") << "garbage";
    ProxyGenerator derived(run, "p.Derived");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(derived.writeProxy(out, false));
    testing::internal::GetCapturedStderr();
    // rfind at position 0 checks that the log starts with this line.
    EXPECT_EQ(log().rfind("UNREADABLE BYTECODE: p.Base: " + classes + "p/Base.class: ", 0), 0u) << log();
    EXPECT_NE(log().find("(a super type of p.Derived)\n"), std::string::npos) << log();
    const std::string text = log();
    // One line in all: the failure is logged once, not once for Base and again for Derived.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "reported once: " << text;
    EXPECT_FALSE(proxytest::fileExists(out + "p_DerivedJNIProxy.h"));

    // Not on the class path at all: the members it would give are left out, as the class
    // path says, and the caller hears of it.
    ::unlink((out + "NUVIX.LOG").c_str());
    copyFixture("p/Base");
    ::unlink((classes + "p/Root.class").c_str());
    // Derived and Base are dropped from the cache so that the changed files are read again.
    removeCachedClass("p.Derived");
    removeCachedClass("p.Base");
    ProxyGenerator withoutRoot(run, "p.Derived");
    testing::internal::CaptureStderr();
    // A missing super type still gives a proxy; it is reported through warnings(), not in the log
    // or the failures.
    EXPECT_TRUE(withoutRoot.writeProxy(out, false));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("<AST>"), std::string::npos) << "the walker's own complaint leaked: " << said;
    EXPECT_EQ(withoutRoot.warnings(),
              std::vector<std::string>{"p.Derived: super type p.Root is not on the class path; its members are left out"});
    EXPECT_FALSE(proxytest::fileExists(out + "NUVIX.LOG"));
    EXPECT_EQ(proxytest::readText(out + "p_DerivedJNIProxy.h").find("rootPublic"), std::string::npos);
}

TEST_F(Damaged, AFullDiskLeavesTheOldFilesWhole)
{
    copyFixture("p/Root");
    // Box is not copied, so the fixtures folder is added for it, after the copies folder.
    addClassPathEntry(proxytest::fixtureClasses());
    ProxyGenerator first(run, "p.Box");
    ASSERT_TRUE(first.writeProxy(out, false));
    ASSERT_TRUE(generateDefProxies(run, out, false));
    const std::string names[] = {"p_BoxJNIProxy.h", "p_BoxJNIProxy.cpp", "defproxies.h", "defproxies.cpp"};
    std::map<std::string, std::string> before;
    for (const std::string& n : names)
        before[n] = proxytest::readText(out + n);
    // The source must be larger than the 4096-byte limit set below, so its rewrite cannot fit.
    ASSERT_GT(before["p_BoxJNIProxy.cpp"].size(), 4096u);

    // Writes past a file-size limit fail as on a full disk; the child tells what it saw.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The limit is set only in the child, so the parent and the remaining tests can still write
    // freely.
    if (child == 0) {
        // With the signal ignored, a write past the limit fails with EFBIG ("File too large")
        // instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // New texts (a file that holds its new text already is not written again).
        run.options.MTHPX = true;
        ProxyGenerator again(run, "p.Box");
        const bool proxy = again.writeProxy(out, false);
        const std::vector<std::string> proxyFailures = again.failures();
        // Clears the proxy's failures from the run, so reasons below holds only those of the
        // shared files.
        run.clearProblems();
        // A 5000-character name makes defproxies.h longer than the limit.
        run.names.referencedClassNames.insert(std::string(5000, 'X'));
        const bool shared = generateDefProxies(run, out, false);
        const std::vector<std::string>& reasons = run.failures();
        // Exactly one reason each: the proxy's names File too large, and the shared write's names
        // defproxies.h.
        const bool told = proxyFailures.size() == 1 && proxyFailures[0].find("File too large") != std::string::npos &&
                          reasons.size() == 1 && reasons[0].find("defproxies.h") != std::string::npos;
        // _exit leaves at once, without running the test framework's exit handlers in the copied
        // process.
        _exit(!proxy && !shared && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write was reported as done, or without its reason";
    // Every file keeps the text it had before the child ran; the failed writes replaced nothing.
    for (const std::string& n : names)
        EXPECT_EQ(proxytest::readText(out + n), before[n]) << n;
    // The child's log stays on disk: one line for the proxy header, one for defproxies.h, and none
    // for either source.
    EXPECT_EQ(log(), "FAILED TO WRITE:" + out + "p_BoxJNIProxy.h: File too large\nFAILED TO WRITE:" + out +
                         "defproxies.h: File too large\n");
}
