// Children kept compact by the parser (Code bodies, index children of pool entries) and pool
// texts kept as bytes: built as the parser would have built them, whenever and wherever they
// are asked for; node memory
// that outlives the tree it came from; and the two ways of reading input (bytes in place,
// tokens one by one) agreeing on trees and on failures.
#include "ClassImage.hpp"
#include "TreeDump.hpp"
#include "TreeHelpers.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/ANTLRException.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <pthread.h>
#include <sstream>
#include <thread>
#include <typeinfo>

using antlr::RefAST;
using T = ClassFileTokenTypes;

namespace {

std::vector<unsigned char> fixture(const std::string& relative)
{
    return testsupport::readFileBytes(std::string(FIXTURES_DIR) + "/" + relative);
}

ParsedClass parse(const std::vector<unsigned char>& bytes) { return parseClassBytes(bytes.data(), bytes.size()); }

// The parse of the same bytes through the lexer's tokens, one per byte, building every node.
RefAST parseFromTokens(const std::vector<unsigned char>& bytes)
{
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    ClassFileLexer lexer(in);
    ClassFileParser parser(lexer);
    parser.classFile("");
    return parser.getAST();
}

// What a parse throws: the exception's class and message, or "" when it succeeds.
template <class Parse>
std::string failureOf(Parse parse)
{
    try {
        parse();
    } catch (const antlr::ANTLRException& e) {
        return std::string(typeid(e).name()) + ": " + e.getMessage();
    }
    return std::string();
}

// The Code node of the first method that has one.
RefAST firstCode(const RefAST& tree)
{
    for (const RefAST& m : childrenOf(siblingsFrom(tree).at(5)))
        for (const RefAST& a : childrenOf(childrenOf(m).at(3)))
            if (RefAST body = a->getFirstChild(); body && body->getType() == T::ATTR_CODE)
                return body;
    return RefAST();
}

bool deferred(const RefAST& node)
{
    auto* s = dynamic_cast<StringAST*>(node.get());
    return s != nullptr && s->hasDeferredChildren();
}

// The first pool entry of a type.
RefAST poolEntry(const RefAST& tree, int type)
{
    for (const RefAST& e : childrenOf(siblingsFrom(tree).at(2)))
        if (e->getType() == type)
            return e;
    return RefAST();
}

} // namespace

TEST(DeferredChildren, CodeBodiesAndPoolReferencesWaitUntilAskedFor)
{
    ParsedClass c = parse(fixture("legacy/q/Old.class"));
    RefAST code = firstCode(c.tree);
    ASSERT_TRUE(code);
    RefAST ref = poolEntry(c.tree, T::CONSTANT_METHODREF);
    ASSERT_TRUE(ref);
    // Looking at the nodes themselves builds nothing.
    EXPECT_TRUE(deferred(code));
    EXPECT_TRUE(deferred(ref));
    EXPECT_EQ(code->getType(), T::ATTR_CODE);
    EXPECT_EQ(code->getText(), "");

    EXPECT_EQ(code->getNumberOfChildren(), 5u);
    EXPECT_FALSE(deferred(code));
    EXPECT_EQ(typesOf(childrenOf(code)),
              (std::vector<int>{T::MAXSTACK, T::MAXLOCALS, T::CODE_BYTES, T::ATTR_EXCEPTIONS, T::DEBUG_ATTRIBUTES}));

    std::vector<RefAST> indices = childrenOf(ref);
    EXPECT_FALSE(deferred(ref));
    EXPECT_EQ(typesOf(indices), (std::vector<int>{T::CLASS_INDEX, T::NAME_AND_TYPE_INDEX}));
    for (const RefAST& index : indices)
        EXPECT_EQ(typeid(*index.get()), typeid(ShortAST));

    // A copy is a single node, as every copied node is.
    RefAST copy = poolEntry(c.tree, T::CONSTANT_NAMEANDTYPE)->clone();
    EXPECT_EQ(copy->getType(), T::CONSTANT_NAMEANDTYPE);
    EXPECT_FALSE(copy->getFirstChild());
}

TEST(DeferredText, PoolTextsReadInPlaceAnswerAsTextsBuiltAtOnce)
{
    // The tokens path builds every text as a string at once; the in-place path keeps long ones
    // as bytes until asked. Each entry is asked in a different way first.
    std::vector<unsigned char> bytes = fixture("modern/p/Shapes.class");
    std::vector<RefAST> built = childrenOf(siblingsFrom(parseFromTokens(bytes)).at(2));
    ParsedClass c = parse(bytes);
    std::vector<RefAST> kept = childrenOf(siblingsFrom(c.tree).at(2));
    ASSERT_EQ(kept.size(), built.size());
    std::size_t longTexts = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]->getType() != T::CONSTANT_UTF8)
            continue;
        auto& node = dynamic_cast<StringAST&>(*kept[i]);
        const std::string expected = built[i]->getText();
        longTexts += expected.size() >= 16;
        SCOPED_TRACE(expected);
        EXPECT_FALSE(node.hasDeferredChildren());
        switch (i % 4) {
        case 0:  // bytes first, then the text
            ASSERT_EQ(node.getByteCount(), static_cast<int>(expected.size()));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(node.getBytes()), expected.size()), expected);
            EXPECT_EQ(node.value(), expected);
            break;
        case 1: {  // a copy holds the text itself
            RefAST copy = node.clone();
            EXPECT_EQ(copy->getText(), expected);
            EXPECT_EQ(node.getValue(), expected);
            break;
        }
        case 2:  // a text set replaces the kept one
            node.setText("x");
            EXPECT_EQ(node.getText(), "x");
            EXPECT_EQ(node.getByteCount(), 1);
            EXPECT_EQ(node.getBytes()[0], 'x');
            break;
        default:  // children given to the node leave its text alone
            node.addChild(RefAST(new ShortAST(T::INDEX, 1)));
            node.removeChildren();
            EXPECT_FALSE(node.getFirstChild());
            EXPECT_EQ(node.getText(), expected);
            EXPECT_EQ(node.getByteCount(), static_cast<int>(expected.size()));
        }
    }
    EXPECT_GT(longTexts, 4u);
}

TEST(DeferredChildren, ChangingTheChildrenOfAnUnbuiltNode)
{
    ParsedClass c = parse(fixture("legacy/q/Old.class"));
    std::vector<RefAST> entries;
    for (const RefAST& e : childrenOf(siblingsFrom(c.tree).at(2)))
        if (e->getType() == T::CONSTANT_METHODREF || e->getType() == T::CONSTANT_NAMEANDTYPE)
            entries.push_back(e);
    ASSERT_GE(entries.size(), 3u);
    RefAST extra(new ShortAST(T::INDEX, 7));

    // Setting the first child replaces the unbuilt ones.
    entries[0]->setFirstChild(extra);
    EXPECT_EQ(typesOf(childrenOf(entries[0])), (std::vector<int>{T::INDEX}));
    // Adding one goes after them.
    entries[1]->addChild(RefAST(new ShortAST(T::INDEX, 8)));
    EXPECT_EQ(childrenOf(entries[1]).size(), 3u);
    EXPECT_EQ(childrenOf(entries[1]).back()->getType(), T::INDEX);
    // Removing them leaves none.
    dynamic_cast<StringAST&>(*entries[2]).removeChildren();
    EXPECT_FALSE(entries[2]->getFirstChild());
    EXPECT_EQ(entries[2]->getNumberOfChildren(), 0u);
}

TEST(DeferredChildren, ACodeBodyBuiltAfterTheRestOfItsTreeIsGone)
{
    // The body's nested attributes are named through the constant pool, which is gone by then.
    RefAST code;
    std::string expected;
    {
        std::vector<unsigned char> bytes = fixture("legacy/q/Old.class");
        ParsedClass c = parse(bytes);
        code = firstCode(c.tree);
        ParsedClass again = parse(bytes);
        expected = dumpTree(firstCode(again.tree)->getFirstChild());
    }
    ASSERT_TRUE(deferred(code));
    EXPECT_EQ(dumpTree(code->getFirstChild()), expected);
    EXPECT_NE(expected.find(std::to_string(T::ATTR_LINE_NUMBER_TABLE) + "S"), std::string::npos);
}

TEST(DeferredChildren, NodesOutliveTheirTreeAndThread)
{
    // A class parsed on one thread, kept in parts, built and dropped on others.
    std::vector<unsigned char> bytes = fixture("modern/p/Shapes.class");
    RefAST code, name;
    std::thread([&] {
        ParsedClass c = parse(bytes);
        code = firstCode(c.tree);
        name = c.constantPool.at(1);
    }).join();
    std::string built;
    std::thread([&] { built = dumpTree(code->getFirstChild()); }).join();
    EXPECT_FALSE(built.empty());
    EXPECT_FALSE(name->getText().empty());
    code = RefAST();
    std::thread([&] { name = RefAST(); }).join();
}

TEST(NodeMemory, AFullConstantPoolIsDroppedOnASmallStack)
{
    // 65,535 pool entries: a list that releasing node by node, each inside the one before,
    // would need megabytes of stack for.
    ClassImage img;
    img.thisClass = img.classRef("a/B");
    img.superClass = img.classRef("java/lang/Object");
    while (img.poolCount < 65535)
        img.rawEntry({1, 0, 0});
    const std::vector<unsigned char> bytes = img.bytes();
    struct Job {
        const std::vector<unsigned char>* bytes;
        std::size_t entries = 0;
    } job{&bytes};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      auto* j = static_cast<Job*>(arg);
                      ParsedClass c = parse(*j->bytes);
                      j->entries = childrenOf(siblingsFrom(c.tree).at(2)).size();
                      return nullptr;
                  },
                  &job),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(job.entries, 65534u);
}

TEST(InputPaths, InPlaceAndTokensBuildTheSameTrees)
{
    std::vector<std::vector<unsigned char>> samples = {fixture("legacy/q/Old.class"), fixture("modern/p/Shapes.class"),
                                                       fixture("modern/p/Shapes$Circle.class")};
    std::vector<testsupport::ZipEntry> base = testsupport::readZipEntries(testsupport::javaBaseModule());
    for (std::size_t i = 0; i < base.size(); i += 97)
        samples.push_back(std::move(base[i].bytes));
    for (const std::vector<unsigned char>& bytes : samples) {
        const std::string fromTokens = dumpTree(parseFromTokens(bytes));
        EXPECT_EQ(dumpTree(parse(bytes).tree), fromTokens);
        EXPECT_EQ(fromTokens, referenceDump(bytes.data(), bytes.size()));
    }
}

TEST(InputPaths, EveryTruncationFailsAlikeInPlaceAndFromTokens)
{
    // Truncations inside Code bodies fail while the body is checked, before anything of it is
    // built: with the same exception and text as when it is built at once.
    for (const char* name : {"legacy/q/Old.class", "modern/p/Shapes.class"}) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> bytes = fixture(name);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + n);
            const std::string inPlace = failureOf([&] { parse(cut); });
            ASSERT_FALSE(inPlace.empty()) << n;
            ASSERT_EQ(inPlace, failureOf([&] { parseFromTokens(cut); })) << n;
        }
    }
}

TEST(InputPaths, CodeTablesPassedOverWhileCheckedReadAsWhenBuilt)
{
    // A Code body's exception table, line numbers and local variables, whose entries a check
    // passes over at once when the input holds them all: as a table, and with counts that claim
    // more entries than the attribute holds (they are then read from whatever follows).
    struct Case {
        const char* what;
        unsigned exceptions, lines, locals;  // entries claimed
    } cases[] = {
        {"counts as written", 2, 3, 2},
        {"line count beyond the table", 2, 5, 2},
        {"local count beyond the input", 2, 3, 0xFFFF},
        {"empty tables", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassImage img;
        img.thisClass = img.classRef("a/B");
        img.superClass = img.classRef("java/lang/Object");
        const unsigned code = img.utf8("Code"), lines = img.utf8("LineNumberTable"),
                       locals = img.utf8("LocalVariableTable"), name = img.utf8("m"), desc = img.utf8("()V");
        std::vector<unsigned char> lineTable, localTable, body;
        put2(lineTable, c.lines);
        for (unsigned i = 0; i < 3; ++i) {
            put2(lineTable, i);
            put2(lineTable, 10 + i);
        }
        put2(localTable, c.locals);
        for (unsigned i = 0; i < 2; ++i)
            for (unsigned v : {0u, 1u, name, desc, i})
                put2(localTable, v);
        put2(body, 2);
        put2(body, 1);
        put4(body, 1);
        put1(body, 0xB1);
        put2(body, c.exceptions);
        for (unsigned i = 0; i < c.exceptions; ++i)
            for (unsigned v : {0u, 1u, 0u, i})
                put2(body, v);
        put2(body, 2);
        for (const auto& a : {attribute(lines, lineTable), attribute(locals, localTable)})
            body.insert(body.end(), a.begin(), a.end());
        const std::vector<unsigned char> attr = attribute(code, body);
        put2(img.methods, 0x0001);
        put2(img.methods, name);
        put2(img.methods, desc);
        put2(img.methods, 1);
        img.methods.insert(img.methods.end(), attr.begin(), attr.end());
        img.methodsCount = 1;
        const std::vector<unsigned char> bytes = img.bytes();

        const std::string whole = failureOf([&] { parseFromTokens(bytes); });
        ASSERT_EQ(failureOf([&] { parse(bytes); }), whole);
        if (whole.empty()) {
            EXPECT_EQ(dumpTree(parse(bytes).tree), dumpTree(parseFromTokens(bytes)));
        }
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + n);
            ASSERT_EQ(failureOf([&] { parse(cut); }), failureOf([&] { parseFromTokens(cut); })) << n;
        }
    }
}

namespace {

// The pool list of a parse: one slot per pool index, each the very node the tree holds for it.
void expectPoolListOf(const ParsedClass& c)
{
    const RefAST pool = siblingsFrom(c.tree).at(2);
    const std::vector<RefAST> entries = childrenOf(pool);
    ASSERT_EQ(c.constantPool.size(), entries.size() + 1);
    EXPECT_FALSE(c.constantPool[0]);
    for (std::size_t k = 1; k < c.constantPool.size(); ++k) {
        if (entries[k - 1]->getType() == T::CONSTANT_CONTINUED)
            EXPECT_FALSE(c.constantPool[k]) << k;
        else
            EXPECT_EQ(c.constantPool[k].get(), entries[k - 1].get()) << k;
    }
}

} // namespace

TEST(PoolList, EachParseGetsItsOwnWhateverCameBefore)
{
    // Parses one after another and side by side, large pools and small, with failed parses
    // between them: each list is exactly its own class's.
    std::vector<std::vector<unsigned char>> inputs = {fixture("modern/p/Shapes.class"), fixture("legacy/q/Old.class")};
    std::vector<testsupport::ZipEntry> base = testsupport::readZipEntries(testsupport::javaBaseModule());
    std::sort(base.begin(), base.end(), [](const auto& a, const auto& b) { return a.bytes.size() > b.bytes.size(); });
    inputs.insert(inputs.begin() + 1, base[0].bytes);  // the largest class of java.base
    inputs.push_back(base[base.size() / 2].bytes);
    const std::vector<unsigned char> truncated(inputs[1].begin(), inputs[1].begin() + inputs[1].size() / 2);

    auto run = [&](int rounds) {
        for (int r = 0; r < rounds; ++r)
            for (const auto& bytes : inputs) {
                expectPoolListOf(parse(bytes));
                EXPECT_THROW(parse(truncated), antlr::ANTLRException);
            }
    };
    run(2);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(run, 5);
    for (std::thread& t : threads)
        t.join();
}

TEST(NodeMemory, NodesStillHeldSurviveTheirTreeWhileLaterTreesReuseItsMemory)
{
    // The nodes of a dropped tree give their memory to the next trees, except those something
    // still holds: a member, a pool entry, an unbuilt Code body and a subtree linked under a
    // node of another tree. Later parses, built in full and dropped, must leave them as they were.
    const std::vector<unsigned char> bytes = fixture("modern/p/Shapes.class");
    std::string method, entry, code, linked;
    RefAST heldMethod, heldEntry, heldCode, foreignParent;
    {
        ParsedClass c = parse(bytes);
        heldMethod = childrenOf(siblingsFrom(c.tree).at(5)).at(0);
        heldEntry = c.constantPool.at(1);
        heldCode = firstCode(c.tree);
        foreignParent = RefAST(new StringAST(T::ATTRIBUTES, std::string()));
        foreignParent->setFirstChild(childrenOf(siblingsFrom(c.tree).at(3)).at(0));

        ParsedClass fresh = parse(bytes);
        method = dumpTree(childrenOf(siblingsFrom(fresh.tree).at(5)).at(0));
        entry = fresh.constantPool.at(1)->getText();
        code = dumpTree(firstCode(fresh.tree)->getFirstChild());
        linked = dumpTree(childrenOf(siblingsFrom(fresh.tree).at(3)).at(0));
    }
    ASSERT_TRUE(deferred(heldCode));
    std::vector<testsupport::ZipEntry> base = testsupport::readZipEntries(testsupport::javaBaseModule());
    for (std::size_t i = 0; i < base.size(); i += base.size() / 50) {
        ParsedClass other = parse(base[i].bytes);
        EXPECT_FALSE(dumpTree(other.tree).empty());
    }
    EXPECT_EQ(dumpTree(heldMethod), method);
    EXPECT_EQ(heldEntry->getText(), entry);
    EXPECT_EQ(dumpTree(heldCode->getFirstChild()), code);
    EXPECT_EQ(dumpTree(foreignParent->getFirstChild()), linked);
    foreignParent = RefAST();
    heldMethod = RefAST();
    ParsedClass again = parse(bytes);
    EXPECT_EQ(dumpTree(firstCode(again.tree)->getFirstChild()), code);
}

TEST(NodeMemory, KeptBytesAnswerAlikeAndCopiesOutliveTheirTree)
{
    // A method's code stays as bytes in its tree's memory; every way of reading it agrees, and a
    // copy holds the bytes itself once the tree is gone and its memory serves other trees.
    const std::vector<unsigned char> bytes = fixture("legacy/q/Old.class");
    RefAST copy;
    std::vector<unsigned char> expected;
    std::string text;
    {
        ParsedClass c = parse(bytes);
        auto* code = dynamic_cast<ByteArrayAST*>(childrenOf(firstCode(c.tree)).at(2).get());
        ASSERT_NE(code, nullptr);
        expected = code->getValue();
        ASSERT_FALSE(expected.empty());
        text = code->getText();
        EXPECT_EQ(code->getByteCount(), static_cast<int>(expected.size()));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), code->getBytes()));
        copy = code->clone();
        EXPECT_EQ(code->value(), expected);
        EXPECT_EQ(code->getText(), text);
    }
    for (int i = 0; i < 20; ++i)
        dumpTree(parse(fixture("modern/p/Shapes.class")).tree);
    auto* kept = dynamic_cast<ByteArrayAST*>(copy.get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getValue(), expected);
    EXPECT_EQ(kept->getText(), text);
}
