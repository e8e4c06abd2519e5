// The interface implementation run: the two files of an interface, the log, and the record of
// implemented interfaces.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "ClassFileLoader.hpp"
#include "DamagedSuperType.hpp"
#include "GeneratorOptions.hpp"
#include "ImplementationSynthesis.hpp"
#include "InterfaceImplementation.hpp"
#include "ProxyGenerator.hpp"
#include "Shell.hpp"
#include "TestSupport.hpp"
#include "TempFolders.hpp"

namespace {

// Fixture for each run test: every test gets a fresh GenerationContext and its own temporary
// output folder, and the class path holds only the three fixture folders, with no Java home since
// resetClassPath gets an empty string.
class Run : public ::testing::Test {
protected:
    // Shared by every generator a test builds; a successful writeInterfaceImpl adds the
    // interface's dotted name to run.names.implementedInterfaceNames, which the tests count, and a
    // failed one leaves it out.
    GenerationContext run;
    void SetUp() override {
        // Resetting comes first so the entries added below are the only ones, whatever an earlier
        // test left on the class path.
        resetClassPath(std::string());
        addClassPathEntry(IMPL_CLASSES);
        addClassPathEntry(IMPL_CLASSES17);
        addClassPathEntry(IMPL_CLASSES7);
        // The trailing slash lets every path be built as folder + file name, as file(), log() and
        // the expected log lines do.
        folder = testsupport::makeTempFolder("run") + "/";
    }
    void TearDown() override {
        // The folder is quoted for the shell; rm -rf also clears the subfolders and the read-only
        // file that some tests plant there.
        const std::string command = "rm -rf " + shellQuoted(folder);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    std::string file(const std::string& name) { return impltest::readFile(folder + name); }
    // Returns an empty string when NUVIX.LOG does not exist, so a run that logged nothing compares
    // equal to "" without reading a missing file.
    std::string log() {
        struct stat st;
        return stat((folder + "NUVIX.LOG").c_str(), &st) == 0 ? file("NUVIX.LOG") : std::string();
    }

    std::string folder;
};

} // namespace

TEST_F(Run, ListenerFilesAsGenerated) {
    ProxyGenerator generator(run, "a.b.Listener");
    ASSERT_TRUE(writeInterfaceImpl(generator, folder, true)) << log();
    // Exactly one record after a success; the failure tests below expect zero.
    EXPECT_EQ(run.names.implementedInterfaceNames.count("a.b.Listener"), 1u);
    EXPECT_FALSE(generator.model().getIsInterface());
    EXPECT_EQ(generator.getPackageParts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log(), "");

    // The header declares the C++ class with the dllexport/dllimport switch, one virtual member
    // per interface method with an empty body, and one extern "C" entry point per native whose
    // second argument is the peer as a jlong.
    EXPECT_EQ(file("a_b_ListenerJNIImpl.h"),
              "#pragma once\n"
              "\n"
              "#include \"JNIInteface.h\"\n"
              "\n"
              "namespace CPP_Java_Brovan{\n"
              "    namespace a{\n"
              "        namespace b{\n"
              "#ifdef __JNIHDLL\n"
              "        class __declspec(dllexport) ListenerJNIImpl: public jni_helpers::JNIInterface{\n"
              "#elif __USEDLL\n"
              "        class __declspec(dllimport) ListenerJNIImpl: public jni_helpers::JNIInterface{\n"
              "#else\n"
              "        class ListenerJNIImpl: public jni_helpers::JNIInterface{\n"
              "#endif\n"
              "            static const JNINativeMethod methods[];\n"
              "            static const unsigned char bytes[];\n"
              "            static const char* _clazzName;\n"
              "        public:\n"
              "            ListenerJNIImpl();\n"
              "            ListenerJNIImpl(const ListenerJNIImpl& o):JNIInterface(o){}\n"
              "            virtual void onEvent(jint){}\n"
              "        };\n"
              "namespace ListenerJNIImpl_Native{ extern \"C\" {\n"
              "void JNICALL Java_a_b_JNIImplementationOfListener_native0onEvent(JNIEnv *, jobject, jlong, jint);\n"
              "}}\n"
              "}}}\n");

    // The class bytes are built again on their own, with no sink, to get the array text that the
    // expected .cpp embeds; the text is compared rather than rebuilt here.
    const ImplementationClass built =
        synthesizeImplementation(impltest::fixtureTree("a/b/Listener"), nullptr, Unheard());
    const std::string bytes = built.cArrayText;
    // One row per 15 bytes.
    EXPECT_EQ(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')), (built.bytes.size() - 1) / 15);
    // The source registers the native table and the class bytes in the constructor, rethrows every
    // failure as JVMException, and each entry point rejects a zero peer before calling the C++
    // member through it.
    EXPECT_EQ(file("a_b_ListenerJNIImpl.cpp"),
              "#include \"stdafx.h\"\n"
              "#include \"defproxies.h\"\n"
              "\n"
              "\n"
              "const JNINativeMethod CPP_Java_Brovan::a::b::ListenerJNIImpl::methods[] = {\n"
              "    {const_cast<char*>(\"native0onEvent\"), const_cast<char*>(\"(JI)V\"), \n"
              "     reinterpret_cast<void*>(&CPP_Java_Brovan::a::b::ListenerJNIImpl_Native::"
              "Java_a_b_JNIImplementationOfListener_native0onEvent)},\n"
              "};\n"
              "\n"
              "namespace CPP_Java_Brovan{\n"
              "    namespace a{\n"
              "        namespace b{\n"
              "const char* ListenerJNIImpl::_clazzName = \"a/b/JNIImplementationOfListener\";\n"
              "const unsigned char ListenerJNIImpl::bytes[] = {\n" +
                  bytes +
                  "};\n"
                  "ListenerJNIImpl::ListenerJNIImpl(){\n"
                  "    try{\n"
                  "        JNIInterface::init(_clazzName, methods, sizeof(methods)/sizeof(JNINativeMethod), "
                  "reinterpret_cast<const jbyte*>(bytes), sizeof(bytes));\n"
                  "    }catch(::jni_helpers::JVMException e){\n"
                  "        throw ::jni_helpers::JVMException(e.getMessage(), e);\n"
                  "    }catch(...){\n"
                  "        throw ::jni_helpers::JVMException(\"System Error\");\n"
                  "    }\n"
                  "}\n"
                  "void JNICALL ListenerJNIImpl_Native::Java_a_b_JNIImplementationOfListener_native0onEvent\n"
                  "(\n"
                  "    JNIEnv* env, jobject, jlong peer, jint p1\n"
                  ")\n"
                  "{\n"
                  "    if(!::jni_helpers::JNIEnvHelper::isInitialized())\n"
                  "        ::jni_helpers::JNIEnvHelper::init(env);\n"
                  "    try{\n"
                  "        if(peer == 0)\n"
                  "            throw ::jni_helpers::JVMException(\"The C++ object is gone.\");\n"
                  "        ((CPP_Java_Brovan::a::b::ListenerJNIImpl*)peer)->onEvent(p1);\n"
                  "    }catch(...){\n"
                  "        jni_helpers::JNIEnvHelper::ThrowCaught(\"An error in the native code.\");\n"
                  "    }\n"
                  "}\n"
                  "}}}\n");
}

// Each case fails at a different stage (not an interface, no class file, synthesis throwing); none
// may write either file, record the name or hand the generator a method.
TEST_F(Run, FailuresAreLoggedAndNotRecorded) {
    struct Case {
        const char* className;
        const char* stem;
        const char* logLine;
    } cases[] = {
        {"implfix.NotAnInterface", "implfix_NotAnInterfaceJNIImpl", "NOT AN INTERFACE: implfix.NotAnInterface\n"},
        {"implfix.Missing", "implfix_MissingJNIImpl", "MISSING BYTECODE: implfix.Missing\n"},
        {"implfix.Huge", "implfix_HugeJNIImpl", "FAILED TO IMPLEMENT: implfix.Huge: not implemented yet\n"},
    };
    // All cases share one folder and one log, so each failure appends one line and the expected
    // log grows case by case.
    std::string expectedLog;
    for (const Case& c : cases) {
        ProxyGenerator generator(run, c.className);
        EXPECT_FALSE(writeInterfaceImpl(generator, folder, true)) << c.className;
        expectedLog += c.logLine;
        EXPECT_EQ(log(), expectedLog);
        // Neither file was touched; the generator received no method.
        struct stat st;
        EXPECT_NE(stat((folder + c.stem + ".h").c_str(), &st), 0) << c.className;
        EXPECT_NE(stat((folder + c.stem + ".cpp").c_str(), &st), 0) << c.className;
        // A failed run keeps its reasons on the generator as well as in the log.
        EXPECT_FALSE(generator.failures().empty()) << c.className;
        EXPECT_TRUE(generator.model().methods().empty()) << c.className;
        EXPECT_EQ(run.names.implementedInterfaceNames.count(c.className), 0u);
    }
}

TEST_F(Run, AGoodImplementationStaysWhenItsInterfaceCannotBeReadLater) {
    ProxyGenerator first(run, "a.b.Listener");
    ASSERT_TRUE(writeInterfaceImpl(first, folder, true)) << log();
    const std::string header = file("a_b_ListenerJNIImpl.h");
    const std::string source = file("a_b_ListenerJNIImpl.cpp");
    ASSERT_NE(source.find("onEvent"), std::string::npos);

    // The interface is gone from the class path.
    resetClassPath(std::string());
    // A new context, so the record made by the first run cannot hide whether this run records the
    // name.
    GenerationContext later;
    ProxyGenerator again(later, "a.b.Listener");
    // The failed run must leave both files exactly as the good run wrote them, as the comparisons
    // below check.
    EXPECT_FALSE(writeInterfaceImpl(again, folder, true));
    // The first run logged nothing, so this is the whole log.
    EXPECT_EQ(log(), "MISSING BYTECODE: a.b.Listener\n");
    EXPECT_EQ(again.failures(), std::vector<std::string>{"a.b.Listener: not found on the class path"});
    EXPECT_EQ(file("a_b_ListenerJNIImpl.h"), header);
    EXPECT_EQ(file("a_b_ListenerJNIImpl.cpp"), source);
    EXPECT_EQ(later.names.implementedInterfaceNames.count("a.b.Listener"), 0u);
}

// A damaged superinterface fails the class, saying what is wrong with it, as a proxy of the
// interface does; a missing one leaves out its methods with a warning, as before.
TEST_F(Run, ADamagedSuperinterfaceFailsTheClassWithWhatIsWrong) {
    // Inside the temporary folder, so TearDown removes it too.
    const std::string classes = folder + "classes/";
    // mkdir creates one level only, so the classes folder itself ("") comes first and each parent
    // before its child.
    for (const char* made : {"", "implfix", "a", "a/b"})
        ASSERT_EQ(mkdir((classes + made).c_str(), 0755), 0) << made;
    // Only this folder: the sound Listener of the fixtures would be found past the damaged one,
    // and without the JDK java.lang.Runnable is missing.
    resetClassPath(std::string());
    addClassPathEntry(classes);
    // Derived is copied unchanged; only its superinterface Listener is damaged below.
    std::ofstream(classes + "implfix/Derived.class", std::ios::binary)
        << impltest::readFile(std::string(IMPL_CLASSES) + "/implfix/Derived.class");
    const std::string path = classes + "a/b/Listener.class";
    const std::string listener = impltest::readFile(std::string(IMPL_CLASSES) + "/a/b/Listener.class");
    // Each damaged copy carries its bytes and a description, which SCOPED_TRACE attaches to any
    // failure in the round.
    for (const testsupport::DamagedCopy& c : testsupport::damagedCopies(listener)) {
        SCOPED_TRACE(c.what);
        // trunc replaces the previous round's damaged copy instead of appending to it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        // Both names are dropped from the cache so each round reads this round's Listener rather
        // than one an earlier round loaded.
        removeCachedClass("implfix.Derived");
        removeCachedClass("a.b.Listener");
        ::unlink((folder + "NUVIX.LOG").c_str());
        // Problems reported into the shared context in an earlier round must not show up in this
        // round's failures or warnings.
        run.clearProblems();
        ProxyGenerator generator(run, "implfix.Derived");
        EXPECT_FALSE(writeInterfaceImpl(generator, folder, true));
        // Checks that the log and the failures name Derived, the damaged Listener and the file's
        // path.
        testsupport::expectUnreadableSuperType(log(), generator.failures(), "implfix.Derived", "a.b.Listener", path);
        // Runnable is missing because the class path holds no Java home; that is only a warning,
        // unlike the damaged Listener.
        EXPECT_EQ(generator.warnings(),
                  std::vector<std::string>{"implfix.Derived: superinterface java.lang.Runnable is not on the class "
                                           "path; its methods are left out"});
        struct stat st;
        EXPECT_NE(stat((folder + "implfix_DerivedJNIImpl.h").c_str(), &st), 0);
        EXPECT_EQ(run.names.implementedInterfaceNames.count("implfix.Derived"), 0u);
    }
}

TEST_F(Run, FilesThatCannotBeOpenedAreLogged) {
    // Folders where the two files belong cannot be opened as files.
    ASSERT_EQ(mkdir((folder + "a_b_ListenerJNIImpl.h").c_str(), 0755), 0);
    // Both paths are blocked, so both write failures are logged, the header's line before the
    // source's.
    ASSERT_EQ(mkdir((folder + "a_b_ListenerJNIImpl.cpp").c_str(), 0755), 0);
    ProxyGenerator generator(run, "a.b.Listener");
    EXPECT_FALSE(writeInterfaceImpl(generator, folder, true));
    EXPECT_EQ(log(), "FAILED TO WRITE:" + folder + "a_b_ListenerJNIImpl.h: a folder of that name is in the way\n" +
                         "FAILED TO WRITE:" + folder + "a_b_ListenerJNIImpl.cpp: a folder of that name is in the way\n");
    // After failing to write, the generator holds neither a header nor a source.
    EXPECT_EQ(generator.header(), nullptr);
    EXPECT_EQ(generator.source(), nullptr);
    EXPECT_EQ(run.names.implementedInterfaceNames.count("a.b.Listener"), 0u);
}

TEST_F(Run, WriteErrorsAreLogged) {
    // A read-only file where the source belongs refuses it. (A link planted there, to a device
    // that refuses every byte, would only be replaced: output never follows a link.)
    std::ofstream(folder + "implfix_OverloadsJNIImpl.cpp") << "// kept\n";
    // Mode 0444 makes opening for writing fail, so the existing text must survive and the run must
    // not be recorded.
    ASSERT_EQ(chmod((folder + "implfix_OverloadsJNIImpl.cpp").c_str(), 0444), 0);
    ProxyGenerator generator(run, "implfix.Overloads");
    EXPECT_FALSE(writeInterfaceImpl(generator, folder, true));
    EXPECT_EQ(log(), "FAILED TO WRITE:" + folder + "implfix_OverloadsJNIImpl.cpp: the file is read-only\n");
    EXPECT_EQ(file("implfix_OverloadsJNIImpl.cpp"), "// kept\n");
    EXPECT_EQ(run.names.implementedInterfaceNames.count("implfix.Overloads"), 0u);
}

TEST_F(Run, IntakeDropsWhatTheGeneratorExcludes) {
    // The Java class keeps both methods; the C++ side follows the generator's member set.
    ClassModel::MemberKeySet excluded{"size()I", "native0size(J)I"};
    ProxyGenerator generator(run, "implfix.Overloads");
    // The generator gets a pointer to the set, which lives until the end of the test.
    generator.setExcludedMembers(&excluded);
    ASSERT_TRUE(writeInterfaceImpl(generator, folder, false)) << log();
    std::vector<std::string> keys;
    // The model lists the remaining methods in key order, so the native0 keys sort before the Java
    // ones.
    for (const MethodInfo& m : generator.model().methods())
        keys.push_back(m.getName() + m.getDescriptor());
    EXPECT_EQ(keys, (std::vector<std::string>{"native0put(JI)V", "native0put(JLjava/lang/String;)V", "put(I)V",
                                              "put(Ljava/lang/String;)V"}));
    const std::string h = file("implfix_OverloadsJNIImpl.h");
    // Both excluded keys are gone from the header, so no member or entry point mentions size.
    EXPECT_EQ(h.find("size"), std::string::npos);
    // Two JNI names: one for each remaining native0put.
    EXPECT_EQ(generator.getJniNames().size(), 2u);
    // rfind from position 0 only matches at the start, so this checks the source begins with that
    // include.
    EXPECT_EQ(file("implfix_OverloadsJNIImpl.cpp").rfind("#include \"defproxies.h\"", 0), 0u);
}

// A method whose result an interface compiled without bridges narrows has two descriptors: one
// C++ member (that of the narrower result) serves both, and each native has an entry point of
// its own name.
TEST_F(Run, NarrowedResultsWithoutBridgesGetOneMember) {
    // Here the Java home is on the class path, alongside only the Java 7 fixtures.
    resetClassPath(IMPL_JAVA_HOME);
    addClassPathEntry(IMPL_CLASSES7);
    ProxyGenerator generator(run, "implfix7.Named");
    ASSERT_TRUE(writeInterfaceImpl(generator, folder, false)) << log();
    const std::string header = file("implfix7_NamedJNIImpl.h");
    size_t members = 0;
    // Counts every occurrence by searching again one character past the last match.
    for (size_t at = header.find("virtual JObject_t getKey("); at != std::string::npos;
         at = header.find("virtual JObject_t getKey(", at + 1))
        ++members;
    EXPECT_EQ(members, 1u) << header;
    // Both natives share the name and the (J) parameters, so the two expected entry points differ
    // only by the result type encoded after __J_, with '/' written as '_' and ';' as _2.
    const std::string stem = "JNICALL Java_implfix7_JNIImplementationOfNamed_native0getKey__J_";
    EXPECT_NE(header.find(stem + "Ljava_lang_Object_2(JNIEnv *, jobject, jlong);"), std::string::npos) << header;
    EXPECT_NE(header.find(stem + "Ljava_lang_String_2(JNIEnv *, jobject, jlong);"), std::string::npos) << header;
}
