// The JNI wrappers against the real virtual machine: every call family and result kind, fields,
// strings, arrays, reflection, and Java exceptions arriving as JVMException.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "JvmFixture.h"

using namespace jni_helpers;
using rt::asClass;
using rt::findClass;
using rt::narrow;
using rt::text;
using H = JNIEnvHelper;

namespace {

// Each test gets a new instance of this fixture, so the Fixture object built in SetUp is fresh
// every time. Tests that change its number or fields do not see each other's changes. Static
// fields of the class are not reset and carry over from test to test.
class Wrappers : public ::testing::Test {
protected:
    // Java answers 5 for getNumber on this object, and later sums count on that 5. The local
    // reference from NewObject is handed to a JObject_t, which takes its own global reference, and
    // is then deleted so no local reference piles up.
    void SetUp() override {
        fixtureClass = findClass("rtfix/Fixture");
        derivedClass = findClass("rtfix/Derived");
        // A fatal failure in SetUp stops googletest from running the test body, so no test runs on
        // a class that was not found.
        ASSERT_FALSE(fixtureClass.isNullObject());
        jmethodID ctor = H::GetMethodID(cls(), "<init>", "(I)V");
        jobject local = H::NewObject(cls(), ctor, 5);
        fixture = JObject_t(local);
        H::DeleteLocalRef(local);
    }
    // Every test must leave no Java exception pending. MissingMembers clears each error it
    // provokes for this reason.
    void TearDown() override { EXPECT_FALSE(H::ExceptionCheck()); }
    jclass cls() const { return asClass(fixtureClass); }
    // No lookup is cached: each call asks the machine again. A missing instance method comes back
    // as a JVMException, while a missing static method answers null with the error left pending
    // (see MissingMembers).
    jmethodID method(const char* name, const char* sig) { return H::GetMethodID(cls(), name, sig); }
    jmethodID staticMethod(const char* name, const char* sig) { return H::GetStaticMethodID(cls(), name, sig); }

    JObject_t fixtureClass, derivedClass, fixture;
};

// Builds a real va_list so that the wrapper's V form is tested as a caller would use it. va_end
// must run before returning, after the call has read every argument.
jint callIntV(jobject obj, jmethodID m, ...) {
    va_list args;
    va_start(args, m);
    jint r = H::CallIntMethodV(obj, m, args);
    va_end(args);
    return r;
}

// The same for a static method; int arguments reach the va_list unchanged by promotion.
jint callStaticIntV(jclass c, jmethodID m, ...) {
    va_list args;
    va_start(args, m);
    jint r = H::CallStaticIntMethodV(c, m, args);
    va_end(args);
    return r;
}

} // namespace

TEST_F(Wrappers, InstanceCallsOfEveryResultKind) {
    EXPECT_EQ(5, H::CallIntMethod(fixture, method("getNumber", "()I")));
    // add sums its arguments with the object's number: 1 + 2 + 5 = 8.
    EXPECT_EQ(1 + 2 + 5, H::CallIntMethod(fixture, method("add", "(II)I"), 1, 2));
    EXPECT_EQ(JNI_FALSE, H::CallBooleanMethod(fixture, method("isFlag", "(Z)Z"), JNI_TRUE));
    EXPECT_EQ(8, H::CallByteMethod(fixture, method("nextByte", "(B)B"), static_cast<jbyte>(7)));
    EXPECT_EQ('Q', H::CallCharMethod(fixture, method("upper", "(C)C"), static_cast<jchar>('q')));
    EXPECT_EQ(42, H::CallShortMethod(fixture, method("twice", "(S)S"), static_cast<jshort>(21)));
    // 3000000000 is beyond the 32-bit range, so the full jlong result must come back.
    EXPECT_EQ(3000000000LL, H::CallLongMethod(fixture, method("wide", "(J)J"), static_cast<jlong>(3)));
    // The variadic call promotes 2.5 to double, and JNI reads a float argument from the list as a
    // double.
    EXPECT_FLOAT_EQ(1.25f, H::CallFloatMethod(fixture, method("half", "(F)F"), 2.5));   // float promotes
    EXPECT_DOUBLE_EQ(1.5, H::CallDoubleMethod(fixture, method("third", "(D)D"), 4.5));
    JStringHelper who("World");
    EXPECT_EQ("Hello World", text(H::CallStringMethod(fixture, method("greet", "(Ljava/lang/String;)Ljava/lang/String;"),
                                                      static_cast<jobject>(who))));
    // Object results arrive as local references; each is deleted once compared.
    jobject self = H::CallObjectMethod(fixture, method("self", "()Ljava/lang/Object;"));
    EXPECT_TRUE(H::IsSameObject(self, fixture));
    H::DeleteLocalRef(self);
    jclass kind = H::CallClassMethod(fixture, method("kind", "()Ljava/lang/Class;"));
    EXPECT_TRUE(H::IsSameObject(kind, cls()));
    H::DeleteLocalRef(kind);
    // touch raises the number, so 5 becomes 6 as the next line expects.
    H::CallVoidMethod(fixture, method("touch", "()V"));
    EXPECT_EQ(6, H::CallIntMethod(fixture, method("getNumber", "()I")));
}

TEST_F(Wrappers, VAndAFormsPassArguments) {
    jmethodID add = method("add", "(II)I");
    // 3 + 4 + 5 = 12 through the va_list form; the jvalue form below gives 10 + 20 + 5 = 35.
    EXPECT_EQ(3 + 4 + 5, callIntV(fixture, add, 3, 4));
    jvalue args[2];
    args[0].i = 10;
    args[1].i = 20;
    EXPECT_EQ(35, H::CallIntMethodA(fixture, add, args));
    EXPECT_EQ(49, callStaticIntV(cls(), staticMethod("square", "(I)I"), 7));
    jvalue one[1];
    one[0].i = 9;
    EXPECT_EQ(81, H::CallStaticIntMethodA(cls(), staticMethod("square", "(I)I"), one));
    // The same one-element jvalue array (9) serves the constructor. The new object's number is
    // then 9, and it is a local reference deleted afterwards.
    jobject made = H::NewObjectA(cls(), method("<init>", "(I)V"), one);
    EXPECT_EQ(9, H::CallIntMethod(made, method("getNumber", "()I")));
    H::DeleteLocalRef(made);
}

// Derived overrides name. A nonvirtual call through Fixture's method ID with Fixture named as the
// class must run the base body ("base"), while a normal call dispatches to "derived".
TEST_F(Wrappers, NonvirtualCallsReachTheNamedClass) {
    jmethodID ctor = H::GetMethodID(asClass(derivedClass), "<init>", "()V");
    jobject derived = H::NewObject(asClass(derivedClass), ctor);
    jmethodID name = method("name", "()Ljava/lang/String;");
    EXPECT_EQ("derived", text(H::CallObjectMethod(derived, name)));
    EXPECT_EQ("base", text(H::CallNonvirtualObjectMethod(derived, cls(), name)));
    EXPECT_EQ("base", text(H::CallNonvirtualStringMethod(derived, cls(), name)));
    // A Derived built with no arguments answers 7. The base touch, called nonvirtually, raises
    // that to 8.
    EXPECT_EQ(7, H::CallNonvirtualIntMethod(derived, cls(), method("getNumber", "()I")));
    H::CallNonvirtualVoidMethod(derived, cls(), method("touch", "()V"));
    EXPECT_EQ(8, H::CallNonvirtualIntMethod(derived, cls(), method("getNumber", "()I")));
    jclass super = H::GetSuperclass(asClass(derivedClass));
    EXPECT_TRUE(H::IsSameObject(super, cls()));
    H::DeleteLocalRef(super);
    // Derived can be assigned to Fixture but not the other way round, which shows the argument
    // order of IsAssignableFrom.
    EXPECT_TRUE(H::IsAssignableFrom(asClass(derivedClass), cls()));
    EXPECT_FALSE(H::IsAssignableFrom(cls(), asClass(derivedClass)));
    H::DeleteLocalRef(derived);
}

TEST_F(Wrappers, StaticCalls) {
    EXPECT_EQ(144, H::CallStaticIntMethod(cls(), staticMethod("square", "(I)I"), 12));
    JStringHelper a("ab"), b("cd");
    EXPECT_EQ("abcd", text(H::CallStaticObjectMethod(cls(), staticMethod("join", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
                                                     static_cast<jobject>(a), static_cast<jobject>(b))));
    jfieldID counter = H::GetStaticFieldID(cls(), "staticCounter", "I");
    // staticCounter keeps its value across tests in the one machine. The test therefore reads the
    // starting value instead of assuming one, and checks only the increase by 1.
    const jint before = H::GetStaticIntField(cls(), counter);
    H::CallStaticVoidMethod(cls(), staticMethod("bump", "()V"));
    EXPECT_EQ(before + 1, H::GetStaticIntField(cls(), counter));
    JObject_t classClass = findClass("java/lang/Class");
    // Called from native code with no Java caller, forName asks the bootstrap loader.
    JStringHelper name("java.lang.Integer");
    jclass found = H::CallStaticClassMethod(asClass(classClass),
                                            H::GetStaticMethodID(asClass(classClass), "forName", "(Ljava/lang/String;)Ljava/lang/Class;"),
                                            static_cast<jobject>(name));
    // The temporary JObject_t holds Integer's class just long enough for the comparison.
    EXPECT_TRUE(H::IsSameObject(found, findClass("java/lang/Integer")));
    H::DeleteLocalRef(found);
    // Registered before the virtual machine was created.
    EXPECT_EQ(42, H::CallStaticIntMethod(cls(), staticMethod("nativeTwice", "(I)I"), 21));
}

// Each field is written and read back through an ID looked up anew, one case per JNI field type.
TEST_F(Wrappers, FieldsOfEveryKind) {
    jobject o = fixture;
    H::SetIntField(o, H::GetFieldID(cls(), "number", "I"), 11);
    EXPECT_EQ(11, H::GetIntField(o, H::GetFieldID(cls(), "number", "I")));
    H::SetBooleanField(o, H::GetFieldID(cls(), "flag", "Z"), JNI_TRUE);
    EXPECT_EQ(JNI_TRUE, H::GetBooleanField(o, H::GetFieldID(cls(), "flag", "Z")));
    H::SetByteField(o, H::GetFieldID(cls(), "b", "B"), 9);
    EXPECT_EQ(9, H::GetByteField(o, H::GetFieldID(cls(), "b", "B")));
    // 0x20AC needs more than a byte, so the char field must keep all 16 bits.
    H::SetCharField(o, H::GetFieldID(cls(), "c", "C"), 0x20AC);
    EXPECT_EQ(0x20AC, H::GetCharField(o, H::GetFieldID(cls(), "c", "C")));
    H::SetShortField(o, H::GetFieldID(cls(), "s", "S"), -3);
    EXPECT_EQ(-3, H::GetShortField(o, H::GetFieldID(cls(), "s", "S")));
    // 1 << 40 checks that the long field keeps bits above 32.
    H::SetLongField(o, H::GetFieldID(cls(), "l", "J"), 1LL << 40);
    EXPECT_EQ(1LL << 40, H::GetLongField(o, H::GetFieldID(cls(), "l", "J")));
    H::SetFloatField(o, H::GetFieldID(cls(), "f", "F"), 0.5f);
    EXPECT_FLOAT_EQ(0.5f, H::GetFloatField(o, H::GetFieldID(cls(), "f", "F")));
    H::SetDoubleField(o, H::GetFieldID(cls(), "d", "D"), 0.125);
    EXPECT_DOUBLE_EQ(0.125, H::GetDoubleField(o, H::GetFieldID(cls(), "d", "D")));
    JStringHelper value("field");
    // The JStringHelper is passed where an object is needed; it becomes a Java string at that
    // point.
    H::SetObjectField(o, H::GetFieldID(cls(), "text", "Ljava/lang/String;"), value);
    EXPECT_EQ("field", text(H::GetObjectField(o, H::GetFieldID(cls(), "text", "Ljava/lang/String;"))));
    // staticText starts as "static" and is left as "field" for any later test in this run.
    jfieldID st = H::GetStaticFieldID(cls(), "staticText", "Ljava/lang/String;");
    EXPECT_EQ("static", text(H::GetStaticObjectField(cls(), st)));
    H::SetStaticObjectField(cls(), st, value);
    EXPECT_EQ("field", text(H::GetStaticObjectField(cls(), st)));
}

// A field of no object fails as a call on no object does: a JVMException carrying Java's
// NullPointerException, nothing left pending, and the thread can go on calling Java.
TEST_F(Wrappers, FieldsOfANullObjectThrowNullPointerException) {
    auto id = [this](const char* name, const char* sig) { return H::GetFieldID(cls(), name, sig); };
    const jobject none = nullptr;
    JStringHelper value("v");
    struct Case {
        const char* what;
        std::function<void()> access;
    };
    // One case per field type, read and write, plus a method call on no object to compare against.
    const Case cases[] = {
        {"call", [&] { H::CallIntMethodA(none, method("getNumber", "()I"), nullptr); }},
        {"get Z", [&] { H::GetBooleanField(none, id("flag", "Z")); }},
        {"get B", [&] { H::GetByteField(none, id("b", "B")); }},
        {"get C", [&] { H::GetCharField(none, id("c", "C")); }},
        {"get S", [&] { H::GetShortField(none, id("s", "S")); }},
        {"get I", [&] { H::GetIntField(none, id("number", "I")); }},
        {"get J", [&] { H::GetLongField(none, id("l", "J")); }},
        {"get F", [&] { H::GetFloatField(none, id("f", "F")); }},
        {"get D", [&] { H::GetDoubleField(none, id("d", "D")); }},
        {"get L", [&] { H::GetObjectField(none, id("text", "Ljava/lang/String;")); }},
        {"set Z", [&] { H::SetBooleanField(none, id("flag", "Z"), JNI_TRUE); }},
        {"set B", [&] { H::SetByteField(none, id("b", "B"), 1); }},
        {"set C", [&] { H::SetCharField(none, id("c", "C"), 'x'); }},
        {"set S", [&] { H::SetShortField(none, id("s", "S"), 1); }},
        {"set I", [&] { H::SetIntField(none, id("number", "I"), 1); }},
        {"set J", [&] { H::SetLongField(none, id("l", "J"), 1); }},
        {"set F", [&] { H::SetFloatField(none, id("f", "F"), 1); }},
        {"set D", [&] { H::SetDoubleField(none, id("d", "D"), 1); }},
        {"set L", [&] { H::SetObjectField(none, id("text", "Ljava/lang/String;"), value); }},
    };
    // A case that returns normally records a failure and the loop goes on, so one run reports
    // every case.
    for (const Case& c : cases) {
        try {
            c.access();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JVMException& e) {
            const std::string m = narrow(e.getMessage());
            // Position 0 means the message begins with the Java exception's class name.
            EXPECT_EQ(0u, m.find("java.lang.NullPointerException")) << c.what << ": " << m;
            EXPECT_NE(nullptr, e.getThrowable()) << c.what;
        }
        EXPECT_FALSE(H::ExceptionCheck()) << c.what;
    }
    // The fixture's number is still 5, so the failed writes reached no object.
    EXPECT_EQ(5, H::GetIntField(fixture, id("number", "I")));
}

TEST_F(Wrappers, JavaExceptionsArriveWithTheirStackTrace) {
    JStringHelper message("boom");
    try {
        H::CallIntMethod(fixture, method("fail", "(Ljava/lang/String;)I"), static_cast<jobject>(message));
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        const std::string m = narrow(e.getMessage());
        // The message opens with the Java exception's text, and its stack trace follows with the
        // throwing frame.
        EXPECT_EQ(0u, m.find("java.lang.IllegalStateException: boom")) << m;
        EXPECT_NE(std::string::npos, m.find("at rtfix.Fixture.fail(Fixture.java")) << m;
    }
    EXPECT_FALSE(H::ExceptionCheck());
    EXPECT_THROW(H::CallVoidMethod(fixture, method("failVoid", "()V")), JVMException);
    EXPECT_THROW(H::CallStaticIntMethod(cls(), staticMethod("staticFail", "()I")), JVMException);
    EXPECT_THROW(H::CallNonvirtualVoidMethod(fixture, cls(), method("failVoid", "()V")), JVMException);
    // staticFail takes no arguments, so the array's contents are never read.
    jvalue none[1];
    EXPECT_THROW(H::CallStaticIntMethodA(cls(), staticMethod("staticFail", "()I"), none), JVMException);
    // A negative size makes Java throw, and the array wrapper converts that into a JVMException as
    // well.
    EXPECT_THROW(H::NewIntArray(-1), JVMException);
    EXPECT_FALSE(H::ExceptionCheck());
}

TEST_F(Wrappers, MissingMembers) {
    try {
        // GetMethodID converts the NoSuchMethodError and clears it, unlike the lookups below.
        H::GetMethodID(cls(), "absent", "()V");
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        EXPECT_NE(std::string::npos, narrow(e.getMessage()).find("java.lang.NoSuchMethodError"));
    }
    EXPECT_FALSE(H::ExceptionCheck());
    // These do not convert: the error stays pending for the caller.
    EXPECT_EQ(nullptr, H::GetStaticMethodID(cls(), "absent", "()V"));
    EXPECT_TRUE(H::ExceptionCheck());
    H::ExceptionClear();
    EXPECT_EQ(nullptr, H::GetFieldID(cls(), "absent", "I"));
    EXPECT_TRUE(H::ExceptionCheck());
    H::ExceptionClear();
    // FindClass of an unknown class answers null with the error pending.
    EXPECT_EQ(nullptr, H::FindClass("no/such/Klass"));
    EXPECT_TRUE(H::ExceptionCheck());
    H::ExceptionClear();
}

TEST_F(Wrappers, ExceptionCheckPrefixesFileAndLine) {
    // With nothing pending, exceptionCheck returns quietly whatever file and line it is given.
    H::exceptionCheck(12, "quiet.cpp");   // nothing pending: nothing happens
    EXPECT_EQ(0, H::ThrowNew("boom", "java/lang/RuntimeException"));
    try {
        // The converted message is "file:line", a newline, then the Java exception's text.
        H::exceptionCheck(12, "file.cpp");
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        EXPECT_EQ(0u, narrow(e.getMessage()).find("file.cpp:12\njava.lang.RuntimeException: boom")) << narrow(e.getMessage());
    }
    EXPECT_FALSE(H::ExceptionCheck());
    // ThrowNew with no class name throws a java.lang.RuntimeException, as the next check reads
    // back.
    H::ThrowNew("plain");
    try {
        H::exceptionCheck(0, "file.cpp");
        FAIL() << "no exception";
    } catch (const JVMException& e) {
        EXPECT_EQ(0u, narrow(e.getMessage()).find("java.lang.RuntimeException: plain"));
    }
    // A class that does not exist: its lookup error is pending, nothing is thrown with no class.
    EXPECT_NE(0, H::ThrowNew("x", "no/such/Throwable"));
    // ExceptionOccurred answers a local reference to the pending error, deleted at the end.
    jthrowable pending = H::ExceptionOccurred();
    ASSERT_NE(nullptr, pending);
    H::ExceptionClear();
    JObject_t ncdfe = findClass("java/lang/NoClassDefFoundError");
    EXPECT_TRUE(H::IsInstanceOf(JObject_t(pending), asClass(ncdfe)));
    H::DeleteLocalRef(pending);
}

TEST_F(Wrappers, StringsKeepEveryUnit) {
    // A zero unit sits inside the text. The explicit length 3 keeps it, where a terminated string
    // would stop after 'a'.
    const unsigned short units[] = {'a', 0, 'b'};
    jstring s = H::NewString(CSmartString(units, 3));
    EXPECT_EQ(3, H::GetStringLength(s));
    jmethodID unitsOf = staticMethod("unitsOf", "(Ljava/lang/String;)Ljava/lang/String;");
    // unitsOf writes each UTF-16 unit in hex, separated by spaces: 'a' is 61, the zero unit is 0,
    // and 'b' is 62.
    EXPECT_EQ("61 0 62", text(H::CallStaticObjectMethod(cls(), unitsOf, s)));
    JStringHelper held(s);
    EXPECT_EQ(3u, held.getString().length());
    H::DeleteLocalRef(s);

    // UTF-8 text goes to Java as the characters it encodes, and comes back the same.
    JStringHelper euro("\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Comparing units instead of text checks the conversion itself. A round trip alone could hide
    // the same mismatch made in both directions.
    EXPECT_EQ("c4 20ac d83d de00", text(H::CallStaticObjectMethod(cls(), unitsOf, static_cast<jobject>(euro))));
    EXPECT_EQ("\xC3\x84\xC4\x81\xE2\x82\xAC\xF0\x9F\x98\x80",
              text(H::CallStaticObjectMethod(cls(), staticMethod("nonAscii", "()Ljava/lang/String;"))));

    jstring utf = H::NewStringUTF("utf");
    EXPECT_EQ(3, H::GetStringUTFLength(utf));
    // Each Get of characters is paired with its Release before the string's local reference is
    // deleted.
    const char* chars = H::GetStringUTFChars(utf, nullptr);
    EXPECT_STREQ("utf", chars);
    H::ReleaseStringUTFChars(utf, chars);
    const jchar* wide = H::GetStringChars(utf, nullptr);
    EXPECT_EQ('u', wide[0]);
    H::ReleaseStringChars(utf, wide);
    jchar region[2];
    // Units from index 1, two of them: 't' and 'f'.
    H::GetStringRegion(utf, 1, 2, region);
    EXPECT_EQ('t', region[0]);
    // The buffer is zeroed and one longer than the two characters, so EXPECT_STREQ finds a
    // terminator whatever the region call writes.
    char utfRegion[3] = {};
    H::GetStringUTFRegion(utf, 1, 2, utfRegion);
    EXPECT_STREQ("tf", utfRegion);
    H::DeleteLocalRef(utf);
    JStringHelper empty("");
    EXPECT_TRUE(!empty.getString());
}

// A string made from C++ text holds the text until something needs its Java string; whatever
// reads it as an object then gets one with that text, the same one each time.
TEST_F(Wrappers, AStringMadeFromTextIsAJavaStringWhereverAnObjectIsNeeded) {
    JObject_t stringClass = findClass("java/lang/String");
    jmethodID unitsOf = staticMethod("unitsOf", "(Ljava/lang/String;)Ljava/lang/String;");
    auto javaText = [&](jobject s) { return text(H::CallStaticObjectMethod(cls(), unitsOf, s)); };
    struct Case {
        const char* name;
        std::function<jobject(const JStringHelper&, JObject_t&)> use;
    } const cases[] = {
        {"converted", [](const JStringHelper& s, JObject_t&) { return static_cast<jobject>(s); }},
        {"copied as an object", [](const JStringHelper& s, JObject_t& keep) {
             // keep owns the reference, so the returned jobject stays valid after the lambda
             // returns, for as long as the loop's keep lives.
             keep = JObject_t(s);
             return static_cast<jobject>(keep);
         }},
        {"moved into an object", [](const JStringHelper& s, JObject_t& keep) {
             // The temporary helper made from the text is moved into a holder, which is then
             // copied into keep.
             JObject_t moved(JStringHelper(s.getString()));
             keep = moved;
             return static_cast<jobject>(keep);
         }},
        {"assigned to an object", [](const JStringHelper& s, JObject_t& keep) {
             keep = s;
             return static_cast<jobject>(keep);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JStringHelper made("a\xE2\x82\xAC");
        JObject_t keep;
        jobject s = c.use(made, keep);
        ASSERT_NE(nullptr, s);
        // In the "converted" case keep stays empty, so the raw jobject is wrapped for the instance
        // check.
        EXPECT_TRUE(H::IsInstanceOf(keep.isNullObject() ? JObject_t(s) : keep, asClass(stringClass)));
        // "61 20ac" shows that Java got two characters, 'a' and the three-byte one, not the three
        // bytes.
        EXPECT_EQ("61 20ac", javaText(s));
        // Converting leaves the helper's C++ text as it was.
        EXPECT_EQ("a\xE2\x82\xAC", narrow(made.getString()));
    }
    // Once made, the string keeps its Java string; copies share it.
    const JStringHelper made("kept");
    // The first conversion makes the Java string. Later conversions and copies of the helper
    // answer that same object, so no second string is made.
    const jobject first = made;
    EXPECT_EQ(first, static_cast<jobject>(made));
    EXPECT_TRUE(H::IsSameObject(first, static_cast<jobject>(JStringHelper(made))));
    // A reference to it as an object answers whether it is an instance.
    const JStringHelper fresh("fresh");
    // The helper, seen through a JObject_t reference, must still answer as a Java string for
    // IsInstanceOf.
    const JObject_t& asObject = fresh;
    EXPECT_TRUE(H::IsInstanceOf(asObject, asClass(stringClass)));
}

TEST_F(Wrappers, ArraysAndHolders) {
    jintArray ints = H::NewIntArray(3);
    const jint values[] = {1, 2, 3};
    H::SetIntArrayRegion(ints, 0, 3, values);
    EXPECT_EQ(3, H::GetArrayLength(ints));
    jint* elems = H::GetIntArrayElements(ints, nullptr);
    EXPECT_EQ(2, elems[1]);
    elems[1] = 20;
    // Mode 0 copies the elements back and frees the buffer. The write of 20 reaches the array
    // whether the machine handed out a copy or the array itself.
    H::ReleaseIntArrayElements(ints, elems, 0);
    jint back[3];
    H::GetIntArrayRegion(ints, 0, 3, back);
    EXPECT_EQ(20, back[1]);
    // Between getting and releasing the critical pointer no JNI call is made; the check in between
    // only reads memory.
    void* critical = H::GetPrimitiveArrayCritical(ints, nullptr);
    EXPECT_EQ(20, static_cast<jint*>(critical)[1]);
    H::ReleasePrimitiveArrayCritical(ints, critical, 0);
    H::DeleteLocalRef(ints);

    JDoubleArrayHelper doubles(std::vector<jdouble>{0.5, 1.5});
    EXPECT_EQ(2, doubles.length());
    EXPECT_EQ((std::vector<jdouble>{0.5, 1.5}), doubles.getValues());

    // A new array of two Object elements, both null until set.
    JObjectArrayHelper objects(2, "java/lang/Object");
    EXPECT_EQ(2, objects.length());
    objects.setElement(2, fixture);   // out of range: ignored
    objects.setElement(0, nullptr);   // null: ignored
    objects.setElement(1, fixture);
    EXPECT_EQ(nullptr, objects.getElement(0));
    jobject second = objects.getElement(1);
    EXPECT_TRUE(H::IsSameObject(second, fixture));
    H::DeleteLocalRef(second);
    // Storing an element of the wrong class is a Java error, converted.
    JObjectArrayHelper strings(1, "java/lang/String");
    // A Fixture cannot be stored in a String array. Java's store error comes back converted.
    EXPECT_THROW(strings.setElement(0, fixture), JVMException);

    JStringArrayHelper texts(std::vector<CSmartString>{"one", "\xC3\xA9"});
    EXPECT_EQ(2, texts.length());
    EXPECT_EQ("\xC3\xA9", narrow(texts.getString(1)));
    // Index 5 is past the two elements, and the answer tests false.
    EXPECT_TRUE(!texts.getString(5));
    // An element class that cannot be found fails when the array is built, not when it is used.
    EXPECT_THROW(JObjectArrayHelper(1, "no/such/Element"), JVMException);
}

TEST_F(Wrappers, ReferencesReflectionAndMisc) {
    EXPECT_GE(H::GetVersion(), JNI_VERSION_1_2);
    JavaVM* vm = nullptr;
    EXPECT_EQ(JNI_OK, H::GetJavaVM(&vm));
    EXPECT_EQ(JVM::javaVM, vm);
    EXPECT_TRUE(H::IsInstanceOf(fixture, cls()));
    EXPECT_TRUE(H::IsInstanceOf(JObject_t(), cls()));   // a null reference is an instance of anything
    EXPECT_FALSE(H::IsInstanceOf(fixture, asClass(derivedClass)));

    jmethodID getNumber = method("getNumber", "()I");
    // A method ID turned into a reflected Method and back must be the same ID. The same is checked
    // for a field below.
    jobject reflected = H::ToReflectedMethod(cls(), getNumber, JNI_FALSE);
    EXPECT_EQ(getNumber, H::FromReflectedMethod(reflected));
    H::DeleteLocalRef(reflected);
    jfieldID number = H::GetFieldID(cls(), "number", "I");
    jobject field = H::ToReflectedField(cls(), number, JNI_FALSE);
    EXPECT_EQ(number, H::FromReflectedField(field));
    H::DeleteLocalRef(field);

    // The frame has room for 4 local references. PopLocalFrame frees them but answers a new
    // reference to local in the outer frame, which is deleted after the check.
    EXPECT_EQ(0, H::PushLocalFrame(4));
    jobject local = H::NewLocalRef(fixture);
    jobject kept = H::PopLocalFrame(local);
    EXPECT_TRUE(H::IsSameObject(kept, fixture));
    H::DeleteLocalRef(kept);
    EXPECT_EQ(0, H::EnsureLocalCapacity(16));
    jweak weak = H::NewWeakGlobalRef(fixture);
    EXPECT_TRUE(H::IsSameObject(weak, fixture));
    H::DeleteWeakGlobalRef(weak);
    // Enter and exit are paired so the fixture's monitor is left unowned.
    EXPECT_EQ(JNI_OK, H::MonitorEnter(fixture));
    EXPECT_EQ(JNI_OK, H::MonitorExit(fixture));
    jobject raw = H::AllocObject(cls());   // no constructor ran
    // With no constructor run, number keeps Java's default of 0, not the 5 the constructor gives.
    EXPECT_EQ(0, H::GetIntField(raw, number));
    H::DeleteLocalRef(raw);
    jclass objectClass = H::GetObjectClass(fixture);
    EXPECT_TRUE(H::IsSameObject(objectClass, cls()));
    H::DeleteLocalRef(objectClass);
}

// Reads the machine's input arguments through the runtime management bean and checks that -Xmx256m
// then -Xrs end the list, with -Xrs appearing once.
TEST(Creation, ClassPathAndOptionsInSetOrder) {
    JObject_t factory = findClass("java/lang/management/ManagementFactory");
    jobject bean = H::CallStaticObjectMethod(asClass(factory), H::GetStaticMethodID(asClass(factory), "getRuntimeMXBean",
                                                                                     "()Ljava/lang/management/RuntimeMXBean;"));
    JObject_t beanClass = findClass("java/lang/management/RuntimeMXBean");
    jobject args = H::CallObjectMethod(bean, H::GetMethodID(asClass(beanClass), "getInputArguments", "()Ljava/util/List;"));
    JObject_t object = findClass("java/lang/Object");
    // toString is looked up on Object and dispatched virtually to the List, giving its "[a, b]"
    // form.
    const std::string text = rt::text(H::CallObjectMethod(args, H::GetMethodID(asClass(object), "toString", "()Ljava/lang/String;")));
    // The machine lists the class path option apart, as a property; options of the machine's
    // own environment (JAVA_TOOL_OPTIONS, -Xcheck:jni in the test run) come first.
    const std::string ours = "-Xmx256m, -Xrs]";
    // Options that come first differ between runs, so only the end of the list is compared.
    ASSERT_GE(text.size(), ours.size()) << text;
    EXPECT_EQ(ours, text.substr(text.size() - ours.size())) << text;
    EXPECT_EQ(std::string::npos, text.find("-Xrs, -Xrs")) << "an option given twice is passed once: " << text;
    JObject_t system = findClass("java/lang/System");
    JStringHelper key("java.class.path");
    // The class path reaches the machine as the java.class.path property, not as an input
    // argument.
    EXPECT_EQ(RT_FIXTURE_CP, rt::text(H::CallStaticObjectMethod(asClass(system),
        H::GetStaticMethodID(asClass(system), "getProperty", "(Ljava/lang/String;)Ljava/lang/String;"), static_cast<jobject>(key))));
    // The bean and the list were local references from the calls above; they are released once all
    // reads are done.
    H::DeleteLocalRef(args);
    H::DeleteLocalRef(bean);
}
