// Classes built through the model load in a real JVM with verification on, and their
// forwarding bodies hand `this`'s peer and every parameter to the native companions.
#include <gtest/gtest.h>

#include <jni.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConstantPool.hpp"
#include "MemberGenerator.hpp"
#include "MethodGenerator.hpp"
#include "ParseClass.hpp"
#include "TestSupport.hpp"
#include "WriteClass.hpp"

namespace {

using antlr::RefAST;

// One abstract method to forward: its name and its JVM method descriptor.
struct MethodSpec {
    const char* name;
    const char* descriptor;
};

// The descriptors cover a void call, an int and a String, two-slot long and double arguments, an
// object result, every primitive kind plus an array, and ten longs with a trailing int. Each entry
// needs a matching native0<name> registration in the test, whose descriptor is the same one with a
// leading J for the peer. The first entry's forwarding body is the one the broken variant patches.
const MethodSpec kMethods[] = {
    {"run", "()V"},
    {"foo", "(ILjava/lang/String;)I"},
    {"set", "(JD)V"},
    {"get", "()Ljava/lang/Object;"},
    {"mix", "(ZBCSIJFD[ILjava/lang/String;)D"},
    {"many", "(JJJJJJJJJJI)J"},
};

// Builds, through the emitter's model, a class that implements java/lang/Runnable and
// forwards each method of kMethods to its native companion; answers its tree.
RefAST synthesise(const std::string& className, int brokenMaxStack = -1) {
    // Method names and descriptors are appended to `source`, not `pool`; only entries in `pool`
    // are written out when the tree's constant pool is built below.
    PoolRef source(new ConstantPoolList);  // stands for the interface's pool
    PoolRef pool(new ConstantPoolList);
    // The same map goes to every call that interns into `pool`, for classes, members and bodies
    // alike.
    Utf8PositionMap positions;

    EntryRef thisClass = appendEntry(pool, new ConstantClass(internUtf8(pool, &positions, className, true)));
    EntryRef superClass = appendEntry(pool, new ConstantClass(internUtf8(pool, &positions, "java/lang/Object", true)));
    EntryRef runnable = appendEntry(pool, new ConstantClass(internUtf8(pool, &positions, "java/lang/Runnable", true)));
    // Interned before any body exists, because each concrete method written later carries a Code
    // attribute whose name must sit in this class's pool.
    internUtf8(pool, &positions, "Code", true);

    // Access 0x0001 is public and the descriptor "J" makes it a long; each forwarding body reads
    // the peer from this field.
    FieldGenerator* peerField = new FieldGenerator(pool, &positions, 0x0001, "peer", "J");
    MemberGeneratorRef peer(peerField);
    // The owner class is set before updateIndices, and the same order is kept for each companion
    // below.
    peer->setOwnerClass(thisClass);
    peer->updateIndices();

    std::vector<MemberGeneratorRef> methods;
    for (const MethodSpec& spec : kMethods) {
        EntryRef n = appendEntry(source, new ConstantUtf8(spec.name));
        EntryRef d = appendEntry(source, new ConstantUtf8(spec.descriptor));
        // Flags 0x0401 are public and abstract, so the method starts out as an interface method
        // would; makeConcrete then gives it a forwarding body.
        MethodGenerator* m = new MethodGenerator(source, 0x0401, n, d);
        MemberGeneratorRef method(m);
        m->setOwnerClass(thisClass);
        m->internNames(pool, &positions, false);
        // The companion is what the test later registers under native0<name> with the J-prefixed
        // descriptor.
        MemberGeneratorRef companion(m->makeNativeMethod(pool, &positions));
        companion->setOwnerClass(thisClass);
        companion->updateIndices();
        // This Methodref, added to `pool`, is the call target of the forwarding body built on the
        // next line.
        EntryRef call = static_cast<MethodGenerator*>(companion.get())->addMethodref(pool, thisClass);
        // The body hands the peer field and every parameter to `call`; the test checks this by the
        // values each native records.
        m->makeConcrete(false, pool, call, nullEntryRef, peer);
        // Each method is pushed just ahead of its companion, so the first child of the method list
        // is run's forwarding body.
        methods.push_back(method);
        methods.push_back(companion);
    }

    EntryRef initName = appendEntry(source, new ConstantUtf8("<init>"));
    EntryRef initDescriptor = appendEntry(source, new ConstantUtf8("()V"));
    MethodGenerator* ctor = new MethodGenerator(source, 0x0001, initName, initDescriptor);
    MemberGeneratorRef constructor(ctor);
    ctor->setOwnerClass(thisClass);
    ctor->internNames(pool, &positions, true);
    // Unlike the forwarders, the constructor's Methodref names superClass, so its body calls the
    // superclass constructor.
    EntryRef superInit = ctor->addMethodref(pool, thisClass, superClass);
    ctor->makeConcrete(true, pool, superInit, nullEntryRef, peer);
    // The constructor comes last, after the six method and companion pairs, so the method list
    // holds 13 entries.
    methods.push_back(constructor);

    // The pool count is one more than the number of entries, because class-file constant indices
    // start at 1.
    RefAST cp = shortNode(TT::CONSTANT_POOL, static_cast<unsigned short>(pool->entries.size() + 1));
    for (const EntryRef& e : pool->entries)
        cp->addChild(e->toAST());

    // Flags 0x0021 are public and super; the header names this class, java/lang/Object as
    // superclass and Runnable as the one interface.
    RefAST header = tree(stringNode(TT::THIS_CLASS),
                         {shortNode(TT::ACCESS_FLAGS, 0x0021), shortNode(TT::CLASS_INFO, thisClass->getIndex()),
                          tree(stringNode(TT::EXTENDS), {shortNode(TT::CLASS_INFO, superClass->getIndex())}),
                          tree(stringNode(TT::IMPLEMENTS), {shortNode(TT::CLASS_INFO, runnable->getIndex())})});
    RefAST fields = tree(shortNode(TT::FIELDS, 1), {peer->generate()});
    RefAST methodList = shortNode(TT::METHODS, static_cast<unsigned short>(methods.size()));
    for (const MemberGeneratorRef& m : methods)
        methodList->addChild(m->generate());

    // A non-negative brokenMaxStack overwrites max_stack in the first body, so the verifier has a
    // body whose operand stack is too small.
    if (brokenMaxStack >= 0) {
        // The first method's Code: METHOD_INFO / METHOD_ATTRIBUTES / length / ATTR_CODE / MAXSTACK.
        RefAST code = childAt(methodList->getFirstChild(), 3)->getFirstChild()->getFirstChild();
        // The cast relies on MAXSTACK being a ShortAST, the kind shortNode creates.
        static_cast<ShortAST*>(code->getFirstChild().get())->setValue(static_cast<unsigned short>(brokenMaxStack));
    }

    // Major version 49 is below 50, so the JVM checks these bodies by type inference and they need
    // no stack-map frames.
    return siblings({bytesNode(TT::MAGIC_NUMBER, {0xca, 0xfe, 0xba, 0xbe}),
                     tree(stringNode(TT::VERSION), {shortNode(TT::MINOR, 0), shortNode(TT::MAJOR, 49)}), cp, header,
                     fields, methodList, shortNode(TT::ATTRIBUTES, 0)});
}

// What the natives saw.
struct Seen {
    // Set by every native, so a test that clears it first can tell that the call reached its
    // native.
    jlong peer = 0;
    int calls = 0;
    std::string text;
    jlong longValue = 0;
    double doubleValue = 0;
} seen;

// Counts calls, so the test can check that run reached its native exactly once.
void JNICALL nativeRun(JNIEnv*, jobject, jlong peer) {
    seen.peer = peer;
    ++seen.calls;
}

jint JNICALL nativeFoo(JNIEnv* env, jobject, jlong peer, jint i, jstring s) {
    seen.peer = peer;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    seen.text = chars;
    env->ReleaseStringUTFChars(s, chars);
    // For i = 7 and "abcd" this gives 7 * 100 + 4 = 704, which shows both arguments arrived in
    // order.
    return i * 100 + static_cast<jint>(seen.text.size());
}

// Both arguments are two-slot values, so a slot count that is off by one in the forwarding body
// shows as wrong values here.
void JNICALL nativeSet(JNIEnv*, jobject, jlong peer, jlong l, jdouble d) {
    seen.peer = peer;
    seen.longValue = l;
    seen.doubleValue = d;
}

// The returned string shows that an object result comes back through the forwarder unchanged.
jobject JNICALL nativeGet(JNIEnv* env, jobject, jlong peer) {
    seen.peer = peer;
    return env->NewStringUTF("from native");
}

jdouble JNICALL nativeMix(JNIEnv* env, jobject, jlong peer, jboolean z, jbyte b, jchar c, jshort s, jint i, jlong j,
                          jfloat f, jdouble d, jintArray a, jstring str) {
    seen.peer = peer;
    jint first = 0;
    env->GetIntArrayRegion(a, 0, 1, &first);
    // With true, 2, 3, 4, 5, 6, 7.5f, 8.25, array {9} and "xyz" the sum is
    // 1+2+3+4+5+6+7.5+8.25+9+3 = 48.75.
    return (z ? 1 : 0) + b + c + s + i + static_cast<double>(j) + f + d + first + env->GetStringUTFLength(str);
}

jlong JNICALL nativeMany(JNIEnv*, jobject, jlong peer, jlong a, jlong b, jlong c, jlong d, jlong e, jlong f, jlong g,
                         jlong h, jlong i, jlong j, jint k) {
    seen.peer = peer;
    // Each long has its own weight, 1 to 10, so a swapped or dropped slot changes the result; ten
    // 1s and k = 1000 give 55 + 1000.
    return a + b * 2 + c * 3 + d * 4 + e * 5 + f * 6 + g * 7 + h * 8 + i * 9 + j * 10 + k;
}

// Only one VM is created; the env is cached in a static so both tests use it, and a failed
// creation leaves it null so the next call tries again.
JNIEnv* jvmEnv() {
    static JNIEnv* env = nullptr;
    if (env == nullptr) {
        JavaVMOption options[2];
        // -Xverify:all is needed because DefineClass with a null loader puts the class in the
        // bootstrap loader, whose classes are not verified by default.
        options[0].optionString = const_cast<char*>("-Xverify:all");
        // -Xrs makes the JVM use fewer OS signals, so it does not take over signal handling in the
        // test process.
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the VM does not recognise makes creation fail instead of being silently
        // dropped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            env = nullptr;
    }
    return env;
}

// Answers "" when nothing is pending, which is what the tests compare against after each call. It
// clears the exception first, because most JNI calls are not allowed while one is pending.
std::string pendingException(JNIEnv* env) {
    jthrowable t = env->ExceptionOccurred();
    if (t == nullptr)
        return std::string();
    env->ExceptionClear();
    jclass c = env->GetObjectClass(t);
    jmethodID toString = env->GetMethodID(c, "toString", "()Ljava/lang/String;");
    jstring s = static_cast<jstring>(env->CallObjectMethod(t, toString));
    // toString may throw in turn; that is cleared before any other call.
    if (env->ExceptionCheck() || s == nullptr) {
        env->ExceptionClear();
        return "an exception whose text cannot be had";
    }
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string text = chars;
    env->ReleaseStringUTFChars(s, chars);
    return text;
}

TEST(JvmTest, SynthesisedClassVerifiesAndForwardsToItsNatives) {
    std::string bytes;
    ASSERT_TRUE(writeClassBytes(synthesise("nuvix/synth/Impl"), bytes));

    // What the writer made, the parser reads back and the writer reproduces.
    ParsedClass parsed = parseClassBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // The parser recovers the class name from the written bytes.
    EXPECT_EQ("nuvix/synth/Impl", parsed.className);
    std::string again;
    ASSERT_TRUE(writeClassBytes(parsed.tree, again));
    // Writing the parsed tree again gives the same bytes, so the model's output has a stable
    // shape.
    EXPECT_EQ(bytes, again);

    JNIEnv* env = jvmEnv();
    ASSERT_NE(nullptr, env);
    // A null loader defines the class in the bootstrap loader.
    jclass cls = env->DefineClass("nuvix/synth/Impl", nullptr, reinterpret_cast<const jbyte*>(bytes.data()),
                                  static_cast<jsize>(bytes.size()));
    ASSERT_NE(nullptr, cls) << pendingException(env);

    // Each companion takes the peer as a leading long, hence the J at the start of every
    // descriptor.
    JNINativeMethod natives[] = {
        {const_cast<char*>("native0run"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(nativeRun)},
        {const_cast<char*>("native0foo"), const_cast<char*>("(JILjava/lang/String;)I"), reinterpret_cast<void*>(nativeFoo)},
        {const_cast<char*>("native0set"), const_cast<char*>("(JJD)V"), reinterpret_cast<void*>(nativeSet)},
        {const_cast<char*>("native0get"), const_cast<char*>("(J)Ljava/lang/Object;"), reinterpret_cast<void*>(nativeGet)},
        {const_cast<char*>("native0mix"), const_cast<char*>("(JZBCSIJFD[ILjava/lang/String;)D"), reinterpret_cast<void*>(nativeMix)},
        {const_cast<char*>("native0many"), const_cast<char*>("(JJJJJJJJJJJI)J"), reinterpret_cast<void*>(nativeMany)},
    };
    // RegisterNatives answers 0 on success; a name or descriptor that matches no companion makes
    // it fail.
    ASSERT_EQ(0, env->RegisterNatives(cls, natives, sizeof natives / sizeof natives[0])) << pendingException(env);

    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    ASSERT_NE(nullptr, init) << pendingException(env);
    jobject obj = env->NewObject(cls, init);
    ASSERT_NE(nullptr, obj) << pendingException(env);
    jfieldID peer = env->GetFieldID(cls, "peer", "J");
    ASSERT_NE(nullptr, peer);
    // Every byte of the value differs, so losing either 32-bit half, or swapping them, gives a
    // different value in seen.peer.
    const jlong address = static_cast<jlong>(0x1122334455667788LL);
    env->SetLongField(obj, peer, address);

    // Through the interface it implements.
    jclass runnable = env->FindClass("java/lang/Runnable");
    // The method ID comes from Runnable, not from the class, so this call checks that the class
    // really implements the interface.
    env->CallVoidMethod(obj, env->GetMethodID(runnable, "run", "()V"));
    EXPECT_EQ("", pendingException(env));
    EXPECT_EQ(address, seen.peer);
    EXPECT_EQ(1, seen.calls);

    // Cleared so that only foo's own native can put the address back.
    seen.peer = 0;
    jint r = env->CallIntMethod(obj, env->GetMethodID(cls, "foo", "(ILjava/lang/String;)I"), 7, env->NewStringUTF("abcd"));
    EXPECT_EQ("", pendingException(env));
    EXPECT_EQ(704, r);
    EXPECT_EQ("abcd", seen.text);
    EXPECT_EQ(address, seen.peer);

    // -5000000000 does not fit in 32 bits, so a truncated long would show; 2.25 is exact in
    // binary, so plain equality holds.
    env->CallVoidMethod(obj, env->GetMethodID(cls, "set", "(JD)V"), static_cast<jlong>(-5000000000LL), 2.25);
    EXPECT_EQ("", pendingException(env));
    EXPECT_EQ(-5000000000LL, seen.longValue);
    EXPECT_EQ(2.25, seen.doubleValue);

    jobject got = env->CallObjectMethod(obj, env->GetMethodID(cls, "get", "()Ljava/lang/Object;"));
    EXPECT_EQ("", pendingException(env));
    ASSERT_NE(nullptr, got);
    const char* chars = env->GetStringUTFChars(static_cast<jstring>(got), nullptr);
    EXPECT_STREQ("from native", chars);
    env->ReleaseStringUTFChars(static_cast<jstring>(got), chars);

    jintArray arr = env->NewIntArray(1);
    const jint nine = 9;
    env->SetIntArrayRegion(arr, 0, 1, &nine);
    jdouble mixed = env->CallDoubleMethod(obj, env->GetMethodID(cls, "mix", "(ZBCSIJFD[ILjava/lang/String;)D"),
                                          JNI_TRUE, static_cast<jbyte>(2), static_cast<jchar>(3), static_cast<jshort>(4),
                                          5, static_cast<jlong>(6), 7.5f, 8.25, arr, env->NewStringUTF("xyz"));
    EXPECT_EQ("", pendingException(env));
    // The expected sum is 48.75, traced at nativeMix.
    EXPECT_DOUBLE_EQ(1 + 2 + 3 + 4 + 5 + 6 + 7.5 + 8.25 + 9 + 3, mixed);

    jlong many = env->CallLongMethod(obj, env->GetMethodID(cls, "many", "(JJJJJJJJJJI)J"), jlong(1), jlong(1), jlong(1),
                                     jlong(1), jlong(1), jlong(1), jlong(1), jlong(1), jlong(1), jlong(1), 1000);
    EXPECT_EQ("", pendingException(env));
    // Ten ones weighted 1 to 10 give 55, and k adds 1000, so 1055.
    EXPECT_EQ(55 + 1000, many);
}

// The broken class sets max_stack to 1 in run's forwarding body; the long peer alone takes two
// stack words, so the body cannot verify.
TEST(JvmTest, VerificationIsReallyOn) {
    // The same class with a stack too small for its first body must be refused.
    std::string bytes;
    ASSERT_TRUE(writeClassBytes(synthesise("nuvix/synth/Broken", 1), bytes));
    JNIEnv* env = jvmEnv();
    ASSERT_NE(nullptr, env);
    jclass cls = env->DefineClass("nuvix/synth/Broken", nullptr, reinterpret_cast<const jbyte*>(bytes.data()),
                                  static_cast<jsize>(bytes.size()));
    // Definition may already fail with the VerifyError. If it succeeds, the error comes when the
    // class is linked, which GetMethodID brings about because it initialises the class.
    std::string failure = pendingException(env);
    if (cls != nullptr) {
        env->GetMethodID(cls, "<init>", "()V");
        failure = pendingException(env);
    }
    // The exception's toString text holds its class name, which is what is searched.
    EXPECT_NE(std::string::npos, failure.find("VerifyError")) << failure;
}

}  // namespace
