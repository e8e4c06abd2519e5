// From a registry in which only this machine's JDK is registered, under the vendor's JDK key,
// through pathfix, to a program that finds the JVM through the runtime library's mirror lookup
// and runs Java. A process of its own: it creates the one virtual machine it may have.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "JNIHelpers.h"
#include "JreMirror.hpp"
#include "RegistryText.hpp"
#include "RunProgram.hpp"
#include "TempFolders.hpp"

using namespace jni_helpers;
using namespace testsupport::reg;

TEST(EndToEnd, AJdkOnlyMachineRunsJavaAfterPathfix) {
    const std::string jdkHome = NUVIX_JAVA_HOME_DIR;
    const std::string jdkKey = std::string("HKEY_LOCAL_MACHINE\\") + sunJvmKeys.jdkKey;
    const std::string file = testsupport::programTempFolder() + "/e2e-" + std::to_string(::getpid()) + ".reg";
    std::ofstream(file) << "Windows Registry Editor Version 5.00\n\n"
                        << key(jdkKey, sz("CurrentVersion", "17")) << "\n"
                        << key(jdkKey + "\\17", sz("JavaHome", jdkHome));

    EXPECT_EQ(0, runPathfixProgram(file));

    // The runtime reads the registry file as any program does.
    setenv("NUVIX_REGISTRY", file.c_str(), 1);
    win32::registry::useDefaultStore();
    JVM::clearOptions();
    JVM::addOption("-Xrs");
    ASSERT_NO_THROW(JVM::load());
    EXPECT_EQ(SUN_JRE, JVM::jreTypeLoaded);
    jclass math = JNIEnvHelper::FindClass("java/lang/Math");
    ASSERT_NE(nullptr, math);
    EXPECT_EQ(42, JNIEnvHelper::CallStaticIntMethod(math, JNIEnvHelper::GetStaticMethodID(math, "max", "(II)I"), 42, 7));
    JNIEnvHelper::DeleteLocalRef(math);
    std::remove(file.c_str());
}
