// JObject_t: one global reference shared by copies, deleted once by the last of them.
#include <gtest/gtest.h>

#include <set>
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
