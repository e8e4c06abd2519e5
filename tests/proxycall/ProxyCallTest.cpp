// Generated proxies on the JVM: the class and member IDs that a proxy class keeps, what happens
// to them when the runtime's class loader or its class path changes, failures that name the
// member, and proxies used from several threads. Every test runs in a process of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "defproxies.h"

using namespace jni_helpers;
using CPP_Java_Brovan::pcfix::MissingJNIProxy;
using CPP_Java_Brovan::pcfix::NativeCallsJNIProxy;
using CPP_Java_Brovan::pcfix::TargetJNIProxy;
using H = JNIEnvHelper;
using Loader = _simple_class_loader;

extern "C" {
JNIEXPORT jint JNICALL Java_pcfix_NativeCalls_parse(JNIEnv* env, jclass clazz, jobject p0);
JNIEXPORT void JNICALL Java_pcfix_NativeCalls_fail(JNIEnv* env, jclass clazz, jobject p0);
}

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JVM::initClassPath(PC_FIXTURE_CP);
        JVM::addOption("-Xrs");
        JVM::load(CSmartString(PC_JVM_LIBRARY));
    }
};

std::string narrow(const CSmartString& s) { return static_cast<const char*>(s); }
std::string where() { return narrow(TargetJNIProxy::where().getString()); }

// What a failing call threw, and that it left no Java exception behind.
template <class Call> std::string failureOf(Call call) {
    try {
        call();
    } catch (const JVMException& e) {
        EXPECT_FALSE(H::ExceptionCheck());
        return narrow(e.getMessage());
    }
    ADD_FAILURE() << "no JVMException";
    return std::string();
}

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ProxyCalls : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Loader::deinit();
        Loader::classpath.clear();
    }
};

TEST_F(ProxyCalls, MembersOfEveryKind) {
    EXPECT_EQ(6, TargetJNIProxy::twice(3));
    TargetJNIProxy::put_counter(41);
    EXPECT_EQ(41, TargetJNIProxy::get_counter());
    TargetJNIProxy made(4);
    EXPECT_EQ(4, made.get());
    made.put_value(5);
    EXPECT_EQ(5, made.get_value());
    EXPECT_EQ(7, TargetJNIProxy().get());
    // Copies share the object and the class it was made with.
    TargetJNIProxy copy(made);
    EXPECT_EQ(5, copy.get());
    TargetJNIProxy other(9);
    other = made;
    EXPECT_EQ(5, other.get());
    EXPECT_EQ(made.getProxyClass(), other.getProxyClass());
    // Wrapping a reference that Java handed out.
    TargetJNIProxy wrapped(static_cast<jobject>(made));
    EXPECT_EQ(5, wrapped.get());
}

// Each argument reaches Java as it was passed, whatever its kind and place among the others, in
// static, virtual and final methods and constructors alike.
TEST_F(ProxyCalls, ArgumentsOfEveryKindArriveIntact) {
    auto text = [](const JStringHelper& s) { return narrow(s.getString()); };
    EXPECT_EQ("true -7 9786 -300 -123456789 81985529216486895 1.5 2.5E300 named",
              text(TargetJNIProxy::kinds(JNI_TRUE, -7, 0x263A, -300, -123456789, 0x123456789ABCDEFLL, 1.5f, 2.5e300,
                                         JStringHelper("named"))));
    TargetJNIProxy made(0x500000000LL, JStringHelper("abc"));
    EXPECT_EQ(8, made.get());
    EXPECT_EQ("8 -4294967296 42 -0.25 3.0E38 null",
              text(made.mixed(-0x100000000LL, 42, -0.25, 3.0e38f, CPP_Java_Brovan::java::lang::Object())));
    EXPECT_EQ("8 65535 9223372036854775807 false", text(made.mixedFinal(0xFFFF, 0x7FFFFFFFFFFFFFFFLL, JNI_FALSE)));
}

// The class is asked of the runtime's class loader once for all calls and objects, and again
// after the loader changes.
TEST_F(ProxyCalls, TheClassIsLookedUpOnceUntilTheLoaderChanges) {
    jclass local = H::FindClass("pcfix/CountingLoader");
    ASSERT_NE(nullptr, local);
    JObject_t cls(local);
    H::DeleteLocalRef(local);
    const jclass loaderClass = static_cast<jclass>(static_cast<jobject>(cls));
    jobject made = H::NewObject(loaderClass, H::GetMethodID(loaderClass, "<init>", "()V"));
    JObject_t loader(made);
    H::DeleteLocalRef(made);
    const jfieldID loads = H::GetFieldID(loaderClass, "loads", "I");
    ASSERT_TRUE(Loader::init(loaderClass, loader));

    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(2 * i, TargetJNIProxy::twice(i));
        EXPECT_EQ(i, TargetJNIProxy(i).get());
        TargetJNIProxy::put_counter(i);
    }
    EXPECT_EQ(1, H::GetIntField(loader, loads));

    ASSERT_TRUE(Loader::init(loaderClass, loader));
    EXPECT_EQ(4, TargetJNIProxy::twice(2));
    EXPECT_EQ(3, TargetJNIProxy(3).get());
    EXPECT_EQ(2, H::GetIntField(loader, loads));
}

// A class that the runtime's class loader finds elsewhere replaces the one found before; proxies
// made before keep their own object and class and still work.
TEST_F(ProxyCalls, ALoaderThatFindsTheClassElsewhereServesTheNextCalls) {
    EXPECT_EQ("classpath", where());
    TargetJNIProxy before(5);
    EXPECT_EQ(5, before.get());

    Loader::addClassPath(PC_FIXTURE_FOLDER);
    ASSERT_TRUE(Loader::init());
    EXPECT_EQ("folder", where());
    EXPECT_EQ(9, TargetJNIProxy::twice(3));
    EXPECT_EQ(100, TargetJNIProxy::get_counter());
    TargetJNIProxy after(5);
    EXPECT_EQ(50, after.get());
    EXPECT_EQ(5, before.get());
    EXPECT_EQ(50, after.get());
    EXPECT_NE(before.getProxyClass(), after.getProxyClass());
    // A member that the class found now lacks.
    const std::string missing = failureOf([] { TargetJNIProxy::onlyOnClassPath(); });
    EXPECT_TRUE(startsWith(missing, "CPP_Java_Brovan::pcfix::TargetJNIProxy::onlyOnClassPath:\n")) << missing;
    EXPECT_TRUE(contains(missing, "NoSuchMethodError")) << missing;

    Loader::deinit();
    EXPECT_EQ("classpath", where());
    EXPECT_EQ(6, TargetJNIProxy::twice(3));
    EXPECT_EQ(1, TargetJNIProxy::onlyOnClassPath());
    EXPECT_EQ(5, before.get());
    EXPECT_EQ(50, after.get());
}

// A path added to the running loader is honoured by the class lookups that follow.
TEST_F(ProxyCalls, APathAddedToTheLoaderIsHonoured) {
    ASSERT_TRUE(Loader::init());
    EXPECT_EQ("classpath", where());
    Loader::addClassPath(PC_FIXTURE_FOLDER);
    EXPECT_EQ("folder", where());
    EXPECT_EQ(50, TargetJNIProxy(5).get());
}

TEST_F(ProxyCalls, JavaExceptionsNameTheMemberAndKeepTheirTrace) {
    struct Case {
        const char* member;
        void (*call)();
        const char* exception;
        const char* frame;   // the Java method in the trace
    };
    const Case cases[] = {
        {"fail", [] { TargetJNIProxy::fail(JStringHelper("boom")); }, "java.lang.IllegalStateException: boom", "fail"},
        {"failVoid", [] { TargetJNIProxy().failVoid(); }, "java.lang.UnsupportedOperationException: instance failure",
         "failVoid"},
        {"TargetJNIProxy", [] { TargetJNIProxy made(JStringHelper("refused")); },
         "java.lang.IllegalArgumentException: refused", "<init>"},
        {"failText", [] { TargetJNIProxy::failText(); }, "java.lang.ArithmeticException: no text", "failText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        try {
            c.call();
            ADD_FAILURE() << "no JVMException";
        } catch (const JVMException& e) {
            const std::string m = narrow(e.getMessage());
            EXPECT_TRUE(startsWith(m, std::string("CPP_Java_Brovan::pcfix::TargetJNIProxy::") + c.member + ":\n" +
                                          c.exception))
                << m;
            EXPECT_TRUE(contains(m, std::string("at pcfix.Target.") + c.frame)) << m;
            EXPECT_NE(nullptr, e.getThrowable());
            EXPECT_FALSE(H::ExceptionCheck());
        } catch (const BaseException& e) {
            ADD_FAILURE() << "not a JVMException: " << narrow(e.getMessage());
        }
        // The proxy goes on working after a failure.
        EXPECT_EQ(8, TargetJNIProxy::twice(4));
    }
}

// A primitive array made from C++ values: passed as a temporary, it arrives with its values; a
// named one is one Java object wherever Java sees it, and reads back what Java wrote into it.
TEST_F(ProxyCalls, ArraysFromCppValues) {
    const std::vector<jint> values = {1, -2, 3, 40000, -5};
    EXPECT_EQ(40000 - 3, TargetJNIProxy::sum(JIntArray(values)));
    EXPECT_EQ(0, TargetJNIProxy::length(JIntArray(std::vector<jint>())));
    EXPECT_EQ(-1, TargetJNIProxy::length(CPP_Java_Brovan::JIntArray1D()));
    EXPECT_EQ("3 -128 0.5", narrow(TargetJNIProxy::bytes(JByteArray(std::vector<jbyte>{1, 2, -128}),
                                                         JDoubleArray(std::vector<jdouble>{0.5}))
                                       .getString()));
    // Two temporaries are two arrays.
    EXPECT_FALSE(TargetJNIProxy::same(JIntArray(values), JIntArray(values)));

    JIntArray named(values);
    EXPECT_TRUE(TargetJNIProxy::same(named, named));
    TargetJNIProxy::negate(named);
    EXPECT_EQ((std::vector<jint>{-1, 2, -3, -40000, 5}), named.getValues());
    TargetJNIProxy::keep(named);
    EXPECT_TRUE(TargetJNIProxy::isKept(named));
    JIntArray copy(named);
    EXPECT_TRUE(TargetJNIProxy::isKept(copy));
    EXPECT_EQ(static_cast<jobject>(named), static_cast<jobject>(copy));

    // A named array of the proxy's own type, copied before its first call, is one object too.
    CPP_Java_Brovan::JIntArray1D typed = JIntArray(values);
    CPP_Java_Brovan::JIntArray1D typedCopy(typed);
    EXPECT_TRUE(TargetJNIProxy::same(typed, typedCopy));
    TargetJNIProxy::negate(typedCopy);
    EXPECT_EQ((std::vector<jint>{-1, 2, -3, -40000, 5}), JIntArray(typed).getValues());

    // Stored by a field setter, a temporary is the array that Java keeps.
    TargetJNIProxy::put_kept(JIntArray(values));
    EXPECT_EQ(values, JIntArray(TargetJNIProxy::get_kept()).getValues());
    // Converted, an array gets the Java array that it keeps.
    JIntArray converted(values);
    jobject asObject = converted;
    ASSERT_NE(nullptr, asObject);
    EXPECT_EQ(asObject, static_cast<jobject>(converted));
    EXPECT_EQ(5, converted.length());
}

// A class that cannot be found fails every call that needs it, naming the member; nothing of
// the failed lookup is kept.
TEST_F(ProxyCalls, AMissingClassFailsEveryCallNamingTheMember) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string m = failureOf([] { MissingJNIProxy::twice(1); });
        EXPECT_TRUE(startsWith(m, "CPP_Java_Brovan::pcfix::MissingJNIProxy::twice:\n")) << m;
        EXPECT_TRUE(contains(m, "NoClassDefFoundError")) << m;
        EXPECT_TRUE(contains(m, "pcfix/Missing")) << m;
    }
    const std::string m = failureOf([] { MissingJNIProxy made; });
    EXPECT_TRUE(startsWith(m, "CPP_Java_Brovan::pcfix::MissingJNIProxy::MissingJNIProxy:\n")) << m;
}

// Field accessors name themselves in what fails: the class, the field's ID, the object.
TEST_F(ProxyCalls, FieldFailuresNameTheMember) {
    struct Case {
        const char* member;
        void (*access)();
        const char* failure;
    };
    const Case cases[] = {
        {"MissingJNIProxy::get_count", [] { MissingJNIProxy::get_count(); }, "NoClassDefFoundError"},
        {"MissingJNIProxy::put_count", [] { MissingJNIProxy::put_count(1); }, "NoClassDefFoundError"},
        // The class that the loader finds in the folder has no such field.
        {"TargetJNIProxy::get_kept", [] { TargetJNIProxy::get_kept(); }, "NoSuchFieldError"},
        {"TargetJNIProxy::put_kept", [] { TargetJNIProxy::put_kept(JIntArray(std::vector<jint>{1})); },
         "NoSuchFieldError"},
        {"TargetJNIProxy::get_value", [] { TargetJNIProxy(jobject(nullptr)).get_value(); }, "NullPointerException"},
        {"TargetJNIProxy::put_value", [] { TargetJNIProxy(jobject(nullptr)).put_value(1); }, "NullPointerException"},
    };
    Loader::addClassPath(PC_FIXTURE_FOLDER);
    ASSERT_TRUE(Loader::init());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string m = failureOf(c.access);
        EXPECT_TRUE(startsWith(m, std::string("CPP_Java_Brovan::pcfix::") + c.member + ":\n")) << m;
        EXPECT_TRUE(contains(m, c.failure)) << m;
    }
    // The fields that are there still serve.
    EXPECT_EQ(100, TargetJNIProxy::get_counter());
    TargetJNIProxy made(2);
    made.put_value(3);
    EXPECT_EQ(3, made.get_value());
}

// Threads that never used Java attach on their first call, and many threads reaching a member
// first at once all get its ID.
TEST_F(ProxyCalls, ThreadsAttachAndShareWhatWasFound) {
    TargetJNIProxy shared(3);
    std::atomic<int> sum{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            try {
                for (int i = 0; i < 200; ++i) {
                    TargetJNIProxy::put_counter(t);
                    sum += TargetJNIProxy::twice(1) + shared.get() + TargetJNIProxy(2).get_value() - 7;
                }
            } catch (const BaseException&) {
                ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(0, sum.load());
}

std::u16string unitsOf(const CSmartString& s) {
    const unsigned short* w = s;
    return std::u16string(reinterpret_cast<const char16_t*>(w), s.length());
}

CSmartString textOf(const std::u16string& units) {
    if (units.empty()) return CSmartString();
    return CSmartString(reinterpret_cast<const unsigned short*>(units.data()), static_cast<unsigned long>(units.size()));
}

// A string passed from C++ arrives whole, and a String result comes back whole and goes on to
// Java whole again, whatever its length and characters.
TEST_F(ProxyCalls, StringsCrossBothWaysUnitForUnit) {
    const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz";
    struct Case {
        const char* name;
        std::u16string units;
    } const cases[] = {
        {"empty", u""},
        {"ascii", u"abc"},
        {"24 units", letters.substr(0, 24)},
        {"25 units", letters.substr(0, 25)},
        {"beyond Latin-1 and the basic plane", u"\u00C4\u0101\u20AC\U0001F600"},
        {"embedded NUL", std::u16string(u"a\0b", 3)},
        {"unpaired surrogate", u"x\xD800y"},
        {"long", std::u16string(5000, u'q') + u"\u20AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JStringHelper back = TargetJNIProxy::echo(JStringHelper(textOf(c.units)));
        EXPECT_FALSE(back.isNullObject());
        EXPECT_EQ(c.units, unitsOf(back.getString()));
        EXPECT_EQ(static_cast<jint>(c.units.size()), TargetJNIProxy::watch(back));
    }
    // Text given as UTF-8 arrives as the characters it encodes.
    EXPECT_EQ(u"\u00C4\u20AC\U0001F600", unitsOf(TargetJNIProxy::echo("\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80").getString()));
    // A null result is a null string, and goes on to Java as null.
    const JStringHelper none = TargetJNIProxy::none();
    EXPECT_TRUE(none.isNullObject());
    EXPECT_TRUE(!none.getString());
    EXPECT_EQ(-1, TargetJNIProxy::watch(none));
}

// A string that C++ keeps holds no Java string because it was passed to a call or came back from
// one: what Java made for the call is free once the call is over.
TEST_F(ProxyCalls, StringsKeptInCppHoldNoJavaStringAfterTheCall) {
    const JStringHelper named("kept by C++");
    EXPECT_EQ(11, TargetJNIProxy::watch(named));
    EXPECT_TRUE(TargetJNIProxy::released());
    EXPECT_EQ(11, TargetJNIProxy::watch(named));   // and can be passed again
    EXPECT_EQ("kept by C++", narrow(named.getString()));

    const JStringHelper result = TargetJNIProxy::made(10);
    EXPECT_TRUE(TargetJNIProxy::released());
    EXPECT_EQ("abcdefghij", narrow(result.getString()));

    // A long result is held instead of read at once; it is let go with the last copy.
    {
        const JStringHelper longResult = TargetJNIProxy::made(5000);
        const JStringHelper copy = longResult;
        EXPECT_EQ(5000u, copy.getString().length());
    }
    EXPECT_TRUE(TargetJNIProxy::released());
}

// The Java stack trace that ends the message of a converted exception is made when the message
// is first asked for, and only then; every way of asking gives the same text.
TEST_F(ProxyCalls, AnExceptionsTraceIsMadeWhenItsMessageIsFirstAskedFor) {
    using Ask = std::string (*)(const JVMException&);
    struct Case {
        const char* name;
        Ask ask;
    } const cases[] = {
        {"directly", [](const JVMException& e) { return narrow(e.getMessage()); }},
        {"of a copy", [](const JVMException& e) { return narrow(JVMException(e).getMessage()); }},
        {"of an assigned copy",
         [](const JVMException& e) {
             JVMException assigned(CSmartString("other"));
             assigned = e;
             return narrow(assigned.getMessage());
         }},
        {"of a copy as BaseException", [](const JVMException& e) { return narrow(BaseException(e).getMessage()); }},
        {"on another thread",
         [](const JVMException& e) {
             std::string m;
             std::thread([&] { m = narrow(e.getMessage()); }).join();
             return m;
         }},
        {"with a Java exception pending",
         [](const JVMException& e) {
             H::ThrowNew(CSmartString("pending"));
             const std::string m = narrow(e.getMessage());
             // The pending exception is left as it was.
             EXPECT_TRUE(H::ExceptionCheck());
             H::ExceptionClear();
             return m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = TargetJNIProxy::messagesAsked();
        try {
            TargetJNIProxy::failCounted();
            ADD_FAILURE() << "no JVMException";
        } catch (const JVMException& e) {
            EXPECT_EQ(before, TargetJNIProxy::messagesAsked());
            const std::string m = c.ask(e);
            EXPECT_TRUE(startsWith(m, "CPP_Java_Brovan::pcfix::TargetJNIProxy::failCounted:\npcfix.Target$Counted: counted\n"))
                << m;
            EXPECT_TRUE(contains(m, "at pcfix.Target.failCounted")) << m;
            EXPECT_LT(before, TargetJNIProxy::messagesAsked());
        }
    }
    // Made once: asking again reads what was made.
    try {
        TargetJNIProxy::failCounted();
    } catch (const JVMException& e) {
        const std::string first = narrow(e.getMessage());
        const int asked = TargetJNIProxy::messagesAsked();
        EXPECT_EQ(first, narrow(e.getMessage()));
        EXPECT_EQ(first, narrow(JVMException(e).getMessage()));
        EXPECT_EQ(asked, TargetJNIProxy::messagesAsked());
    }
}

// What the native methods of NativeCalls meet in C++ reaches their Java caller: a Java exception
// of a proxy call as itself, a standard exception with its what(), anything else as "System
// Error" with the runtime's text as the cause.
TEST_F(ProxyCalls, NativeMethodsGiveTheirCallerWhatTheCppCodeMet) {
    static JNINativeMethod natives[] = {
        {const_cast<char*>("parse"), const_cast<char*>("(Ljava/lang/String;)I"),
         reinterpret_cast<void*>(&Java_pcfix_NativeCalls_parse)},
        {const_cast<char*>("fail"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_pcfix_NativeCalls_fail)},
    };
    jclass cls = H::FindClass("pcfix/NativeCalls");
    ASSERT_EQ(0, H::RegisterNatives(cls, natives, 2));
    H::DeleteLocalRef(cls);
    struct Case {
        bool parse;
        const char* argument;
        const char* outcome;
    } const cases[] = {
        {true, "12", "ok"},
        {true, "12x", "java.lang.NumberFormatException: For input string: \"12x\""},
        {false, "the disk is full", "java.lang.RuntimeException: the disk is full"},
        {false, "int", "java.lang.RuntimeException: System Error"},
        {false, "jvm", "java.lang.RuntimeException: System Error <- made in C++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const JStringHelper argument(c.argument);
        const JStringHelper outcome =
            c.parse ? NativeCallsJNIProxy::parseOutcome(argument) : NativeCallsJNIProxy::failOutcome(argument);
        EXPECT_EQ(c.outcome, narrow(outcome.getString()));
        EXPECT_FALSE(H::ExceptionCheck());
    }
}

} // namespace

// The C++ side of NativeCalls' native methods.
jint NativeCallsJNIProxy::parse(JStringHelper text) { return number(text); }

void NativeCallsJNIProxy::fail(JStringHelper what) {
    const std::string text = narrow(what.getString());
    if (text == "int")
        throw 42;
    if (text == "jvm")
        throw JVMException(CSmartString("made in C++"));
    throw std::runtime_error(text);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
