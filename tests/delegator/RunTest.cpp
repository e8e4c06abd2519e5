// The delegator run: the two files of a class as generated, the log of each failure, files
// replaced only by complete ones, and the record of delegator classes for the shared files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "DamagedSuperType.hpp"
#include "Delegator.hpp"
#include "GeneratedFiles.hpp"
#include "GeneratorOptions.hpp"
#include "JavaClassName.hpp"
#include "ProxyGenerator.hpp"
#include "Shell.hpp"
#include "TestSupport.hpp"
#include "TempFolders.hpp"

namespace {

// Fixture for every test below. Each test gets a fresh temporary folder for the generated files
// and their NUVIX.LOG, and one GenerationContext that all of the test's generators share, so a
// class recorded by one write stays visible to later calls such as generateDefProxies.
class Run : public ::testing::Test {
protected:
    // Shared by every ProxyGenerator built in a test. Its names.delegatorClassNames is the record
    // the tests check: a class is counted there after a successful write and is absent after any
    // failure.
    GenerationContext run;
    void SetUp() override {
        dlgtest::useFixtureClassPath();
        // The trailing slash lets the helpers and tests build paths by plain concatenation, as in
        // folder + "NUVIX.LOG".
        folder = testsupport::makeTempFolder("run") + "/";
    }
    void TearDown() override {
        // The path is shell-quoted so that a temporary path with spaces or other shell characters
        // still reaches rm as one argument.
        const std::string command = "rm -rf " + shellQuoted(folder);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // True for any entry stat can see, folders included. This matters in the failure tests, where
    // folders stand where files belong.
    bool exists(const std::string& name) {
        struct stat st;
        return stat((folder + name).c_str(), &st) == 0;
    }
    std::string file(const std::string& name) { return dlgtest::readFile(folder + name); }
    // Yields an empty string when no log file exists, so a run with no failures compares equal to
    // "".
    std::string log() { return exists("NUVIX.LOG") ? file("NUVIX.LOG") : std::string(); }

    std::string folder;
};

} // namespace

// Writes Tiny with the third argument true and checks the whole of both files. The log stays
// empty, the class is recorded exactly once, and no leftover .part file shows a half-written
// header.
TEST_F(Run, TinyFilesAsGenerated) {
    ProxyGenerator generator(run, "dlgfix.Tiny");
    ASSERT_TRUE(writeDelegator(generator, folder, true)) << log();
    EXPECT_EQ(log(), "");
    EXPECT_EQ(run.names.delegatorClassNames.count("dlgfix.Tiny"), 1u);
    EXPECT_EQ(generator.getPackageParts(), std::vector<std::string>{"dlgfix"});
    EXPECT_FALSE(exists("dlgfix_TinyJNIDelegator.h.part"));

    EXPECT_EQ(file("dlgfix_TinyJNIDelegator.h"),
              "#pragma once\n"
              "\n"
              "#include \"JNIInteface.h\"\n"
              "\n"
              "namespace CPP_Java_Brovan{\n"
              "    namespace dlgfix{\n"
              "#ifdef __JNIHDLL\n"
              "    class __declspec(dllexport) TinyJNIDelegator: public jni_helpers::JNIInterface{\n"
              "#elif __USEDLL\n"
              "    class __declspec(dllimport) TinyJNIDelegator: public jni_helpers::JNIInterface{\n"
              "#else\n"
              "    class TinyJNIDelegator: public jni_helpers::JNIInterface{\n"
              "#endif\n"
              "        static const JNINativeMethod methods[];\n"
              "        static const unsigned char bytes[];\n"
              "        static const char* _clazzName;\n"
              "    public:\n"
              "        TinyJNIDelegator(const TinyJNIDelegator& o):JNIInterface(o){}\n"
              "        TinyJNIDelegator(JObject_t delegatedObj);\n"
              "        virtual jboolean equals(CPP_Java_Brovan::java::lang::Object p0);\n"
              "        virtual jint hashCode();\n"
              "        virtual jint size();\n"
              "        virtual ::jni_helpers::JStringHelper toString();\n"
              "    };\n"
              "namespace TinyJNIDelegator_Native{ extern \"C\" {\n"
              "jboolean JNICALL Java_dlgfix_TinyJNIDelegator_native0equals(JNIEnv *, jobject, jlong, jobject);\n"
              "jint JNICALL Java_dlgfix_TinyJNIDelegator_native0hashCode(JNIEnv *, jobject, jlong);\n"
              "jint JNICALL Java_dlgfix_TinyJNIDelegator_native0size(JNIEnv *, jobject, jlong);\n"
              "jobject JNICALL Java_dlgfix_TinyJNIDelegator_native0toString(JNIEnv *, jobject, jlong);\n"
              "}}\n"
              "}}\n");

    // The byte array text is produced by the same synthesizer from the same fixture tree, so this
    // test pins the layout around the bytes and not their content.
    const std::string bytes = synthesizeDelegator(dlgtest::fixtureTree("dlgfix/Tiny"), nullptr, Unheard()).cArrayText;
    // Q and H abbreviate the generated namespace and the helper prefix that recur in nearly every
    // expected line.
    const std::string Q = "CPP_Java_Brovan::dlgfix::";
    const std::string H = "::jni_helpers::JNIEnvHelper::";
    // Builds the expected text of one native entry point. It initialises the env helper once,
    // falls back to unboundPeer(self) when the peer is 0, and turns any C++ exception into a Java
    // throw before returning the fallback value. For example, entry("jint", "size", "", ...) gives
    // parameters env, self and peer only, and ends with "return 0;".
    auto entry = [&](const std::string& result, const std::string& name, const std::string& params,
                     const std::string& call, const std::string& ret) {
        return result + " JNICALL TinyJNIDelegator_Native::Java_dlgfix_TinyJNIDelegator_native0" + name + "\n" +
               "(\n"
               "    JNIEnv* env, \n"
               "    jobject self, \n"
               "    jlong peer" + params + "\n"
               ")\n"
               "{\n"
               "    if(!" + H + "isInitialized())\n"
               "        " + H + "init(env);\n"
               "    try{\n"
               "        if(peer == 0)\n"
               "            peer = ::jni_helpers::JNIInterface::unboundPeer(self);\n"
               "        " + call + "\n"
               "    }catch(...){\n"
               "        jni_helpers::JNIEnvHelper::ThrowCaught(\"An error in the native code.\");\n"
               "    }\n"
               "    " + ret + "\n"
               "}\n";
    };
    // Common tail of every C++ member method and of the constructor. A JVMException is rethrown
    // wrapped with its own message, and anything else becomes a JVMException saying "System
    // Error".
    const std::string frame = "    }catch(::jni_helpers::JVMException e){\n"
                              "        throw ::jni_helpers::JVMException(e.getMessage(), e);\n"
                              "    }catch(...){\n"
                              "        throw ::jni_helpers::JVMException(\"System Error\");\n"
                              "    }\n"
                              "}\n";
    // The order is fixed: natives table, class name "dlgfix/DelegatorTiny", bytes, constructor,
    // equals, hashCode, the four entry points, then size and toString. Each natives-table
    // descriptor gains a leading J for the peer, so Java's "()I" for size is registered as "(J)I".
    EXPECT_EQ(file("dlgfix_TinyJNIDelegator.cpp"),
              "#include \"stdafx.h\"\n"
              "#include \"defproxies.h\"\n"
              "\n"
              "\n"
              "const JNINativeMethod " + Q + "TinyJNIDelegator::methods[] = {\n"
              "    {const_cast<char*>(\"native0equals\"), const_cast<char*>(\"(JLjava/lang/Object;)Z\"), \n"
              "     reinterpret_cast<void*>(&" + Q + "TinyJNIDelegator_Native::Java_dlgfix_TinyJNIDelegator_native0equals)},\n"
              "    {const_cast<char*>(\"native0hashCode\"), const_cast<char*>(\"(J)I\"), \n"
              "     reinterpret_cast<void*>(&" + Q + "TinyJNIDelegator_Native::Java_dlgfix_TinyJNIDelegator_native0hashCode)},\n"
              "    {const_cast<char*>(\"native0size\"), const_cast<char*>(\"(J)I\"), \n"
              "     reinterpret_cast<void*>(&" + Q + "TinyJNIDelegator_Native::Java_dlgfix_TinyJNIDelegator_native0size)},\n"
              "    {const_cast<char*>(\"native0toString\"), const_cast<char*>(\"(J)Ljava/lang/String;\"), \n"
              "     reinterpret_cast<void*>(&" + Q + "TinyJNIDelegator_Native::Java_dlgfix_TinyJNIDelegator_native0toString)},\n"
              "};\n"
              "\n"
              "namespace CPP_Java_Brovan{\n"
              "    namespace dlgfix{\n"
              "const char* TinyJNIDelegator::_clazzName = \"dlgfix/DelegatorTiny\";\n"
              "const unsigned char TinyJNIDelegator::bytes[] = {\n" + bytes + "};\n"
              "TinyJNIDelegator::TinyJNIDelegator\n"
              "(\n"
              "    JObject_t delegatedObj\n"
              ")\n"
              "{\n"
              "    try{\n"
              "        jvalue* params = 0;\n"
              "        JNIInterface::init(delegatedObj, _clazzName, methods, sizeof(methods)/sizeof(JNINativeMethod), "
              "reinterpret_cast<const jbyte*>(bytes), sizeof(bytes), \"()V\", params);\n" + frame +
              "jboolean TinyJNIDelegator::equals\n"
              "(\n"
              "    CPP_Java_Brovan::java::lang::Object p0\n"
              ")\n"
              "{\n"
              "    try{\n"
              "        jclass objClass = " + H + "GetObjectClass(getDelegator());\n"
              "        jmethodID mthID = " + H + "GetMethodID(objClass, \"equals\", \"(Ljava/lang/Object;)Z\");\n"
              "        " + H + "DeleteLocalRef(objClass);\n"
              // Asked about itself, the delegate is asked about itself.
              "        return " + H + "CallBooleanMethod(getDelegator(), mthID, " + H +
              "IsSameObject(p0, *this) ? getDelegator() : (jobject)p0);\n" + frame +
              // hashCode beside equals, answered by the delegate's.
              "jint TinyJNIDelegator::hashCode\n"
              "(\n"
              "\n"
              ")\n"
              "{\n"
              "    try{\n"
              "        jclass objClass = " + H + "GetObjectClass(getDelegator());\n"
              "        jmethodID mthID = " + H + "GetMethodID(objClass, \"hashCode\", \"()I\");\n"
              "        " + H + "DeleteLocalRef(objClass);\n"
              "        return " + H + "CallIntMethod(getDelegator(), mthID);\n" + frame +
              entry("jboolean", "equals", ", \n    jobject p1",
                    "return ((" + Q + "TinyJNIDelegator*)peer)->equals(CPP_Java_Brovan::java::lang::Object(JObject_t(p1)));",
                    "return false;") +
              entry("jint", "hashCode", "", "return ((" + Q + "TinyJNIDelegator*)peer)->hashCode();", "return 0;") +
              entry("jint", "size", "", "return ((" + Q + "TinyJNIDelegator*)peer)->size();", "return 0;") +
              entry("jobject", "toString", "",
                    "return " + H + "NewLocalRef(((" + Q + "TinyJNIDelegator*)peer)->toString());", "return 0;") +
              "jint TinyJNIDelegator::size\n"
              "(\n"
              "\n"
              ")\n"
              "{\n"
              "    try{\n"
              "        jclass objClass = " + H + "GetObjectClass(getDelegator());\n"
              "        jmethodID mthID = " + H + "GetMethodID(objClass, \"size\", \"()I\");\n"
              "        " + H + "DeleteLocalRef(objClass);\n"
              "        return " + H + "CallIntMethod(getDelegator(), mthID);\n" + frame +
              "::jni_helpers::JStringHelper TinyJNIDelegator::toString\n"
              "(\n"
              "\n"
              ")\n"
              "{\n"
              "    try{\n"
              "        JObject_t result;\n"
              "        jclass objClass = " + H + "GetObjectClass(getDelegator());\n"
              "        jmethodID mthID = " + H + "GetMethodID(objClass, \"toString\", \"()Ljava/lang/String;\");\n"
              "        " + H + "DeleteLocalRef(objClass);\n"
              "        jobject o = " + H + "CallObjectMethod(getDelegator(), mthID);\n"
              "        result = JObject_t(o);\n"
              "        " + H + "DeleteLocalRef(o);\n"
              "        return result;\n" + frame +
              "}}\n");

    // The shared declarations include the delegator's header.
    ASSERT_TRUE(generateDefProxies(run, folder, false));
    // The shared declarations written by generateDefProxies must include the header of a class
    // that writeDelegator recorded in the context.
    EXPECT_NE(file("defproxies.h").find("#include \"dlgfix_TinyJNIDelegator.h\"\n"), std::string::npos);
}

// A nested class keeps "$" in its file names and its Java class name, but its C++ class name uses
// "_", giving Outer_InnerJNIDelegator.
TEST_F(Run, NestedClassKeepsItsJavaNameInTheBytes) {
    ProxyGenerator generator(run, "dlgfix.Outer$Inner");
    ASSERT_TRUE(writeDelegator(generator, folder, false)) << log();
    const std::string h = file("dlgfix_Outer$InnerJNIDelegator.h");
    EXPECT_NE(h.find("    class Outer_InnerJNIDelegator: public jni_helpers::JNIInterface{\n"), std::string::npos) << h;
    const std::string s = file("dlgfix_Outer$InnerJNIDelegator.cpp");
    EXPECT_NE(s.find("const char* Outer_InnerJNIDelegator::_clazzName = \"dlgfix/DelegatorOuter$Inner\";\n"),
              std::string::npos)
        << s;
    // rfind at position 0 only matches a prefix, so the source must open with the defproxies
    // include. This was written with false, unlike the Tiny run with true, whose source opens with
    // stdafx.h.
    EXPECT_EQ(s.rfind("#include \"defproxies.h\"\n", 0), 0u);
}

namespace {

// Collects every Java_ identifier that directly follows JNICALL, as a set so that order and
// repeats don't matter. Source definitions put a namespace qualifier between JNICALL and the name,
// so this only finds names in headers.
std::set<std::string> entryPointNames(const std::string& text) {
    std::set<std::string> names;
    // Static so that the pattern is compiled once for all calls.
    static const std::regex entry("JNICALL\\s+(Java_[A-Za-z0-9_]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

} // namespace

// Natives whose descriptors and names hold "$" (an overload on a nested class, "$" in a name)
// get the entry-point names that `javac -h` gives the same natives.
TEST_F(Run, EntryPointNamesAreThoseOfJavac) {
    ProxyGenerator generator(run, "dlgfix.Nest");
    ASSERT_TRUE(writeDelegator(generator, folder, false)) << log();
    // The reference set comes from a header made by javac for the same class, found under
    // DLG_JNI_HEADERS.
    const std::set<std::string> javac =
        entryPointNames(dlgtest::readFile(std::string(DLG_JNI_HEADERS) + "/dlgfix_NestJNIDelegator.h"));
    ASSERT_EQ(javac.size(), 8u);
    // One overloaded native shows the JNI mangling. "__" separates the name from the argument
    // part, "_00024" stands for "$" and "_2" for ";". So the argument list (J, Ldlgfix/Nest$Part;)
    // becomes JLdlgfix_Nest_00024Part_2.
    EXPECT_NE(javac.count("Java_dlgfix_NestJNIDelegator_native0name__JLdlgfix_Nest_00024Part_2"), 0u);
    // The generated header must declare exactly javac's set: no name missing and none extra.
    EXPECT_EQ(entryPointNames(file("dlgfix_NestJNIDelegator.h")), javac);
    // The source defines each, and its natives table names each.
    const std::string source = file("dlgfix_NestJNIDelegator.cpp");
    // For each name, the first search finds the definition line and the second finds the
    // natives-table entry, which ends in ")}" after the function address.
    for (const std::string& name : javac) {
        EXPECT_NE(source.find("JNICALL NestJNIDelegator_Native::" + name + "\n"), std::string::npos) << name;
        EXPECT_NE(source.find("NestJNIDelegator_Native::" + name + ")}"), std::string::npos) << name;
    }
}

// Four ways a class can fail. Each must be logged, and none may leave a .cpp or .part file, a
// recorded name or an open header.
TEST_F(Run, FailuresAreLoggedAndLeaveTheFilesAlone) {
    // Files of an earlier run stay as they were.
    std::ofstream(folder + "dlgfix_HugeJNIDelegator.h") << "earlier";
    // logLine is the exact line the log must gain for the case, including the reason after the
    // class name.
    struct Case {
        const char* className;
        const char* stem;
        const char* logLine;
    } cases[] = {
        {"dlgfix.Missing", "dlgfix_MissingJNIDelegator", "MISSING BYTECODE: dlgfix.Missing\n"},
        {"dlgfix.Huge", "dlgfix_HugeJNIDelegator", "FAILED TO DELEGATE: dlgfix.Huge: not implemented yet\n"},
        // Types that no class may extend are refused, not written for a constructor to fail.
        {"java.lang.String", "java_lang_StringJNIDelegator",
         "FAILED TO DELEGATE: java.lang.String: java/lang/String is final: no class may extend it\n"},
        {"java.lang.Thread$State", "java_lang_Thread$StateJNIDelegator",
         "FAILED TO DELEGATE: java.lang.Thread$State: java/lang/Thread$State is an enum: no class may extend it\n"},
    };
    // The expected log grows by one line per case, so each check also proves that earlier lines
    // were kept and not overwritten.
    std::string expectedLog;
    for (const Case& c : cases) {
        ProxyGenerator generator(run, c.className);
        EXPECT_FALSE(writeDelegator(generator, folder, true)) << c.className;
        expectedLog += c.logLine;
        EXPECT_EQ(log(), expectedLog);
        // The .h file is not checked here because Huge's header from the earlier run exists on
        // purpose. Its content is checked after the loop instead.
        EXPECT_FALSE(exists(std::string(c.stem) + ".cpp")) << c.className;
        EXPECT_FALSE(exists(std::string(c.stem) + ".h.part")) << c.className;
        EXPECT_FALSE(exists(std::string(c.stem) + ".cpp.part")) << c.className;
        EXPECT_EQ(run.names.delegatorClassNames.count(c.className), 0u);
        // After a failure the generator holds no header text.
        EXPECT_EQ(generator.header(), nullptr);
    }
    // The failed Huge run must not have touched the header left by the earlier run.
    EXPECT_EQ(file("dlgfix_HugeJNIDelegator.h"), "earlier");
}

// A class that is found but cannot be read says why, as the proxy and the implementation do.
TEST_F(Run, ADamagedClassIsLoggedWithWhatIsWrong) {
    // A class folder inside the temporary folder is added to the class path, so the damaged class
    // files are found there and removed by TearDown.
    const std::string classes = folder + "classes/";
    ASSERT_EQ(mkdir(classes.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((classes + "dlgdamaged").c_str(), 0755), 0);
    addClassPathEntry(classes);
    const std::string tiny = dlgtest::readFile(std::string(DLG_CLASSES) + "/dlgfix/Tiny.class");
    // Three damaged files: empty, text instead of class bytes, and the first half of Tiny's class
    // file. The garbage case fixes only ": " after the path, so the rest of its reason goes
    // unchecked.
    struct Case {
        const char* className;
        std::string bytes;
        std::string reason; // the log line's end, after the class file's path
    } cases[] = {
        {"dlgdamaged.Empty", "", ": the file is empty\n"},
        {"dlgdamaged.Garbage", "this is no class file\n", ": "},
        {"dlgdamaged.Truncated", tiny.substr(0, tiny.size() / 2),
         ": the file is cut short: it ends after " + std::to_string(tiny.size() / 2) + " bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // With the dlgdamaged folder made above, this places each class, for example
        // dlgdamaged.Empty, at classes/dlgdamaged/Empty.class.
        const std::string path = classes + JavaClassName(c.className).internal() + ".class";
        std::ofstream(path, std::ios::binary) << c.bytes;
        ::unlink((folder + "NUVIX.LOG").c_str());
        ProxyGenerator generator(run, c.className);
        // Stderr is captured and discarded so the generator's error output does not clutter the
        // test output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeDelegator(generator, folder, true));
        testing::internal::GetCapturedStderr();
        const std::string expected = std::string("UNREADABLE BYTECODE: ") + c.className + ": " + text::shownPath(path) + c.reason;
        // A prefix comparison: the log must start with the kind of failure, the class, its shown
        // path and the expected reason. Anything after that is not checked.
        EXPECT_EQ(log().compare(0, expected.size(), expected), 0) << log();
        // Exactly one failure is recorded, and it begins with the class name and path, as the log
        // line does.
        ASSERT_EQ(generator.failures().size(), 1u);
        EXPECT_EQ(generator.failures()[0].find(std::string(c.className) + ": " + text::shownPath(path) + ": "), 0u)
            << generator.failures()[0];
        EXPECT_EQ(run.names.delegatorClassNames.count(c.className), 0u);
    }
}

// The methods of a damaged superclass are not left out without a word: the class fails, saying
// what is wrong with the superclass, as a proxy of the class does.
TEST_F(Run, ADamagedSuperclassFailsTheClassWithWhatIsWrong) {
    // Job's superclass Task is replaced by each damaged copy in turn, and the class that fails
    // must be Job.
    const std::string classes = folder + "classes/";
    ASSERT_EQ(mkdir(classes.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((classes + "dlgfix").c_str(), 0755), 0);
    // Only this folder holds dlgfix: the sound Task of the fixtures would be found past the damaged one.
    resetClassPath(DLG_JAVA_HOME);
    addClassPathEntry(classes);
    // Job, Nest and Nest$Part are copied intact, so that the only unreadable class in reach is
    // Task.
    for (const char* copied : {"Job", "Nest", "Nest$Part"})
        std::ofstream(classes + "dlgfix/" + copied + ".class", std::ios::binary)
            << dlgtest::readFile(std::string(DLG_CLASSES) + "/dlgfix/" + copied + ".class");
    const std::string path = classes + "dlgfix/Task.class";
    const std::string task = dlgtest::readFile(std::string(DLG_CLASSES) + "/dlgfix/Task.class");
    for (const testsupport::DamagedCopy& c : testsupport::damagedCopies(task)) {
        SCOPED_TRACE(c.what);
        // The file is truncated before each write, so a shorter damaged copy leaves no tail from
        // the previous one.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        // Both cached classes are dropped so that this iteration reads the new Task bytes instead
        // of reusing a result from an earlier iteration.
        removeCachedClass("dlgfix.Job");
        removeCachedClass("dlgfix.Task");
        ::unlink((folder + "NUVIX.LOG").c_str());
        // Problems recorded by the context in the previous iteration are cleared, so each failure
        // is judged on its own.
        run.clearProblems();
        ProxyGenerator generator(run, "dlgfix.Job");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeDelegator(generator, folder, true));
        testing::internal::GetCapturedStderr();
        // Checks that the log and the failures name Job, its damaged superclass Task and Task's
        // path.
        testsupport::expectUnreadableSuperType(log(), generator.failures(), "dlgfix.Job", "dlgfix.Task", path);
        EXPECT_FALSE(exists("dlgfix_JobJNIDelegator.h"));
        EXPECT_EQ(run.names.delegatorClassNames.count("dlgfix.Job"), 0u);
    }
}

// Writing into a folder that does not exist fails. The generator is left with no header or source
// text, and the class is not recorded.
TEST_F(Run, FilesThatCannotBeOpenedAreLogged) {
    const std::string missing = folder + "none/";
    ProxyGenerator generator(run, "dlgfix.Tiny");
    EXPECT_FALSE(writeDelegator(generator, missing, true));
    EXPECT_EQ(generator.header(), nullptr);
    EXPECT_EQ(generator.source(), nullptr);
    EXPECT_EQ(run.names.delegatorClassNames.count("dlgfix.Tiny"), 0u);
    // The log lives in that folder too; made now, the next attempt logs both paths there.
    ASSERT_EQ(mkdir(missing.c_str(), 0755), 0);
    // Folders where the two files belong cannot be replaced by files.
    ASSERT_EQ(mkdir((missing + "dlgfix_TinyJNIDelegator.h").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((missing + "dlgfix_TinyJNIDelegator.cpp").c_str(), 0755), 0);
    EXPECT_FALSE(writeDelegator(generator, missing, true));
    // The expected lines have no space after "FAILED TO WRITE:", and the path follows directly.
    EXPECT_EQ(dlgtest::readFile(missing + "NUVIX.LOG"),
              "FAILED TO WRITE:" + missing + "dlgfix_TinyJNIDelegator.h: a folder of that name is in the way\n" +
                  "FAILED TO WRITE:" + missing + "dlgfix_TinyJNIDelegator.cpp: a folder of that name is in the way\n");
}

// With an empty class name, the package parts and the files come from the class the builder
// reports.
TEST_F(Run, TheClassNameFromTheBuilderWhenTheGeneratorHasNone) {
    ProxyGenerator generator(run, "");
    // Without open files the builder still runs, and nothing is written.
    EXPECT_FALSE(writeDelegatorFiles(generator, dlgtest::fixtureTree("dlgfix/Tiny"), false, Unheard()));
    EXPECT_EQ(generator.getPackageParts(), std::vector<std::string>{"dlgfix"});
    // With them, the files are those of the class the builder named.
    generator.startTexts();
    ASSERT_TRUE(writeDelegatorFiles(generator, dlgtest::fixtureTree("dlgfix/Tiny"), false, Unheard()));
    // The header class is named after the built class, DelegatorTiny, not after the empty name the
    // generator was given.
    EXPECT_NE(textOf(generator.header()).find("class DelegatorTinyJNIDelegator"), std::string::npos);
    EXPECT_EQ(generator.getJniNames().size(), 4u); // one per native method of the class built
    // Releases the texts opened by startTexts.
    generator.dropTexts();
}
