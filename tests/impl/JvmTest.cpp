// Implementations of Java interfaces compiled from generated files, held and called by Java
// code on a real virtual machine (one per process) that verifies every class it loads.
#include "defproxies.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace jni_helpers;

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JVM::clearClassPath();
        JVM::initClassPath(IMPL_CLASSES ":" IMPL_CLASSES17 ":" IMPL_CLASSES7);
        JVM::addOption("-Xrs");
        JVM::addOption("-Xverify:all");
        JVM::load(CSmartString(IMPL_JVM_LIBRARY));
    }
};

std::string narrow(const CSmartString& s) { return static_cast<const char*>(s); }

std::string text(jobject s) {
    if (s == nullptr)
        return "<null>";
    JStringHelper h(s);
    JNIEnvHelper::DeleteLocalRef(s);
    return narrow(h.getString());
}

// Calls a static method of a fixture class; an object result comes back as a local reference.
jobject callStatic(const char* cls, const char* name, const char* sig, jobject arg, jobject arg2 = nullptr) {
    jclass c = JNIEnvHelper::FindClass(cls);
    jmethodID m = JNIEnvHelper::GetStaticMethodID(c, name, sig);
    jobject r = JNIEnvHelper::CallStaticObjectMethod(c, m, arg, arg2);
    JNIEnvHelper::DeleteLocalRef(c);
    return r;
}

using namespace CPP_Java_Brovan;

class RichImpl : public implfix::RichJNIImpl {
public:
    jint add(jint a, jint b) override { return a + b; }
    jlong scale(jlong v, jdouble f) override { return static_cast<jlong>(static_cast<double>(v) * f); }
    jboolean flip(jboolean b) override { return b ? JNI_FALSE : JNI_TRUE; }
    jchar next(jchar c) override { return static_cast<jchar>(c + 1); }
    jbyte neg(jbyte x) override { return static_cast<jbyte>(-x); }
    jshort half(jshort x) override { return static_cast<jshort>(x / 2); }
    jfloat third(jfloat x) override { return x / 3.0f; }
    JObject_t greet(JStringHelper who) override {
        if (who.isNullObject())
            return JObject_t();
        return JStringHelper(CSmartString("hello ") + who.getString());
    }
    jintArray twice(JIntArray1D values) override {
        if (values.isNullObject())
            return nullptr;
        JArrayHelper<jint, jintArray> in{JObject_t(values)};
        std::vector<jint> v = in.getValues();
        for (jint& x : v)
            x *= 2;
        JArrayHelper<jint, jintArray> out(v);
        return static_cast<jintArray>(JNIEnvHelper::NewLocalRef(out));
    }
    jobjectArray split(JStringHelper textObject) override {
        std::string s = narrow(textObject.getString());
        std::vector<CSmartString> parts;
        size_t start = 0;
        for (size_t space = s.find(' '); ; space = s.find(' ', start)) {
            parts.push_back(CSmartString(s.substr(start, space - start).c_str()));
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
        JStringArrayHelper out(parts);
        return static_cast<jobjectArray>(JNIEnvHelper::NewLocalRef(out));
    }
    jint sum(JIntArray2D m) override {
        JObjectArrayHelper rows{JObject_t(m)};
        jint total = 0;
        for (int i = 0; i < rows.length(); ++i) {
            jobject row = rows.getElement(static_cast<unsigned>(i));
            JArrayHelper<jint, jintArray> values{JObject_t(row)};
            JNIEnvHelper::DeleteLocalRef(row);
            for (jint v : values.getValues())
                total += v;
        }
        return total;
    }
    JObject_t echo(java::lang::Object o) override { return o; }
    JObject_t self() override { return *this; }
    void fail() override { throw std::runtime_error("C++ failure"); }
};


class RunnableImpl : public java::lang::RunnableJNIImpl {
public:
    void run() override {
        ++runs;
        thread = std::this_thread::get_id();
    }
    int runs = 0;
    std::thread::id thread;
};

// Orders strings backwards.
class ReverseOrder : public java::util::ComparatorJNIImpl {
public:
    jint compare(java::lang::Object a, java::lang::Object b) override {
        ++calls;
        const std::string x = narrow(JStringHelper(JObject_t(a)).getString());
        const std::string y = narrow(JStringHelper(JObject_t(b)).getString());
        return x < y ? 1 : (x == y ? 0 : -1);
    }
    int calls = 0;
};

class ClashingImpl : public implfix::ClashingJNIImpl {
public:
    jint init(jint x) override { return x + 10; }
    void clear() override { ++cleared; }
    jboolean isNullObject() override { return JNI_TRUE; }
    void delete_() override { ++deleted; }
    jint and_(jint a, jint b) override { return a & b; }
    jlong Assign(jlong v) override { return v * 2; }
    jbyteArray bytes_() override {
        JArrayHelper<jbyte, jbyteArray> out(std::vector<jbyte>{1, 2, 3});
        return static_cast<jbyteArray>(JNIEnvHelper::NewLocalRef(out));
    }
    jint methods_() override { return 9; }
    int cleared = 0;
    int deleted = 0;
};

class ModernImpl : public implfix17::ModernJNIImpl {
public:
    jint value() override { return 20; }
};

JStringHelper str(const char* s) { return JStringHelper(CSmartString(s)); }

std::string textOf(const JObject_t& o) { return o.isNullObject() ? "<null>" : narrow(JStringHelper(o).getString()); }

// An object method of no arguments called through JNI.
jint callInt(jobject o, const char* name) {
    jclass c = JNIEnvHelper::GetObjectClass(o);
    jint r = JNIEnvHelper::CallIntMethod(o, JNIEnvHelper::GetMethodID(c, name, "()I"));
    JNIEnvHelper::DeleteLocalRef(c);
    return r;
}

class Upper : public java::util::function::UnaryOperatorJNIImpl {
public:
    JObject_t apply(java::lang::Object p0) override { return str(("u:" + textOf(p0)).c_str()); }
};

class Join : public java::util::function::BinaryOperatorJNIImpl {
public:
    JObject_t apply(java::lang::Object p0, java::lang::Object p1) override {
        return str((textOf(p0) + "+" + textOf(p1)).c_str());
    }
};

class VersionImpl : public implfix::VersionJNIImpl {
public:
    explicit VersionImpl(jint n) : n(n) {}
    jint compareTo(implfix::Version other) override { return other.isNullObject() ? n : n - callInt(other, "number"); }
    jint number() override { return n; }
    jint n;
};

class RankedImpl : public implfix::RankedJNIImpl {
public:
    jint compareTo(java::lang::Object p0) override { return static_cast<jint>(textOf(p0)[0]); }
    jint rank() override { return 7; }
};

class EntryImpl : public java::util::Map_EntryJNIImpl {
public:
    JObject_t getKey() override { return str("k"); }
    JObject_t getValue() override { return value; }
    JObject_t setValue(java::lang::Object p0) override {
        JObject_t old = value;
        value = p0;
        return old;
    }
    jboolean equals(java::lang::Object p0) override { return JNIEnvHelper::IsSameObject(*this, p0); }
    jint hashCode() override { return 1; }
    JObject_t value = str("old");
};

class LayeredImpl : public implfix::LayeredJNIImpl {
public:
    JObject_t b() override { return str("cpp b"); }
    JObject_t c() override { return str("cpp c"); }
    jint d() override { return 4; }
};

// Calls a static Java method of Caller that throws, or answers. Inside a native method FindClass
// looks in the loader of the implementation class, so the test's own class comes from outside.
class FailingCall : public java::util::concurrent::CallableJNIImpl {
public:
    FailingCall(const char* method, const JObject_t& caller) : method(method), caller(caller) {}
    JObject_t call() override {
        if (method == nullptr)
            throw std::runtime_error("C++ failure");
        jclass c = static_cast<jclass>(static_cast<jobject>(caller));
        jmethodID m = JNIEnvHelper::GetStaticMethodID(c, method, "(Ljava/lang/String;)Ljava/lang/Object;");
        JStringHelper message = str("from Java");
        jobject r = JNIEnvHelper::CallStaticObjectMethod(c, m, static_cast<jobject>(message));
        JObject_t held(r);
        JNIEnvHelper::DeleteLocalRef(r);
        return held;
    }
    const char* method;
    JObject_t caller;
};

JObject_t callerClass() {
    jclass c = JNIEnvHelper::FindClass("implfix/Caller");
    JObject_t held(c);
    JNIEnvHelper::DeleteLocalRef(c);
    return held;
}

jint callStaticInt(const char* cls, const char* name, const char* sig, jobject arg) {
    jclass c = JNIEnvHelper::FindClass(cls);
    jint r = JNIEnvHelper::CallStaticIntMethod(c, JNIEnvHelper::GetStaticMethodID(c, name, sig), arg);
    JNIEnvHelper::DeleteLocalRef(c);
    return r;
}

} // namespace

TEST(Jvm, JavaCallsReachTheCppOverrides) {
    RichImpl rich;
    jclass richClass = JNIEnvHelper::FindClass("implfix/Rich");
    EXPECT_TRUE(JNIEnvHelper::IsInstanceOf(rich, richClass));
    JNIEnvHelper::DeleteLocalRef(richClass);
    EXPECT_EQ(text(callStatic("implfix/Caller", "exercise", "(Limplfix/Rich;)Ljava/lang/String;", rich)),
              "5,25,false,b,-3,150,0.5,hello java,[2, 4, 6],[x, y],6,obj,true,rich:3,5,true");
    EXPECT_EQ(text(callStatic("implfix/Caller", "nulls", "(Limplfix/Rich;)Ljava/lang/String;", rich)),
              "null,null,null");
}

TEST(Jvm, CppExceptionBecomesJavaException) {
    RichImpl rich;
    EXPECT_EQ(text(callStatic("implfix/Caller", "failure", "(Limplfix/Rich;)Ljava/lang/String;", rich)),
              "java.lang.RuntimeException: An error in the native code.");
}

TEST(Jvm, RunnableRunByAJavaThread) {
    RunnableImpl runnable;
    jclass c = JNIEnvHelper::FindClass("implfix/Caller");
    JNIEnvHelper::CallStaticVoidMethod(c, JNIEnvHelper::GetStaticMethodID(c, "runInThread", "(Ljava/lang/Runnable;)V"),
                                       static_cast<jobject>(runnable));
    JNIEnvHelper::DeleteLocalRef(c);
    EXPECT_EQ(runnable.runs, 1);
    EXPECT_NE(runnable.thread, std::this_thread::get_id());
    // No other loader may define classes in a java package: the class lives under "jni".
    EXPECT_EQ(text(callStatic("implfix/Caller", "className", "(Ljava/lang/Object;)Ljava/lang/String;", runnable)),
              "jni.java.lang.JNIImplementationOfRunnable 1");
}

// Java may keep an implementation's instance after its C++ object is gone; while another object
// of the class keeps the natives registered, a call through the orphaned instance must come back
// as a Java exception instead of calling through a null peer.
TEST(Jvm, CallAfterTheCppObjectIsGoneBecomesJavaException) {
    RunnableImpl survivor;
    jobject orphan = nullptr;
    {
        RunnableImpl gone;
        orphan = JNIEnvHelper::NewGlobalRef(gone);
    }
    jclass runnableClass = JNIEnvHelper::FindClass("java/lang/Runnable");
    jmethodID run = JNIEnvHelper::GetMethodID(runnableClass, "run", "()V");
    JNIEnvHelper::DeleteLocalRef(runnableClass);
    std::string message;
    try {
        JNIEnvHelper::CallVoidMethod(orphan, run);
    } catch (const JVMException& e) {
        message = narrow(e.getMessage());
    }
    if (JNIEnvHelper::ExceptionCheck())
        JNIEnvHelper::ExceptionClear();
    JNIEnvHelper::DeleteGlobalRef(orphan);
    EXPECT_NE(message.find("An error in the native code."), std::string::npos) << message;
    EXPECT_EQ(survivor.runs, 0);
}

// An entry that answers its three methods and leaves equals and hashCode as Java's Object has them.
class BareEntry : public java::util::Map_EntryJNIImpl {
public:
    JObject_t getKey() override { return str("k"); }
    JObject_t getValue() override { return str("v"); }
    JObject_t setValue(java::lang::Object p0) override { return p0; }
};

// Comparators equal when their C++ keys are, with hash codes to match.
class KeyedOrder : public java::util::ComparatorJNIImpl {
public:
    explicit KeyedOrder(int key) : key(key) {}
    jint compare(java::lang::Object, java::lang::Object) override { return 0; }
    jboolean equals(java::lang::Object p0) override {
        return JNIEnvHelper::IsSameObject(*this, p0) || (!p0.isNullObject() && keyOf(p0) == key);
    }
    jint hashCode() override { return key; }
    int key;
    // The key of another comparator: its Java hash code, which its C++ object answers.
    static int keyOf(java::lang::Object o) {
        jclass c = JNIEnvHelper::GetObjectClass(o);
        jmethodID hash = JNIEnvHelper::GetMethodID(c, "hashCode", "()I");
        JNIEnvHelper::DeleteLocalRef(c);
        return JNIEnvHelper::CallIntMethod(o, hash);
    }
};

// Interfaces that redeclare equals or hashCode (Map.Entry, Comparator): an implementation that
// does not override them answers as java.lang.Object does, so Java's collections find it.
TEST(Jvm, ImplementationsAreFoundInJavasCollections) {
    BareEntry entry;
    ReverseOrder order;
    for (jobject o : {static_cast<jobject>(entry), static_cast<jobject>(order)})
        EXPECT_EQ(text(callStatic("implfix/Finds", "find", "(Ljava/lang/Object;)Ljava/lang/String;", o)),
                  "true,true,1,true,1,v");
    EXPECT_EQ(entry.hashCode(), JNIInterface::identityHashCode(entry));
    // Where C++ answers equals, it answers hashCode too: a set holds two equal ones once.
    KeyedOrder first(5), second(5), other(6);
    EXPECT_EQ(text(callStatic("implfix/Finds", "pair", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;",
                              first, second)),
              "true,1,v");
    EXPECT_EQ(text(callStatic("implfix/Finds", "pair", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;",
                              first, other)),
              "false,2,null");
}

// Interfaces that redeclare toString (CharSequence, Path, Principal): an implementation that does
// not override it prints as java.lang.Object prints, and one that does prints its own text.
class BareLabel : public implgold::LabelJNIImpl {
public:
    JObject_t text() override { return str("label"); }
};

class NamedLabel : public BareLabel {
public:
    JObject_t toString() override { return str("named"); }
};

TEST(Jvm, RedeclaredToStringAnswersAsObjectDoes) {
    const char* sig = "(Limplgold/Label;)Ljava/lang/String;";
    BareLabel bare;
    EXPECT_EQ(text(callStatic("implgold/LabelCaller", "describe", sig, bare)), "as Object");
    EXPECT_EQ(textOf(bare.toString()).rfind("implgold.JNIImplementationOfLabel@", 0), 0u) << textOf(bare.toString());
    NamedLabel named;
    EXPECT_EQ(text(callStatic("implgold/LabelCaller", "describe", sig, named)), "named");
}

// A method whose result an interface narrows has one C++ member, which Java reaches through
// either descriptor: compiled for Java 7 (no bridge) and for Java 8 (a bridge).
class Named7Impl : public implfix7::NamedJNIImpl {
public:
    JObject_t getKey() override { return str("k7"); }
    JObject_t getValue() override { return str("v"); }
    JObject_t setValue(java::lang::Object p0) override { return p0; }
};

class Named8Impl : public implfix::Named8JNIImpl {
public:
    JObject_t getKey() override { return str("k8"); }
    JObject_t getValue() override { return str("v"); }
    JObject_t setValue(java::lang::Object p0) override { return p0; }
};

TEST(Jvm, NarrowedResultsReachOneMember) {
    Named7Impl seven;
    Named8Impl eight;
    EXPECT_EQ(text(callStatic("implfix7/NamedCaller", "keys", "(Limplfix7/Named;)Ljava/lang/String;", seven)), "k7,k7");
    EXPECT_EQ(text(callStatic("implfix/Named8$Caller", "keys", "(Limplfix/Named8;)Ljava/lang/String;", eight)),
              "k8,k8");
}

// The weight of any Rank, asked through Java.
jint weightOf(jobject rank) {
    jclass c = JNIEnvHelper::GetObjectClass(rank);
    jmethodID weight = JNIEnvHelper::GetMethodID(c, "weight", "()I");
    JNIEnvHelper::DeleteLocalRef(c);
    return JNIEnvHelper::CallIntMethod(rank, weight);
}

class WeighedRank : public implfix7::RankJNIImpl {
public:
    explicit WeighedRank(jint w) : w(w) {}
    jint weight() override { return w; }
    jint compareTo(implfix7::Rank p0) override { return w - weightOf(p0); }
    jint w;
};

template <class Base>
class KeepingBox : public Base {
public:
    void set(JStringHelper p0) override {
        value = narrow(p0.getString());
        ++sets;
    }
    JObject_t get() override { return str(value.c_str()); }
    std::string value;
    int sets = 0;
};

// Mapper<String>'s generic map, redeclared with String.
class JoiningMapper : public implfix7::StrMapperJNIImpl {
public:
    JObject_t map(JStringHelper p0, java::lang::Object p1) override {
        return str((narrow(p0.getString()) + ":" + textOf(p1)).c_str());
    }
};

// One<String>'s f beside N15Gen's generic <R> String f(String): the one C++ member answers both.
class MarkingOne : public implfix7::N15GenJNIImpl {
public:
    JObject_t f(JStringHelper p0) override { return str(("c++ " + narrow(p0.getString())).c_str()); }
};

// A Java 7 interface that narrows a generic one's parameter: Java's generic callers reach the
// C++ override through the erased method, which the implementation bridges to it.
TEST(Jvm, GenericCallersReachNarrowedParameterOverrides) {
    WeighedRank three(3), one(1), two(2);
    jclass c = JNIEnvHelper::FindClass("implfix7/GenericCallers");
    jmethodID sorted = JNIEnvHelper::GetStaticMethodID(
        c, "sorted", "(Limplfix7/Rank;Limplfix7/Rank;Limplfix7/Rank;)Ljava/lang/String;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, sorted, static_cast<jobject>(three),
                                                        static_cast<jobject>(one), static_cast<jobject>(two))),
              "1,2,3, 1,2,3,");
    JNIEnvHelper::DeleteLocalRef(c);

    KeepingBox<implfix7::StrBoxJNIImpl> box;
    KeepingBox<implfix7::StrRelayJNIImpl> relay;
    for (JNIInterface* b : std::vector<JNIInterface*>{&box, &relay})
        EXPECT_EQ(text(callStatic("implfix7/GenericCallers", "roundTrip",
                                  "(Limplfix7/Box;Ljava/lang/Object;)Ljava/lang/Object;", *b, str("kept"))),
                  "kept");
    EXPECT_EQ(box.sets, 1);
    EXPECT_EQ(relay.sets, 1);

    // A generic method over the interface's type variable: map(Object, Object) of Mapper<String>.
    JoiningMapper mapper;
    c = JNIEnvHelper::FindClass("implfix7/GenericCallers");
    jmethodID mapped = JNIEnvHelper::GetStaticMethodID(
        c, "mapped", "(Limplfix7/Mapper;Ljava/lang/String;Ljava/lang/Object;)Ljava/lang/Object;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, mapped, static_cast<jobject>(mapper),
                                                        static_cast<jobject>(str("x")), static_cast<jobject>(str("y")))),
              "x:y");

    // f(Object) of One<String>, which the generic redeclaration does not override and the
    // class's f(String) does.
    MarkingOne marking;
    jmethodID once = JNIEnvHelper::GetStaticMethodID(c, "once", "(Limplfix7/One;Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, once, static_cast<jobject>(marking),
                                                        static_cast<jobject>(str("x")))),
              "c++ x");
    JNIEnvHelper::DeleteLocalRef(c);
}

TEST(Jvm, SynthesisedClassesAreVerified) {
    const std::string arguments = text(callStatic("implfix/Caller", "jvmArguments", "()Ljava/lang/String;", nullptr));
    EXPECT_NE(arguments.find("-Xverify:all"), std::string::npos) << arguments;
    RichImpl rich;
    EXPECT_EQ(text(callStatic("implfix/Caller", "className", "(Ljava/lang/Object;)Ljava/lang/String;", rich)),
              "implfix.JNIImplementationOfRich 1");
}

TEST(Jvm, ComparatorUsedByCollectionsSort) {
    ReverseOrder order;
    JStringArrayHelper items(std::vector<CSmartString>{CSmartString("b"), CSmartString("d"), CSmartString("a"),
                                                       CSmartString("c")});
    EXPECT_EQ(text(callStatic("implfix/Caller", "sort", "(Ljava/util/Comparator;[Ljava/lang/String;)Ljava/lang/String;",
                              order, items)),
              "d,c,b,a");
    EXPECT_GT(order.calls, 0);
}

TEST(Jvm, MethodsNamedLikeBaseMembersOrCppWords) {
    ClashingImpl clashing;
    EXPECT_EQ(text(callStatic("implfix/Caller", "clashing", "(Limplfix/Clashing;)Ljava/lang/String;", clashing)),
              "11,true,2,14,3,9");
    EXPECT_EQ(clashing.cleared, 1);
    EXPECT_EQ(clashing.deleted, 1);
    // The base's own member stays reachable beside the override of the same name.
    const implfix::ClashingJNIImpl& constView = clashing;
    EXPECT_FALSE(constView.isNullObject());
}

TEST(Jvm, DefaultAndPrivateMethodsKeepTheirJavaBodies) {
    ModernImpl modern;
    EXPECT_EQ(callStaticInt("implfix17/ModernCaller", "twice", "(Limplfix17/Modern;)I", modern), 41);
}

// Methods that the interface inherits from its superinterfaces are implemented too; default
// methods keep their Java bodies unless a subinterface makes them abstract again.
TEST(Jvm, InheritedAbstractMethodsAreImplemented) {
    Upper upper;
    Join join;
    EXPECT_EQ(text(callStatic("implfix/Caller", "operators",
                              "(Ljava/util/function/UnaryOperator;Ljava/util/function/BinaryOperator;)Ljava/lang/String;",
                              upper, join)),
              "u:x,u:y,u:r,a+b,c+d,u:z");

    VersionImpl v3(3), v1(1);
    EXPECT_EQ(text(callStatic("implfix/Caller", "versions", "(Limplfix/Version;Limplfix/Version;)Ljava/lang/String;",
                              v3, v1)),
              "1133,1");

    RankedImpl ranked;
    EXPECT_EQ(text(callStatic("implfix/Caller", "ranked", "(Limplfix/Ranked;)Ljava/lang/String;", ranked)),
              "120,121,122,7");

    EntryImpl entry;
    EXPECT_EQ(text(callStatic("implfix/Caller", "entry", "(Ljava/util/Map$Entry;)Ljava/lang/String;", entry)),
              "k=new,old,{k=new}");

    LayeredImpl layered;
    EXPECT_EQ(text(callStatic("implfix/Caller", "layered", "(Limplfix/Layered;)Ljava/lang/String;", layered)),
              "mid a,cpp b,cpp c,4,cpp b,cpp c");
}

// Java calls every abstract method through reflection: none is left without a body.
TEST(Jvm, EveryAbstractMethodAnswers) {
    Upper upper;
    Join join;
    VersionImpl version(1);
    RankedImpl ranked;
    EntryImpl entry;
    LayeredImpl layered;
    RunnableImpl runnable;
    ReverseOrder order;
    FailingCall callable("failWithIo", callerClass());
    // Three of its methods take a nested class, AttributedCharacterIterator.Attribute.
    java::text::AttributedCharacterIteratorJNIImpl attributed;
    // Generic methods bridged to their redeclarations, bounds and casts of every kind among them.
    implfix7::StrShapesJNIImpl shapes;
    struct Case {
        const char* name;
        jobject object;
        const char* answered;
    } const cases[] = {
        {"java.util.function.UnaryOperator", upper, "1 answered"},
        {"java.util.function.BinaryOperator", join, "1 answered"},
        {"implfix.Version", version, "2 answered"},
        {"implfix.Ranked", ranked, "2 answered"},
        {"java.util.Map$Entry", entry, "5 answered"},
        {"implfix.Layered", layered, "3 answered"},
        {"java.lang.Runnable", runnable, "1 answered"},
        {"java.util.Comparator", order, "2 answered"},
        {"java.util.concurrent.Callable", callable, "1 answered"},
        {"java.text.AttributedCharacterIterator", attributed, "19 answered"},
        {"implfix7.StrShapes", shapes, "21 answered"},
    };
    for (const Case& c : cases) {
        JStringHelper name(CSmartString(c.name));
        EXPECT_EQ(text(callStatic("implfix/Drive", "drive", "(Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/String;",
                                  c.object, name)),
                  c.answered)
            << c.name;
    }
}

// A Java exception that the C++ code meets goes on to Java as that very exception; other C++
// exceptions come as "An error in the native code." with what they said as the cause.
TEST(Jvm, JavaExceptionsPassThroughTheImplementationUnchanged) {
    struct Case {
        const char* method;
        const char* javaSees;
    } const cases[] = {
        {"failWithIo", "IOException java.io.IOException: from Java same;reflected java.io.IOException: from Java same;"},
        {"failWithState", "IllegalStateException java.lang.IllegalStateException: from Java same;"
                          "reflected java.lang.IllegalStateException: from Java same;"},
        {nullptr, "RuntimeException java.lang.RuntimeException: An error in the native code. <- "
                  "java.lang.RuntimeException: C++ failure;reflected java.lang.RuntimeException: An error in the native "
                  "code.;"},
    };
    for (const Case& c : cases) {
        FailingCall callable(c.method, callerClass());
        EXPECT_EQ(text(callStatic("implfix/Caller", "callCatching", "(Ljava/util/concurrent/Callable;)Ljava/lang/String;",
                                  callable)),
                  c.javaSees)
            << (c.method ? c.method : "c++");
        EXPECT_FALSE(JNIEnvHelper::ExceptionCheck());
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
