// The Java delegator class that the builder synthesises: byte for byte where the layout is
// fixed, the methods that the walk of the supertypes selects, and the orderly failures.
#include <gtest/gtest.h>

#include <antlr/ANTLRException.hpp>

#include "ClassFileBytes.hpp"
#include "ClassFileTokenTypes.hpp"
#include "Delegator.hpp"
#include "DelegatorClassGenerator.hpp"
#include "ProxyGenerator.hpp"
#include "TestSupport.hpp"

using antlr::RefAST;
using dlgtest::children;
using dlgtest::findNode;
using dlgtest::fixtureTree;
using dlgtest::shortOf;
using testsupport::hexOf;
typedef ClassFileTokenTypes T;

namespace {

class Synthesis : public ::testing::Test {
protected:
    void SetUp() override { dlgtest::useFixtureClassPath(); }
};

// The records a generator received: name, descriptor and flags of each, in set order.
std::string records(const ProxyGenerator& g) {
    std::string out;
    for (const MethodInfo& m : g.delegatedMethods) {
        char flags[8];
        std::snprintf(flags, sizeof flags, "%04x", m.accessFlags);
        out += m.getName() + m.getDescriptor() + " " + flags + ";";
    }
    return out;
}

} // namespace

TEST_F(Synthesis, TinyByteForByte) {
    ProxyGenerator g("dlgfix.Tiny");
    DelegatorClass c = synthesizeDelegator(fixtureTree("dlgfix/Tiny"), &g);
    EXPECT_EQ(c.newClassName, "dlgfix/DelegatorTiny");

    testsupport::ClassFileBytes b;
    b.u4(0xCAFEBABE).u2(3).u2(45).u2(32);
    b.utf8("dlgfix/DelegatorTiny").cls(1);
    b.utf8("dlgfix/Tiny").cls(3);
    b.utf8("Code").utf8("peer").utf8("J");
    b.utf8("<init>").utf8("()V").utf8("equals").utf8("(Ljava/lang/Object;)Z");
    b.utf8("size").utf8("()I").utf8("toString").utf8("()Ljava/lang/String;");
    b.nameAndType(8, 9).methodref(4, 16).nameAndType(6, 7).fieldref(2, 18);
    b.utf8("native0equals").utf8("(JLjava/lang/Object;)Z").nameAndType(20, 21).methodref(2, 22);
    b.utf8("native0size").utf8("(J)I").nameAndType(24, 25).methodref(2, 26);
    b.utf8("native0toString").utf8("(J)Ljava/lang/String;").nameAndType(28, 29).methodref(2, 30);
    b.u2(0x0021).u2(2).u2(4).u2(0);
    b.u2(1).u2(0).u2(6).u2(7).u2(0);
    b.u2(7);
    // The constructor calls the superclass's of the same descriptor.
    b.u2(0x0001).u2(8).u2(9).u2(1).code(5, 1, 1, {0x2a, 0xb7, 0x00, 0x11, 0xb1});
    b.u2(0x0101).u2(20).u2(21).u2(0);
    b.u2(0x0001).u2(10).u2(11).u2(1).code(5, 4, 2, {0x2a, 0x2a, 0xb4, 0x00, 0x13, 0x2b, 0xb6, 0x00, 0x17, 0xac});
    b.u2(0x0101).u2(24).u2(25).u2(0);
    b.u2(0x0001).u2(12).u2(13).u2(1).code(5, 3, 1, {0x2a, 0x2a, 0xb4, 0x00, 0x13, 0xb6, 0x00, 0x1b, 0xac});
    b.u2(0x0101).u2(28).u2(29).u2(0);
    b.u2(0x0001).u2(14).u2(15).u2(1).code(5, 3, 1, {0x2a, 0x2a, 0xb4, 0x00, 0x13, 0xb6, 0x00, 0x1f, 0xb0});
    b.u2(0);
    EXPECT_EQ(hexOf(c.bytes), hexOf(b.data));

    EXPECT_EQ(records(g), "<init>()V 0001;equals(Ljava/lang/Object;)Z 0001;native0equals(JLjava/lang/Object;)Z 0101;"
                          "native0size(J)I 0101;native0toString(J)Ljava/lang/String; 0101;size()I 0001;"
                          "toString()Ljava/lang/String; 0001;");
}
