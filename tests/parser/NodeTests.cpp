/*
 * Unit tests for the node classes of the class-file tree and a few helpers they use. Each numeric,
 * string and byte-array node is built directly, then checked for the text it reports and for the
 * big-endian bytes it exposes through getBytes and getByteCount. Other tests check that a text set
 * on a node stands only until the next value is set, and that number text ignores the C locale.
 * They also cover how initialize and the factory's dup copy nodes. The parser is built over an
 * empty stream only to read its token vocabulary and to register a node class for each token type
 * with an ASTFactory.
 */
#include "ByteOrder.hpp"
#include "ClassFileAST.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "ClassFileTokenTypes.hpp"
#include "StringUtil.hpp"

#include <antlr/ASTFactory.hpp>
#include <antlr/TokenBuffer.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

using antlr::RefAST;
using T = ClassFileTokenTypes;

namespace {

// Renders a node's value bytes as two upper-case hex digits each, in the order getBytes gives
// them, so a short of 258 reads "0102". A node with zero bytes gives an empty string.
std::string hex(ClassFileAST& node)
{
    const unsigned char* b = node.getBytes();
    std::string out;
    // Four characters are enough: "%02X" of one unsigned char writes two digits and the
    // terminator.
    char buf[4];
    for (int i = 0; i < node.getByteCount(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", b[i]);
        out += buf;
    }
    return out;
}

// A parser that is never read, as builders make one only to ask it about its vocabulary.
struct IdleParser {
    // Members are built in declaration order, so the stream exists before the lexer takes it and
    // the lexer before the parser does. Reordering these fields would hand a constructor an
    // unbuilt object.
    std::istringstream empty;
    ClassFileLexer lexer{empty};
    ClassFileParser parser{lexer};
};

} // namespace

// Each case pairs a node with the text getText must give and the hex of its bytes. A null text or
// null bytes skips that check for the case.
TEST(NodeValues, TextAndBigEndianBytes)
{
    struct Case {
        const char* what;
        RefAST node;
        const char* text;
        const char* bytes;
    };
    // Each lambda builds a node of one numeric class, sets its value and wraps it in a RefAST,
    // which then owns it.
    auto longNode = [](std::int64_t v) {
        auto* n = new LongAST;
        n->setValue(v);
        return RefAST(n);
    };
    auto floatNode = [](float v) {
        auto* n = new FloatAST;
        n->setValue(v);
        return RefAST(n);
    };
    auto doubleNode = [](double v) {
        auto* n = new DoubleAST;
        n->setValue(v);
        return RefAST(n);
    };
    auto intNode = [](int v) {
        auto* n = new IntAST;
        n->setValue(v);
        return RefAST(n);
    };
    // Twenty bytes is the longest array whose text shows every byte. At 21 the text shows the
    // first 20 and ends in "...".
    std::vector<unsigned char> twenty(20, 0xAB), twentyOne(21, 0xCD);
    // Short 258 is 0x0102, so its bytes read high byte first as "0102", and int -2 is FFFFFFFE in
    // two's complement. Long text ends in "l", float text uses the %e form "1.000000e+00", and
    // double uses the shorter form "0.1". Both NaN cases expect the canonical quiet NaN bytes
    // whatever payload nan was given. The wide string's text is its UTF-8 form, with é becoming C3
    // A9, while its bytes are each UTF-16 unit high byte first.
    const Case cases[] = {
        {"short max", RefAST(new ShortAST(T::NAME, 65535)), "65535", "FFFF"},
        {"short 258", RefAST(new ShortAST(T::NAME, 258)), "258", "0102"},
        {"int -2", intNode(-2), "-2", "FFFFFFFE"},
        {"long -1", longNode(-1), "-1l", "FFFFFFFFFFFFFFFF"},
        {"long 2^32", longNode(std::int64_t(1) << 32), "4294967296l", "0000000100000000"},
        {"long min", longNode(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808l", "8000000000000000"},
        {"float 1", floatNode(1.0f), "1.000000e+00", "3F800000"},
        {"float NaN payload", floatNode(std::nanf("7")), nullptr, "7FC00000"},
        {"float inf", floatNode(std::numeric_limits<float>::infinity()), "inf", "7F800000"},
        {"double 1", doubleNode(1.0), "1", "3FF0000000000000"},
        {"double NaN", doubleNode(std::nan("3")), nullptr, "7FF8000000000000"},
        {"double 0.1", doubleNode(0.1), "0.1", "3FB999999999999A"},
        {"string abc", RefAST(new StringAST(T::CONSTANT_UTF8, "abc")), "abc", "616263"},
        {"string empty", RefAST(new StringAST(T::CONSTANT_UTF8, "")), "", ""},
        {"wstring", RefAST(new WStringAST(T::CONSTANT_UNICODE, u"A\u00e9B")), "A\xC3\xA9" "B", "004100E90042"},
        {"magic", RefAST(new ByteArrayAST(T::MAGIC_NUMBER, std::vector<unsigned char>{0xCA, 0xFE, 0xBA, 0xBE})),
         "(Size-4)CAFEBABE", "CAFEBABE"},
        {"bytes empty", RefAST(new ByteArrayAST(T::CODE_BYTES, std::vector<unsigned char>{})), "(Size-0)", ""},
        {"bytes 20", RefAST(new ByteArrayAST(T::CODE_BYTES, twenty)), "(Size-20)ABABABABABABABABABABABABABABABABABABABAB", nullptr},
        {"bytes 21", RefAST(new ByteArrayAST(T::CODE_BYTES, twentyOne)), "(Size-21)CDCDCDCDCDCDCDCDCDCDCDCDCDCDCDCDCDCDCDCD...", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case node must be a ClassFileAST. The ASSERT stops the test at the first one that
        // is not, since hex needs the cast.
        auto* node = dynamic_cast<ClassFileAST*>(c.node.get());
        ASSERT_NE(node, nullptr);
        if (c.text) {
            EXPECT_EQ(node->getText(), c.text);
        }
        if (c.bytes) {
            EXPECT_EQ(hex(*node), c.bytes);
        }
    }
}

// For each value class: an empty set text stays empty, and a set text is what both getText and
// toString give. Setting a value replaces it with the value's own text, and initialize(type, text)
// sets both type and text again.
TEST(NodeValues, ASetTextStandsUntilTheNextValue)
{
    // A value's text is made when asked for; a text set on the node wins until a value is set.
    struct Case {
        const char* what;
        std::function<ClassFileAST*()> make;
        std::function<void(ClassFileAST&)> setValue;
        const char* valueText;
    };
    // The value texts take the same forms as in the first test: long with a trailing l, float in
    // %e form, and bytes as "(Size-n)" followed by hex.
    const Case cases[] = {
        {"short", [] { return new ShortAST(T::NAME, 5); }, [](ClassFileAST& n) { dynamic_cast<ShortAST&>(n).setValue(6); }, "6"},
        {"int", [] { return new IntAST; }, [](ClassFileAST& n) { dynamic_cast<IntAST&>(n).setValue(-6); }, "-6"},
        {"long", [] { return new LongAST; }, [](ClassFileAST& n) { dynamic_cast<LongAST&>(n).setValue(6); }, "6l"},
        {"float", [] { return new FloatAST; }, [](ClassFileAST& n) { dynamic_cast<FloatAST&>(n).setValue(6.0f); }, "6.000000e+00"},
        {"double", [] { return new DoubleAST; }, [](ClassFileAST& n) { dynamic_cast<DoubleAST&>(n).setValue(0.25); }, "0.25"},
        {"bytes", [] { return new ByteArrayAST; },
         [](ClassFileAST& n) { dynamic_cast<ByteArrayAST&>(n).setValue(std::vector<unsigned char>{6}); }, "(Size-1)06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefAST node(c.make());
        ClassFileAST& n = dynamic_cast<ClassFileAST&>(*node);
        // An empty set text is checked first to show that even an empty text is not replaced by
        // the value text, here the short's 5.
        n.setText("");
        EXPECT_EQ(n.getText(), "");
        n.setText("set");
        EXPECT_EQ(n.getText(), "set");
        EXPECT_EQ(n.toString(), "set");
        // Setting a value drops the set text, so getText now gives the value's text.
        c.setValue(n);
        EXPECT_EQ(n.getText(), c.valueText);
        // The factory's create(type, text) sets a text too.
        n.initialize(T::NAME, "made");
        EXPECT_EQ(n.getText(), "made");
        EXPECT_EQ(n.getType(), T::NAME);
    }
}

// Sets both values while LC_NUMERIC is a locale with a decimal comma, then restores the saved
// locale and reads the texts, which must use a point. The test is skipped when neither locale can
// be set.
TEST(NodeValues, NumberTextIgnoresLocale)
{
    // setlocale with a null name only queries. The returned pointer may be overwritten by the next
    // call, so the name is copied into a string before switching.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    DoubleAST d;
    d.setValue(0.5);
    FloatAST f;
    f.setValue(2.5f);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(d.getText(), "0.5");
    EXPECT_EQ(f.getText(), "2.500000e+00");
}

// Checks each class's own kind test and a sample of the kinds it must refuse. WStringAST counts as
// a string, but not as a byte array.
TEST(NodeValues, KindTests)
{
    ShortAST s;
    IntAST i;
    LongAST l;
    FloatAST f;
    DoubleAST d;
    StringAST str;
    WStringAST w;
    ByteArrayAST b;
    EXPECT_TRUE(s.isShort() && !s.isInt() && !s.isString());
    EXPECT_TRUE(i.isInt() && !i.isLong());
    EXPECT_TRUE(l.isLong() && !l.isDouble());
    EXPECT_TRUE(f.isFloat() && !f.isDouble());
    EXPECT_TRUE(d.isDouble());
    EXPECT_TRUE(str.isString() && w.isString() && !w.isByteArray());
    EXPECT_TRUE(b.isByteArray() && !b.isString());
}

// initialize(RefAST) from a node of the same class copies type, value and text. The factory's dup,
// for each class tried, makes a distinct object of the same dynamic class with equal type, text
// and value bytes.
TEST(NodeCopies, InitializeAndCloneKeepClassAndValue)
{
    auto* l = new LongAST;
    l->setType(T::CONSTANT_LONG);
    l->setValue(0x123456789ABCDEF0LL);
    RefAST original(l);

    LongAST copy;
    copy.initialize(original);
    EXPECT_EQ(copy.getType(), T::CONSTANT_LONG);
    EXPECT_EQ(copy.getValue(), 0x123456789ABCDEF0LL);
    EXPECT_EQ(copy.getText(), l->getText());

    antlr::ASTFactory factory;
    // The list holds RefASTs, so each loop variable shares the node it names, and dup is compared
    // against that same node.
    for (RefAST node : {original, RefAST(new ShortAST(T::NAME, 7)), RefAST(new StringAST(T::CONSTANT_UTF8, "x")),
                        RefAST(new WStringAST(T::CONSTANT_UNICODE, u"\u4e2d")),
                        RefAST(new ByteArrayAST(T::CODE_BYTES, std::vector<unsigned char>{1, 2, 3}))}) {
        RefAST dup = factory.dup(node);
        ASSERT_TRUE(dup);
        EXPECT_NE(dup.get(), node.get());
        EXPECT_EQ(typeid(*dup.get()), typeid(*node.get()));
        EXPECT_EQ(dup->getType(), node->getType());
        EXPECT_EQ(dup->getText(), node->getText());
        auto* a = dynamic_cast<ClassFileAST*>(node.get());
        auto* b = dynamic_cast<ClassFileAST*>(dup.get());
        EXPECT_EQ(hex(*a), hex(*b));
    }
}

// Across classes only type and text carry over: the IntAST keeps its default value of 0 rather
// than taking the short's 9.
TEST(NodeCopies, InitializeFromAnotherClassCopiesOnlyTypeAndText)
{
    RefAST s(new ShortAST(T::NAME, 9));
    IntAST i;
    i.initialize(s);
    EXPECT_EQ(i.getType(), T::NAME);
    EXPECT_EQ(i.getValue(), 0);
}

// The vocabulary has 106 names, indices 0 to 105. Any index outside that range, whether negative
// or far too large, gives a null name, and the names array itself holds a null at 106.
TEST(TokenVocabulary, NamesAndBounds)
{
    IdleParser idle;
    ClassFileParser& parser = idle.parser;
    EXPECT_EQ(parser.getNumTokens(), 106);
    EXPECT_STREQ(parser.getTokenName(0), "<0>");
    EXPECT_STREQ(parser.getTokenName(1), "EOF");
    EXPECT_STREQ(parser.getTokenName(3), "NULL_TREE_LOOKAHEAD");
    EXPECT_STREQ(parser.getTokenName(4), "MAGIC_NUMBER");
    EXPECT_STREQ(parser.getTokenName(99), "BYTE");
    EXPECT_STREQ(parser.getTokenName(100), "CONSTANT_METHODHANDLE");
    EXPECT_STREQ(parser.getTokenName(105), "CONSTANT_PACKAGE");
    EXPECT_EQ(parser.getTokenName(106), nullptr);
    EXPECT_EQ(parser.getTokenName(-1), nullptr);
    EXPECT_EQ(parser.getTokenName(1 << 30), nullptr);
    EXPECT_EQ(parser.getTokenNames()[106], nullptr);

    ShortAST node(T::ITEM_OBJECT, 3);
    // The token names set here are seen by a node made before the call, so typeName reads state
    // shared by all ClassFileAST nodes. With null installed it gives null, and a type past the
    // table, such as 500, also gives null.
    ClassFileAST::setTokenNames(nullptr);
    EXPECT_EQ(node.typeName(), nullptr);
    ClassFileAST::setTokenNames(parser.getTokenNames());
    EXPECT_STREQ(node.typeName(), "ITEM_OBJECT");
    node.setType(500);
    EXPECT_EQ(node.typeName(), nullptr);
}

// After initializeASTFactory, create(type) must give the node class the parser registered for that
// type. BYTE here gets antlr's plain CommonAST.
TEST(TokenVocabulary, FactoryMakesTheNodeClassOfEachType)
{
    IdleParser idle;
    ClassFileParser& parser = idle.parser;
    antlr::ASTFactory factory;
    parser.initializeASTFactory(factory);
    struct Case {
        int type;
        const std::type_info& cls;
    } cases[] = {
        {T::CONSTANT_LONG, typeid(LongAST)},      {T::CONSTANT_UNICODE, typeid(WStringAST)},
        {T::ATTRIBUTE_INFO_LENGTH, typeid(IntAST)}, {T::CONSTANT_CONTINUED, typeid(StringAST)},
        {T::MAGIC_NUMBER, typeid(ByteArrayAST)},  {T::CODE_BYTES, typeid(ByteArrayAST)},
        {T::CONSTANT_FLOAT, typeid(FloatAST)},    {T::CONSTANT_DOUBLE, typeid(DoubleAST)},
        {T::CONSTANT_CLASS, typeid(ShortAST)},    {T::CONSTANT_STRING, typeid(ShortAST)},
        {T::THIS_CLASS, typeid(StringAST)},       {T::ATTR_STACK_MAP, typeid(ShortAST)},
        {T::BYTE, typeid(antlr::CommonAST)},      {T::CONSTANT_METHODHANDLE, typeid(StringAST)},
        {T::CONSTANT_METHODTYPE, typeid(ShortAST)}, {T::CONSTANT_INVOKEDYNAMIC, typeid(StringAST)},
        {T::CONSTANT_PACKAGE, typeid(ShortAST)},
    };
    for (const Case& c : cases) {
        RefAST node = factory.create(c.type);
        ASSERT_TRUE(node) << c.type;
        EXPECT_EQ(typeid(*node.get()), c.cls) << parser.getTokenName(c.type);
        EXPECT_EQ(node->getType(), c.type);
    }
    // A node the factory makes from a type and a text carries the text as its value.
    RefAST utf8 = factory.create(T::CONSTANT_UTF8, "java/lang/Object");
    EXPECT_EQ(dynamic_cast<StringAST*>(utf8.get())->getValue(), "java/lang/Object");
    EXPECT_EQ(dynamic_cast<StringAST*>(utf8.get())->getByteCount(), 16);
}

// The expected values are the inputs with their bytes reversed, which is what a little-endian host
// gives, and swapping twice restores the input. utf16ToUtf8 joins a surrogate pair into one
// four-byte sequence and turns a lone high surrogate into the replacement character EF BF BD.
TEST(Helpers, ByteOrderAndReplaceChar)
{
    EXPECT_EQ(bigEndian16(0x0102), 0x0201);
    EXPECT_EQ(bigEndian32(0x01020304u), 0x04030201u);
    EXPECT_EQ(bigEndian64(0x0102030405060708ull), 0x0807060504030201ull);
    EXPECT_EQ(bigEndian32(bigEndian32(0xDEADBEEF)), 0xDEADBEEFu);
    EXPECT_EQ(replaceChar("java.lang.String", '.', '/'), "java/lang/String");
    EXPECT_EQ(replaceChar("a$b$c", '$', '_'), "a_b_c");
    EXPECT_EQ(replaceChar("", '.', '/'), "");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
