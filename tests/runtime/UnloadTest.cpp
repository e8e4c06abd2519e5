// Unloading the virtual machine after threads that attached themselves have ended. A hang here
// shows as the test's time-out.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "JvmFixture.h"

using namespace jni_helpers;
using H = JNIEnvHelper;

namespace {
jint JNICALL nativeTwice(JNIEnv*, jclass, jint v) { return 2 * v; }
}

TEST(Unload, AfterAttachedThreadsEnded) {
    static JNINativeMethod methods[] = {
        {const_cast<char*>("nativeTwice"), const_cast<char*>("(I)I"), reinterpret_cast<void*>(&nativeTwice)}};
    JVM::registerNatives("rtfix/Fixture", methods, 1);
    JVM::initClassPath(RT_FIXTURE_CP);
    JVM::addOption("-Xrs");
    JVM::load(CSmartString(RT_JVM_LIBRARY));
    ASSERT_TRUE(H::isInitialized());
    ASSERT_TRUE(_simple_class_loader::init());

    std::vector<std::thread> threads;
    std::atomic<int> results{0};
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            jclass cls = H::FindClass("rtfix/Fixture");
            results += H::CallStaticIntMethod(cls, H::GetStaticMethodID(cls, "nativeTwice", "(I)I"), 1);
            H::DeleteLocalRef(cls);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(8, results.load());
    // A thread that detaches itself on the way out.
    std::thread([] {
        H::GetVersion();
        EXPECT_EQ(JNI_OK, JVM::detachCurrentThread());
    }).join();

    // A thread that only empties its slot stays attached until it ends.
    std::thread([] {
        H::GetVersion();
        H::deinit();
        EXPECT_FALSE(H::isInitialized());
    }).join();

    // A thread whose thread_local handle was made before its first call into Java: the handle
    // is destroyed after the runtime's own end-of-thread work and attaches the thread again to
    // delete its reference. The thread must still end detached, or unloading waits for ever.
    std::thread([] {
        thread_local JObject_t late;
        jclass c = H::FindClass("rtfix/Fixture");
        late = JObject_t(c);
        H::DeleteLocalRef(c);
    }).join();

    jclass cls = H::FindClass("rtfix/Fixture");
    auto* survivor = new JObject_t(cls);
    H::DeleteLocalRef(cls);

    JVM::unload();
    EXPECT_TRUE(JVM::natives.empty());
    EXPECT_FALSE(_simple_class_loader::isInitialized());
    EXPECT_FALSE(H::isInitialized());
    // The machine is gone: nothing attaches to it any more, and late handles go quietly.
    EXPECT_THROW(H::getEnv(), EnvironmentNotInitializedException);
    EXPECT_NO_THROW(delete survivor);
    std::thread([] { EXPECT_THROW(H::GetVersion(), EnvironmentNotInitializedException); }).join();
}
