// What generated proxies keep per proxy class: the member IDs of every class that one Java name
// stood for, side by side, once the runtime's class loader has changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "JvmFixture.h"

using namespace jni_helpers;
using rt::findClass;
using rt::text;
using H = JNIEnvHelper;
using Loader = _simple_class_loader;

namespace {
// Allocations made through operator new on this thread while counting.
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (t_counting) ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::string where(jclass cls, JMemberID& id) {
    return text(H::CallStaticObjectMethodA(cls, id.staticMethodID(cls, "where", "()Ljava/lang/String;"), nullptr));
}

} // namespace

// Proxies of the old and the new class of one name used in turn each find their own ID without
// looking it up again, and the cache does not grow.
TEST(ProxyClasses, MemberIDsOfTheOldAndTheNewClassOfOneName) {
    JObject_t before = findClass("lfix/Twin");
    Loader::addClassPath(RT_LOADER_FOLDER);
    ASSERT_TRUE(Loader::init());
    jclass local = Loader::getClass("lfix/Twin");
    ASSERT_NE(nullptr, local);
    JObject_t after(local);
    H::DeleteLocalRef(local);
    const jclass oldClass = rt::asClass(before), newClass = rt::asClass(after);

    static JMemberID id;
    EXPECT_EQ("classpath", where(oldClass, id));
    EXPECT_EQ("folder", where(newClass, id));
    constexpr int rounds = 2000;
    t_counting = true;
    int wrong = 0;
    for (int i = 0; i < rounds; ++i) {
        const jmethodID a = id.staticMethodID(oldClass, "where", "()Ljava/lang/String;");
        const jmethodID b = id.staticMethodID(newClass, "where", "()Ljava/lang/String;");
        wrong += a == b;
    }
    t_counting = false;
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(0, t_allocations);
    EXPECT_EQ("classpath", where(oldClass, id));
    EXPECT_EQ("folder", where(newClass, id));
    Loader::deinit();
}

// The IDs found in one virtual machine are never answered in the next, even for a class reference
// of the same value: joining a machine that the runtime did not know makes every ID slot look its
// member up again (here told by a lookup under another name, which a kept ID would not make).
TEST(ProxyClasses, MemberIDsAreLookedUpAgainAfterTheMachineChanged) {
    JObject_t held = findClass("rtfix/Fixture");
    const jclass cls = rt::asClass(held);
    static JMemberID id;
    const jmethodID first = id.methodID(cls, "getNumber", "()I");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, id.methodID(cls, "noSuchMethod", "()V"));   // kept: not looked up

    JavaVM* const running = JVM::javaVM;
    JVM::javaVM = nullptr;   // as if it had been created elsewhere
    JVM::load(CSmartString(RT_JVM_LIBRARY));
    ASSERT_EQ(running, JVM::javaVM);

    EXPECT_THROW(id.methodID(cls, "noSuchMethod", "()V"), JVMException);
    EXPECT_FALSE(H::ExceptionCheck());
    EXPECT_EQ(first, id.methodID(cls, "getNumber", "()I"));
    // Found once in this machine, kept again.
    EXPECT_EQ(first, id.methodID(cls, "noSuchMethod", "()V"));
}
