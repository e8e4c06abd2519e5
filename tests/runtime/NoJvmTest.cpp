// The runtime in a process where no Java virtual machine exists: strings, exceptions, the
// static settings of JVM and every call that must cope without an environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "JNIHelpers.h"

using namespace jni_helpers;

namespace {
// Takes length() units from the wide pointer rather than stopping at a zero unit, so a counted
// string with NUL units inside is compared whole.
std::u16string wide(const CSmartString& s) {
    const unsigned short* w = s;
    return std::u16string(reinterpret_cast<const char16_t*>(w), s.length());
}
// Stops at the first zero byte, so a counted string with a NUL unit comes back shortened.
std::string narrow(const CSmartString& s) { return static_cast<const char*>(s); }
} // namespace

TEST(SmartString, CountedAndPlainConstructionAgree) {
    CSmartString a("abc");
    // Only the first 3 of the 6 bytes are taken, giving the same text as "abc".
    CSmartString b("abcdef", 3);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(3u, b.length());
    EXPECT_FALSE(!b);
    // A default-constructed string is empty under operator!, unlike b with its 3 units.
    EXPECT_TRUE(!CSmartString());
    EXPECT_EQ("abc", narrow(b));
}

TEST(SmartString, NonAsciiRoundTripsExactly) {
    // Ä, ā, €, and a character outside the basic plane (a surrogate pair).
    const std::string utf8 = "\xC3\x84\xC4\x81\xE2\x82\xAC\xF0\x9F\x98\x80";
    CSmartString fromNarrow(utf8.c_str());
    EXPECT_EQ(u"\u00C4\u0101\u20AC\U0001F600", wide(fromNarrow));
    const unsigned short units[] = {0x61, 0x62, 0x0101, 0x63, 0x64, 0};
    CSmartString fromWide(units);
    // Five units without the terminator; the unit 0x0101 becomes the two bytes C4 81 in the narrow
    // form.
    EXPECT_EQ(5u, fromWide.length());
    EXPECT_EQ("ab\xC4\x81" "cd", narrow(fromWide));
    CSmartString back(narrow(fromWide).c_str());
    EXPECT_TRUE(back == fromWide);
}

TEST(SmartString, InvalidUtf8BytesAreKeptAsUnits) {
    CSmartString s("A\xC4Z");   // a lone lead byte
    // The lead byte 0xC4 is not followed by a continuation byte, so it stays one unit of value
    // 0xC4; narrowing gives back the byte C4 alone, not the encoding C3 84 of that character.
    EXPECT_EQ(u"A\u00C4Z", wide(s));
    EXPECT_EQ("A\xC4Z", narrow(s));
}

TEST(SmartString, CountedWideKeepsNulUnitsButCopiesDoNot) {
    const unsigned short units[] = {'a', 0, 'b'};
    CSmartString s(units, 3);
    EXPECT_EQ(3u, s.length());
    // Narrowing stops at the NUL unit, while length() still counts all 3 units.
    EXPECT_EQ("a", narrow(s));
    CSmartString copy(s);
    // Copying, assigning and appending take the text only up to its first zero unit, so 3 units
    // become 1.
    EXPECT_EQ(1u, copy.length());
    CSmartString assigned;
    assigned = s;
    EXPECT_EQ(1u, assigned.length());
    CSmartString appended("x");
    appended += s;
    EXPECT_EQ(u"xa", wide(appended));
    EXPECT_EQ("xa", narrow(appended));
}

TEST(SmartString, OrderIsByUnitValue) {
    struct Case { const char* a; const char* b; int expected; };
    // Comparison is by code value, not case-blind: 'B' is 0x42 and 'a' is 0x61, so "B" orders
    // first; a proper prefix orders before the longer string.
    const Case cases[] = {{"B", "a", -1}, {"ab", "abc", -1}, {"abc", "abb", 1}, {"abc", "abc", 0}};
    for (const auto& c : cases) {
        CSmartString a(c.a), b(c.b);
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(c.expected < 0, a < b);
        EXPECT_EQ(c.expected <= 0, a <= b);
        EXPECT_EQ(c.expected > 0, a > b);
        EXPECT_EQ(c.expected >= 0, a >= b);
        EXPECT_EQ(c.expected == 0, a == b);
        EXPECT_EQ(c.expected != 0, a != b);
    }
    // Units above 0x7F order above ASCII, as unsigned values.
    const unsigned short high[] = {0xFF00, 0};
    // 0xFF00 must order after 'z' (0x7A); read as a signed 16-bit value it would order first.
    EXPECT_TRUE(CSmartString("z") < CSmartString(high));
}

TEST(SmartString, ConcatenationLeavesOperandsAndSelfAppendDoubles) {
    CSmartString a("ab"), b("cd");
    CSmartString c = a + b;
    EXPECT_EQ("abcd", narrow(c));
    EXPECT_EQ("ab", narrow(a));
    EXPECT_EQ("cd", narrow(b));
    // Appending a string to itself must read its two units before growing, giving four in both
    // forms.
    a += a;
    EXPECT_EQ("abab", narrow(a));
    EXPECT_EQ(u"abab", wide(a));
    // A plain char pointer on the left builds a new string without touching b.
    CSmartString d = "x:" + b;
    EXPECT_EQ("x:cd", narrow(d));
}

TEST(SmartString, AssignmentFromBothForms) {
    CSmartString s;
    // The two bytes C3 A9 decode to one unit, U+00E9.
    s = "h\xC3\xA9";
    EXPECT_EQ(u"h\u00E9", wide(s));
    const unsigned short units[] = {0x20AC, 0};
    s = units;
    // Assigning units refreshes the narrow form: U+20AC is the three bytes E2 82 AC.
    EXPECT_EQ("\xE2\x82\xAC", narrow(s));
    // A null char pointer leaves an empty string rather than failing.
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(!s);
}

// The narrow form is kept in place up to 15 bytes and in a block beyond: each way of making,
// growing and reassigning a string crosses that line in both directions, from its own text too.
TEST(SmartString, NarrowFormAcrossTheInPlaceLimit) {
    // shortText is exactly 15 bytes, the most kept in place; longText is 16, the least that needs
    // a block.
    const std::string shortText = "fifteen bytes!!", longText = "sixteen bytes!!!";
    // Together with the empty and the 100-byte text, every kind of source is tried against each
    // way of making the string.
    for (const std::string& text : {shortText, longText, std::string(), std::string(100, 'x')}) {
        SCOPED_TRACE(text.size());
        CSmartString s(text.c_str());
        EXPECT_EQ(text, narrow(s));
        CSmartString copy(s);
        EXPECT_EQ(text, narrow(copy));
        CSmartString fromWide(static_cast<const unsigned short*>(s));
        EXPECT_EQ(text, narrow(fromWide));
        // Starting from a 16-byte block, assignment moves to the other text's size, then back to
        // 15 bytes in place.
        CSmartString assigned(longText.c_str());
        assigned = s;
        EXPECT_EQ(text, narrow(assigned));
        assigned = shortText.c_str();
        EXPECT_EQ(shortText, narrow(assigned));
        // From its own text: narrow, then wide.
        CSmartString self(text.c_str());
        // The source pointer points into the string being assigned, so the old text must still be
        // readable while the new one is written.
        self = static_cast<const char*>(self);
        EXPECT_EQ(text, narrow(self));
        self = static_cast<const unsigned short*>(self);
        EXPECT_EQ(text, narrow(self));
        // For the 100-byte text this doubles to 200 bytes and 200 units.
        self += self;
        EXPECT_EQ(text + text, narrow(self));
        EXPECT_EQ(2 * text.size(), self.length());
    }
    // Growing by appends: in place, then into a block, then a bigger block.
    CSmartString grown;
    std::string expected;
    // 40 appends of 2 bytes reach 80 bytes; the eighth append passes 15 bytes and later ones must
    // grow the block again.
    for (int i = 0; i < 40; ++i) {
        grown += CSmartString("ab");
        expected += "ab";
        ASSERT_EQ(expected, narrow(grown));
    }
    // Text whose narrow form is longer than its units: 8 units, 24 bytes.
    const unsigned short euros[] = {0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0};
    CSmartString e(euros);
    // 8 units of U+20AC at 3 bytes each are 24 bytes, past the 15-byte limit though 8 units would
    // fit, and the round trip gives the same 8 units.
    EXPECT_EQ(std::string(8, '\0').size() * 3, narrow(e).size());
    EXPECT_EQ(std::u16string(8, u'\u20AC'), wide(CSmartString(narrow(e).c_str())));
}

TEST(Exceptions, CaughtAsBaseWithFixedTexts) {
    try {
        throw InitializationException();
    } catch (const BaseException& e) {
        EXPECT_EQ("Failed to initialize JVM", narrow(e.getMessage()));
    }
    try {
        throw EnvironmentNotInitializedException();
    } catch (BaseException e) {
        EXPECT_EQ("Environment not initialized", narrow(e.getMessage()));
    }
    try {
        throw JVMException("System Error");
    } catch (JVMException e) {
        // A copy of a thrown JVMException keeps the text it was given.
        JVMException copy(e);
        EXPECT_EQ("System Error", narrow(copy.getMessage()));
    }
}

TEST(JvmSettings, VersionFromTheRegistryVersionText) {
    struct Case { const char* text; long expected; };
    // Pinned cases: 1.4 and 1.5 texts give JNI_VERSION_1_4, 1.1.8 gives JNI_VERSION_1_1, and
    // 1.3.1, 1.6.0, a single number and an empty text all give JNI_VERSION_1_2.
    const Case cases[] = {{"1.4.2_05", JNI_VERSION_1_4}, {"1.5.0", JNI_VERSION_1_4}, {"1.3.1", JNI_VERSION_1_2},
                          {"1.1.8", JNI_VERSION_1_1}, {"1.6.0", JNI_VERSION_1_2}, {"17", JNI_VERSION_1_2},
                          {"", JNI_VERSION_1_2}};
    for (const auto& c : cases) {
        JVM::_strVersion = c.text;
        EXPECT_EQ(c.expected, JVM::version()) << c.text;
    }
    // _strVersion is static, so it is reset for the tests after this one.
    JVM::_strVersion = "";
}

TEST(JvmSettings, ClassPathStartsFromTheEnvironment) {
    // initClassPath adds to the stored path, so each case starts from a cleared one.
    JVM::clearClassPath();
    setenv("CLASSPATH", "x:y", 1);
    JVM::initClassPath("a.jar");
    // CLASSPATH comes first, joined with ':'; the second call appends only its argument, and x:y
    // appears once.
    EXPECT_EQ("x:y:a.jar", narrow(JVM::classPath));
    JVM::initClassPath("b.jar");
    EXPECT_EQ("x:y:a.jar:b.jar", narrow(JVM::classPath));

    JVM::clearClassPath();
    unsetenv("CLASSPATH");
    JVM::initClassPath("a.jar");
    // Without CLASSPATH there is no leading separator.
    EXPECT_EQ("a.jar", narrow(JVM::classPath));

    JVM::clearClassPath();
    setenv("CLASSPATH", "only", 1);
    JVM::initClassPath("");
    // An empty argument adds no trailing separator.
    EXPECT_EQ("only", narrow(JVM::classPath));

    // A value longer than the first buffer is taken whole.
    JVM::clearClassPath();
    const std::string longValue(5000, 'p');
    setenv("CLASSPATH", longValue.c_str(), 1);
    JVM::initClassPath("");
    EXPECT_EQ(longValue, narrow(JVM::classPath));
    unsetenv("CLASSPATH");
    // The environment and the static path are both reset so later tests start without them.
    JVM::clearClassPath();
}

TEST(JvmSettings, OptionsAreASortedSet) {
    JVM::clearOptions();
    JVM::addOption("-Xmx64m");
    JVM::addOption("-Xms16m");
    JVM::addOption("-Xmx64m");
    // The repeated -Xmx64m is kept once.
    ASSERT_EQ(2u, JVM::options.size());
    // Order is by text: "-Xms" sorts before "-Xmx" because 's' precedes 'x'.
    EXPECT_EQ("-Xms16m", narrow(*JVM::options.begin()));
    EXPECT_EQ("-Xmx64m", narrow(*JVM::options.rbegin()));
    JVM::clearOptions();
    EXPECT_TRUE(JVM::options.empty());
}

TEST(WithoutJvm, EnvironmentIsMissingEverywhere) {
    // Attaching and detaching answer -1 instead of throwing when no virtual machine exists.
    EXPECT_EQ(-1, JVM::attachCurrentThread());
    EXPECT_EQ(-1, JVM::detachCurrentThread());
    EXPECT_FALSE(JNIEnvHelper::isInitialized());
    EXPECT_THROW(JNIEnvHelper::getEnv(), EnvironmentNotInitializedException);
    EXPECT_THROW(JNIEnvHelper::DeleteLocalRef(nullptr), EnvironmentNotInitializedException);
    EXPECT_THROW(JNIEnvHelper::FindClass("java/lang/Object"), EnvironmentNotInitializedException);
    // Deleting a global reference without an environment does not throw, even for a made-up
    // pointer.
    EXPECT_NO_THROW(JNIEnvHelper::DeleteGlobalRef(reinterpret_cast<jobject>(0x1234)));
    // The string accessors answer for a null string without an environment.
    EXPECT_EQ(0, JNIEnvHelper::GetStringLength(nullptr));
    EXPECT_EQ(0, JNIEnvHelper::GetStringUTFLength(nullptr));
    EXPECT_EQ(nullptr, JNIEnvHelper::GetStringChars(nullptr, nullptr));
    EXPECT_NO_THROW(JNIEnvHelper::ReleaseStringUTFChars(nullptr, nullptr));
    // And so on another thread.
    bool threw = false;
    // The environment is kept per thread, so a fresh thread has none either.
    std::thread([&] {
        try {
            JNIEnvHelper::getEnv();
        } catch (const EnvironmentNotInitializedException&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw);
}

TEST(WithoutJvm, InitKeepsTheFirstPointer) {
    std::thread([] {
        // The two pointer values are only stored and compared; the thread keeps them off the main
        // thread's state.
        JNIEnv* first = reinterpret_cast<JNIEnv*>(0x10);
        JNIEnv* second = reinterpret_cast<JNIEnv*>(0x20);
        JNIEnvHelper::init(first);
        // While one environment is set, a second init leaves the first in place.
        JNIEnvHelper::init(second);
        EXPECT_EQ(first, JNIEnvHelper::getEnv());
        // deinit clears this thread's environment.
        JNIEnvHelper::deinit();
        EXPECT_FALSE(JNIEnvHelper::isInitialized());
    }).join();
}

TEST(WithoutJvm, EmptyObjectsNeedNoEnvironment) {
    // A null holder is made, copied and assigned without an environment.
    JObject_t empty(nullptr);
    EXPECT_TRUE(empty.isNullObject());
    EXPECT_EQ(nullptr, static_cast<jobject>(empty));
    JObject_t copy(empty);
    copy = empty;
    EXPECT_TRUE(copy.isNullObject());
    JStringHelper text;
    EXPECT_TRUE(!text.getString());
}

// A string made from C++ text needs no virtual machine until it is used as a Java object.
TEST(WithoutJvm, AStringMadeFromTextKeepsItsText) {
    const unsigned short nul[] = {'a', 0, 'b'};
    struct Case {
        const char* name;
        JStringHelper made;
        std::u16string units;
    } const cases[] = {
        {"ascii", JStringHelper("abc"), u"abc"},
        {"utf-8", JStringHelper("\xC3\x84\xF0\x9F\x98\x80"), u"\u00C4\U0001F600"},
        {"empty", JStringHelper(""), u""},
        {"null text", JStringHelper(static_cast<const char*>(nullptr)), u""},
        {"counted with a NUL", JStringHelper(CSmartString(nul, 3)), std::u16string(u"a\0b", 3)},
        {"long", JStringHelper(std::string(100, 'x').c_str()), std::u16string(100, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not a null object although no virtual machine exists: the text is kept until a Java
        // string is needed.
        EXPECT_FALSE(c.made.isNullObject());
        EXPECT_EQ(c.units, wide(c.made.getString()));
        JStringHelper copy(c.made);
        EXPECT_EQ(c.units, wide(copy.getString()));
        JStringHelper assigned;
        assigned = c.made;
        EXPECT_EQ(c.units, wide(assigned.getString()));
        JStringHelper moved(std::move(copy));
        EXPECT_EQ(c.units, wide(moved.getString()));
        // Turning the text into a Java object is the first step that needs an environment.
        EXPECT_THROW(static_cast<void>(static_cast<jobject>(c.made)), EnvironmentNotInitializedException);
    }
    JStringHelper cleared("gone");
    // clear drops the text as well as the object.
    cleared.clear();
    EXPECT_TRUE(cleared.isNullObject());
    EXPECT_TRUE(!cleared.getString());
}

TEST(WithoutJvm, ClassLoaderQueuesUntilInit) {
    _simple_class_loader::classpath.clear();
    EXPECT_EQ(nullptr, _simple_class_loader::getClass("java/lang/Object"));
    // The four pieces hold an empty entry and a repeat, so only two paths remain.
    _simple_class_loader::addClassPath("/lib/a.jar::/lib/a.jar:/lib/b");
    ASSERT_EQ(2u, _simple_class_loader::classpath.size());
    EXPECT_EQ("/lib/a.jar", narrow(*_simple_class_loader::classpath.begin()));
    EXPECT_FALSE(_simple_class_loader::isInitialized());
    // init fails without an environment and leaves the loader uninitialized, and deinit then does
    // nothing harmful.
    EXPECT_THROW(_simple_class_loader::init(), EnvironmentNotInitializedException);
    _simple_class_loader::deinit();
    EXPECT_FALSE(_simple_class_loader::isInitialized());
    _simple_class_loader::classpath.clear();
}

TEST(WithoutJvm, MissingRuntimeLibraryFailsToLoad) {
    EXPECT_THROW(JVM::load(CSmartString("/nonexistent/libjvm.so")), InitializationException);
    // A library that is not a Java runtime.
    EXPECT_THROW(JVM::load(CSmartString("libm.so.6")), InitializationException);
    EXPECT_EQ(nullptr, JVM::javaVM);
}
