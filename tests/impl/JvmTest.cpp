// Implementations of Java interfaces compiled from generated files, held and called by Java
// code on a real virtual machine (one per process) that verifies every class it loads.
#include "defproxies.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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


} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
