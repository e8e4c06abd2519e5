// Result codes, the failed-call exception and the reference-counted pointer.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "com/error.h"
#include "com/ptr.h"

namespace {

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
    EXPECT_EQ(com::HRESULT_FROM_WIN32(2), static_cast<com::HRESULT>(0x80070002u));
    EXPECT_EQ(com::HRESULT_FROM_WIN32(5), com::E_ACCESSDENIED);
    EXPECT_EQ(com::HRESULT_FROM_WIN32(0), com::S_OK);
    EXPECT_EQ(com::check(com::S_FALSE), com::S_FALSE);
    try {
        com::check(com::E_INVALIDARG, "no such item");
        FAIL() << "no exception";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::E_INVALIDARG);
        EXPECT_EQ(e.description(), "no such item");
        EXPECT_STREQ(e.what(), "no such item (0x80070057)");
    }
    com::Error bare(com::E_FAIL);
    EXPECT_EQ(bare.description(), "");
    EXPECT_STREQ(bare.what(), "call failed with 0x80004005");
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
        none->corners();
        FAIL() << "no exception";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::E_POINTER);
    }
}

TEST(Ptr, CountsHoldAcrossThreads) {
    com::Ptr<Shape> shared = com::make<Square>();
    std::vector<std::thread> threads;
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
