// Result codes, GUIDs, the failed-call exception with the error info that carries its
// description across a boundary, and the reference-counted pointer.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <thread>
#include <vector>

#include "com/error.h"
#include "com/guid.h"
#include "com/ptr.h"
#include "com/unknown.h"

namespace {

// Tests the COM support layer: result codes and the Error exception, GUID text forms, the
// reference-counted Ptr, and the error-info slot that guard and checkCall use. Square derives from
// two interfaces that share one virtual RefCounted base, so pointers of either type count on the
// same object. alive counts live Squares, so tests can see that an object is destroyed when its
// last reference goes. guard turns an exception into a code and stores its description; checkCall
// turns a failing code back into an Error with that description and empties the slot.
int alive = 0;

class Shape : public virtual com::RefCounted {
public:
    virtual int corners() const = 0;
};
class Named : public virtual com::RefCounted {
public:
    virtual std::string name() const = 0;
};
class Square : public Shape, public Named {
public:
    Square() { ++alive; }
    ~Square() override { --alive; }
    int corners() const override { return 4; }
    std::string name() const override { return "square"; }
};

} // namespace

TEST(Result, CodesAndChecks) {
    EXPECT_TRUE(com::SUCCEEDED(com::S_FALSE));
    EXPECT_TRUE(com::FAILED(com::E_FAIL));
    // Win32 code 2 becomes 0x80070002: the failure bit, facility 7 and the code in the low 16
    // bits; code 0 stays S_OK.
    EXPECT_EQ(com::HRESULT_FROM_WIN32(2), static_cast<com::HRESULT>(0x80070002u));
    EXPECT_EQ(com::HRESULT_FROM_WIN32(5), com::E_ACCESSDENIED);
    EXPECT_EQ(com::HRESULT_FROM_WIN32(0), com::S_OK);
    // check returns a code that is not a failure unchanged, S_FALSE included.
    EXPECT_EQ(com::check(com::S_FALSE), com::S_FALSE);
    try {
        com::check(com::E_INVALIDARG, "no such item");
        FAIL() << "no exception";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::E_INVALIDARG);
        EXPECT_EQ(e.description(), "no such item");
        // what() appends the code in hex to the description; with no description it reads "call
        // failed with" and the code.
        EXPECT_STREQ(e.what(), "no such item (0x80070057)");
    }
    com::Error bare(com::E_FAIL);
    EXPECT_EQ(bare.description(), "");
    EXPECT_STREQ(bare.what(), "call failed with 0x80004005");
    // A code with a known meaning is said in words, not as the number alone.
    EXPECT_STREQ(com::Error(com::REGDB_E_CLASSNOTREG).what(), "the class is not registered (0x80040154)");
    // 1018 is 0x3FA, so the wrapped code is 0x800703FA, and its known meaning takes the place of
    // the generic text.
    EXPECT_STREQ(com::Error(com::HRESULT_FROM_WIN32(1018)).what(),
                 "a registry key was deleted while it was in use (0x800703FA)");
}

TEST(Ptr, OneObjectOneCountAcrossItsInterfaces) {
    {
        com::Ptr<Square> square = com::make<Square>();
        com::Ptr<Shape> shape = square;
        com::Ptr<Named> named = com::dynamicCast<Named>(shape);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->name(), "square");
        EXPECT_EQ(shape, square);
        square.reset();
        shape = nullptr;
        // Only named still holds the object, so it is alive with a count of 1; AddRef returning 2
        // shows that.
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(named->AddRef(), 2u);
        EXPECT_EQ(named->Release(), 1u);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Ptr, MoveAttachDetach) {
    com::Ptr<Shape> a = com::make<Square>();
    com::Ptr<Shape> b = std::move(a);
    EXPECT_FALSE(a);
    Shape* raw = b.detach();
    EXPECT_FALSE(b);
    EXPECT_EQ(alive, 1);
    b.attach(raw);  // takes the reference back without adding one
    b = b;          // self-assignment keeps it
    EXPECT_EQ(alive, 1);
    b = nullptr;
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(com::dynamicCast<Named>(com::Ptr<Shape>()));
}

TEST(Ptr, ACallThroughAnEmptyPointerThrows) {
    com::Ptr<Shape> none;
    try {
        // operator-> on an empty Ptr throws an Error with E_POINTER.
        none->corners();
        FAIL() << "no exception";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::E_POINTER);
    }
}

TEST(Ptr, CountsHoldAcrossThreads) {
    com::Ptr<Shape> shared = com::make<Square>();
    std::vector<std::thread> threads;
    // Each thread copies and drops the pointer 10000 times; after the joins the count must be back
    // to exactly 1, or AddRef below would not return 2.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([shared] {
            for (int i = 0; i < 10000; ++i) {
                com::Ptr<Shape> copy = shared;
                (void)copy;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared->AddRef(), 2u);
    shared->Release();
    shared.reset();
    EXPECT_EQ(alive, 0);
}

TEST(Guid, TextForms) {
    constexpr com::GUID g = com::guid("1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65");
    // guid is constexpr, so the parse is checked at compile time.
    static_assert(g.Data1 == 0x1C4D2BF3u && g.Data2 == 0x092E && g.Data3 == 0x4150 && g.Data4[0] == 0xAF &&
                  g.Data4[7] == 0x65);
    EXPECT_EQ(com::toString(g), "{1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65}");

    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"{1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65}", true},
        {"1c4d2bf3-092e-4150-afeb-caca4d0fca65", true},
        {"{1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65", false},   // brace not closed
        {"(1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65)", false},
        {"1C4D2BF3-092E-4150-AFEBCACA4D0FCA65-", false},    // dash out of place
        {"1C4D2BF3-092E-4150-AFEB-CACA4D0FCA6", false},     // a digit short
        {"1C4D2BF3-092E-4150-AFEB-CACA4D0FCA6G", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // out starts as a different GUID, so a failed parse can be seen to leave it as it was.
        com::GUID out = com::guid("96F7202B-530E-48E3-8274-D4F69362CE30");
        const com::GUID before = out;
        EXPECT_EQ(com::parseGuid(c.text, out), c.valid) << c.text;
        if (c.valid)
            EXPECT_EQ(out, g) << c.text;
        else
            EXPECT_EQ(out, before) << c.text;
    }
    EXPECT_THROW(com::guid("nonsense"), std::invalid_argument);
    EXPECT_NE(com::IUnknown::interfaceId, com::IClassFactory::interfaceId);
}

TEST(ErrorInfo, TheDescriptionCrossesWithTheCode) {
    struct Case {
        std::function<void()> body;
        com::HRESULT code;
        std::string info;
    };
    const Case cases[] = {
        {[] { throw com::Error(com::E_INVALIDARG, "no such item"); }, com::E_INVALIDARG, "no such item"},
        {[] { throw com::Error(com::DISP_E_BADINDEX); }, com::DISP_E_BADINDEX, "an index out of range (0x8002000B)"},
        {[] { throw com::Error(com::S_FALSE, "not a failure"); }, com::E_FAIL, "not a failure"},
        {[] { throw std::runtime_error("disk full"); }, com::E_FAIL, "disk full"},
        {[] { throw std::bad_alloc(); }, com::E_OUTOFMEMORY, "out of memory"},
        {[] { throw 42; }, com::E_FAIL, "unknown exception"},
    };
    for (const Case& c : cases) {
        const com::HRESULT hr = com::guard([&] {
            c.body();
            return com::S_OK;
        });
        EXPECT_EQ(hr, c.code) << c.info;
        try {
            com::checkCall(hr);
            ADD_FAILURE() << "no exception for " << c.info;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.description(), c.info);
        }
        // checkCall already took the description, so a second read finds the slot empty.
        EXPECT_EQ(com::TakeErrorInfo(), "") << "read once";
    }
}

TEST(ErrorInfo, AGuardedCallLeavesNoStaleDescription) {
    com::SetErrorInfo("from an earlier call");
    // guard clears the slot when the callable returns a code without throwing, so the earlier text
    // does not reach checkCall.
    EXPECT_EQ(com::guard([] { return com::E_NOTIMPL; }), com::E_NOTIMPL);
    try {
        com::checkCall(com::E_NOTIMPL);
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.description(), "");
    }
    com::SetErrorInfo("stale");
    EXPECT_EQ(com::checkCall(com::S_FALSE), com::S_FALSE);  // a success drops it too
    EXPECT_EQ(com::TakeErrorInfo(), "");
}
