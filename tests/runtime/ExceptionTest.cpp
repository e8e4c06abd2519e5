// Java exceptions across the boundary: what a native entry point gives Java back (a Java
// exception itself, anything else as "An error in the native code." with what it carried as the
// cause), and a chain of Java and C++ calls
// so deep that the Java stack overflows, which must come back as an exception, not a crash.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <stdexcept>

#include "JvmFixture.h"

using namespace jni_helpers;
using rt::asClass;
using rt::findClass;
using H = JNIEnvHelper;

namespace {

// What the native method Deep.down does in the current test, and how its catch handler hands
// the failure to Java.
std::function<jint(jint)> downBody;
jint (*handOver)(CSmartString) = &H::ThrowNewWithCause;

jint JNICALL down(JNIEnv* env, jclass, jint depth) {
    if (!H::isInitialized()) H::init(env);
    try {
        return downBody(depth);
    } catch (...) {
        handOver("An error in the native code.");
    }
    return 0;
}

class Crossing : public ::testing::Test {
protected:
    void SetUp() override {
        deep = findClass("rtfix/Deep");
        JNINativeMethod method{const_cast<char*>("down"), const_cast<char*>("(I)I"), reinterpret_cast<void*>(&down)};
        ASSERT_EQ(JNI_OK, H::RegisterNatives(asClass(deep), &method, 1));
    }
    std::string describe(jint depth) {
        jmethodID m = H::GetStaticMethodID(asClass(deep), "describe", "(I)Ljava/lang/String;");
        return rt::text(H::CallStaticObjectMethod(asClass(deep), m, depth));
    }
    jint callStatic(const char* name, jint arg) {
        return H::CallStaticIntMethod(asClass(deep), H::GetStaticMethodID(asClass(deep), name, "(I)I"), arg);
    }
    JObject_t deep;
};

// Runs f on a thread of its own with a small stack, so that the Java stack overflows soon.
void onSmallStack(std::function<void()> f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t thread;
    auto* task = new std::function<void()>(std::move(f));
    ASSERT_EQ(0, pthread_create(&thread, &attr, [](void* p) -> void* {
        auto* t = static_cast<std::function<void()>*>(p);
        (*t)();
        delete t;
        return nullptr;
    }, task));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace

TEST_F(Crossing, ANativeFailureCarriesWhatCausedIt) {
    const std::string wrapped = "java.lang.RuntimeException: An error in the native code.";
    struct Case {
        const char* name;
        std::function<jint(jint)> body;
        std::string withCause;  // ThrowNewWithCause
        std::string caught;     // ThrowCaught
    } const cases[] = {
        // A Java exception from a nested call into Java: the very exception goes back, or is the
        // cause.
        {"java", [this](jint d) { return callStatic("fail", d); },
         wrapped + " <- java.lang.IllegalStateException: failure 3", "java.lang.IllegalStateException: failure 3"},
        // The same after generated code added where it happened to the message.
        {"rethrown",
         [this](jint d) -> jint {
             try {
                 return callStatic("fail", d);
             } catch (const JVMException& e) {
                 throw JVMException(CSmartString("Proxy::member:\n") + e.getMessage(), e);
             }
         },
         wrapped + " <- java.lang.IllegalStateException: failure 3", "java.lang.IllegalStateException: failure 3"},
        // A checked exception keeps its type too.
        {"checked", [this](jint d) { return callStatic("failChecked", d); },
         wrapped + " <- java.io.IOException: checked 3", "java.io.IOException: checked 3"},
        // A C++ exception with a text of its own.
        {"c++", [](jint) -> jint { throw std::runtime_error("bad input"); },
         wrapped + " <- java.lang.RuntimeException: bad input", wrapped + " <- java.lang.RuntimeException: bad input"},
        // A runtime exception without a Java one inside.
        {"runtime", [](jint) -> jint { throw JVMException(CSmartString("System Error")); },
         wrapped + " <- java.lang.RuntimeException: System Error",
         wrapped + " <- java.lang.RuntimeException: System Error"},
        // Nothing to tell: no cause.
        {"opaque", [](jint) -> jint { throw 42; }, wrapped, wrapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        downBody = c.body;
        handOver = &H::ThrowNewWithCause;
        EXPECT_EQ(c.withCause, describe(3));
        EXPECT_FALSE(H::ExceptionCheck());
        handOver = &H::ThrowCaught;
        EXPECT_EQ(c.caught, describe(3));
        EXPECT_FALSE(H::ExceptionCheck());
    }
    handOver = &H::ThrowNewWithCause;
}

TEST_F(Crossing, AStackOverflowThroughNativeFramesComesBackAsAnException) {
    // Each level calls Java, which calls the next native level, until the Java stack runs out.
    // Converting an exception must not recurse into converting the one its conversion raises.
    downBody = [this](jint d) { return callStatic("up", d); };
    std::string message;
    bool converted = false;
    onSmallStack([&] {
        try {
            callStatic("up", 0);
        } catch (const JVMException& e) {
            converted = true;
            message = rt::narrow(e.getMessage());
        }
        H::ExceptionClear();
    });
    EXPECT_TRUE(converted);
    EXPECT_NE(std::string::npos, message.find("StackOverflowError")) << message.substr(0, 2000);
    // The machine is fine afterwards.
    downBody = [](jint d) { return d; };
    EXPECT_EQ(6, callStatic("up", 5));
}

TEST_F(Crossing, WithoutAStackTraceTheClassAndMessageRemain) {
    // printStackTrace itself throws: the conversion gives the class and the message of the
    // exception it was asked to convert, not a conversion of what printStackTrace raised.
    try {
        callStatic("failUnprintably", 4);
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        EXPECT_EQ("rtfix.Deep$Unprintable: unprintable 4", rt::narrow(e.getMessage()));
        EXPECT_NE(nullptr, e.getThrowable());
    }
    EXPECT_FALSE(H::ExceptionCheck());
}

TEST_F(Crossing, CopiesAndAssignmentsKeepTheJavaExceptionAfterTheOriginalIsGone) {
    JVMException kept(CSmartString("none yet"));
    EXPECT_EQ(nullptr, kept.getThrowable());
    try {
        callStatic("failUnprintably", 5);
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        JVMException copy(e);
        JVMException named(CSmartString("where"), copy);
        kept = named;
        kept = kept;
    }
    // The originals are gone: the reference the survivor answers must still be a live one.
    ASSERT_NE(nullptr, kept.getThrowable());
    EXPECT_EQ("where", rt::narrow(kept.getMessage()));
    JObject_t throwable(kept.getThrowable());
    EXPECT_TRUE(H::IsInstanceOf(throwable, asClass(findClass("java/lang/Throwable"))));

    // Assigning one without a Java exception drops the reference.
    kept = JVMException(CSmartString("plain"));
    EXPECT_EQ(nullptr, kept.getThrowable());
    EXPECT_FALSE(H::ExceptionCheck());
}
