// One virtual machine for the process, created through the runtime with the fixture classes on
// its class path and a native method queued before it existed.
#include <gtest/gtest.h>

#include "JvmFixture.h"

using namespace jni_helpers;

namespace {
jint JNICALL nativeTwice(JNIEnv*, jclass, jint v) { return 2 * v; }

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JVM::clearClassPath();
        JVM::initClassPath(RT_FIXTURE_CP);
        JVM::addOption("-Xrs");
        JVM::addOption("-Xmx256m");
        JVM::addOption("-Xrs");
        static JNINativeMethod methods[] = {
            {const_cast<char*>("nativeTwice"), const_cast<char*>("(I)I"), reinterpret_cast<void*>(&nativeTwice)}};
        JVM::registerNatives("rtfix/Fixture", methods, 1);
        JVM::load(CSmartString(RT_JVM_LIBRARY));
    }
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
