// The files a headless Generate added to the project, compiled into this test and run on a
// real virtual machine (one per process): a call into Java through a proxy, and calls from
// Java into C++: an implemented interface and a class's native method.
#include "defproxies.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "IdeTestSupport.hpp"

using namespace jni_helpers;
using namespace CPP_Java_Brovan;

// The generated entry point of genfix.Native's native method.
extern "C" jint JNICALL Java_genfix_Native_square(JNIEnv*, jobject, jint);

// The body the generated skeleton asks the user to write.
jint genfix::NativeJNIProxy::square(jint p0) { return p0 * p0; }

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JVM::clearClassPath();
        JVM::initClassPath(GENRUN_JAR);
        JVM::addOption("-Xrs");
        JVM::addOption("-Xverify:all");
        JVM::load(CSmartString(GENRUN_JVM_LIBRARY));
    }
};

std::string narrow(const CSmartString& s) { return static_cast<const char*>(s); }

class CallbackImpl : public genfix::CallbackJNIImpl {
public:
    jint call(jint x) override { return 3 * x; }
    JObject_t name() override { return JStringHelper(CSmartString("from C++")); }
};

jclass callerClass() { return JNIEnvHelper::FindClass("genfix/Caller"); }

} // namespace

TEST(Project, ListsTheSourcesCompiledHere) {
    ide::Workspace workspace;
    ide::Ptr<ide::Project> project = workspace.openProject(GENRUN_PROJECT);
    // The generated sources: every .cpp of the project but the user's own.
    std::set<std::string> generated;
    for (const std::string& name : idetest::fileNames(project->ProjectItems()))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0 && name.rfind("stdafx", 0) != 0 &&
            name != "App.cpp")
            generated.insert(name);
    std::set<std::string> compiled;
    std::stringstream list(GENRUN_COMPILED);
    for (std::string name; std::getline(list, name, ',');)
        compiled.insert(name);
    EXPECT_EQ(generated, compiled);
}

TEST(Jvm, ACallIntoJavaThroughAProxy) {
    genfix::GreeterJNIProxy greeter(JStringHelper(CSmartString("hi")));
    // "greet" was renamed "welcome" by the project's substitutions.
    EXPECT_EQ(narrow(JStringHelper(greeter.welcome(JStringHelper(CSmartString("there")))).getString()), "hi there");
    genfix::GreeterJNIProxy plain;
    EXPECT_EQ(narrow(JStringHelper(plain.welcome(JStringHelper(CSmartString("you")))).getString()), "hello you");
}

TEST(Jvm, JavaCallsTheCppImplementationOfAnInterface) {
    CallbackImpl callback;
    jclass caller = callerClass();
    jmethodID apply = JNIEnvHelper::GetStaticMethodID(caller, "apply", "(Lgenfix/Callback;I)I");
    EXPECT_EQ(JNIEnvHelper::CallStaticIntMethod(caller, apply, static_cast<jobject>(callback), 5), 16);
    jmethodID describe = JNIEnvHelper::GetStaticMethodID(caller, "describe", "(Lgenfix/Callback;)Ljava/lang/String;");
    jobject text = JNIEnvHelper::CallStaticObjectMethod(caller, describe, static_cast<jobject>(callback));
    EXPECT_EQ(narrow(JStringHelper(text).getString()), "callback from C++");
    JNIEnvHelper::DeleteLocalRef(text);
    JNIEnvHelper::DeleteLocalRef(caller);
}

TEST(Jvm, JavaCallsTheCppNativeMethod) {
    // The library that would hold the entry point is this program: register it by hand.
    jclass nativeClass = JNIEnvHelper::FindClass("genfix/Native");
    JNINativeMethod method{const_cast<char*>("square"), const_cast<char*>("(I)I"),
                           reinterpret_cast<void*>(&Java_genfix_Native_square)};
    ASSERT_EQ(JNIEnvHelper::RegisterNatives(nativeClass, &method, 1), 0);
    genfix::NativeJNIProxy instance;
    jclass caller = callerClass();
    jmethodID compute = JNIEnvHelper::GetStaticMethodID(caller, "compute", "(Lgenfix/Native;I)I");
    EXPECT_EQ(JNIEnvHelper::CallStaticIntMethod(caller, compute, static_cast<jobject>(instance), 7), 50);
    JNIEnvHelper::DeleteLocalRef(caller);
    JNIEnvHelper::DeleteLocalRef(nativeClass);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
