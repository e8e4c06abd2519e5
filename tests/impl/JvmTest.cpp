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
        JVM::initClassPath(IMPL_CLASSES ":" IMPL_CLASSES17);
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
