// Constant-pool entries: numbering, resolution, index updates and the nodes they build.
#include <gtest/gtest.h>

#include <cmath>

#include "ConstantPool.hpp"
#include "TestSupport.hpp"

namespace {

// Entries are numbered from 1 in the order they are appended: entries[0] is referred to as index
// 1.
PoolRef poolOf(std::initializer_list<ConstantPoolEntry*> entries) {
    PoolRef pool(new ConstantPoolList);
    for (ConstantPoolEntry* e : entries)
        appendEntry(pool, e);
    return pool;
}

// Index n binds to entries[n - 1], so 1 and 2 bind the first two entries. Index 0 and index 77 lie
// outside this two-entry pool and stay unbound rather than failing.
TEST(ConstantPoolTest, ResolveBindsFromIndicesAndLeavesBadIndicesUnbound) {
    PoolRef pool = poolOf({new ConstantUtf8("Name"), new ConstantUtf8("()V")});
    EntryRef nat(new ConstantNameAndType(1, 2));
    EntryRef cls(new ConstantClass(0));
    EntryRef str(new ConstantString(77));
    nat->resolve(pool);
    cls->resolve(pool);
    str->resolve(pool);
    ConstantNameAndType* n = static_cast<ConstantNameAndType*>(nat.get());
    EXPECT_EQ(pool->entries[0], n->getNameEntry());
    EXPECT_EQ(pool->entries[1], n->getDescriptorEntry());
    EXPECT_TRUE(static_cast<ConstantClass*>(cls.get())->getNameEntry().isNull());
    EXPECT_TRUE(static_cast<ConstantString*>(str.get())->getStringEntry().isNull());
    // Unbound references keep the index they were given.
    cls->updateIndices();
    str->updateIndices();
    EXPECT_EQ(0, static_cast<ConstantClass*>(cls.get())->getNameIndex());
    EXPECT_EQ(77, static_cast<ConstantString*>(str.get())->getStringIndex());
}

TEST(ConstantPoolTest, ResolveKeepsBoundReferencesAndUpdateIndicesFollowsThem) {
    PoolRef pool = poolOf({new ConstantUtf8("a"), new ConstantUtf8("b")});
    // Built from an entry, the reference takes that entry's current index, here 1.
    EntryRef cls(new ConstantClass(pool->entries[0]));
    ConstantClass* c = static_cast<ConstantClass*>(cls.get());
    EXPECT_EQ(1, c->getNameIndex());

    // Renumber the target by appending it to another list.
    PoolRef other = poolOf({new ConstantUtf8("x"), new ConstantUtf8("y")});
    // The entry now has index 3, its position in the other list. The later checks show that
    // resolve keeps an existing binding and leaves the stored index alone, while updateIndices
    // reads the entry's new index.
    appendEntry(other, pool->entries[0]);
    cls->resolve(pool);
    EXPECT_EQ(1, c->getNameIndex());
    EXPECT_EQ(pool->entries[0], c->getNameEntry());
    cls->updateIndices();
    EXPECT_EQ(3, c->getNameIndex());
}

TEST(ConstantPoolTest, MemberReferenceNodeIsBuiltOnce) {
    // Indices: "C" 1, Class 2, "m" 3, "()V" 4, and the NameAndType appended next 5. The
    // Methodref's children therefore read 2 and 5.
    PoolRef pool = poolOf({new ConstantUtf8("C"), new ConstantClass(1), new ConstantUtf8("m"), new ConstantUtf8("()V")});
    EntryRef nat = appendEntry(pool, new ConstantNameAndType(pool->entries[2], pool->entries[3]));
    EntryRef mref = appendEntry(pool, new ConstantMethodref(pool->entries[1], nat));
    antlr::RefAST first = mref->toAST();
    EXPECT_EQ(TT::CONSTANT_METHODREF, first->getType());
    EXPECT_EQ(2u, shortOf(childAt(first, 0)));
    EXPECT_EQ(5u, shortOf(childAt(first, 1)));

    PoolRef other = poolOf({new ConstantUtf8("pad")});
    // In the other list the Class lands at index 2 again, after "pad", so its number is unchanged.
    appendEntry(other, pool->entries[1]);
    mref->updateIndices();
    EXPECT_EQ(2, static_cast<ConstantMemberRef*>(mref.get())->getClassIndex());
    antlr::RefAST second = mref->toAST();
    // A member reference keeps the node from its first toAST and returns that same node later.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(2u, shortOf(childAt(second, 0)));

    EntryRef str(new ConstantString(pool->entries[0]));
    // A String entry builds a new node on each call instead.
    EXPECT_NE(str->toAST().get(), str->toAST().get());
}

TEST(ConstantPoolTest, NodesHaveTheParserShapes) {
    PoolRef pool = poolOf({new ConstantUtf8("C"), new ConstantUtf8("f"), new ConstantUtf8("I")});
    EntryRef cls = appendEntry(pool, new ConstantClass(pool->entries[0]));
    EntryRef nat = appendEntry(pool, new ConstantNameAndType(pool->entries[1], pool->entries[2]));

    struct Case {
        EntryRef entry;
        int tag;
        int type;
        std::string bytes;  // node bytes, or the children's for a subtree
    };
    // The tags run from 1 to 12. The bytes are big-endian: -2 as 32-bit two's complement, 1.0f and
    // 1.0 in IEEE form, and UTF-16 code units for the Unicode text. The references use this pool's
    // indices: "C" 1, "f" 2, "I" 3, Class 4, NameAndType 5.
    const Case cases[] = {
        {EntryRef(new ConstantUtf8("Code")), 1, TT::CONSTANT_UTF8, "43 6f 64 65"},
        {EntryRef(new ConstantUnicode(u"AB")), 2, TT::CONSTANT_UNICODE, "00 41 00 42"},
        {EntryRef(new ConstantInteger(-2)), 3, TT::CONSTANT_INTEGER, "ff ff ff fe"},
        {EntryRef(new ConstantFloat(1.0f)), 4, TT::CONSTANT_FLOAT, "3f 80 00 00"},
        {EntryRef(new ConstantLong(int64_t(1) << 32)), 5, TT::CONSTANT_LONG, "00 00 00 01 00 00 00 00"},
        {EntryRef(new ConstantDouble(1.0)), 6, TT::CONSTANT_DOUBLE, "3f f0 00 00 00 00 00 00"},
        {cls, 7, TT::CONSTANT_CLASS, "00 01"},
        {EntryRef(new ConstantString(pool->entries[1])), 8, TT::CONSTANT_STRING, "00 02"},
        {EntryRef(new ConstantFieldref(cls, nat)), 9, TT::CONSTANT_FIELDREF, "00 04 00 05"},
        {EntryRef(new ConstantMethodref(cls, nat)), 10, TT::CONSTANT_METHODREF, "00 04 00 05"},
        {EntryRef(new ConstantInterfaceMethodref(cls, nat)), 11, TT::CONSTANT_INTERFACEMETHODREF, "00 04 00 05"},
        {nat, 12, TT::CONSTANT_NAMEANDTYPE, "00 02 00 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(c.tag, c.entry->getTag());
        antlr::RefAST node = c.entry->toAST();
        ASSERT_TRUE(node);
        EXPECT_EQ(c.type, node->getType());
        Bytes bytes;
        std::vector<antlr::RefAST> parts;
        // A leaf node carries its own bytes, while a subtree carries them in its children, so the
        // children's bytes are joined in order.
        for (antlr::RefAST k = node->getFirstChild(); k; k = k->getNextSibling())
            parts.push_back(k);
        if (parts.empty())
            parts.push_back(node);
        for (const antlr::RefAST& part : parts) {
            ClassFileAST* n = dynamic_cast<ClassFileAST*>(part.get());
            ASSERT_NE(nullptr, n);
            const unsigned char* p = n->getBytes();
            bytes.insert(bytes.end(), p, p + n->getByteCount());
        }
        EXPECT_EQ(c.bytes, hex(bytes));
    }
    // The base entry has no node and tag 0.
    EXPECT_FALSE(EntryRef(new ConstantPoolEntry)->toAST());
    EXPECT_EQ(0, EntryRef(new ConstantPoolEntry)->getTag());
}

TEST(ConstantPoolTest, TextsComeOnlyFromTheirOwnKind) {
    PoolRef pool = poolOf({new ConstantUtf8("java/lang/Object")});
    EntryRef cls = appendEntry(pool, new ConstantClass(pool->entries[0]));
    // The text is copied only from a Utf8 entry, so a Utf8 built from a Class entry is empty.
    EntryRef fromClass(new ConstantUtf8(cls));
    EXPECT_EQ("", fromClass->getString());
    EXPECT_EQ("java/lang/Object", EntryRef(new ConstantUtf8(pool->entries[0]))->getString());
    EntryRef unicode(new ConstantUnicode(u"xy"));
    // Each kind answers only its own text form: a Unicode entry gives an empty narrow text and is
    // no Utf8, and a Utf8 entry gives an empty wide text.
    EXPECT_EQ("", unicode->getString());
    EXPECT_EQ(u"xy", unicode->getWString());
    EXPECT_FALSE(unicode->isUtf8());
    EXPECT_TRUE(pool->entries[0]->isUtf8());
    EXPECT_EQ(u"", pool->entries[0]->getWString());
}

TEST(ConstantPoolTest, AssignCopiesThePayloadOfTheSameKind) {
    PoolRef pool = poolOf({new ConstantUtf8("a"), new ConstantUtf8("b")});
    ConstantClass target(pool->entries[0]);
    ConstantClass source(pool->entries[1]);
    // Both the stored index and the bound entry are taken from the source.
    target.assign(source);
    EXPECT_EQ(2, target.getNameIndex());
    EXPECT_EQ(pool->entries[1], target.getNameEntry());

    ConstantDouble d(0.0);
    d.assign(ConstantDouble(2.5));
    EXPECT_EQ(2.5, d.getValue());
    ConstantUtf8 u("old");
    u.assign(ConstantUtf8("new"));
    EXPECT_EQ("new", u.getString());
}

TEST(ConstantPoolTest, LookupsByIndexStayInsideThePool) {
    PoolRef pool = poolOf({new ConstantUtf8("only")});
    // Index 0, an index past the last entry and a null pool all give a null entry. poolStringAt
    // gives an empty text for an index out of range.
    EXPECT_TRUE(poolEntryAt(pool, 0).isNull());
    EXPECT_TRUE(poolEntryAt(pool, 2).isNull());
    EXPECT_TRUE(poolEntryAt(nullPoolRef, 1).isNull());
    EXPECT_EQ("only", poolStringAt(pool, 1));
    EXPECT_EQ("", poolStringAt(pool, 9));
}

}  // namespace
