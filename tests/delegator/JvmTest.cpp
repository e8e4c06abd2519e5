// Delegators on a real virtual machine (one per process) that verifies every class it loads:
// the synthesised Java classes defined and described by reflection, and C++ delegators compiled
// from generated files, held and called by Java code.
#include "defproxies.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ClassFileLoader.hpp"
#include "Delegator.hpp"

using namespace jni_helpers;

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JVM::clearClassPath();
        JVM::initClassPath(DLG_CLASSES);
        JVM::addOption("-Xrs");
        JVM::addOption("-Xverify:all");
        JVM::load(CSmartString(DLG_JVM_LIBRARY));
        // The generator reads the same classes through its own class path.
        resetClassPath(DLG_JAVA_HOME);
        addClassPathEntry(DLG_CLASSES);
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
    loader.loadClass(tree, typeName, std::string());
    if (!tree)
        throw std::runtime_error("cannot load " + typeName);
    const DelegatorClass built = synthesizeDelegator(tree, nullptr);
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
        {"dlgfix.Plain", "public dlgfix.DelegatorPlain extends dlgfix.Plain", "public ();public (int,String,int[])",
         "equals(Object)boolean;fail()void;label()String;put(long,Object)void;"
         "scale(long,double,float,short,byte,char,boolean)long;self()Plain;size()int;split(String)String[];"
         "toString()String;twice(int)int;twice(int[])int[]"},
        // compareTo(Object), the compiler's bridge, is not overridden.
        {"dlgfix.Square", "public dlgfix.DelegatorSquare extends dlgfix.Square", "public (double)",
         "area()double;compareTo(Square)int;describe()String;equals(Object)boolean;name()String;toString()String"},
        {"dlgfix.Shape", "public dlgfix.DelegatorShape extends java.lang.Object implements dlgfix.Shape", "public ()",
         "area()double;describe()String;equals(Object)boolean;name()String;toString()String"},
        {"dlgfix.Outer$Inner", "public dlgfix.DelegatorOuter$Inner extends dlgfix.Outer$Inner", "public ()",
         "equals(Object)boolean;toString()String;where()String"},
        {"dlgfix.Bottom", "public dlgfix.DelegatorBottom extends java.lang.Object implements dlgfix.Bottom", "public ()",
         "bottom()int;equals(Object)boolean;left()int;right()int;toString()String;top()int"},
        // run() is final in Sealed: overriding it would not verify.
        {"dlgfix.Leaf", "public dlgfix.DelegatorLeaf extends dlgfix.Leaf", "public ()",
         "count()int;equals(Object)boolean;leaf()int;toString()String"},
        {"dlgfix.Named", "public dlgfix.DelegatorNamed extends dlgfix.Named", "public ()",
         "equals(Object)boolean;get()String;toString()String"},
        // No public constructor of its own: none is made.
        {"dlgfix.Holder", "public dlgfix.DelegatorHolder extends dlgfix.Holder", "",
         "equals(Object)boolean;held()int;toString()String"},
        {"java.lang.Object", "public jni.java.lang.DelegatorObject extends java.lang.Object", "public ()",
         "equals(Object)boolean;toString()String"},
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

TEST(Jvm, DelegateExceptionBecomesJavaException) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    dlgfix::PlainJNIDelegator delegator(plain);
    EXPECT_EQ(probe("failure", delegator, "Ldlgfix/Plain;"), "java.lang.RuntimeException: An error in the native code.");
}

TEST(Jvm, ConstructorArgumentsReachTheSuperclass) {
    JObject_t plain = make("dlgfix/Plain", "()V");
    JIntArray values(std::vector<jint>{1, 2, 3});
    dlgfix::PlainJNIDelegator delegator(plain, 5, JStringHelper("label"), JIntArray1D(values));
    EXPECT_EQ(probe("labelField", delegator, "Ldlgfix/Plain;"), "label53");
    EXPECT_EQ(probe("labelField", plain, "Ldlgfix/Plain;"), "plain");
}

// The constructor of Eager calls setup(), which the delegator overrides: the call arrives while
// the C++ object is being made and goes to the delegate.
TEST(Jvm, MethodsCalledByTheSuperConstructorReachTheDelegate) {
    JObject_t eager = make("dlgfix/Eager", "(I)V", 10);
    dlgfix::EagerJNIDelegator delegator(eager, 100);
    EXPECT_EQ(probe("eager", eager, "Ldlgfix/Eager;"), "12");
    EXPECT_EQ(probe("eager", delegator, "Ldlgfix/Eager;"), "12");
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
