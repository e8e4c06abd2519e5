// A virtual machine that refuses to start is a failure, not a quiet success.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <thread>

#include "JvmFixture.h"

using namespace jni_helpers;

TEST(CreateFail, RefusedCreationIsAnInitializationException) {
    JVM::addOption("-Xrs");
    JVM::addOption("-XX:+ThisOptionDoesNotExist");
    try {
        JVM::load(CSmartString(RT_JVM_LIBRARY));
        ADD_FAILURE() << "no exception";
    } catch (const InitializationException& e) {
        // The step and the virtual machine's answer, not only that it failed.
        EXPECT_EQ(0u, rt::narrow(e.getMessage()).find("Failed to initialize JVM: the virtual machine of " +
                                                      std::string(RT_JVM_LIBRARY) + " did not start: JNI_CreateJavaVM answered JNI_"))
            << rt::narrow(e.getMessage());
    }
    EXPECT_EQ(nullptr, JVM::javaVM);
    EXPECT_FALSE(JNIEnvHelper::isInitialized());
    EXPECT_THROW(JNIEnvHelper::getEnv(), EnvironmentNotInitializedException);
}

TEST(CreateFail, OldArgumentsVersionIsServedWithoutDamage) {
    // Version 1.1 arguments have a larger layout that the runtime library writes into; it
    // answers with a version it serves, and the creation goes on with that.
    JVM::_strVersion = "1.1.8";
    ASSERT_EQ(JNI_VERSION_1_1, JVM::version());
    JVM::addOption("-Xrs");
    JVM::load(CSmartString(RT_JVM_LIBRARY));
    ASSERT_NE(nullptr, JVM::javaVM);
    EXPECT_GE(JNIEnvHelper::GetVersion(), JNI_VERSION_1_2);
}

TEST(CreateFail, AMachineCreatedElsewhereIsFoundAndUsed) {
    // The program created the machine itself, without this library.
    void* lib = dlopen(RT_JVM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, lib);
    using Create = jint(JNICALL*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<Create>(dlsym(lib, "JNI_CreateJavaVM"));
    ASSERT_NE(nullptr, create);
    JavaVMOption option{const_cast<char*>("-Xrs"), nullptr};
    JavaVMInitArgs args{JNI_VERSION_1_2, 1, &option, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_OK, create(&vm, reinterpret_cast<void**>(&env), &args));

    // A thread of the program finds it through the loaded runtime library and attaches.
    jint version = 0;
    std::thread([&] { version = JNIEnvHelper::GetVersion(); }).join();
    EXPECT_GE(version, JNI_VERSION_1_2);
    EXPECT_EQ(vm, JVM::javaVM);

    // Loading again does not fail: the running machine serves.
    JVM::load(CSmartString(RT_JVM_LIBRARY));
    EXPECT_EQ(vm, JVM::javaVM);
    EXPECT_TRUE(JNIEnvHelper::isInitialized());
    EXPECT_GE(JNIEnvHelper::GetVersion(), JNI_VERSION_1_2);
}

namespace {
jint JNICALL unused(JNIEnv*, jclass) { return 0; }
}

TEST(CreateFail, QueuedNativesThatCannotBeRegisteredAreReported) {
    static JNINativeMethod methods[] = {
        {const_cast<char*>("nothing"), const_cast<char*>("()I"), reinterpret_cast<void*>(&unused)}};
    JVM::registerNatives("no/such/Holder", methods, 1);
    JVM::addOption("-Xrs");
    try {
        JVM::load(CSmartString(RT_JVM_LIBRARY));
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        EXPECT_NE(std::string::npos, std::string(static_cast<const char*>(e.getMessage())).find("NoClassDefFoundError"));
    }
    // The machine itself runs.
    EXPECT_NE(nullptr, JVM::javaVM);
    EXPECT_FALSE(JNIEnvHelper::ExceptionCheck());
    JVM::unload();
    EXPECT_TRUE(JVM::natives.empty());
}
