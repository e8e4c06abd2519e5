// JObject_t: one global reference shared by copies, deleted once by the last of them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "JvmFixture.h"

using namespace jni_helpers;
using rt::asClass;
using rt::findClass;
using H = JNIEnvHelper;

namespace {

// Opens the protected assignment for the tests.
class Handle : public JObject_t {
public:
    using JObject_t::JObject_t;
    using JObject_t::Assign;
    using JObject_t::sharedIdentity;
};

jobjectRefType refType(jobject ref) { return H::getEnv()->GetObjectRefType(ref); }

class Objects : public ::testing::Test {
protected:
    void SetUp() override {
        cls = findClass("rtfix/Fixture");
        local = H::NewObject(asClass(cls), H::GetMethodID(asClass(cls), "<init>", "()V"));
    }
    void TearDown() override { H::DeleteLocalRef(local); }
    JObject_t cls;
    jobject local = nullptr;
};

} // namespace

TEST_F(Objects, CopiesShareOneReferenceThatTheLastDeletes) {
    jweak weak = nullptr;
    jweak stillHeld = nullptr;
    {
        JObject_t a = rt::freshFixture();
        const jobject global = a;
        weak = rt::watch(a);
        EXPECT_EQ(JNIGlobalRefType, refType(global));
        EXPECT_FALSE(a.isNullObject());
        {
            JObject_t b(a);
            JObject_t c;
            c = b;
            EXPECT_EQ(global, static_cast<jobject>(b));
            EXPECT_EQ(global, static_cast<jobject>(c));
        }
        EXPECT_EQ(JNIGlobalRefType, refType(global));   // still held by a
        stillHeld = rt::watch(a);
        EXPECT_FALSE(rt::collected(stillHeld));
    }
    EXPECT_TRUE(rt::collected(weak)) << "the last copy deletes the reference";
}

TEST_F(Objects, AssigningTheSameHolderChangesNothing) {
    Handle a(local);
    const jobject global = a;
    JObject_t& base = a;
    base = base;
    a.Assign(static_cast<const JObject_t&>(a));
    JObject_t copy(a);
    base = copy;
    EXPECT_EQ(global, static_cast<jobject>(a));
    EXPECT_EQ(JNIGlobalRefType, refType(global));
}

TEST_F(Objects, AssigningTheHeldReferenceKeepsAValidOne) {
    Handle a(local);
    H::DeleteLocalRef(local);
    local = nullptr;
    const jobject before = a;
    a.Assign(before);   // a new reference is taken before the old one goes
    const jobject after = a;
    EXPECT_EQ(JNIGlobalRefType, refType(after));
    EXPECT_EQ(7, H::CallIntMethod(a, H::GetMethodID(asClass(cls), "getNumber", "()I")));
    jweak weak = rt::watch(a);
    a.Assign(static_cast<jobject>(nullptr));
    EXPECT_TRUE(a.isNullObject());
    EXPECT_TRUE(rt::collected(weak)) << "the reference is deleted";
}

// A move hands the share over: the moved-from object is empty and deletes nothing, the other
// holds the same global reference, which its end deletes.
TEST_F(Objects, MovingHandsTheShareOver) {
    jweak weak = nullptr;
    {
        JObject_t a = rt::freshFixture();
        const jobject global = a;
        weak = rt::watch(a);
        JObject_t b(std::move(a));
        EXPECT_TRUE(a.isNullObject());
        EXPECT_EQ(global, static_cast<jobject>(b));
        {
            JObject_t gone(std::move(a));   // from an empty one: empty
            EXPECT_TRUE(gone.isNullObject());
        }
        EXPECT_EQ(JNIGlobalRefType, refType(global));
        EXPECT_EQ(7, H::CallIntMethod(b, H::GetMethodID(asClass(cls), "getNumber", "()I")));
    }
    EXPECT_TRUE(rt::collected(weak));
}

TEST_F(Objects, ClearAbandonsOnlyThisShare) {
    JObject_t a(local);
    const jobject global = a;
    JObject_t b(a);
    a.clear();
    EXPECT_TRUE(a.isNullObject());
    EXPECT_EQ(nullptr, static_cast<jobject>(a));
    // The other copy still holds a valid reference.
    EXPECT_FALSE(b.isNullObject());
    EXPECT_EQ(global, static_cast<jobject>(b));
    EXPECT_EQ(7, H::CallIntMethod(b, H::GetMethodID(asClass(cls), "getNumber", "()I")));
    // The last owner's clear leaves the reference to the virtual machine.
    b.clear();
    EXPECT_EQ(JNIGlobalRefType, refType(global));
    H::DeleteGlobalRef(global);
}

TEST_F(Objects, PendingJavaExceptionWhenTakingAReference) {
    Handle a(local);
    H::DeleteLocalRef(local);
    local = nullptr;
    jweak weak = rt::watch(a);
    const jobject held = a;
    H::ThrowNew("pending");
    // The pending exception is converted before any other call: no reference is taken, and the
    // one held before goes.
    EXPECT_THROW(a.Assign(held), JVMException);
    EXPECT_TRUE(a.isNullObject());
    EXPECT_FALSE(H::ExceptionCheck());
    EXPECT_TRUE(rt::collected(weak));
    JObject_t other = rt::freshFixture();
    H::ThrowNew("pending");
    EXPECT_THROW(JObject_t failed(static_cast<jobject>(other)), JVMException);
    EXPECT_FALSE(H::ExceptionCheck());
}

// A holder made for the object that a checked call has just answered takes its reference at once
// (nothing can be pending in between); whichever way it is made, it holds its own global
// reference to that object, and -Xcheck:jni, under which these tests run, has nothing to say.
TEST_F(Objects, AnObjectJustAnsweredByACheckedCallIsHeldAsAnyOther) {
    jclass fixture = asClass(cls);
    JObject_t derived = findClass("rtfix/Derived");
    jmethodID init = H::GetMethodID(fixture, "<init>", "()V");
    jmethodID initNumber = H::GetMethodID(fixture, "<init>", "(I)V");
    jmethodID self = H::GetMethodID(fixture, "self", "()Ljava/lang/Object;");
    jmethodID join = H::GetStaticMethodID(fixture, "join", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    const JStringHelper left("a"), right("b");
    struct Case {
        const char* name;
        std::function<jobject()> answer;
    };
    const Case cases[] = {
        {"NewObjectA", [&] { return H::NewObjectA(fixture, init, nullptr); }},
        {"NewObject", [&] { return H::NewObject(fixture, initNumber, 5); }},
        {"CallObjectMethodA", [&] { return H::CallObjectMethodA(local, self, nullptr); }},
        {"CallNonvirtualObjectMethod", [&] { return H::CallNonvirtualObjectMethod(local, fixture, self); }},
        {"CallStaticStringMethod",
         [&] { return H::CallStaticStringMethod(fixture, join, static_cast<jobject>(left), static_cast<jobject>(right)); }},
        {"NewIntArray", [&] { return H::NewIntArray(3); }},
        {"NewObjectArray", [&] { return H::NewObjectArray(2, fixture, nullptr); }},
        {"GetSuperclass", [&] { return H::GetSuperclass(asClass(derived)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jobject first = c.answer();
        Handle made(first);
        jobject second = c.answer();
        Handle assigned(local);
        assigned.Assign(second);
        for (auto [held, answered] : {std::pair<const Handle*, jobject>(&made, first), {&assigned, second}}) {
            const jobject ref = *held;
            EXPECT_EQ(JNIGlobalRefType, refType(ref));
            EXPECT_TRUE(H::IsSameObject(ref, answered));
        }
        H::DeleteLocalRef(first);
        H::DeleteLocalRef(second);
        EXPECT_FALSE(H::ExceptionCheck());
    }
    // Holders made by the library itself right after its own checked call.
    JIntArray numbers(std::vector<jint>{1, 2, 3});
    EXPECT_EQ((std::vector<jint>{1, 2, 3}), numbers.getValues());
}

// Only the object that a checked call answered last, and only until another call of the library,
// is taken without a check: an exception raised after that call is still converted when a
// reference is taken, and fails the holder as it always did.
TEST_F(Objects, AnExceptionRaisedAfterACheckedCallIsStillConverted) {
    jclass fixture = asClass(cls);
    jmethodID init = H::GetMethodID(fixture, "<init>", "()V");
    jmethodID self = H::GetMethodID(fixture, "self", "()Ljava/lang/Object;");
    JNIEnv* env = H::getEnv();
    jclass runtimeError = env->FindClass("java/lang/RuntimeException");
    auto rawThrow = [&] { env->ThrowNew(runtimeError, "raised in between"); };
    struct Case {
        const char* name;
        // Raises an exception after a checked call answered an object, and answers the reference
        // then to be taken.
        std::function<jobject(jobject answered)> between;
    };
    const Case cases[] = {
        {"raised directly, then another reference",
         [&](jobject) {
             rawThrow();
             return local;
         }},
        {"raised by the library's own call, then the same reference",
         [&](jobject answered) {
             H::ThrowNew("raised by the library");
             return answered;
         }},
        {"left pending by a lookup of the library, then the same reference",
         [&](jobject answered) {
             EXPECT_EQ(nullptr, H::GetStaticMethodID(fixture, "missing", "()V"));
             return answered;
         }},
        {"raised directly after the environment was asked for, then the same reference",
         [&](jobject answered) {
             H::getEnv();
             rawThrow();
             return answered;
         }},
        {"raised directly after the answer was taken once, then the same reference",
         [&](jobject answered) {
             Handle once(answered);
             rawThrow();
             return answered;
         }},
    };
    using Answer = std::function<jobject()>;
    const std::pair<const char*, Answer> answers[] = {
        {"NewObjectA", [&] { return H::NewObjectA(fixture, init, nullptr); }},
        {"CallObjectMethodA", [&] { return H::CallObjectMethodA(local, self, nullptr); }},
    };
    for (const auto& [answerName, answer] : answers) {
        for (const Case& c : cases) {
            for (bool byAssign : {false, true}) {
                SCOPED_TRACE(std::string(answerName) + ", " + c.name + (byAssign ? ", by Assign" : ", by constructor"));
                Handle target(local);
                jobject answered = answer();
                const jobject taken = c.between(answered);
                if (byAssign) {
                    EXPECT_THROW(target.Assign(taken), JVMException);
                    EXPECT_TRUE(target.isNullObject());
                } else {
                    EXPECT_THROW(Handle failed(taken), JVMException);
                }
                EXPECT_FALSE(H::ExceptionCheck());
                H::DeleteLocalRef(answered);
            }
        }
    }
    env->DeleteLocalRef(runtimeError);
}

// Holders are reused from what the thread dropped before (the one dropped last, a short list, then
// the heap): after drops in bulk and in turn, every live holder is one of its own and names the
// object it was made for, and every dropped one has let its object go.
TEST_F(Objects, ReusedHoldersEachKeepTheirOwnObject) {
    jmethodID init = H::GetMethodID(asClass(cls), "<init>", "()V");
    auto makeAll = [&](std::vector<jobject>& locals, std::vector<Handle>& handles, int n) {
        for (int i = 0; i < n; ++i) {
            locals.push_back(H::NewObject(asClass(cls), init));
            handles.emplace_back(locals.back());
        }
    };
    std::vector<jweak> dropped;
    for (int round = 0; round < 3; ++round) {
        std::vector<jobject> locals;
        std::vector<Handle> handles;
        handles.reserve(100);
        makeAll(locals, handles, 100);
        // Dropping and making one in turn takes back the holder just dropped.
        for (int i = 0; i < 10; ++i) {
            dropped.push_back(rt::watch(handles[i]));
            handles[i] = Handle(locals[i]);
        }
        std::set<const void*> holders;
        for (int i = 0; i < 100; ++i) {
            EXPECT_TRUE(H::IsSameObject(handles[i], locals[i])) << "round " << round << ", object " << i;
            holders.insert(handles[i].sharedIdentity());
        }
        EXPECT_EQ(100u, holders.size());
        for (jobject l : locals) {
            dropped.push_back(rt::watch(l));
            H::DeleteLocalRef(l);
        }
    }
    for (jweak w : dropped) EXPECT_TRUE(rt::collected(w));
}
