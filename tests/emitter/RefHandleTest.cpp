// Ownership through the intrusive handle: one count per object, however references are made.
#include <gtest/gtest.h>

#include "ConstantPool.hpp"
#include "MemberGenerator.hpp"

namespace {

// Probes made minus probes destroyed; SetUp sets it back to 0 before each test.
int liveProbes = 0;

// The friend declaration and the private handle pointer are what the intrusive handle works
// through; the first test shows that two references made from one raw pointer find the same
// handle.
class Probe {
    template <class> friend class ::RefHandle;

public:
    Probe() { ++liveProbes; }
    // The destructor is virtual, so an object deleted through the handle runs the right destructor
    // and lowers the count.
    virtual ~Probe() { --liveProbes; }

private:
    RefHandle<Probe>* handle = nullptr;
};

typedef CountedRef<Probe> ProbeRef;

class RefHandleTest : public ::testing::Test {
protected:
    void SetUp() override { liveProbes = 0; }
};

// Two references made from one raw pointer share one count of 2, a copy brings it to 3, and
// leaving the scope deletes the probe once, so the live count drops from 1 to 0.
TEST_F(RefHandleTest, ReferencesFromTheSameRawPointerShareOneCount) {
    Probe* p = new Probe;
    {
        ProbeRef a(p);
        ProbeRef b(p);
        EXPECT_EQ(a.getHandle(), b.getHandle());
        EXPECT_EQ(2, a.useCount());
        ProbeRef c = b;
        EXPECT_EQ(3, a.useCount());
    }
    EXPECT_EQ(0, liveProbes);
}

// Assigning the pointer a reference already holds, or the reference to itself, leaves the count at
// 1 and does not delete the object.
TEST_F(RefHandleTest, AssigningTheHeldObjectOrItselfKeepsItAlive) {
    Probe* p = new Probe;
    ProbeRef a(p);
    a = p;
    EXPECT_EQ(1, a.useCount());
    EXPECT_EQ(1, liveProbes);
    ProbeRef& alias = a;
    a = alias;
    EXPECT_EQ(1, a.useCount());
    EXPECT_EQ(p, a.get());
}

TEST_F(RefHandleTest, ReassignmentReleasesThePreviousObject) {
    ProbeRef a(new Probe);
    ProbeRef b(new Probe);
    EXPECT_EQ(2, liveProbes);
    // The probe a held loses its last reference and is deleted, so 2 live probes become 1, and b's
    // object now has 2 references.
    a = b;
    EXPECT_EQ(1, liveProbes);
    EXPECT_EQ(2, b.useCount());
    a = static_cast<Probe*>(nullptr);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(1, b.useCount());
}

// Null references report a use count of 0 and can be copied and assigned without ever deleting
// anything.
TEST_F(RefHandleTest, NullReferencesCopyAssignAndDieFreely) {
    ProbeRef n(nullptr);
    ProbeRef m = n;
    m = n;
    n = m;
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(0, n.useCount());
    EXPECT_TRUE(nullEntryRef.isNull());
    EXPECT_TRUE(nullPoolRef.isNull());
    EXPECT_TRUE(nullMemberGeneratorRef.isNull());
}

// Entries count their own life through the pool list's references.
int liveEntries = 0;
// A ConstantUtf8 that counts its own life, so the test can see when a pool's references delete it.
class CountedEntry : public ConstantUtf8 {
public:
    explicit CountedEntry(const std::string& s) : ConstantUtf8(s) { ++liveEntries; }
    ~CountedEntry() override { --liveEntries; }
};

// Dropping the pool deletes "a"; "b" lives on through `kept` until that last reference is reset to
// null.
TEST_F(RefHandleTest, DroppingAPoolReleasesItsEntriesButNotSharedOnes) {
    liveEntries = 0;
    EntryRef kept;
    {
        PoolRef pool(new ConstantPoolList);
        appendEntry(pool, new CountedEntry("a"));
        appendEntry(pool, new CountedEntry("b"));
        kept = pool->entries[1];
        EXPECT_EQ(2, liveEntries);
    }
    EXPECT_EQ(1, liveEntries);
    EXPECT_EQ("b", kept->getString());
    kept = nullEntryRef;
    EXPECT_EQ(0, liveEntries);
}

// The copy is a plain ConstantUtf8, so it does not touch liveEntries; it gets its own reference
// count and leaves the original's count at 1.
TEST_F(RefHandleTest, ACopiedEntryIsOwnedByItsOwnReference) {
    liveEntries = 0;
    EntryRef original(new CountedEntry("x"));
    ConstantUtf8* copy = new ConstantUtf8(*static_cast<ConstantUtf8*>(original.get()));
    {
        EntryRef copyRef(copy);
        // The copy designates itself, not the source entry.
        EXPECT_EQ(copy, copyRef.get());
        EXPECT_EQ(1, original.useCount());
        EXPECT_EQ("x", copyRef->getString());
    }
    EXPECT_EQ(1, liveEntries);
    EXPECT_EQ("x", original->getString());
}

}  // namespace
