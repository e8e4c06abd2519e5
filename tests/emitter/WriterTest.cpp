// The class-file writer over hand-built trees: entry encodings, counts, attributes,
// error recovery and the error count that tells a damaged class from a good one.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <antlr/ANTLRException.hpp>

#include "ClassFileWriter.hpp"
#include "TestSupport.hpp"
#include "ParseClass.hpp"
#include "WriteClass.hpp"

namespace {

using antlr::RefAST;

std::string written(const std::ostringstream& s) {
    return s.str();
}

RefAST utf8(const std::string& s) {
    return stringNode(TT::CONSTANT_UTF8, s);
}

// The count defaults to entries + 1, as in a class file; an explicit count is written as given,
// whatever the entries.
RefAST pool(std::initializer_list<RefAST> entries, int count = -1) {
    RefAST root = shortNode(TT::CONSTANT_POOL, static_cast<unsigned short>(count >= 0 ? count : entries.size() + 1));
    return tree(root, entries);
}

struct PoolCase {
    const char* name;
    std::function<RefAST()> entry;
    const char* bytes;
};

// Each entry is written alone in a pool of count 2. Integer -2 gives ff ff ff fe big-endian, float
// 1.0 gives 3f 80 00 00, and the Unicode length 2 counts characters, not bytes. The method
// handle's kind 6 takes one byte and its index 0x110 two.
TEST(WriterPoolTest, EntryEncodings) {
    const PoolCase cases[] = {
        {"utf8", [] { return utf8("Code"); }, "01 00 04 43 6f 64 65"},
        {"empty utf8", [] { return utf8(""); }, "01 00 00"},
        {"unicode", [] { return RefAST(new WStringAST(TT::CONSTANT_UNICODE, u"AB")); }, "02 00 02 00 41 00 42"},
        {"integer", [] { return intNode(TT::CONSTANT_INTEGER, -2); }, "03 ff ff ff fe"},
        {"float", [] { FloatAST* f = new FloatAST(); f->setType(TT::CONSTANT_FLOAT); f->setValue(1.0f); return RefAST(f); },
         "04 3f 80 00 00"},
        {"long", [] { LongAST* l = new LongAST(); l->setType(TT::CONSTANT_LONG); l->setValue(-1); return RefAST(l); },
         "05 ff ff ff ff ff ff ff ff"},
        {"double", [] { DoubleAST* d = new DoubleAST(); d->setType(TT::CONSTANT_DOUBLE); d->setValue(1.0); return RefAST(d); },
         "06 3f f0 00 00 00 00 00 00"},
        {"class", [] { return shortNode(TT::CONSTANT_CLASS, 5); }, "07 00 05"},
        {"string", [] { return tree(stringNode(TT::CONSTANT_STRING), {shortNode(TT::STRING_INDEX, 7)}); }, "08 00 07"},
        {"fieldref", [] { return tree(stringNode(TT::CONSTANT_FIELDREF), {shortNode(TT::CLASS_INDEX, 2), shortNode(TT::NAME_AND_TYPE_INDEX, 3)}); },
         "09 00 02 00 03"},
        {"methodref", [] { return tree(stringNode(TT::CONSTANT_METHODREF), {shortNode(TT::CLASS_INDEX, 2), shortNode(TT::NAME_AND_TYPE_INDEX, 3)}); },
         "0a 00 02 00 03"},
        {"interface methodref", [] { return tree(stringNode(TT::CONSTANT_INTERFACEMETHODREF), {shortNode(TT::CLASS_INDEX, 2), shortNode(TT::NAME_AND_TYPE_INDEX, 3)}); },
         "0b 00 02 00 03"},
        {"name and type", [] { return tree(stringNode(TT::CONSTANT_NAMEANDTYPE), {shortNode(TT::NAME, 4), shortNode(TT::TYPE, 6)}); },
         "0c 00 04 00 06"},
        {"method handle", [] { return tree(stringNode(TT::CONSTANT_METHODHANDLE), {shortNode(TT::TAG, 6), shortNode(TT::INDEX, 0x110)}); },
         "0f 06 01 10"},
        {"method type", [] { return shortNode(TT::CONSTANT_METHODTYPE, 9); }, "10 00 09"},
        {"dynamic", [] { return tree(stringNode(TT::CONSTANT_DYNAMIC), {shortNode(TT::INDEX, 1), shortNode(TT::NAME_AND_TYPE_INDEX, 2)}); },
         "11 00 01 00 02"},
        {"invokedynamic", [] { return tree(stringNode(TT::CONSTANT_INVOKEDYNAMIC), {shortNode(TT::INDEX, 0), shortNode(TT::NAME_AND_TYPE_INDEX, 0x1234)}); },
         "12 00 00 12 34"},
        {"module", [] { return shortNode(TT::CONSTANT_MODULE, 3); }, "13 00 03"},
        {"package", [] { return shortNode(TT::CONSTANT_PACKAGE, 4); }, "14 00 04"},
    };
    for (const PoolCase& c : cases) {
        // The trace names the failing case, since all cases share one loop.
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        ClassFileWriter writer(&out);
        writer.constantPool(pool({c.entry()}));
        EXPECT_EQ(std::string("00 02 ") + c.bytes, hex(written(out)));
        EXPECT_EQ(0, writer.getErrorCount());
    }
}

// The long at index 1 takes slots 1 and 2, with CONSTANT_CONTINUED writing no bytes, so
// ConstantValue lands at 3. Only recognised attribute names are recorded, so "code" and "x" are
// absent, and the later "Code" at 9 replaces the one at 4.
TEST(WriterPoolTest, AttributeNamesAreRecordedByIndex) {
    std::ostringstream out;
    ClassFileWriter writer(&out);
    LongAST* l = new LongAST();
    l->setType(TT::CONSTANT_LONG);
    l->setValue(7);
    writer.constantPool(pool({RefAST(l), stringNode(TT::CONSTANT_CONTINUED), utf8("ConstantValue"), utf8("Code"),
                              utf8("code"), utf8("x"), utf8("x"), utf8("x"), utf8("Code")}));
    // After the count 00 0a come the long's tag and eight bytes, then the ConstantValue entry
    // straight away, tag 01 and length 00 0d (13).
    EXPECT_EQ("00 0a 05 00 00 00 00 00 00 00 07 01 00 0d", hex(written(out).substr(0, 14)));
    const auto& names = writer.getAttributeNameIndex();
    EXPECT_EQ(3, names.at("ConstantValue"));
    EXPECT_EQ(9, names.at("Code"));
    EXPECT_EQ(2u, names.size());
}

// The fieldref lacks its name-and-type index, so only the count and "a" are written; "b", "c" and
// "d" are lost, with one error.
TEST(WriterPoolTest, MalformedEntryEndsThePoolWithOneReport) {
    RefAST p = pool({utf8("a"), tree(stringNode(TT::CONSTANT_FIELDREF), {shortNode(TT::CLASS_INDEX, 2)}),
                     utf8("b"), utf8("c"), utf8("d")});
    std::ostringstream out;
    ClassFileWriter writer(&out);
    writer.constantPool(p);
    EXPECT_EQ("00 06 01 00 01 61", hex(written(out)));
    EXPECT_EQ(1, writer.getErrorCount());
}

// 65536 bytes do not fit the two-byte length, so the entry is dropped whole and the class entry
// after it is still written; 65535 fits and gives 2 + 3 + 65535 bytes.
TEST(WriterPoolTest, TextTooLongForItsLengthIsAnErrorNotATruncatedEntry) {
    std::ostringstream out;
    ClassFileWriter writer(&out);
    writer.constantPool(pool({utf8(std::string(65536, 'x')), shortNode(TT::CONSTANT_CLASS, 1)}));
    EXPECT_EQ("00 03 07 00 01", hex(written(out)));
    EXPECT_EQ(1, writer.getErrorCount());

    std::ostringstream fits;
    ClassFileWriter fitting(&fits);
    fitting.constantPool(pool({utf8(std::string(65535, 'y'))}));
    EXPECT_EQ(2u + 3u + 65535u, fits.str().size());
    EXPECT_EQ(0, fitting.getErrorCount());
}

// A writer without a stream still walks the pool and records attribute names.
TEST(WriterPoolTest, WithoutAStreamNamesAreStillRecorded) {
    ClassFileWriter writer(nullptr);
    writer.constantPool(pool({utf8("Code"), utf8("Signature")}));
    EXPECT_EQ(1, writer.getAttributeNameIndex().at("Code"));
    EXPECT_EQ(2, writer.getAttributeNameIndex().at("Signature"));
}

// ---------------------------------------------------------------------------
// Whole classes.

// Parts of a small class; build() hangs them together, so each instance builds once.
struct ClassParts {
    std::vector<RefAST> poolEntries;
    int headerType = TT::THIS_CLASS;
    // By default the superclass is pool entry 4, the class entry for java/lang/Object.
    std::vector<RefAST> superInfo{shortNode(TT::CLASS_INFO, 4)};
    std::vector<RefAST> interfaces;
    RefAST fields = shortNode(TT::FIELDS, 0);
    RefAST methods = shortNode(TT::METHODS, 0);
    RefAST attributes = shortNode(TT::ATTRIBUTES, 0);

    ClassParts() {
        // Indices: A 1, its class 2, java/lang/Object 3, its class 4, Code 5, LineNumberTable 6,
        // StackMap 7, Synthetic 8, RuntimeVisibleAnnotations 9, I 10; the tests below name entries
        // by these numbers.
        poolEntries = {utf8("A"), shortNode(TT::CONSTANT_CLASS, 1), utf8("java/lang/Object"),
                       shortNode(TT::CONSTANT_CLASS, 3), utf8("Code"), utf8("LineNumberTable"),
                       utf8("StackMap"), utf8("Synthetic"), utf8("RuntimeVisibleAnnotations"), utf8("I")};
    }

    RefAST build() const {
        RefAST cp = shortNode(TT::CONSTANT_POOL, static_cast<unsigned short>(poolEntries.size() + 1));
        for (const RefAST& e : poolEntries)
            cp->addChild(e);
        RefAST extends = stringNode(TT::EXTENDS);
        for (const RefAST& s : superInfo)
            extends->addChild(s);
        RefAST implements = stringNode(TT::IMPLEMENTS);
        for (const RefAST& i : interfaces)
            implements->addChild(i);
        RefAST header = tree(stringNode(headerType),
                             {shortNode(TT::ACCESS_FLAGS, 0x21), shortNode(TT::CLASS_INFO, 2), extends, implements});
        return siblings({bytesNode(TT::MAGIC_NUMBER, {0xca, 0xfe, 0xba, 0xbe}),
                         tree(stringNode(TT::VERSION), {shortNode(TT::MINOR, 3), shortNode(TT::MAJOR, 45)}), cp, header,
                         fields, methods, attributes});
    }
};

// The count 0x0b is the ten default entries plus one.
const char* const kPoolBytes =
    "00 0b 01 00 01 41 07 00 01 01 00 10 6a 61 76 61 2f 6c 61 6e 67 2f 4f 62 6a 65 63 74 07 00 03 "
    "01 00 04 43 6f 64 65 01 00 0f 4c 69 6e 65 4e 75 6d 62 65 72 54 61 62 6c 65 01 00 08 53 74 61 63 6b 4d 61 70 "
    "01 00 09 53 79 6e 74 68 65 74 69 63 01 00 19 52 75 6e 74 69 6d 65 56 69 73 69 62 6c 65 41 6e 6e 6f 74 61 74 69 "
    "6f 6e 73 01 00 01 49";

std::string classHex(const std::string& afterPool) {
    return std::string("ca fe ba be 00 03 00 2d ") + kPoolBytes + " " + afterPool;
}

struct Walk {
    std::string bytes;
    int errors;
};

// The error count is read after the whole class has been written.
Walk walk(RefAST t) {
    std::ostringstream out;
    ClassFileWriter writer(&out);
    writer.classFile(t);
    return {out.str(), writer.getErrorCount()};
}

TEST(WriterClassTest, MinimalClassAndInterfaceWriteAlike) {
    ClassParts parts;
    Walk w = walk(parts.build());
    // After the pool come access 0021, this class 2, superclass 4, then zero interfaces, fields,
    // methods and attributes. The interface header gives the same bytes, because the flags come
    // from the ACCESS_FLAGS node.
    EXPECT_EQ(classHex("00 21 00 02 00 04 00 00 00 00 00 00 00 00"), hex(w.bytes));
    EXPECT_EQ(0, w.errors);
    ClassParts interfaceParts;
    interfaceParts.headerType = TT::THIS_INTERFACE;
    EXPECT_EQ(w.bytes, walk(interfaceParts.build()).bytes);
}

// The fields count is the node's value (3) though it has two children. The interface count (3)
// counts every child, yet the NAME node writes nothing and raises no error.
TEST(WriterClassTest, CountsComeFromTheTreeButInterfacesAreCounted) {
    ClassParts parts;
    parts.interfaces = {shortNode(TT::CLASS_INFO, 2), shortNode(TT::CLASS_INFO, 4), shortNode(TT::NAME, 9)};
    RefAST field = tree(stringNode(TT::FIELD_INFO), {shortNode(TT::ACCESS_FLAGS, 2), shortNode(TT::NAME, 1),
                                                      shortNode(TT::TYPE, 10), shortNode(TT::FIELD_ATTRIBUTES, 0)});
    RefAST field2 = tree(stringNode(TT::FIELD_INFO), {shortNode(TT::ACCESS_FLAGS, 8), shortNode(TT::NAME, 1),
                                                       shortNode(TT::TYPE, 10), shortNode(TT::FIELD_ATTRIBUTES, 0)});
    parts.fields = tree(shortNode(TT::FIELDS, 3), {field, field2});
    Walk w = walk(parts.build());
    EXPECT_EQ(classHex("00 21 00 02 00 04 00 03 00 02 00 04 "
                       "00 03 00 02 00 01 00 0a 00 00 00 08 00 01 00 0a 00 00 00 00 00 00"),
              hex(w.bytes));
    EXPECT_EQ(0, w.errors);
}

// With no CLASS_INFO under extends, the superclass index is written as 00 00.
TEST(WriterClassTest, EmptyExtendsWritesNoSuperclass) {
    ClassParts parts;
    parts.superInfo.clear();
    EXPECT_EQ(classHex("00 21 00 02 00 00 00 00 00 00 00 00"), hex(walk(parts.build()).bytes));
}

// The field with no type raises one error, and the good field after it is lost too: only the count
// 00 02 is written, then the empty methods and attributes.
TEST(WriterClassTest, FieldMissingItsTypeIsSkippedWithTheRestOfTheFields) {
    ClassParts parts;
    RefAST bad = tree(stringNode(TT::FIELD_INFO), {shortNode(TT::ACCESS_FLAGS, 2), shortNode(TT::NAME, 1),
                                                    shortNode(TT::FIELD_ATTRIBUTES, 0)});
    RefAST good = tree(stringNode(TT::FIELD_INFO), {shortNode(TT::ACCESS_FLAGS, 8), shortNode(TT::NAME, 1),
                                                     shortNode(TT::TYPE, 10), shortNode(TT::FIELD_ATTRIBUTES, 0)});
    parts.fields = tree(shortNode(TT::FIELDS, 2), {bad, good});
    Walk w = walk(parts.build());
    EXPECT_EQ(classHex("00 21 00 02 00 04 00 00 00 02 00 00 00 00"), hex(w.bytes));
    EXPECT_EQ(1, w.errors);
}

TEST(WriterClassTest, BrokenVersionLosesTheRestOfTheClass) {
    ClassParts parts;
    RefAST t = parts.build();
    // The version node's first child is MINOR; cutting its sibling link removes MAJOR. Nothing
    // after the magic is written, not even the minor version, and six errors are counted.
    t->getNextSibling()->getFirstChild()->setNextSibling(antlr::nullAST);  // drop MAJOR
    Walk w = walk(t);
    EXPECT_EQ("ca fe ba be", hex(w.bytes));
    EXPECT_EQ(6, w.errors);
}

// A null tree writes nothing and counts 7 errors. The next classFile call on the same writer
// starts again from 0 errors and appends the full class.
TEST(WriterClassTest, NullTreeIsSevenReportsAndTheWriterRecovers) {
    std::ostringstream out;
    ClassFileWriter writer(&out);
    writer.classFile(antlr::nullAST);
    EXPECT_EQ("", out.str());
    EXPECT_EQ(7, writer.getErrorCount());
    ClassParts parts;
    writer.classFile(parts.build());
    EXPECT_EQ(0, writer.getErrorCount());
    EXPECT_EQ(classHex("00 21 00 02 00 04 00 00 00 00 00 00 00 00"), hex(out.str()));
    // The same tree again gives the same bytes again.
    RefAST t = ClassParts().build();
    std::string once, twice;
    EXPECT_TRUE(writeClassBytes(t, once));
    EXPECT_TRUE(writeClassBytes(t, twice));
    EXPECT_EQ(once, twice);
}

// ---------------------------------------------------------------------------
// Attributes, written as class attributes behind the fixed class prefix.

const char* const kClassPrefix = "00 21 00 02 00 04 00 00 00 00 00 00";

// Wraps an attribute under its stated length node; the tests below show where the writer uses this
// length and where it counts the bytes itself.
RefAST withLength(int length, RefAST attribute) {
    return tree(intNode(TT::ATTRIBUTE_INFO_LENGTH, length), {attribute});
}

Walk walkAttributes(std::initializer_list<RefAST> attrs, int count = -1) {
    ClassParts parts;
    parts.attributes = tree(shortNode(TT::ATTRIBUTES, static_cast<unsigned short>(count >= 0 ? count : attrs.size())), attrs);
    return walk(parts.build());
}

std::string attributesHex(const std::string& bytes) {
    return classHex(std::string(kClassPrefix) + " " + bytes);
}

// A Code attribute with max_stack 1, max_locals 2, no exception entries, and `nested` as its own
// attributes.
RefAST codeAttribute(int length, const Bytes& code, std::initializer_list<RefAST> nested) {
    return withLength(length, tree(stringNode(TT::ATTR_CODE),
                                   {shortNode(TT::MAXSTACK, 1), shortNode(TT::MAXLOCALS, 2), bytesNode(TT::CODE_BYTES, code),
                                    shortNode(TT::ATTR_EXCEPTIONS, 0),
                                    tree(shortNode(TT::DEBUG_ATTRIBUTES, static_cast<unsigned short>(nested.size())), nested)}));
}

// Count 00 01, then name index 8 (Synthetic) and a four-byte length of 0: six bytes for the
// attribute itself.
TEST(WriterAttributeTest, SyntheticIsSixBytes) {
    Walk w = walkAttributes({withLength(0, stringNode(TT::ATTR_SYNTHETIC))});
    EXPECT_EQ(attributesHex("00 01 00 08 00 00 00 00"), hex(w.bytes));
    EXPECT_EQ(0, w.errors);
}

TEST(WriterAttributeTest, CodeLengthIsCountedAndNestedLengthsStack) {
    RefAST lines = withLength(6, tree(shortNode(TT::ATTR_LINE_NUMBER_TABLE, 1),
                                      {tree(stringNode(TT::LINE_NUMBER_ENTRY), {shortNode(TT::START_PC, 0), shortNode(TT::LINE_NUMBER, 7)})}));
    // The tree's length (99) is written as it stands; code_length is the bytes' count.
    Walk w = walkAttributes({codeAttribute(99, {0xb1}, {lines})});
    EXPECT_EQ(attributesHex("00 01 00 05 00 00 00 63 00 01 00 02 00 00 00 01 b1 00 00 00 01 "
                            "00 06 00 00 00 06 00 01 00 00 00 07"),
              hex(w.bytes));
    EXPECT_EQ(0, w.errors);

    ClassFileWriter writer(nullptr);
    ClassParts parts;
    parts.attributes = tree(shortNode(TT::ATTRIBUTES, 1), {codeAttribute(13, {0xb1}, {})});
    writer.classFile(parts.build());
    // After a write with no rejected attribute, no attribute lengths are left behind.
    EXPECT_TRUE(writer.getAttributeLengths().empty());
    EXPECT_EQ(0, writer.getErrorCount());
}

// This is the older StackMap form: each frame has a two-byte offset and two-byte counts for locals
// and stack. 16 bytes for the first frame, 6 for the empty one and the two-byte frame count add up
// to the stated length, 24 (0x18).
TEST(WriterAttributeTest, StackMapFramesInTheParsersShape) {
    // Frame offset 5 kept on the locals node; items object(12), uninitialised(3), this, int.
    RefAST locals = tree(shortNode(TT::ATTR_STACK_MAP_LOCALS, 5),
                         {shortNode(TT::ITEM_OBJECT, 12), shortNode(TT::ITEM_UNINITIALIZED, 3),
                          stringNode(TT::ITEM_UNINITIALIZEDTHIS), stringNode(TT::ITEM_INTEGER)});
    // In the stack items, the TYPE node with value 9 is written as the single byte 09.
    RefAST stack = tree(stringNode(TT::ATTR_STACK_MAP_ITEMS), {stringNode(TT::ITEM_LONG), shortNode(TT::TYPE, 9)});
    RefAST frame = tree(stringNode(TT::ATTR_STACK_MAP), {locals, stack});
    RefAST empty = tree(stringNode(TT::ATTR_STACK_MAP), {shortNode(TT::ATTR_STACK_MAP_LOCALS, 9), stringNode(TT::ATTR_STACK_MAP_ITEMS)});
    Walk w = walkAttributes({withLength(24, tree(shortNode(TT::ATTR_STACK_MAP, 2), {frame, empty}))});
    EXPECT_EQ(attributesHex("00 01 00 07 00 00 00 18 00 02 "
                            "00 05 00 04 07 00 0c 08 00 03 06 01 00 02 04 09 "
                            "00 09 00 00 00 00"),
              hex(w.bytes));
    EXPECT_EQ(0, w.errors);
}

// The name index 9 is found by looking the name up in the pool, and the length 3 is counted from
// the bytes, whatever the tree states (1000). A name that is not in the pool writes index 0 and
// counts one error.
TEST(WriterAttributeTest, UnknownAttributeTakesItsNameFromThePoolAndItsLengthFromItsBytes) {
    RefAST known = bytesNode(TT::ATTR_UNKNOWN, {1, 2, 3});
    known->addChild(stringNode(TT::UNKNOWN_ATTRIBUTE_NAME, "RuntimeVisibleAnnotations"));
    Walk w = walkAttributes({withLength(1000, known)});
    EXPECT_EQ(attributesHex("00 01 00 09 00 00 00 03 01 02 03"), hex(w.bytes));
    EXPECT_EQ(0, w.errors);

    RefAST nameless = bytesNode(TT::ATTR_UNKNOWN, {});
    nameless->addChild(stringNode(TT::UNKNOWN_ATTRIBUTE_NAME, "NotInThePool"));
    w = walkAttributes({withLength(0, nameless)});
    EXPECT_EQ(attributesHex("00 01 00 00 00 00 00 00"), hex(w.bytes));
    EXPECT_EQ(1, w.errors);
}

// The RuntimeVisibleAnnotations token is not accepted here: the count 3 stays, both Synthetics are
// written, and nothing is written for the middle one.
TEST(WriterAttributeTest, ForeignAttributeIsReportedAndTheNextOneWritten) {
    Walk w = walkAttributes({withLength(0, stringNode(TT::ATTR_SYNTHETIC)),
                             withLength(4, shortNode(TT::ATTR_RUNTIMEVISIBLEANNOTATIONS, 0)),
                             withLength(0, stringNode(TT::ATTR_SYNTHETIC))});
    EXPECT_EQ(attributesHex("00 03 00 08 00 00 00 00 00 08 00 00 00 00"), hex(w.bytes));
    EXPECT_EQ(1, w.errors);

    // The rejected attribute's length stays behind, with or without a stream.
    for (bool withStream : {true, false}) {
        std::ostringstream out;
        ClassFileWriter writer(withStream ? &out : nullptr);
        ClassParts parts;
        parts.attributes = tree(shortNode(TT::ATTRIBUTES, 2),
                                {withLength(4, shortNode(TT::ATTR_RUNTIMEVISIBLEANNOTATIONS, 0)),
                                 withLength(0, stringNode(TT::ATTR_SYNTHETIC))});
        writer.classFile(parts.build());
        // The rejected attribute's stated length of 4 stays queued; without a stream the output
        // stays empty, but the error and the queued length are the same.
        EXPECT_EQ((std::deque<int>{4}), writer.getAttributeLengths());
        EXPECT_EQ(1, writer.getErrorCount());
        EXPECT_EQ(withStream, !out.str().empty());
    }
}

TEST(WriterAttributeTest, AttributeNameMissingFromThePoolIsAnError) {
    // The default pool has no "Deprecated", so its name index is written as 0 with one error.
    Walk w = walkAttributes({withLength(0, stringNode(TT::ATTR_DEPRECATED))});
    EXPECT_EQ(attributesHex("00 01 00 00 00 00 00 00"), hex(w.bytes));
    EXPECT_EQ(1, w.errors);
}

TEST(WriterAttributeTest, ValuesOfTheWrongWidthAreErrorsNotBytes) {
    // A 4-byte node where a 2-byte index belongs.
    ClassParts parts;
    // STRING_INDEX given as an IntAST, four bytes wide, counts one error.
    parts.poolEntries.push_back(tree(stringNode(TT::CONSTANT_STRING), {intNode(TT::STRING_INDEX, 5)}));
    Walk w = walk(parts.build());
    EXPECT_EQ(1, w.errors);
}

TEST(WriterAttributeTest, EveryKindReadsBackAsWritten) {
    // The parser reads what the writer writes into the same tree shapes, so a second
    // write reproduces the first byte for byte.
    ClassParts parts;
    // These names take indices 11 to 19 after the ten default entries.
    for (const char* name : {"PMGClass", "Signature", "EnclosingMethod", "InnerClasses", "SourceFile", "Deprecated",
                             "Exceptions", "ConstantValue", "LocalVariableTable"})
        parts.poolEntries.push_back(utf8(name));
    parts.poolEntries.push_back(RefAST(new WStringAST(TT::CONSTANT_UNICODE, u"AB")));  // 20
    parts.poolEntries.push_back(intNode(TT::CONSTANT_INTEGER, 5));                      // 21
    parts.poolEntries.push_back(utf8("()V"));                                          // 22: a method's descriptor

    RefAST locals = tree(shortNode(TT::ATTR_STACK_MAP_LOCALS, 5),
                         {shortNode(TT::ITEM_OBJECT, 2), shortNode(TT::ITEM_UNINITIALIZED, 3),
                          stringNode(TT::ITEM_UNINITIALIZEDTHIS), stringNode(TT::ITEM_DOUBLE)});
    RefAST frame = tree(stringNode(TT::ATTR_STACK_MAP),
                        {locals, tree(stringNode(TT::ATTR_STACK_MAP_ITEMS), {stringNode(TT::ITEM_NULL)})});
    RefAST annotations = bytesNode(TT::ATTR_UNKNOWN, {0, 0});
    annotations->addChild(stringNode(TT::UNKNOWN_ATTRIBUTE_NAME, "RuntimeVisibleAnnotations"));
    RefAST lines = withLength(6, tree(shortNode(TT::ATTR_LINE_NUMBER_TABLE, 1),
                                      {tree(stringNode(TT::LINE_NUMBER_ENTRY), {shortNode(TT::START_PC, 0), shortNode(TT::LINE_NUMBER, 3)})}));
    RefAST variables = withLength(12, tree(shortNode(TT::ATTR_LOCAL_VARIABLE_TABLE, 1),
                                           {tree(stringNode(TT::LOCAL_VARIABLE_TABLE_ENTRY),
                                                 {shortNode(TT::START_PC, 0), shortNode(TT::LENGTH, 1), shortNode(TT::NAME, 1),
                                                  shortNode(TT::TYPE, 10), shortNode(TT::INDEX, 0)})}));
    // 51 = 12 fixed bytes (max_stack, max_locals, code length, exception count, attribute count) +
    // 1 code byte + 8 for the exception entry + 12 for the line table + 18 for the variable table.
    RefAST code = withLength(12 + 1 + 8 + 12 + 18,
                             tree(stringNode(TT::ATTR_CODE),
                                  {shortNode(TT::MAXSTACK, 1), shortNode(TT::MAXLOCALS, 1), bytesNode(TT::CODE_BYTES, {0xb1}),
                                   tree(shortNode(TT::ATTR_EXCEPTIONS, 1),
                                        {tree(stringNode(TT::EXCEPTION_INFO), {shortNode(TT::START_PC, 0), shortNode(TT::END_PC, 1),
                                                                               shortNode(TT::HANDLER_PC, 0), shortNode(TT::CATCH_TYPE, 0)})}),
                                   tree(shortNode(TT::DEBUG_ATTRIBUTES, 2), {lines, variables})}));
    // The method's descriptor is entry 22, "()V"; its Exceptions attribute names class entry 2.
    RefAST method = tree(stringNode(TT::METHOD_INFO),
                         {shortNode(TT::ACCESS_FLAGS, 9), shortNode(TT::NAME, 1), shortNode(TT::SIGNATURE, 22),
                          tree(shortNode(TT::METHOD_ATTRIBUTES, 2),
                               {code, withLength(4, tree(shortNode(TT::ATTR_EXCEPTIONS, 1), {shortNode(TT::EXCEPTION_CLASS, 2)}))})});
    parts.methods = tree(shortNode(TT::METHODS, 1), {method});
    RefAST field = tree(stringNode(TT::FIELD_INFO),
                        {shortNode(TT::ACCESS_FLAGS, 0x18), shortNode(TT::NAME, 1), shortNode(TT::TYPE, 10),
                         tree(shortNode(TT::FIELD_ATTRIBUTES, 2),
                              {withLength(2, shortNode(TT::ATTR_CONSTANT_VALUE, 21)), withLength(0, stringNode(TT::ATTR_SYNTHETIC))})});
    parts.fields = tree(shortNode(TT::FIELDS, 1), {field});
    parts.attributes = tree(
        shortNode(TT::ATTRIBUTES, 9),
        {withLength(2, shortNode(TT::ATTR_SOURCE_FILE, 1)), withLength(0, stringNode(TT::ATTR_DEPRECATED)),
         withLength(4, tree(stringNode(TT::ATTR_PMG), {shortNode(TT::NAME, 1), shortNode(TT::CLASS_INFO, 2)})),
         withLength(2, tree(stringNode(TT::ATTR_SIGNATURE), {shortNode(TT::SIGNATURE_INDEX, 1)})),
         withLength(4, tree(stringNode(TT::ATTR_ENCLOSINGMETHOD), {shortNode(TT::CLASS_INFO, 2), shortNode(TT::METHOD_INFO, 0)})),
         withLength(10, tree(shortNode(TT::ATTR_INNER_CLASSES, 1),
                             {tree(stringNode(TT::INNER_CLASS), {shortNode(TT::INNER_CLASS_INFO, 2), shortNode(TT::OUTER_CLASS_INFO, 0),
                                                                 shortNode(TT::INNER_CLASS_NAME, 0), shortNode(TT::INNER_ACCESS_FLAGS, 8)})})),
         withLength(2 + 15, tree(shortNode(TT::ATTR_STACK_MAP, 1), {frame})),
         withLength(2, annotations),
         withLength(0, stringNode(TT::ATTR_SYNTHETIC))});

    std::string first;
    ASSERT_TRUE(writeClassBytes(parts.build(), first));
    ParsedClass parsed;
    try {
        parsed = parseClassBytes(reinterpret_cast<const unsigned char*>(first.data()), first.size());
    } catch (const antlr::ANTLRException& e) {
        // On a parse failure the test fails with the message and a hex dump of the written bytes.
        FAIL() << e.getMessage() << "\n" << hex(first);
    }
    std::string second;
    ASSERT_TRUE(writeClassBytes(parsed.tree, second));
    // Comparing hex strings makes a failure show where the two writes differ.
    EXPECT_EQ(hex(first), hex(second));
}

}  // namespace
