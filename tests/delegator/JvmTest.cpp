// Delegators on a real virtual machine (one per process) that verifies every class it loads:
// the synthesised Java classes defined and described by reflection, and C++ delegators compiled
// from generated files, held and called by Java code.
#include "defproxies.h"
#include "TempFolders.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClassFileLoader.hpp"
#include "Delegator.hpp"

using namespace jni_helpers;

namespace {

// The virtual machine's own log of warnings, besides standard output, for the tests to read.
std::string warningLog() { return testsupport::programTempFolder() + "/jvm-warnings-" + std::to_string(getpid()) + ".log"; }

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JVM::clearClassPath();
        JVM::initClassPath(DLG_CLASSES ":" DLG_CLASSES7);
        JVM::addOption("-Xrs");
        JVM::addOption("-Xverify:all");
        std::remove(warningLog().c_str());
        JVM::addOption(("-Xlog:all=warning:file=" + warningLog()).c_str());
        JVM::load(CSmartString(DLG_JVM_LIBRARY));
        // The generator reads the same classes through its own class path.
        resetClassPath(DLG_JAVA_HOME);
        addClassPathEntry(DLG_CLASSES);
        addClassPathEntry(DLG_CLASSES7);
    }
};

std::string narrow(const CSmartString& s) { return static_cast<const char*>(s); }

std::string warnings() {
    std::ifstream in(warningLog());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string text(jobject s) {
    if (s == nullptr)
        return "<null>";
    JStringHelper h(s);
    JNIEnvHelper::DeleteLocalRef(s);
    return narrow(h.getString());
}

// A static String method of the probe with one object argument.
std::string probe(const char* name, jobject arg, const char* parameter = "Ljava/lang/Object;") {
    jclass c = JNIEnvHelper::FindClass("dlgfix/Probe");
    const std::string signature = std::string("(") + parameter + ")Ljava/lang/String;";
    jmethodID m = JNIEnvHelper::GetStaticMethodID(c, name, signature.c_str());
    jobject r = JNIEnvHelper::CallStaticObjectMethod(c, m, arg);
    JNIEnvHelper::DeleteLocalRef(c);
    return text(r);
}

std::string probeClass(const char* name, jobject cls) { return probe(name, cls, "Ljava/lang/Class;"); }

// A new Java object as a JObject_t.
JObject_t make(const char* cls, const char* signature, ...) {
    jclass c = JNIEnvHelper::FindClass(cls);
    jmethodID k = JNIEnvHelper::GetMethodID(c, "<init>", signature);
    va_list args;
    va_start(args, signature);
    jobject o = JNIEnvHelper::NewObjectV(c, k, args);
    va_end(args);
    JObject_t held(o);
    JNIEnvHelper::DeleteLocalRef(o);
    JNIEnvHelper::DeleteLocalRef(c);
    return held;
}

// The delegator class of a type, synthesised now and defined through Probe.define, which
// initialises (and so verifies) it.
jobject defineDelegator(const std::string& typeName, std::string* newName) {
    ClassFileLoader loader;
    antlr::RefAST tree;
    ClassLoadProblems problems;
    loader.loadClass(tree, typeName, std::string(), problems);
    if (!tree)
        throw std::runtime_error("cannot load " + typeName);
    const DelegatorClass built = synthesizeDelegator(tree, nullptr, problems);
    std::string dotted = built.newClassName;
    for (char& c : dotted)
        if (c == '/')
            c = '.';
    *newName = dotted;
    jbyteArray bytes = JNIEnvHelper::NewByteArray(static_cast<jsize>(built.bytes.size()));
    JNIEnvHelper::SetByteArrayRegion(bytes, 0, static_cast<jsize>(built.bytes.size()),
                                     reinterpret_cast<const jbyte*>(built.bytes.data()));
    jclass probeClassRef = JNIEnvHelper::FindClass("dlgfix/Probe");
    jmethodID define =
        JNIEnvHelper::GetStaticMethodID(probeClassRef, "define", "(Ljava/lang/String;[B)Ljava/lang/Class;");
    jstring name = JNIEnvHelper::NewStringUTF(dotted.c_str());
    jobject cls = JNIEnvHelper::CallStaticObjectMethod(probeClassRef, define, name, bytes);
    JNIEnvHelper::DeleteLocalRef(name);
    JNIEnvHelper::DeleteLocalRef(bytes);
    JNIEnvHelper::DeleteLocalRef(probeClassRef);
    return cls;
}

using namespace CPP_Java_Brovan;

// Answers two calls itself; the others go to the delegate.
class CountingPlain : public dlgfix::PlainJNIDelegator {
public:
    explicit CountingPlain(JObject_t delegate) : dlgfix::PlainJNIDelegator(delegate) {}
    jint size() override {
        ++calls;
        return 40 + calls;
    }
    void fail() override { throw std::runtime_error("C++ failure"); }
    int calls = 0;
};

class CountingRunnable : public java::lang::RunnableJNIDelegator {
public:
    CountingRunnable() : java::lang::RunnableJNIDelegator(JObject_t()) {}
    void run() override { ++runs; }
    int runs = 0;
};

// Counts the RegisterNatives calls of the current thread while it lives.
class RegisterNativesCounter {
public:
    RegisterNativesCounter() : env(JNIEnvHelper::getEnv()), original(env->functions), table(*env->functions) {
        table.RegisterNatives = &count;
        active = this;
        env->functions = &table;
    }
    ~RegisterNativesCounter() {
        env->functions = original;
        active = nullptr;
    }
    int calls = 0;

private:
    static jint JNICALL count(JNIEnv* e, jclass c, const JNINativeMethod* m, jint n) {
        ++active->calls;
        return active->original->RegisterNatives(e, c, m, n);
    }
    static RegisterNativesCounter* active;
    JNIEnv* env;
    const JNINativeInterface_* original;
    JNINativeInterface_ table;
};
RegisterNativesCounter* RegisterNativesCounter::active = nullptr;

} // namespace

TEST(Jvm, SynthesisedClassesVerifyAndHaveTheirMembers) {
    struct Case {
        const char* type;
        const char* header;
        const char* constructors;
        const char* methods;  // empty: not compared
    } cases[] = {
        // hashCode (java.lang.Object's is native) beside equals, for C++ to answer both.
        {"dlgfix.Plain", "public dlgfix.DelegatorPlain extends dlgfix.Plain",
         "public ();public (int,String,int[]);public (long)",
         "equals(Object)boolean;fail()void;hashCode()int;label()String;put(long,Object)void;"
         "scale(long,double,float,short,byte,char,boolean)long;self()Plain;size()int;split(String)String[];"
         "toString()String;twice(int)int;twice(int[])int[]"},
        // compareTo(Object), the compiler's bridge, is not overridden.
        {"dlgfix.Square", "public dlgfix.DelegatorSquare extends dlgfix.Square", "public (double)",
         "area()double;compareTo(Square)int;describe()String;equals(Object)boolean;hashCode()int;name()String;toString()String"},
        {"dlgfix.Shape", "public dlgfix.DelegatorShape extends java.lang.Object implements dlgfix.Shape", "public ()",
         "area()double;describe()String;equals(Object)boolean;hashCode()int;name()String;toString()String"},
        {"dlgfix.Outer$Inner", "public dlgfix.DelegatorOuter$Inner extends dlgfix.Outer$Inner", "public ()",
         "equals(Object)boolean;hashCode()int;toString()String;where()String"},
        {"dlgfix.Bottom", "public dlgfix.DelegatorBottom extends java.lang.Object implements dlgfix.Bottom", "public ()",
         "bottom()int;equals(Object)boolean;hashCode()int;left()int;right()int;toString()String;top()int"},
        // run() is final in Sealed: overriding it would not verify.
        {"dlgfix.Leaf", "public dlgfix.DelegatorLeaf extends dlgfix.Leaf", "public ()",
         "count()int;equals(Object)boolean;hashCode()int;leaf()int;toString()String"},
        {"dlgfix.Named", "public dlgfix.DelegatorNamed extends dlgfix.Named", "public ()",
         "equals(Object)boolean;get()String;hashCode()int;toString()String"},
        // Its protected constructor gives a public one.
        {"dlgfix.Holder", "public dlgfix.DelegatorHolder extends dlgfix.Holder", "public ()",
         "equals(Object)boolean;hashCode()int;held()int;toString()String"},
        // hello and twice come through bridges from a package-private superclass.
        {"dlgfix.Pub", "public dlgfix.DelegatorPub extends dlgfix.Pub", "public ();public (String)",
         "equals(Object)boolean;hashCode()int;hello()String;own()String;toString()String;twice(int)int"},
        // Members that name Nest$Part too; its only constructor takes one.
        {"dlgfix.Nest", "public dlgfix.DelegatorNest extends dlgfix.Nest", "public (Part)",
         "equals(Object)boolean;hashCode()int;name(Part)String;name(Part,String)String;part()Part;tag$x()String;tag()String;"
         "toString()String"},
        // Its protected abstract methods stay protected; note(), which has code, stays Task's.
        {"dlgfix.Task", "public dlgfix.DelegatorTask extends dlgfix.Task", "public ()",
         "equals(Object)boolean;hashCode()int;rename(Part)Part;toString()String;work(int)String"},
        {"java.nio.channels.FileChannel",
         "public jni.java.nio.channels.DelegatorFileChannel extends java.nio.channels.FileChannel", "public ()", ""},
        {"java.util.TreeMap", "public jni.java.util.DelegatorTreeMap extends java.util.TreeMap",
         "public ();public (Comparator);public (Map);public (SortedMap)", ""},
        {"java.util.AbstractList", "public jni.java.util.DelegatorAbstractList extends java.util.AbstractList",
         "public ()", ""},
        {"javax.swing.AbstractAction",
         "public jni.javax.swing.DelegatorAbstractAction extends javax.swing.AbstractAction",
         "public ();public (String);public (String,Icon)", ""},
        {"java.lang.Object", "public jni.java.lang.DelegatorObject extends java.lang.Object", "public ()",
         "equals(Object)boolean;hashCode()int;toString()String"},
        {"java.util.ArrayList", "public jni.java.util.DelegatorArrayList extends java.util.ArrayList",
         "public ();public (Collection);public (int)", ""},
        {"java.util.Comparator",
         "public jni.java.util.DelegatorComparator extends java.lang.Object implements java.util.Comparator",
         "public ()", ""},
    };
    for (const Case& c : cases) {
        std::string name;
        jobject cls = nullptr;
        try {
            cls = defineDelegator(c.type, &name);
        } catch (const JVMException& e) {
            ADD_FAILURE() << c.type << ": " << narrow(e.getMessage());
            continue;
        }
        ASSERT_NE(cls, nullptr) << c.type;
        EXPECT_EQ(probeClass("header", cls), c.header) << c.type;
        EXPECT_EQ(probeClass("fields", cls), "long peer") << c.type;
        EXPECT_EQ(probeClass("constructors", cls), c.constructors) << c.type;
        if (*c.methods != '\0') {
            EXPECT_EQ(probeClass("methods", cls), c.methods) << c.type;
        }
        EXPECT_EQ(probeClass("unpaired", cls), "") << c.type;
        EXPECT_EQ(probeClass("abstractLeft", cls), "") << c.type;
        JNIEnvHelper::DeleteLocalRef(cls);
    }
}

TEST(Jvm, JdkTypesKeepTheirMethods) {
    std::string name;
    jobject list = defineDelegator("java.util.ArrayList", &name);
    const std::string methods = probeClass("methods", list);
    for (const char* m : {"add(Object)boolean;", "clone()Object;", "forEach(Consumer)void;", "size()int;",
                          "subList(int,int)List;", "toArray(Object[])Object[];"})
        EXPECT_NE(methods.find(m), std::string::npos) << m;
    // Protected and final methods stay the class's own.
    EXPECT_EQ(methods.find("removeRange"), std::string::npos);
    EXPECT_EQ(methods.find("getClass"), std::string::npos);
    JNIEnvHelper::DeleteLocalRef(list);

    jobject comparator = defineDelegator("java.util.Comparator", &name);
    const std::string comparing = probeClass("methods", comparator);
    for (const char* m : {"compare(Object,Object)int;", "reversed()Comparator;", "thenComparing(Comparator)Comparator;"})
        EXPECT_NE(comparing.find(m), std::string::npos) << m;
    // Static interface methods are not overridden.
    EXPECT_EQ(comparing.find("naturalOrder"), std::string::npos);
    JNIEnvHelper::DeleteLocalRef(comparator);
}

TEST(Jvm, JavaCallsReachTheDelegate) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    dlgfix::PlainJNIDelegator delegator(plain);
    EXPECT_EQ(probe("className", delegator), "dlgfix.DelegatorPlain");
    const std::string direct = probe("exercise", plain, "Ldlgfix/Plain;");
    EXPECT_EQ(direct, "7,plain,[2, 4],[x, y],42,5,true,1");
    EXPECT_EQ(probe("exercise", delegator, "Ldlgfix/Plain;"), direct);
    EXPECT_TRUE(JNIEnvHelper::IsSameObject(delegator.getDelegator(), plain));
}

TEST(Jvm, CppOverridesAnswerInstead) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    CountingPlain delegator(plain);
    EXPECT_EQ(probe("exercise", delegator, "Ldlgfix/Plain;"), "41,plain,[2, 4],[x, y],42,5,true,1");
    EXPECT_EQ(delegator.calls, 1);
    // A C++ exception comes back to Java as a Java exception.
    EXPECT_EQ(probe("failure", delegator, "Ldlgfix/Plain;"), "java.lang.RuntimeException: An error in the native code.");
}

// What the delegate throws is what Java catches: the very exception, whatever its type.
TEST(Jvm, DelegateExceptionsReachJavaUnchanged) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    dlgfix::PlainJNIDelegator delegator(plain);
    EXPECT_EQ(probe("failure", delegator, "Ldlgfix/Plain;"), "java.lang.IllegalStateException: Java failure");

    JObject_t broken = make("dlgfix/BrokenStream", "()V");
    java::io::InputStreamJNIDelegator stream(broken);
    const std::string direct = probe("stream", broken, "Ljava/io/InputStream;");
    EXPECT_EQ(direct,
              "read: IOException java.io.IOException: broken read same\n"
              "read reflected: IOException java.io.IOException: broken read same\n"
              "read3: UnsupportedOperationException java.lang.UnsupportedOperationException: no bulk read same\n"
              "read3 reflected: UnsupportedOperationException java.lang.UnsupportedOperationException: no bulk read "
              "same\n"
              "skip: IOException java.io.EOFException: skipped past the end same\n"
              "skip reflected: IOException java.io.EOFException: skipped past the end same\n"
              "reset: IOException java.io.IOException: mark/reset not supported\n"
              "reset reflected: IOException java.io.IOException: mark/reset not supported\n"
              "available: = 3\n"
              "available reflected: = 3\n");
    EXPECT_EQ(probe("stream", stream, "Ljava/io/InputStream;"), direct);
    EXPECT_FALSE(JNIEnvHelper::ExceptionCheck());
}

TEST(Jvm, ConstructorArgumentsReachTheSuperclass) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    JIntArray values(std::vector<jint>{1, 2, 3});
    dlgfix::PlainJNIDelegator delegator(plain, 5, JStringHelper("label"), JIntArray1D(values));
    EXPECT_EQ(probe("labelField", delegator, "Ldlgfix/Plain;"), "label53");
    EXPECT_EQ(probe("labelField", plain, "Ldlgfix/Plain;"), "plain");
}

// The constructor of Eager calls setup(), which the delegator overrides: until the delegator is
// bound to its C++ object (whose derived part does not exist yet) the call runs Eager's own code
// on the delegator, and the delegate is left alone.
TEST(Jvm, MethodsCalledByTheSuperConstructorRunTheClassesOwnCode) {
    JObject_t eager = make("dlgfix/Eager", "(I)V", 10);
    dlgfix::EagerJNIDelegator delegator(eager, 100);
    EXPECT_EQ(probe("eager", eager, "Ldlgfix/Eager;"), "11");
    EXPECT_EQ(probe("eager", delegator, "Ldlgfix/Eager;"), "11");

    // A constructor that sets what may be set once (as ExceptionInInitializerError's does with
    // its cause): its call is not passed on to a delegate that has it set already.
    JObject_t once = make("dlgfix/Once", "(Ljava/lang/String;)V", static_cast<jobject>(JStringHelper("theirs")));
    std::unique_ptr<dlgfix::OnceJNIDelegator> made;
    EXPECT_NO_THROW(made.reset(new dlgfix::OnceJNIDelegator(once, JStringHelper("mine"))));
    EXPECT_NO_THROW(dlgfix::OnceJNIDelegator plain(once));
    if (made) {
        EXPECT_EQ(narrow(made->cause().getString()), "theirs");
    }
    EXPECT_FALSE(JNIEnvHelper::ExceptionCheck());
}

// Plain delegators equal when their C++ keys are, with hash codes to match.
class KeyedPlain : public dlgfix::PlainJNIDelegator {
public:
    KeyedPlain(JObject_t delegate, int key) : dlgfix::PlainJNIDelegator(delegate), key(key) {}
    jboolean equals(java::lang::Object p0) override {
        if (JNIEnvHelper::IsSameObject(*this, p0))
            return JNI_TRUE;
        if (p0.isNullObject())
            return JNI_FALSE;
        jclass c = JNIEnvHelper::GetObjectClass(p0);
        jmethodID hash = JNIEnvHelper::GetMethodID(c, "hashCode", "()I");
        JNIEnvHelper::DeleteLocalRef(c);
        return JNIEnvHelper::CallIntMethod(p0, hash) == key;
    }
    jint hashCode() override { return key; }
    int key;
};

std::string finds(jobject o) {
    jclass c = JNIEnvHelper::FindClass("implfix/Finds");
    jmethodID m = JNIEnvHelper::GetStaticMethodID(c, "find", "(Ljava/lang/Object;)Ljava/lang/String;");
    jobject r = JNIEnvHelper::CallStaticObjectMethod(c, m, o);
    JNIEnvHelper::DeleteLocalRef(c);
    return text(r);
}

std::string pair(jobject a, jobject b) {
    jclass c = JNIEnvHelper::FindClass("implfix/Finds");
    jmethodID m = JNIEnvHelper::GetStaticMethodID(c, "pair", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;");
    jobject r = JNIEnvHelper::CallStaticObjectMethod(c, m, a, b);
    JNIEnvHelper::DeleteLocalRef(c);
    return text(r);
}

// A delegator answers for itself as its delegate answers for itself, so Java's collections find
// it; where C++ answers equals it answers hashCode too.
TEST(Jvm, DelegatorsAreFoundInJavasCollections) {
    dlgfix::PlainJNIDelegator plain(make("dlgfix/Plain", "()V"));
    EXPECT_EQ(finds(plain), "true,true,1,true,1,v");
    java::lang::RunnableJNIDelegator runnable(make("java/lang/Thread", "()V"));
    EXPECT_EQ(finds(runnable), "true,true,1,true,1,v");

    JObject_t delegate = make("dlgfix/Plain", "()V");
    KeyedPlain first(delegate, 5), second(delegate, 5), other(delegate, 6);
    EXPECT_EQ(pair(first, second), "true,1,v");
    EXPECT_EQ(pair(first, other), "false,2,null");
}

// A package-private abstract method, which the class's own final method calls, is delegated:
// the delegator shares the class's package.
class NeverShadowed : public dlgfix::MemberJNIDelegator {
public:
    explicit NeverShadowed(JObject_t delegate) : dlgfix::MemberJNIDelegator(delegate) {}
    jboolean shadowedBy(dlgfix::Member) override { return JNI_FALSE; }
};

TEST(Jvm, PackagePrivateAbstractMethodsAreDelegated) {
    JObject_t field = make("dlgfix/Member$Field", "()V");
    auto shadows = [&field](jobject member) {
        jclass c = JNIEnvHelper::FindClass("dlgfix/Member");
        jmethodID m = JNIEnvHelper::GetMethodID(c, "shadows", "(Ldlgfix/Member;)Ljava/lang/String;");
        JNIEnvHelper::DeleteLocalRef(c);
        return text(JNIEnvHelper::CallObjectMethod(field, m, member));
    };
    dlgfix::MemberJNIDelegator delegated(make("dlgfix/Member$Field", "()V"));
    EXPECT_EQ(shadows(delegated), "shadowed:true");
    NeverShadowed answered(make("dlgfix/Member$Field", "()V"));
    EXPECT_EQ(shadows(answered), "shadowed:false");
}

// An abstract class over an interface compiled for Java 7 that narrows getKey: one C++ member
// serves both descriptors.
TEST(Jvm, NarrowedResultsWithoutBridgesReachOneMember) {
    dlgfix7::NamedPairJNIDelegator named(make("dlgfix7/NamedPair$Fixed", "()V"));
    jclass c = JNIEnvHelper::FindClass("dlgfix7/NamedPair");
    jmethodID keys = JNIEnvHelper::GetStaticMethodID(c, "keys", "(Ldlgfix7/NamedEntry;)Ljava/lang/String;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, keys, static_cast<jobject>(named))), "fixed,fixed");
    JNIEnvHelper::DeleteLocalRef(c);
}

// An old class's boolean addFirst and the void one that its interface gained since are two
// methods to Java: each reaches a C++ member of its own.
class CountingOldList : public dlgfix7::OldListJNIDelegator {
public:
    explicit CountingOldList(JObject_t delegate) : dlgfix7::OldListJNIDelegator(delegate) {}
    jboolean addFirst(java::lang::Object p0) override {
        ++booleans;
        return dlgfix7::OldListJNIDelegator::addFirst(p0);
    }
    void addFirst_void(java::lang::Object) override { ++voids; }
    void addLast_void(java::lang::Object) override { ++voids; }
    int booleans = 0;
    int voids = 0;
};

TEST(Jvm, ResultsOfNoCommonTypeReachMembersOfTheirOwn) {
    CountingOldList list(make("dlgfix7/OldList$Plain", "()V"));
    jclass c = JNIEnvHelper::FindClass("dlgfix7/OldList");
    jmethodID addFirst = JNIEnvHelper::GetMethodID(c, "addFirst", "(Ljava/lang/Object;)Z");
    jmethodID addLast = JNIEnvHelper::GetMethodID(c, "addLast", "(Ljava/lang/Object;)Z");
    jmethodID log = JNIEnvHelper::GetMethodID(c, "log", "()Ljava/lang/String;");
    EXPECT_TRUE(JNIEnvHelper::CallBooleanMethod(list, addFirst, nullptr));
    EXPECT_FALSE(JNIEnvHelper::CallBooleanMethod(list, addLast, nullptr));
    EXPECT_EQ(list.booleans, 1);
    // The boolean ones that C++ leaves alone reach the delegate; the void ones stay in C++.
    jclass seq = JNIEnvHelper::FindClass("dlgfix/Seq");
    jmethodID pushBoth =
        JNIEnvHelper::GetStaticMethodID(seq, "pushBoth", "(Ldlgfix/Seq;Ljava/lang/Object;)Ljava/lang/String;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(seq, pushBoth, static_cast<jobject>(list), nullptr)),
              "pushed");
    EXPECT_EQ(list.voids, 2);
    EXPECT_EQ(text(JNIEnvHelper::CallObjectMethod(list.getDelegator(), log)), "first null;last null;");
    JNIEnvHelper::DeleteLocalRef(seq);
    JNIEnvHelper::DeleteLocalRef(c);
}

jint weightOf(jobject rank) {
    jclass c = JNIEnvHelper::GetObjectClass(rank);
    jmethodID weight = JNIEnvHelper::GetMethodID(c, "weight", "()I");
    JNIEnvHelper::DeleteLocalRef(c);
    return JNIEnvHelper::CallIntMethod(rank, weight);
}

// The delegate finds all ranks equal; C++ compares their weights.
class WeighedRank : public dlgfix7::RankBaseJNIDelegator {
public:
    explicit WeighedRank(jint w) : dlgfix7::RankBaseJNIDelegator(make("dlgfix7/RankBase$Fixed", "(I)V", w)) {}
    jint compareTo(dlgfix7::Ranked p0) override { return weight() - weightOf(p0); }
};

// Mapper<String>'s generic map, redeclared with String: the delegate answers "delegate x",
// C++ joins its arguments.
class JoiningMapper : public dlgfix7::MapperBaseJNIDelegator {
public:
    JoiningMapper() : dlgfix7::MapperBaseJNIDelegator(make("dlgfix7/MapperBase$Fixed", "()V")) {}
    java::lang::Object map(JStringHelper p0, java::lang::Object p1) override {
        const std::string joined = narrow(p0.getString()) + ":" + narrow(JStringHelper(p1).getString());
        return java::lang::Object(JStringHelper(CSmartString(joined.c_str())));
    }
};

// One<String>'s f beside N15Gen's generic <R> String f(String): the one C++ member answers both.
class MarkingOne : public dlgfix7::N15GenJNIDelegator {
public:
    MarkingOne() : dlgfix7::N15GenJNIDelegator(make("dlgfix7/N15Gen$Fixed", "()V")) {}
    JStringHelper f(JStringHelper p0) override {
        return JStringHelper(CSmartString(("c++ " + narrow(p0.getString())).c_str()));
    }
};

// A Java 7 interface that narrows a generic one's parameter: Java's generic callers reach the
// C++ override through the erased method, which the delegator bridges to it.
TEST(Jvm, GenericCallersReachNarrowedParameterOverrides) {
    WeighedRank three(3), one(1), two(2);
    jclass c = JNIEnvHelper::FindClass("dlgfix7/RankBase");
    jmethodID sorted = JNIEnvHelper::GetStaticMethodID(
        c, "sorted", "(Ldlgfix7/Ranked;Ldlgfix7/Ranked;Ldlgfix7/Ranked;)Ljava/lang/String;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, sorted, static_cast<jobject>(three),
                                                        static_cast<jobject>(one), static_cast<jobject>(two))),
              "1,2,3, 1,2,3,");
    JNIEnvHelper::DeleteLocalRef(c);

    // A generic method over the interface's type variable: map(Object, Object) of Mapper<String>.
    JoiningMapper mapper;
    c = JNIEnvHelper::FindClass("dlgfix7/MapperBase");
    jmethodID mapped = JNIEnvHelper::GetStaticMethodID(
        c, "mapped", "(Ldlgfix7/Mapper;Ljava/lang/String;Ljava/lang/Object;)Ljava/lang/Object;");
    JStringHelper x(CSmartString("x")), y(CSmartString("y"));
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, mapped, static_cast<jobject>(mapper), static_cast<jobject>(x),
                                                        static_cast<jobject>(y))),
              "x:y");
    JNIEnvHelper::DeleteLocalRef(c);

    // f(Object) of One<String>, which the generic redeclaration does not override and the
    // delegator's f(String) does: the C++ override answers, or the delegate where C++ has none.
    MarkingOne marking;
    dlgfix7::N15GenJNIDelegator plain(make("dlgfix7/N15Gen$Fixed", "()V"));
    c = JNIEnvHelper::FindClass("dlgfix7/N15Gen$Caller");
    jmethodID once = JNIEnvHelper::GetStaticMethodID(c, "once", "(Ldlgfix7/One;Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, once, static_cast<jobject>(marking), static_cast<jobject>(x))),
              "c++ x");
    EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(c, once, static_cast<jobject>(plain), static_cast<jobject>(x))),
              "delegate x");
    JNIEnvHelper::DeleteLocalRef(c);
}

// The one C++ member of a method that a generic superclass declares with its type variable: put
// of PutBase<String> (whose bridge in Putter calls PutBase's own put(String)), f of Fn<String>
// beside StrFn's generic redeclaration.
class CppPutter : public dlgfix::PutterJNIDelegator {
public:
    CppPutter() : dlgfix::PutterJNIDelegator(make("dlgfix/Putter", "()V")) {}
    JStringHelper put(JStringHelper p0) override {
        return JStringHelper(CSmartString(("c++ " + narrow(p0.getString())).c_str()));
    }
};

class CppStrFn : public dlgfix::StrFnJNIDelegator {
public:
    CppStrFn() : dlgfix::StrFnJNIDelegator(make("dlgfix/StrFn$Javac", "()V")) {}
    JStringHelper f(JStringHelper p0) override {
        return JStringHelper(CSmartString(("c++ " + narrow(p0.getString())).c_str()));
    }
};

// Generic Java code calls a generic superclass's method through its erasure: it reaches the C++
// member as it reaches the method of a Java subclass that javac compiled, and reaches the
// delegate where C++ writes none.
TEST(Jvm, GenericCallersOfAGenericSuperclassReachTheCppMember) {
    CppPutter cppPutter;
    dlgfix::PutterJNIDelegator plainPutter(make("dlgfix/Putter", "()V"));
    CppStrFn cppFn;
    dlgfix::StrFnJNIDelegator plainFn(make("dlgfix/StrFn$Javac", "()V"));
    const struct {
        const char* callerClass;
        const char* caller;
        const char* signature;
        const char* javacSubclass;
        jobject cpp;
        jobject plain;
        const char* delegateAnswer;
    } cases[] = {
        {"dlgfix/PutBase", "putVia", "(Ldlgfix/PutBase;Ljava/lang/Object;)Ljava/lang/String;", "dlgfix/Putter$Javac",
         cppPutter, plainPutter, "base x"},
        {"dlgfix/Fn", "apply", "(Ldlgfix/Fn;Ljava/lang/Object;)Ljava/lang/Object;", "dlgfix/StrFn$Javac", cppFn, plainFn,
         "javac x"},
    };
    JStringHelper x(CSmartString("x"));
    for (const auto& c : cases) {
        jclass cls = JNIEnvHelper::FindClass(c.callerClass);
        jmethodID call = JNIEnvHelper::GetStaticMethodID(cls, c.caller, c.signature);
        JObject_t javac = make(c.javacSubclass, "()V");
        EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(cls, call, static_cast<jobject>(javac), static_cast<jobject>(x))),
                  "javac x")
            << c.callerClass;
        EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(cls, call, c.cpp, static_cast<jobject>(x))), "c++ x")
            << c.callerClass;
        EXPECT_EQ(text(JNIEnvHelper::CallStaticObjectMethod(cls, call, c.plain, static_cast<jobject>(x))),
                  c.delegateAnswer)
            << c.callerClass;
        JNIEnvHelper::DeleteLocalRef(cls);
    }
}

TEST(Jvm, InterfaceNestedAndFinalOverrideDelegators) {
    JObject_t square = make("dlgfix/Square", "(D)V", 3.0);
    dlgfix::ShapeJNIDelegator shape(square);
    EXPECT_EQ(probe("shape", shape, "Ldlgfix/Shape;"), "square,9.0,square:9.0");
    EXPECT_EQ(probe("className", shape), "dlgfix.DelegatorShape");

    JObject_t inner = make("dlgfix/Outer$Inner", "()V");
    dlgfix::Outer_InnerJNIDelegator nested(inner);
    EXPECT_EQ(probe("inner", nested, "Ldlgfix/Outer$Inner;"), "inner");
    EXPECT_EQ(probe("className", nested), "dlgfix.DelegatorOuter$Inner");

    JObject_t leaf = make("dlgfix/Leaf", "()V");
    dlgfix::LeafJNIDelegator sealed(leaf);
    jclass runnable = JNIEnvHelper::FindClass("java/lang/Runnable");
    EXPECT_TRUE(JNIEnvHelper::IsInstanceOf(sealed, runnable));
    JNIEnvHelper::DeleteLocalRef(runnable);
    jclass c = JNIEnvHelper::FindClass("dlgfix/Probe");
    JNIEnvHelper::CallStaticVoidMethod(c, JNIEnvHelper::GetStaticMethodID(c, "run", "(Ljava/lang/Runnable;)V"),
                                       static_cast<jobject>(sealed));
    JNIEnvHelper::DeleteLocalRef(c);
}

TEST(Jvm, JdkClassAndInterface) {
    JObject_t list = make("java/util/ArrayList", "()V");
    java::util::ArrayListJNIDelegator delegator(list);
    EXPECT_EQ(probe("list", delegator, "Ljava/util/List;"), "2:a:[a, b]");
    EXPECT_EQ(probe("className", delegator), "jni.java.util.DelegatorArrayList");
    // The elements went to the delegate.
    EXPECT_EQ(probe("list", list, "Ljava/util/List;"), "4:a:[a, b, a, b]");

    CountingRunnable runnable;
    jclass c = JNIEnvHelper::FindClass("dlgfix/Probe");
    jmethodID run = JNIEnvHelper::GetStaticMethodID(c, "run", "(Ljava/lang/Runnable;)V");
    JNIEnvHelper::CallStaticVoidMethod(c, run, static_cast<jobject>(runnable));
    EXPECT_EQ(runnable.runs, 1);
    JNIEnvHelper::DeleteLocalRef(c);
}

// Without a delegate, a call that the C++ class does not answer comes back as a Java exception.
TEST(Jvm, NoDelegateIsAJavaExceptionNotACrash) {
    java::lang::RunnableJNIDelegator empty{JObject_t()};
    EXPECT_THROW(empty.getDelegator(), JVMException);
    jclass c = JNIEnvHelper::FindClass("dlgfix/Probe");
    jmethodID run = JNIEnvHelper::GetStaticMethodID(c, "run", "(Ljava/lang/Runnable;)V");
    std::string message;
    try {
        JNIEnvHelper::CallStaticVoidMethod(c, run, static_cast<jobject>(empty));
    } catch (const JVMException& e) {
        message = narrow(e.getMessage());
    }
    JNIEnvHelper::DeleteLocalRef(c);
    EXPECT_NE(message.find("An error in the native code."), std::string::npos) << message;
}

TEST(Jvm, TwoInstancesRegisterTheNativesOnce) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    RegisterNativesCounter counter;
    {
        dlgfix::PlainJNIDelegator first(plain);
        dlgfix::PlainJNIDelegator second(plain);
        EXPECT_EQ(JNIInterface::m_oInterfaceMap[CSmartString("dlgfix/DelegatorPlain")], 2);
        EXPECT_EQ(probe("exercise", second, "Ldlgfix/Plain;"), probe("exercise", first, "Ldlgfix/Plain;"));
    }
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(JNIInterface::m_oInterfaceMap[CSmartString("dlgfix/DelegatorPlain")], 0);
}

TEST(Jvm, CopiesKeepTheDelegateAndTheJavaObject) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    JObject_t other = make("dlgfix/Plain", "()V");
    dlgfix::PlainJNIDelegator* original = new dlgfix::PlainJNIDelegator(plain);
    dlgfix::PlainJNIDelegator copy(*original);
    dlgfix::PlainJNIDelegator assigned(other);
    assigned = *original;
    EXPECT_TRUE(JNIEnvHelper::IsSameObject(copy, *original));
    EXPECT_TRUE(JNIEnvHelper::IsSameObject(assigned, *original));
    EXPECT_TRUE(JNIEnvHelper::IsSameObject(copy.getDelegator(), plain));
    EXPECT_TRUE(JNIEnvHelper::IsSameObject(assigned.getDelegator(), plain));
    delete original;
    // The Java object now calls through one of the copies.
    EXPECT_EQ(probe("exercise", copy, "Ldlgfix/Plain;"), "7,plain,[2, 4],[x, y],42,5,true,1");
    EXPECT_EQ(JNIInterface::m_oInterfaceMap[CSmartString("dlgfix/DelegatorPlain")], 2);
}

namespace {

// Answers hello itself; the rest goes to the delegate.
class GreetingPub : public dlgfix::PubJNIDelegator {
public:
    GreetingPub(JObject_t delegate, const char* name) : dlgfix::PubJNIDelegator(delegate, JStringHelper(name)) {}
    JStringHelper hello() override { return JStringHelper("hello from C++"); }
};

class CountingAction : public javax::swing::AbstractActionJNIDelegator {
public:
    explicit CountingAction(JObject_t delegate) : javax::swing::AbstractActionJNIDelegator(delegate) {}
    void actionPerformed(java::awt::event::ActionEvent) override { ++fired; }
    int fired = 0;
};

} // namespace

// Pub's public methods come from a package-private superclass through the compiler's bridges:
// they reach the delegate or the C++ override, not the delegator's own Java object.
TEST(Jvm, MethodsOfAPackagePrivateSuperclassAreDelegated) {
    JObject_t pub = make("dlgfix/Pub", "(Ljava/lang/String;)V", static_cast<jobject>(JStringHelper("delegate")));
    dlgfix::PubJNIDelegator delegator(pub, JStringHelper("self"));
    EXPECT_EQ(probe("pub", delegator, "Ldlgfix/Pub;"), "hello delegate,42,own delegate");
    GreetingPub greeting(pub, "self");
    EXPECT_EQ(probe("pub", greeting, "Ldlgfix/Pub;"), "hello from C++,42,own delegate");
}

namespace {

// A static method of the probe that answers an object.
JObject_t fromProbe(const char* name, const char* signature, ...) {
    jclass c = JNIEnvHelper::FindClass("dlgfix/Probe");
    jmethodID m = JNIEnvHelper::GetStaticMethodID(c, name, signature);
    va_list args;
    va_start(args, signature);
    jobject o = JNIEnvHelper::CallStaticObjectMethodV(c, m, args);
    va_end(args);
    JObject_t held(o);
    JNIEnvHelper::DeleteLocalRef(o);
    JNIEnvHelper::DeleteLocalRef(c);
    return held;
}

// Answers firstEntry with the delegate's last entry.
class LastFirstMap : public java::util::TreeMapJNIDelegator {
public:
    explicit LastFirstMap(JObject_t delegate) : java::util::TreeMapJNIDelegator(delegate) {}
    java::util::Map_Entry firstEntry() override { return lastEntry(); }
};

// Supplies Task's protected abstract work itself.
class CppTask : public dlgfix::TaskJNIDelegator {
public:
    explicit CppTask(JObject_t delegate) : dlgfix::TaskJNIDelegator(delegate) {}
    JStringHelper work(jint n) override { return JStringHelper(("cpp" + std::to_string(n)).c_str()); }
};

dlgfix::Nest_Part part(const char* id) {
    return dlgfix::Nest_Part(make("dlgfix/Nest$Part", "(Ljava/lang/String;)V", static_cast<jobject>(JStringHelper(id))));
}

} // namespace

// Members that name a nested class and protected abstract methods, called by Java code through
// the class, a supertype and reflection: the delegator answers as its delegate does (each
// column's object made afresh), or as its C++ override does.
TEST(Jvm, NestedClassMembersAndProtectedAbstractMethodsReachTheDelegate) {
    const std::string file = testsupport::programTempFolder() + "/channel-" + std::to_string(getpid()) + ".txt";
    std::ofstream(file) << "hello";
    struct Case {
        const char* name;
        std::function<JObject_t()> delegate;
        std::function<std::unique_ptr<JNIInterface>(JObject_t)> delegator;
        const char* probe;
        const char* parameter;
        const char* direct;  // the delegate's own answer; null: not asked
        const char* delegated;
    } cases[] = {
        {"TreeMap", [] { return fromProbe("sampleMap", "()Ljava/util/TreeMap;"); },
         [](JObject_t d) { return std::unique_ptr<JNIInterface>(new java::util::TreeMapJNIDelegator(d)); },
         "navigable", "Ljava/util/NavigableMap;", "a=1,c=3,c=3,2", "a=1,c=3,c=3,2"},
        {"TreeMap, firstEntry in C++", [] { return fromProbe("sampleMap", "()Ljava/util/TreeMap;"); },
         [](JObject_t d) { return std::unique_ptr<JNIInterface>(new LastFirstMap(d)); }, "navigable",
         "Ljava/util/NavigableMap;", nullptr, "c=3,c=3,c=3,2"},
        {"FileChannel",
         [&] {
             return fromProbe("openChannel", "(Ljava/lang/String;)Ljava/nio/channels/FileChannel;",
                              static_cast<jobject>(JStringHelper(file.c_str())));
         },
         [](JObject_t d) { return std::unique_ptr<JNIInterface>(new java::nio::channels::FileChannelJNIDelegator(d)); },
         "channel", "Ljava/nio/channels/FileChannel;", "hello,el,5,false", "hello,el,5,false"},
        {"Nest", [] { return make("dlgfix/Nest", "(Ldlgfix/Nest$Part;)V", static_cast<jobject>(part("d"))); },
         [](JObject_t d) { return std::unique_ptr<JNIInterface>(new dlgfix::NestJNIDelegator(d, part("self"))); },
         "nest", "Ldlgfix/Nest;", "d,d:p,d:p!,d$x,d", "d,d:p,d:p!,d$x,d"},
        {"Task", [] { return fromProbe("sampleJob", "()Ldlgfix/Task;"); },
         [](JObject_t d) { return std::unique_ptr<JNIInterface>(new dlgfix::TaskJNIDelegator(d)); }, "task",
         "Ldlgfix/Task;", "[job5,p',job note],job3,job4", "[job5,p',note],job3,job4"},
        {"Task, work in C++", [] { return fromProbe("sampleJob", "()Ldlgfix/Task;"); },
         [](JObject_t d) { return std::unique_ptr<JNIInterface>(new CppTask(d)); }, "task", "Ldlgfix/Task;", nullptr,
         "[cpp5,p',note],cpp3,cpp4"},
    };
    for (const Case& c : cases) {
        if (c.direct != nullptr) {
            EXPECT_EQ(probe(c.probe, c.delegate(), c.parameter), c.direct) << c.name;
        }
        std::unique_ptr<JNIInterface> delegator = c.delegator(c.delegate());
        EXPECT_EQ(probe(c.probe, *delegator, c.parameter), c.delegated) << c.name;
        jclass cls = JNIEnvHelper::GetObjectClass(*delegator);
        EXPECT_EQ(probeClass("abstractLeft", cls), "") << c.name;
        JNIEnvHelper::DeleteLocalRef(cls);
    }
    std::remove(file.c_str());
    EXPECT_EQ(warnings(), "");
}

namespace {

class OwnTpl2 : public dlgfix::Tpl2JNIDelegator {
public:
    explicit OwnTpl2(JObject_t delegate) : dlgfix::Tpl2JNIDelegator(delegate) {}
    JStringHelper make(JStringHelper how) override { return JStringHelper(CSmartString("own:") + how.getString()); }
};

// What Tpl2's constructor stored in the Java object itself.
std::string madeField(jobject tpl2) {
    jclass c = JNIEnvHelper::FindClass("dlgfix/Tpl2");
    jfieldID made = JNIEnvHelper::GetFieldID(c, "made", "Ljava/lang/String;");
    JNIEnvHelper::DeleteLocalRef(c);
    return text(JNIEnvHelper::GetObjectField(tpl2, made));
}

// make called through Java, as any caller of the class calls it.
std::string javaMake(jobject tpl2, const char* how) {
    jclass c = JNIEnvHelper::FindClass("dlgfix/Tpl2");
    jmethodID make = JNIEnvHelper::GetMethodID(c, "make", "(Ljava/lang/String;)Ljava/lang/String;");
    JNIEnvHelper::DeleteLocalRef(c);
    return text(JNIEnvHelper::CallObjectMethod(tpl2, make, static_cast<jobject>(JStringHelper(how))));
}

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const JVMException& e) {
        return narrow(e.getMessage());
    }
    return "<no exception>";
}

} // namespace

// Tpl2's constructor calls make, which Tpl2 has no code for: before the delegator is bound to its
// C++ object the call goes to the delegate; without a delegate the construction fails saying so.
// Only a call after the C++ object was destroyed says that it is gone.
TEST(Jvm, AbstractMethodsCalledByTheSuperConstructorGoToTheDelegate) {
    JObject_t plain = make("dlgfix/Tpl2$Plain", "()V");
    {
        OwnTpl2 delegator(plain);
        EXPECT_EQ(madeField(delegator), "plain:ctor");
        EXPECT_EQ(javaMake(delegator, "later"), "own:later");
        dlgfix::Tpl2JNIDelegator passing(plain);
        EXPECT_EQ(madeField(passing), "plain:ctor");
        EXPECT_EQ(javaMake(passing, "later"), "plain:later");
    }

    const std::string none = messageOf([] { dlgfix::Tpl2JNIDelegator alone{JObject_t()}; });
    EXPECT_NE(none.find("java.lang.IllegalStateException: An abstract method was called by the constructor before "
                        "the C++ object was bound"),
              std::string::npos)
        << none;
    EXPECT_EQ(none.find("gone"), std::string::npos) << none;

    // Another object of the class keeps the natives registered.
    OwnTpl2 survivor(plain);
    jobject orphan = nullptr;
    {
        OwnTpl2 destroyed(plain);
        orphan = JNIEnvHelper::NewGlobalRef(destroyed);
    }
    const std::string gone = messageOf([orphan] { javaMake(orphan, "late"); });
    JNIEnvHelper::DeleteGlobalRef(orphan);
    EXPECT_NE(gone.find("The C++ object is gone."), std::string::npos) << gone;
    EXPECT_FALSE(JNIEnvHelper::ExceptionCheck());
}

// Classes made for subclassing whose constructors are protected.
TEST(Jvm, ProtectedConstructorsMakeDelegators) {
    JObject_t holder = make("dlgfix/Holder", "()V");
    dlgfix::HolderJNIDelegator held(holder);
    jclass c = JNIEnvHelper::FindClass("dlgfix/Holder");
    EXPECT_EQ(JNIEnvHelper::CallIntMethod(held, JNIEnvHelper::GetMethodID(c, "held", "()I")), 3);
    JNIEnvHelper::DeleteLocalRef(c);

    JObject_t list = make("java/util/ArrayList", "()V");
    jclass listClass = JNIEnvHelper::FindClass("java/util/ArrayList");
    jmethodID add = JNIEnvHelper::GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
    for (const char* e : {"a", "b", "c"})
        JNIEnvHelper::CallBooleanMethod(list, add, static_cast<jobject>(JStringHelper(e)));
    JNIEnvHelper::DeleteLocalRef(listClass);
    java::util::AbstractListJNIDelegator delegator(list);
    EXPECT_EQ(probe("className", delegator), "jni.java.util.DelegatorAbstractList");
    EXPECT_EQ(probe("abstractList", delegator, "Ljava/util/List;"), "3:[a, b, c]:true:2");
}

// javax.swing belongs to a platform module; the delegator is defined outside it, so that
// registering its natives draws no warning from the virtual machine.
TEST(Jvm, PlatformPackageDelegatorsStayOutOfTheModule) {
    JObject_t act = make("dlgfix/Act", "()V");
    CountingAction action(act);
    EXPECT_EQ(probe("className", action), "jni.javax.swing.DelegatorAbstractAction");
    EXPECT_EQ(probe("act", action, "Ljavax/swing/Action;"), "v,true");
    EXPECT_EQ(action.fired, 1);
    // The value went to the delegate.
    EXPECT_EQ(probe("act", act, "Ljavax/swing/Action;"), "v,true");
    EXPECT_EQ(warnings(), "");
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
