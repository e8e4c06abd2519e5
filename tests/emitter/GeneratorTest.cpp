// ByteCodeGenerator bodies and the field and method generators that use it.
#include <gtest/gtest.h>

#include "ByteCodeGenerator.hpp"
#include "EmitterError.hpp"
#include "MemberGenerator.hpp"
#include "MethodGenerator.hpp"
#include "TestSupport.hpp"

namespace {

// A new class's pool with its own class, the peer field and a method to call.
struct BodyFixture {
    // Texts are interned through positions, and peer is the field whose value every native call is
    // given as its first argument.
    PoolRef pool{new ConstantPoolList};
    Utf8PositionMap positions;
    EntryRef thisClass;
    EntryRef superClass;
    MemberGeneratorRef peer;

    BodyFixture() {
        // The new class and its superclass are appended first, and the field's own name and
        // descriptor follow them.
        thisClass = appendEntry(pool, new ConstantClass(internUtf8(pool, &positions, "Impl", true)));
        superClass = appendEntry(pool, new ConstantClass(internUtf8(pool, &positions, "java/lang/Object", true)));
        FieldGenerator* field = new FieldGenerator(pool, &positions, 0x0001, "peer", "J");
        peer = field;
        field->setOwnerClass(thisClass);
        // The owner must be set before the Fieldref can be made, and the indices are updated after
        // it is set.
        field->updateIndices();
    }

    // Each call appends a new NameAndType and a new Methodref, while the two texts go through
    // internUtf8.
    EntryRef methodref(const std::string& name, const std::string& descriptor, const EntryRef& owner) {
        EntryRef nat = appendEntry(pool, new ConstantNameAndType(internUtf8(pool, &positions, name, true),
                                                                 internUtf8(pool, &positions, descriptor, true)));
        return appendEntry(pool, new ConstantMethodref(owner, nat));
    }
};

// -1/-2: the Fieldref index, high and low byte; -3/-4: the Methodref index.
typedef std::vector<int> Pattern;

// The Fieldref and Methodref indices are only known once the body is built, so the markers are
// replaced by their high and low bytes here.
Bytes expand(const Pattern& p, unsigned short field, unsigned short method) {
    Bytes out;
    for (int v : p) {
        switch (v) {
        case -1: out.push_back(field >> 8); break;
        case -2: out.push_back(field & 0xff); break;
        case -3: out.push_back(method >> 8); break;
        case -4: out.push_back(method & 0xff); break;
        default: out.push_back(static_cast<unsigned char>(v));
        }
    }
    return out;
}

struct BodyCase {
    const char* descriptor;  // of the called method
    bool superCall;
    Pattern code;
    int maxStack;
    int maxLocals;
};

TEST(ByteCodeGeneratorTest, BodiesLoadEachParameterWithItsInstruction) {
    // The native method's J is filled from the peer field: aload_0 (receiver), aload_0, getfield.
    // The rest load from slot 1 on: iload_1/aload_2 for "(JILjava/lang/String;)I", then
    // invokevirtual and the return matching the result. Stack for that case: 1 + 2 (long) + 1 + 1
    // = 5, locals this + I + String = 3. Loads past slot 3 take a byte index (0x15 4, 0x17 5, 0x19
    // 6). The super cases call <init> with invokespecial (0xb7) and read no field.
    const BodyCase cases[] = {
        {"(JILjava/lang/String;)I", false, {0x2a, 0x2a, 0xb4, -1, -2, 0x1b, 0x2c, 0xb6, -3, -4, 0xac}, 5, 3},
        {"(JJD)V", false, {0x2a, 0x2a, 0xb4, -1, -2, 0x1f, 0x29, 0xb6, -3, -4, 0xb1}, 7, 5},
        {"(J)Ljava/lang/Object;", false, {0x2a, 0x2a, 0xb4, -1, -2, 0xb6, -3, -4, 0xb0}, 3, 1},
        {"(JD)D", false, {0x2a, 0x2a, 0xb4, -1, -2, 0x27, 0xb6, -3, -4, 0xaf}, 5, 3},
        {"(JJ)J", false, {0x2a, 0x2a, 0xb4, -1, -2, 0x1f, 0xb6, -3, -4, 0xad}, 5, 3},
        {"(JZBCSF[I[[Ljava/lang/String;)F", false,
         {0x2a, 0x2a, 0xb4, -1, -2, 0x1b, 0x1c, 0x1d, 0x15, 4, 0x17, 5, 0x19, 6, 0x19, 7, 0xb6, -3, -4, 0xae}, 10, 8},
        {"(J[J)[I", false, {0x2a, 0x2a, 0xb4, -1, -2, 0x2b, 0xb6, -3, -4, 0xb0}, 4, 2},
        {"()V", true, {0x2a, 0xb7, -3, -4, 0xb1}, 1, 1},
        {"(ILjava/lang/String;)V", true, {0x2a, 0x1b, 0x2c, 0xb7, -3, -4, 0xb1}, 3, 3},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.descriptor);
        BodyFixture f;
        // A super call targets the superclass's <init>, and any other call targets a method of the
        // new class.
        EntryRef target = f.methodref(c.superCall ? "<init>" : "native0x", c.descriptor,
                                      c.superCall ? f.superClass : f.thisClass);
        ByteCodeGenerator gen(c.superCall);
        antlr::RefAST attr = gen.buildCode(f.pool, target, f.peer);
        EntryRef fieldref = static_cast<FieldGenerator*>(f.peer.get())->getFieldref(f.pool);
        Bytes expected = expand(c.code, fieldref->getIndex(), target->getIndex());
        EXPECT_EQ(hex(expected), hex(gen.getCode()));
        EXPECT_EQ(c.maxStack, gen.getMaxStack());
        EXPECT_EQ(c.maxLocals, gen.getMaxLocals());

        // The Code attribute subtree as the writer reads it.
        ASSERT_TRUE(attr);
        EXPECT_EQ(TT::ATTRIBUTE_INFO_LENGTH, attr->getType());
        // The length counts max_stack (2), max_locals (2), code_length (4), the exception-table
        // count (2) and the attribute count (2), which is 12 bytes besides the code.
        EXPECT_EQ(static_cast<int>(expected.size()) + 12, dynamic_cast<IntAST*>(attr.get())->getValue());
        antlr::RefAST code = attr->getFirstChild();
        EXPECT_EQ(TT::ATTR_CODE, code->getType());
        EXPECT_EQ(5u, code->getNumberOfChildren());
        EXPECT_EQ(unsigned(c.maxStack), shortOf(childAt(code, 0)));
        EXPECT_EQ(unsigned(c.maxLocals), shortOf(childAt(code, 1)));
        EXPECT_EQ(expected, dynamic_cast<ByteArrayAST*>(childAt(code, 2).get())->getValue());
        EXPECT_EQ(TT::ATTR_EXCEPTIONS, childAt(code, 3)->getType());
        EXPECT_EQ(0u, shortOf(childAt(code, 3)));
        EXPECT_EQ(TT::DEBUG_ATTRIBUTES, childAt(code, 4)->getType());
        EXPECT_EQ(0u, shortOf(childAt(code, 4)));
    }
}

TEST(ByteCodeGeneratorTest, LocalsBeyondOneSignedByteAreRefused) {
    // With 127 int parameters, locals are this + 127 = 128, and the last load is iload 127 with a
    // one-byte index. With 128 parameters, index 128 would be needed, and that is refused.
    for (int count : {127, 128}) {
        SCOPED_TRACE(count);
        BodyFixture f;
        EntryRef target = f.methodref("native0wide", "(J" + std::string(count, 'I') + ")V", f.thisClass);
        ByteCodeGenerator gen(false);
        if (count == 127) {
            gen.buildCode(f.pool, target, f.peer);
            EXPECT_EQ(128, gen.getMaxLocals());
            const Bytes& code = gen.getCode();
            // ... iload 127, invokevirtual, return
            ASSERT_GE(code.size(), 6u);
            EXPECT_EQ(0x15, code[code.size() - 6]);
            EXPECT_EQ(127, code[code.size() - 5]);
        } else {
            try {
                gen.buildCode(f.pool, target, f.peer);
                FAIL() << "no error";
            } catch (const EmitterError& e) {
                EXPECT_EQ("not implemented yet", e.getMessage());
            }
        }
    }
}

TEST(ByteCodeGeneratorTest, DescriptorsItCannotHandleAreErrors) {
    // Skipping a parameter or its return would leave a body the verifier refuses.
    for (const char* descriptor : {"(JV)V", "(JQ)I", "(JI)Q", "(JLjava/lang/String)V", "(J[)V", "(JI)", "(JI"}) {
        SCOPED_TRACE(descriptor);
        BodyFixture f;
        EntryRef target = f.methodref("native0bad", descriptor, f.thisClass);
        ByteCodeGenerator gen(false);
        EXPECT_THROW(gen.buildCode(f.pool, target, f.peer), EmitterError);
    }
}

TEST(ByteCodeGeneratorTest, ParameterTypesOfDescriptors) {
    typedef std::vector<std::string> V;
    EXPECT_EQ((V{"[[I", "[Ljava/lang/String;", "J"}),
              ByteCodeGenerator::parseParameterTypes("([[I[Ljava/lang/String;J)V"));
    EXPECT_EQ(V{}, ByteCodeGenerator::parseParameterTypes("()V"));
    // A text without ')' gives no types.
    EXPECT_EQ(V{}, ByteCodeGenerator::parseParameterTypes("(IJ"));
    EXPECT_EQ(V{}, ByteCodeGenerator::parseParameterTypes(""));
    // Cut-short texts stop at their end.
    EXPECT_EQ((V{"I", "Ljava/lang)"}), ByteCodeGenerator::parseParameterTypes("(ILjava/lang)"));
    EXPECT_EQ((V{"[[)"}), ByteCodeGenerator::parseParameterTypes("([[)"));
    EXPECT_EQ((V{"I", "["}), ByteCodeGenerator::parseParameterTypes(")I["));

    // long and double take two local slots, void takes none, and arrays and objects take one.
    EXPECT_EQ(2, ByteCodeGenerator::slotSize("D"));
    EXPECT_EQ(2, ByteCodeGenerator::slotSize("J"));
    EXPECT_EQ(0, ByteCodeGenerator::slotSize("V"));
    EXPECT_EQ(1, ByteCodeGenerator::slotSize("[J"));
    EXPECT_EQ(1, ByteCodeGenerator::slotSize("Ljava/lang/Long;"));
}

TEST(ByteCodeGeneratorTest, PopBelowEmptyStackIsAnUnderflow) {
    ByteCodeGenerator gen(true);
    // The peak of 2 stays recorded after the underflow throws.
    gen.push(2);
    gen.pop(2);
    try {
        gen.pop(1);
        FAIL() << "no error";
    } catch (const EmitterError& e) {
        EXPECT_EQ("ByteCodeGenerator stack underflow", e.getMessage());
    }
    EXPECT_EQ(2, gen.getMaxStack());
}

// ---------------------------------------------------------------------------

TEST(FieldGeneratorTest, InternsThroughTheMapOnly) {
    PoolRef pool(new ConstantPoolList);
    Utf8PositionMap positions;
    FieldGenerator a(pool, &positions, 1, "peer", "J");
    FieldGenerator b(pool, &positions, 1, "peer", "J");
    // Not found in the map: each generator appends its own entries and records none.
    EXPECT_EQ(4u, pool->entries.size());
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(1, a.getNameIndex());
    EXPECT_EQ(3, b.getNameIndex());

    // The map holds zero-based list positions, so position 0 is index 1. With both texts found, c
    // appends nothing and reuses indices 1 and 2.
    positions["peer"] = 0;
    positions["J"] = 1;
    FieldGenerator c(pool, &positions, 1, "peer", "J");
    EXPECT_EQ(4u, pool->entries.size());
    EXPECT_EQ(1, c.getNameIndex());
    EXPECT_EQ(2, c.getDescriptorIndex());
}

TEST(FieldGeneratorTest, FieldrefIsMadeOnceAndNeedsAnOwner) {
    BodyFixture f;
    FieldGenerator* field = static_cast<FieldGenerator*>(f.peer.get());
    size_t before = f.pool->entries.size();
    // The first call appends a NameAndType and a Fieldref (tag 9) that names the owner class, and
    // later calls return that same Fieldref.
    EntryRef first = field->getFieldref(f.pool);
    EntryRef second = field->getFieldref(f.pool);
    EXPECT_EQ(first, second);
    EXPECT_EQ(before + 2, f.pool->entries.size());
    EXPECT_EQ(9, first->getTag());
    EXPECT_EQ(f.thisClass->getIndex(), static_cast<ConstantMemberRef*>(first.get())->getClassIndex());

    MemberGeneratorRef orphan(new FieldGenerator(f.pool, &f.positions, 1, "x", "I"));
    // Without setOwnerClass there is no class to name, and getFieldref throws.
    EXPECT_THROW(static_cast<FieldGenerator*>(orphan.get())->getFieldref(f.pool), EmitterError);
}

TEST(FieldGeneratorTest, NodeAndAttributes) {
    BodyFixture f;
    FieldGenerator* field = static_cast<FieldGenerator*>(f.peer.get());
    field->addAttribute(stringNode(TT::ATTR_SYNTHETIC));
    // generate builds the node once and returns it after that. Its children are the flags, the
    // name index, the descriptor index and an attributes node whose count reads 0 with no child,
    // even though an attribute was added before.
    antlr::RefAST node = field->generate();
    EXPECT_EQ(node.get(), field->generate().get());
    EXPECT_EQ(TT::FIELD_INFO, node->getType());
    ASSERT_EQ(4u, node->getNumberOfChildren());
    EXPECT_EQ(1u, shortOf(childAt(node, 0)));
    EXPECT_EQ(field->getNameIndex(), shortOf(childAt(node, 1)));
    EXPECT_EQ(field->getDescriptorIndex(), shortOf(childAt(node, 2)));
    EXPECT_EQ(TT::FIELD_ATTRIBUTES, childAt(node, 3)->getType());
    EXPECT_EQ(0u, shortOf(childAt(node, 3)));
    // An attribute added after generate is appended to the field node itself, as its fifth child.
    field->addAttribute(stringNode(TT::ATTR_DEPRECATED));
    EXPECT_EQ(TT::ATTR_DEPRECATED, childAt(node, 4)->getType());
}

// ---------------------------------------------------------------------------

// An interface's pool with one method, and a new class's pool to move it into.
struct MethodFixture : BodyFixture {
    // The source pool holds the interface's texts, and internNames copies them into the new
    // class's pool through positions.
    PoolRef source{new ConstantPoolList};

    MemberGeneratorRef method(const std::string& name, const std::string& descriptor, unsigned short flags) {
        EntryRef n = appendEntry(source, new ConstantUtf8(name));
        EntryRef d = appendEntry(source, new ConstantUtf8(descriptor));
        MethodGenerator* m = new MethodGenerator(source, flags, n, d);
        MemberGeneratorRef ref(m);
        m->setOwnerClass(thisClass);
        m->internNames(pool, &positions, true);
        return ref;
    }
};

MethodGenerator* asMethod(const MemberGeneratorRef& r) {
    return static_cast<MethodGenerator*>(r.get());
}

TEST(MethodGeneratorTest, NativeCompanionAndConcreteFlags) {
    MethodFixture f;
    // 0x0401 is public and abstract.
    MemberGeneratorRef foo = f.method("foo", "(I)V", 0x0401);
    EXPECT_EQ("foo", poolStringAt(f.pool, foo->getNameIndex()));
    EXPECT_EQ("(I)V", poolStringAt(f.pool, asMethod(foo)->getSignatureIndex()));
    EXPECT_EQ(asMethod(foo)->getSignatureIndex(), asMethod(foo)->getRefEntryIndex());

    // The companion is named with "native0" before the name and takes a J before the original
    // parameters. Its flags, 0x0101, are public and native.
    MemberGeneratorRef companion(asMethod(foo)->makeNativeMethod(f.pool, &f.positions));
    EXPECT_EQ("native0foo", poolStringAt(f.pool, companion->getNameIndex()));
    EXPECT_EQ("(JI)V", poolStringAt(f.pool, asMethod(companion)->getSignatureIndex()));
    EXPECT_EQ(0x0101, companion->getAccessFlags());

    companion->setOwnerClass(f.thisClass);
    companion->updateIndices();
    // The body calls the companion through a Methodref on the new class. Passing false builds a
    // native call, with the peer as its first argument.
    EntryRef call = asMethod(companion)->addMethodref(f.pool, f.thisClass);
    asMethod(foo)->makeConcrete(false, f.pool, call, nullEntryRef, f.peer);
    // makeConcrete clears the abstract flag and gives the method one attribute, its Code.
    EXPECT_EQ(0x0001, foo->getAccessFlags());

    antlr::RefAST node = foo->generate();
    EXPECT_EQ(TT::METHOD_INFO, node->getType());
    EXPECT_EQ(0x0001u, shortOf(childAt(node, 0)));
    antlr::RefAST attributes = childAt(node, 3);
    EXPECT_EQ(TT::METHOD_ATTRIBUTES, attributes->getType());
    EXPECT_EQ(1u, shortOf(attributes));
    ASSERT_EQ(1u, attributes->getNumberOfChildren());
    EXPECT_EQ(TT::ATTRIBUTE_INFO_LENGTH, attributes->getFirstChild()->getType());

    antlr::RefAST companionNode = companion->generate();
    // The companion is native, so it has no attributes.
    EXPECT_EQ(0u, shortOf(childAt(companionNode, 3)));
    EXPECT_FALSE(childAt(companionNode, 3)->getFirstChild());
}

TEST(MethodGeneratorTest, SharedTextsGiveOneEntryAndMethodrefsAreAlwaysNew) {
    MethodFixture f;
    MemberGeneratorRef a = f.method("run", "()V", 0x0401);
    size_t before = f.pool->entries.size();
    // Names and descriptors already interned add no entries. Each addMethodref appends a
    // NameAndType and a Methodref, and the third argument picks the class the Methodref names
    // instead of the owner.
    MemberGeneratorRef b = f.method("run", "()V", 0x0401);
    EXPECT_EQ(before, f.pool->entries.size());
    EXPECT_EQ(a->getNameIndex(), b->getNameIndex());

    EntryRef r1 = asMethod(a)->addMethodref(f.pool, f.thisClass);
    EntryRef r2 = asMethod(a)->addMethodref(f.pool, f.thisClass, f.superClass);
    EXPECT_EQ(before + 4, f.pool->entries.size());
    EXPECT_NE(r1, r2);
    EXPECT_EQ(f.thisClass->getIndex(), static_cast<ConstantMemberRef*>(r1.get())->getClassIndex());
    EXPECT_EQ(f.superClass->getIndex(), static_cast<ConstantMemberRef*>(r2.get())->getClassIndex());
}

TEST(MethodGeneratorTest, NodeIsFixedAtTheFirstGenerate) {
    MethodFixture f;
    MemberGeneratorRef m = f.method("<init>", "()V", 0x0001);
    // generate runs before makeConcrete here, so the node is already fixed. The Code built
    // afterwards is held by the generator but not in the node, whose attribute count stays 0.
    // generate must therefore follow makeConcrete.
    antlr::RefAST node = m->generate();
    EntryRef superInit = asMethod(m)->addMethodref(f.pool, f.thisClass, f.superClass);
    asMethod(m)->makeConcrete(true, f.pool, superInit, nullEntryRef, f.peer);
    EXPECT_TRUE(asMethod(m)->getCode());
    EXPECT_EQ(node.get(), m->generate().get());
    EXPECT_EQ(0u, shortOf(childAt(node, 3)));
    EXPECT_FALSE(childAt(node, 3)->getFirstChild());
}

TEST(MethodGeneratorTest, BodyFailurePassesOutOfMakeConcrete) {
    MethodFixture f;
    // 130 int parameters need more locals than one byte can index, so building the body fails.
    MemberGeneratorRef m = f.method("wide", "(" + std::string(130, 'I') + ")V", 0x0401);
    MemberGeneratorRef companion(asMethod(m)->makeNativeMethod(f.pool, &f.positions));
    companion->setOwnerClass(f.thisClass);
    companion->updateIndices();
    EntryRef call = asMethod(companion)->addMethodref(f.pool, f.thisClass);
    EXPECT_THROW(asMethod(m)->makeConcrete(false, f.pool, call, nullEntryRef, f.peer), EmitterError);
    // The abstract flag is already cleared when the body fails, and no Code is kept.
    EXPECT_EQ(0x0001, m->getAccessFlags());
    EXPECT_FALSE(asMethod(m)->getCode());
}

}  // namespace
