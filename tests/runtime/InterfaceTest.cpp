// JNIInterface with implementation classes compiled by javac and embedded as bytes, the way
// generated implementations embed theirs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JNIInteface.h"
#include "JvmFixture.h"

// These are the embedded class bytes with their sizes. The constructors below pass them to init
// after converting them with bytes.
extern const unsigned char fixture_CallbackImpl[];
extern const unsigned int fixture_CallbackImpl_size;
extern const unsigned char fixture_RunnableImpl[];
extern const unsigned int fixture_RunnableImpl_size;
extern const unsigned char fixture_ThrowingImpl[];
extern const unsigned int fixture_ThrowingImpl_size;
extern const unsigned char fixture_NoPeerImpl[];
extern const unsigned int fixture_NoPeerImpl_size;
extern const unsigned char fixture_HiddenImpl[];
extern const unsigned int fixture_HiddenImpl_size;
extern const unsigned char fixture_WaitingDelegator[];
extern const unsigned int fixture_WaitingDelegator_size;

using namespace jni_helpers;
using rt::asClass;
using rt::findClass;
using rt::narrow;
using H = JNIEnvHelper;

namespace {

// init takes signed bytes, so the unsigned arrays are only reinterpreted, not copied.
const signed char* bytes(const unsigned char* b) { return reinterpret_cast<const signed char*>(b); }

// An implementation of an interface with one int method, as generated code would write it.
class IntImpl : public JNIInterface {
public:
    // The table is static, so the pointer given to init stays valid after the constructor returns.
    // Every IntImpl registers the same entry, whatever its class name.
    IntImpl(const char* name, const unsigned char* classBytes, unsigned size, int factor) : factor(factor) {
        static JNINativeMethod methods[] = {
            {const_cast<char*>("native0call"), const_cast<char*>("(JI)I"), reinterpret_cast<void*>(&entry)}};
        init(name, methods, 1, bytes(classBytes), static_cast<int>(size));
    }
    // The defaulted copy and assignment call those of JNIInterface. That is where the peer
    // handling checked by the copy and assignment tests happens.
    IntImpl(const IntImpl& other) = default;
    IntImpl& operator=(const IntImpl& other) = default;
    virtual int call(int x) {
        // This records which C++ object Java reached, so the tests can tell a copy from its
        // original.
        lastSelf = this;
        return factor * x;
    }
    int factor;
    static std::atomic<const IntImpl*> lastSelf; // written by every thread that calls

    // The peer is the whole address, converted back through intptr_t. A C++ exception becomes a
    // Java exception through ThrowNew, and 0 is returned.
    static jint JNICALL entry(JNIEnv* env, jobject, jlong peer, jint x) {
        if (!H::isInitialized()) H::init(env);
        try {
            return reinterpret_cast<IntImpl*>(static_cast<std::intptr_t>(peer))->call(x);
        } catch (...) {
            H::ThrowNew("An error in the native code.");
            return 0;
        }
    }
};
std::atomic<const IntImpl*> IntImpl::lastSelf{nullptr};

class Callback : public IntImpl {
public:
    explicit Callback(int factor = 2) : IntImpl("rtimpl/CallbackImpl", fixture_CallbackImpl, fixture_CallbackImpl_size, factor) {}
};

// This implements java.lang.Runnable through rtimpl/RunnableImpl. native0run takes only the peer
// and counts each run.
class Runner : public JNIInterface {
public:
    Runner() {
        static JNINativeMethod methods[] = {
            {const_cast<char*>("native0run"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&entry)}};
        init("rtimpl/RunnableImpl", methods, 1, bytes(fixture_RunnableImpl), static_cast<int>(fixture_RunnableImpl_size));
    }
    int runs = 0;
    static void JNICALL entry(JNIEnv*, jobject, jlong peer) { ++reinterpret_cast<Runner*>(static_cast<std::intptr_t>(peer))->runs; }
};

// This reads the Java instance's long field named peer. The tests expect it to be the C++ object's
// address, or 0 once no native object is left.
jlong peerOf(const JObject_t& instance) {
    jclass cls = H::GetObjectClass(instance);
    jlong v = H::GetLongField(instance, H::GetFieldID(cls, "peer", "J"));
    H::DeleteLocalRef(cls);
    return v;
}

// This uses the same conversion as the entry points, so it can be compared directly with peerOf.
jlong address(const void* p) { return static_cast<jlong>(reinterpret_cast<std::intptr_t>(p)); }

long countOf(const char* name) {
    // m_oInterfaceMap holds a count of live objects for each class name. A name with no entry
    // reads as 0.
    auto it = JNIInterface::m_oInterfaceMap.find(CSmartString(name));
    return it == JNIInterface::m_oInterfaceMap.end() ? 0 : it->second;
}

// Caller.callTwice feeds the first result back into call. A factor f and an argument x therefore
// give f*f*x: factor 3 and argument 5 give 45.
jint callTwice(const JObject_t& callback, jint x) {
    JObject_t caller = findClass("rtfix/Caller");
    return H::CallStaticIntMethod(asClass(caller),
                                  H::GetStaticMethodID(asClass(caller), "callTwice", "(Lrtfix/Callback;I)I"),
                                  static_cast<jobject>(callback), x);
}

const char* const callbackName = "rtimpl/CallbackImpl";

} // namespace

TEST(Interface, JavaCallsReachTheNativeObject) {
    auto impl = std::make_unique<Callback>(3);
    ASSERT_FALSE(impl->isNullObject());
    // The whole address, not a 32-bit part of it.
    EXPECT_EQ(address(impl.get()), peerOf(*impl));
    EXPECT_EQ(3 * 3 * 5, callTwice(*impl, 5));
    // lastSelf shows that Java reached this very object and not some other one.
    EXPECT_EQ(impl.get(), IntImpl::lastSelf);
}

TEST(Interface, NativesAreRegisteredOncePerClass) {
    JObject_t caller = findClass("rtfix/Caller");
    auto first = std::make_unique<Callback>(2);
    auto second = std::make_unique<Callback>(10);
    // Two objects of one class share one entry, whose count is 2.
    EXPECT_EQ(2, countOf(callbackName));
    EXPECT_EQ(2 * 2 * 1, callTwice(*first, 1));
    EXPECT_EQ(10 * 10 * 1, callTwice(*second, 1));
    // This keeps the Java instance of second alive after both C++ objects are gone.
    JObject_t keepInstance(*second);
    first.reset();
    EXPECT_EQ(1, countOf(callbackName));
    EXPECT_EQ(100, callTwice(*second, 1));
    second.reset();
    EXPECT_EQ(0, countOf(callbackName));
    // The last one unregistered the natives, and its instance no longer names a native object.
    EXPECT_EQ(0, peerOf(keepInstance));
    EXPECT_THROW(callTwice(keepInstance, 1), JVMException);
    // The next object registers them again.
    Callback third(4);
    EXPECT_EQ(1, countOf(callbackName));
    EXPECT_EQ(16, callTwice(third, 1));
}

TEST(Interface, CopiesTakeOverThePeerAndHandItBack) {
    auto original = std::make_unique<Callback>(2);
    {
        // Copy construction shares the Java instance but points its peer at the copy, and the
        // count rises to 2.
        Callback copy(*original);
        EXPECT_EQ(2, countOf(callbackName));
        EXPECT_EQ(address(&copy), peerOf(copy));
        EXPECT_EQ(static_cast<jobject>(*original), static_cast<jobject>(copy));
        callTwice(copy, 1);
        EXPECT_EQ(&copy, IntImpl::lastSelf);
    }
    // The copy is gone: the Java instance calls the original again, never the freed copy.
    EXPECT_EQ(1, countOf(callbackName));
    EXPECT_EQ(address(original.get()), peerOf(*original));
    callTwice(*original, 1);
    EXPECT_EQ(original.get(), IntImpl::lastSelf);

    // The original going first hands the instance to the remaining copy.
    auto copy = std::make_unique<Callback>(*original);
    // With the original gone, the peer names the copy. Factor 2 gives 2*2*1, which is 4.
    original.reset();
    EXPECT_EQ(address(copy.get()), peerOf(*copy));
    EXPECT_EQ(4, callTwice(*copy, 1));
    EXPECT_EQ(1, countOf(callbackName));
}

TEST(Interface, AssignmentKeepsCountsAndReferencesRight) {
    {
        Callback a(2), b(5);
        JObject_t bInstance(b);
        EXPECT_EQ(2, countOf(callbackName));
        // Assigning makes b share a's instance, and the count stays at 2.
        b = a;
        EXPECT_EQ(2, countOf(callbackName));
        EXPECT_EQ(static_cast<jobject>(a), static_cast<jobject>(b));
        // b's former instance has no native object left.
        EXPECT_EQ(0, peerOf(bInstance));
        // Unlike copy construction, assignment leaves the peer with a, the source.
        EXPECT_EQ(address(&a), peerOf(a));
        b = b;
        EXPECT_EQ(2, countOf(callbackName));
    }
    // Once both objects are gone the count is 0. A new object registers the natives again: factor
    // 3 gives 9.
    EXPECT_EQ(0, countOf(callbackName));
    Callback again(3);
    EXPECT_EQ(9, callTwice(again, 1));
}

TEST(Interface, APlatformInterfaceIsDefinedByTheBootstrapLoader) {
    Runner runner;
    JObject_t caller = findClass("rtfix/Caller");
    H::CallStaticVoidMethod(asClass(caller), H::GetStaticMethodID(asClass(caller), "run", "(Ljava/lang/Runnable;)V"),
                            static_cast<jobject>(runner));
    EXPECT_EQ(1, runner.runs);
    jclass cls = H::GetObjectClass(runner);
    JObject_t classClass = findClass("java/lang/Class");
    // getClassLoader is looked up on java.lang.Class and called on cls. A null answer is how Java
    // reports the bootstrap loader.
    jobject loader = H::CallObjectMethod(cls, H::GetMethodID(asClass(classClass), "getClassLoader", "()Ljava/lang/ClassLoader;"));
    EXPECT_EQ(nullptr, loader);
    H::DeleteLocalRef(cls);
}

TEST(Interface, AnInterfaceOnlyTheRuntimesLoaderSees) {
    // The loader is reset to a class path that holds RT_LOADER_FOLDER alone. The final deinit
    // undoes this.
    _simple_class_loader::deinit();
    _simple_class_loader::classpath.clear();
    _simple_class_loader::addClassPath(RT_LOADER_FOLDER);
    ASSERT_TRUE(_simple_class_loader::init());
    IntImpl hidden("rtimpl/HiddenImpl", fixture_HiddenImpl, fixture_HiddenImpl_size, 7);
    ASSERT_FALSE(hidden.isNullObject());
    jclass cls = H::GetObjectClass(hidden);
    // This is a single call and not callTwice, so factor 7 and argument 3 give 21.
    EXPECT_EQ(21, H::CallIntMethod(hidden, H::GetMethodID(cls, "call", "(I)I"), 3));
    H::DeleteLocalRef(cls);
    // A second object finds the class again although it is not on the class path.
    IntImpl another("rtimpl/HiddenImpl", fixture_HiddenImpl, fixture_HiddenImpl_size, 1);
    EXPECT_EQ(2, countOf("rtimpl/HiddenImpl"));
    _simple_class_loader::deinit();
}

TEST(Interface, FailuresAreExceptions) {
    struct Case {
        const char* name;
        const unsigned char* data;
        unsigned size;
        const char* expected;
    };
    // The test expects this six-byte array to be refused with ClassFormatError.
    static const unsigned char garbage[] = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0};
    const Case cases[] = {
        {"rtimpl/ThrowingImpl", fixture_ThrowingImpl, fixture_ThrowingImpl_size, "constructor refuses"},
        {"rtimpl/NoPeerImpl", fixture_NoPeerImpl, fixture_NoPeerImpl_size, "java.lang.NoSuchFieldError"},
        {"rtimpl/Garbage", garbage, sizeof garbage, "java.lang.ClassFormatError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            IntImpl impl(c.name, c.data, c.size, 1);
            FAIL() << "no exception";
        } catch (const JVMException& e) {
            const std::string m = narrow(e.getMessage());
            // Every failure message must start with this prefix. No Java exception may stay
            // pending, and no count may be left behind.
            EXPECT_EQ(0u, m.find("Creating Interface Implementation:\r\n")) << m;
            EXPECT_NE(std::string::npos, m.find(c.expected)) << m;
        }
        EXPECT_FALSE(H::ExceptionCheck());
        EXPECT_EQ(0, countOf(c.name));
    }
}

TEST(Interface, ObjectsMadeAndDroppedOnSeveralThreads) {
    Callback keep(2);
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    // Six threads each make an object and a copy of it 50 times. Each call must give (t+1)*(t+1).
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                Callback c(t + 1);
                Callback copy(c);
                if (callTwice(copy, 1) != (t + 1) * (t + 1)) ++wrong;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(0, wrong.load());
    // After the joins only keep is left, so the count is 1 and keep still answers 2*2*1.
    EXPECT_EQ(1, countOf(callbackName));
    EXPECT_EQ(4, callTwice(keep, 1));
}

namespace {

// A Runnable whose run, on whatever thread Java runs it, makes and drops an interface object.
class MakesAnObject : public JNIInterface {
public:
    MakesAnObject() {
        static JNINativeMethod methods[] = {
            {const_cast<char*>("native0run"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&entry)}};
        init("rtimpl/RunnableImpl", methods, 1, bytes(fixture_RunnableImpl), static_cast<int>(fixture_RunnableImpl_size));
    }
    std::atomic<int> made{0};
    // This may run on a thread Java started, so the helper is set up from env if needed. made is
    // atomic because it is incremented there.
    static void JNICALL entry(JNIEnv* env, jobject, jlong peer) {
        if (!H::isInitialized()) H::init(env);
        try {
            Callback c(3);
            reinterpret_cast<MakesAnObject*>(static_cast<std::intptr_t>(peer))->made += !c.isNullObject();
        } catch (...) {
            H::ThrowNew("An error in the native code.");
        }
    }
};

// A delegator of rtfix.Waiting, whose constructor waits for the work it is given to end on
// another thread.
class WaitingDelegator : public JNIInterface {
public:
    // This overload of init also takes a constructor signature and its arguments. work is passed
    // as the Runnable argument of the Java constructor.
    explicit WaitingDelegator(const JObject_t& work) {
        static JNINativeMethod methods[] = {
            {const_cast<char*>("native0answer"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(&entry)}};
        jvalue args[1];
        args[0].l = work;
        init(JObject_t(), "rtimpl/WaitingDelegator", methods, 1, bytes(fixture_WaitingDelegator),
             static_cast<int>(fixture_WaitingDelegator_size), "(Ljava/lang/Runnable;)V", args);
    }
    // The answer is 42 whatever the peer is.
    static jint JNICALL entry(JNIEnv*, jobject, jlong) { return 42; }
};

} // namespace

// The Java constructor of a delegator runs while other threads make and drop interface objects.
TEST(Interface, ADelegatorsConstructorMayWaitForOtherThreadsMakingObjects) {
    MakesAnObject work;
    WaitingDelegator delegator(work);
    ASSERT_FALSE(delegator.isNullObject());
    jclass cls = H::GetObjectClass(delegator);
    // finished is read right after construction and is expected to be true, because the Java
    // constructor waited for the work.
    const bool finished = H::GetBooleanField(delegator, H::GetFieldID(cls, "finished", "Z"));
    jobject worker = H::GetObjectField(delegator, H::GetFieldID(cls, "worker", "Ljava/lang/Thread;"));
    // Whatever the answer, the worker ends before the objects it uses go.
    jclass threadClass = H::GetObjectClass(worker);
    H::CallVoidMethod(worker, H::GetMethodID(threadClass, "join", "()V"));
    EXPECT_TRUE(finished);
    EXPECT_EQ(1, work.made.load());
    EXPECT_EQ(42, H::CallIntMethod(delegator, H::GetMethodID(cls, "answer", "()I")));
    H::DeleteLocalRef(threadClass);
    H::DeleteLocalRef(worker);
    H::DeleteLocalRef(cls);
}
