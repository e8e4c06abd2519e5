// Threads that the program starts attach themselves on first use, and handles on Java objects
// may be copied and dropped on any of them.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "JvmFixture.h"

using namespace jni_helpers;
using rt::asClass;
using rt::findClass;
using H = JNIEnvHelper;

TEST(Threads, NewThreadAttachesOnFirstUse) {
    JNIEnv* mainEnv = H::getEnv();
    JNIEnv* threadEnv = nullptr;
    bool before = true, after = false;
    jint square = 0;
    std::thread([&] {
        before = H::isInitialized();
        threadEnv = H::getEnv();
        after = H::isInitialized();
        JObject_t cls = findClass("rtfix/Fixture");
        square = H::CallStaticIntMethod(asClass(cls), H::GetStaticMethodID(asClass(cls), "square", "(I)I"), 6);
    }).join();
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_NE(nullptr, threadEnv);
    EXPECT_NE(mainEnv, threadEnv);
    EXPECT_EQ(36, square);
}

// Wrapping a reference may be a thread's first use of Java, or its first after it detached (the
// thread then keeps a dropped holder, but has no environment): the holder attaches the thread,
// takes a global reference of its own to the object, and lets it go when dropped.
TEST(Threads, WrappingAReferenceAloneAttachesTheThread) {
    const std::pair<const char*, std::function<void()>> befores[] = {
        {"a fresh thread", [] {}},
        {"a thread that detached",
         [] {
             JObject_t kept = rt::freshFixture();   // leaves a dropped holder behind
             kept = JObject_t();
             JVM::detachCurrentThread();
         }},
    };
    for (const auto& [name, before] : befores) {
        SCOPED_TRACE(name);
        JObject_t original = rt::freshFixture();
        const jobject global = original;
        jweak weak = rt::watch(original);
        bool attachedBefore = true, same = false, ownReference = false;
        std::thread([&] {
            before();
            attachedBefore = H::isInitialized();
            JObject_t wrapped(global);
            ownReference = static_cast<jobject>(wrapped) != global &&
                           H::getEnv()->GetObjectRefType(wrapped) == JNIGlobalRefType;
            same = H::IsSameObject(wrapped, global);
        }).join();
        EXPECT_FALSE(attachedBefore);
        EXPECT_TRUE(same);
        EXPECT_TRUE(ownReference);
        // The thread's reference went with its holder: once the original goes too, nothing holds
        // the object.
        original = JObject_t();
        EXPECT_TRUE(rt::collected(weak));
    }
}

TEST(Threads, DetachEmptiesTheSlotAndTheNextCallAttachesAgain) {
    std::thread([] {
        EXPECT_EQ(JNI_OK, JVM::attachCurrentThread());
        EXPECT_TRUE(H::isInitialized());
        EXPECT_EQ(JNI_OK, JVM::detachCurrentThread());
        EXPECT_FALSE(H::isInitialized());
        EXPECT_NO_THROW(H::GetVersion());
        EXPECT_TRUE(H::isInitialized());
    }).join();
}

// The field accessors are the only JNI use of a thread that never called Java, or that detached:
// each attaches it on its own, and reads or writes the field of the object or class that the
// main thread found.
TEST(Threads, AFieldAccessAloneAttachesTheThread) {
    JObject_t cls = findClass("rtfix/Fixture");
    JObject_t object = rt::freshFixture();
    const jfieldID number = H::GetFieldID(asClass(cls), "number", "I");
    const jfieldID counter = H::GetStaticFieldID(asClass(cls), "staticCounter", "I");
    H::SetIntField(object, number, 5);
    H::SetStaticIntField(asClass(cls), counter, 7);
    struct Case {
        const char* what;
        std::function<jint()> access;   // answers the field's value afterwards
        jint expected;
    };
    const Case cases[] = {
        {"get", [&] { return H::GetIntField(object, number); }, 5},
        {"set", [&] { H::SetIntField(object, number, 6); return H::GetIntField(object, number); }, 6},
        {"get static", [&] { return H::GetStaticIntField(asClass(cls), counter); }, 7},
        {"set static", [&] { H::SetStaticIntField(asClass(cls), counter, 8); return H::GetStaticIntField(asClass(cls), counter); }, 8},
    };
    for (const Case& c : cases) {
        std::thread([&] {
            for (int round = 0; round < 2; ++round) {
                EXPECT_FALSE(H::isInitialized()) << c.what << " " << round;
                jint value = 0;
                EXPECT_NO_THROW(value = c.access()) << c.what << " " << round;
                EXPECT_TRUE(H::isInitialized()) << c.what << " " << round;
                EXPECT_EQ(c.expected, value) << c.what;
                EXPECT_EQ(JNI_OK, JVM::detachCurrentThread());
            }
        }).join();
    }
}

TEST(Threads, JavaExceptionOnAnAttachedThread) {
    std::thread([] {
        JObject_t cls = findClass("rtfix/Fixture");
        EXPECT_THROW(H::CallStaticIntMethod(asClass(cls), H::GetStaticMethodID(asClass(cls), "staticFail", "()I")),
                     JVMException);
        EXPECT_FALSE(H::ExceptionCheck());
    }).join();
}

TEST(Threads, ObjectCopiesAcrossThreadsKeepOneReference) {
    JObject_t cls = findClass("rtfix/Fixture");
    jobject local = H::NewObject(asClass(cls), H::GetMethodID(asClass(cls), "<init>", "()V"));
    JObject_t original(local);
    H::DeleteLocalRef(local);
    const jobject global = original;
    ASSERT_EQ(JNIGlobalRefType, H::getEnv()->GetObjectRefType(global));

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            std::vector<JObject_t> copies;
            for (int i = 0; i < 2000; ++i) {
                copies.push_back(original);
                if (static_cast<jobject>(copies.back()) != global) ++wrong;
                if (i % 3 == 0 && copies.size() > 1) copies.erase(copies.begin());
                JObject_t assigned;
                assigned = copies.back();
                assigned = original;
            }
            jmethodID getNumber = H::GetMethodID(asClass(cls), "getNumber", "()I");
            if (H::CallIntMethod(copies.front(), getNumber) != 7) ++wrong;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(0, wrong.load());
    // Every copy is gone again; the original still holds a valid reference.
    EXPECT_EQ(JNIGlobalRefType, H::getEnv()->GetObjectRefType(global));
    EXPECT_EQ(7, H::CallIntMethod(original, H::GetMethodID(asClass(cls), "getNumber", "()I")));
}

TEST(Threads, DroppingTheLastCopyOnAFreshThreadDeletesTheReference) {
    auto* moved = new JObject_t(rt::freshFixture());
    jweak weak = rt::watch(*moved);
    bool attachedBefore = true;
    std::thread([&] {
        attachedBefore = H::isInitialized();
        delete moved;   // this thread never called Java: it attaches to delete the reference
    }).join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(rt::collected(weak));
}
