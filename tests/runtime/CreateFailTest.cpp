// A virtual machine that refuses to start is a failure, not a quiet success.
#include <gtest/gtest.h>

#include "JvmFixture.h"

using namespace jni_helpers;

TEST(CreateFail, RefusedCreationIsAnInitializationException) {
    JVM::addOption("-Xrs");
    JVM::addOption("-XX:+ThisOptionDoesNotExist");
    EXPECT_THROW(JVM::load(CSmartString(RT_JVM_LIBRARY)), InitializationException);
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
