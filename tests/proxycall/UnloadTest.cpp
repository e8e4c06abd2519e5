// Proxies after the virtual machine was unloaded: what they found of it is not used again, calls
// fail with an exception that names the member, and proxies still alive go quietly.
#include <gtest/gtest.h>

#include <string>

#include "defproxies.h"

using namespace jni_helpers;
using CPP_Java_Brovan::pcfix::TargetJNIProxy;

TEST(ProxyUnload, CallsAfterUnloadFailInAnOrderlyWay) {
    JVM::initClassPath(PC_FIXTURE_CP);
    JVM::addOption("-Xrs");
    JVM::load(CSmartString(PC_JVM_LIBRARY));
    EXPECT_EQ(4, TargetJNIProxy::twice(2));
    auto* held = new TargetJNIProxy(3);
    EXPECT_EQ(3, held->get());

    JVM::unload();
    try {
        TargetJNIProxy::twice(2);
        ADD_FAILURE() << "no JVMException";
    } catch (const JVMException& e) {
        EXPECT_EQ("CPP_Java_Brovan::pcfix::TargetJNIProxy::twice: System Error",
                  std::string(static_cast<const char*>(e.getMessage())));
    }
    EXPECT_THROW(held->get(), JVMException);
    EXPECT_NO_THROW(delete held);
}
