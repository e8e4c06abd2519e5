/*
 * End-to-end tests that parse class files through parseClassBytes and check the ParsedClass each
 * parse returns. They cover the seven top-level tree items, the constant pool list that shares the
 * tree's pool nodes, and the class name, interface and native flags and version bytes. Fixtures
 * are read from under FIXTURES_DIR, synthetic classes come from ClassImage, and the whole
 * java.base module is parsed as a broad check. RecordingServices, installed for a scope by
 * ServicesScope, records which supertypes the parser loads and which class-path root it derives
 * from a file path. The thread tests check that trees and type names survive parses on other
 * threads.
 */
#include "ClassImage.hpp"
#include "TreeHelpers.hpp"

#include "ByteInputBuffer.hpp"
#include "ClassFileLexer.hpp"
#include "ClassFileParser.hpp"
#include "ClassPathServices.hpp"
#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

using antlr::RefAST;
using T = ClassFileTokenTypes;

namespace {

// Reads the bytes of a fixture file found under the FIXTURES_DIR directory.
std::vector<unsigned char> fixture(const std::string& relative)
{
    return testsupport::readFileBytes(std::string(FIXTURES_DIR) + "/" + relative);
}

// An empty path is passed when none is given. The path tests show that a non-empty path is matched
// against the class name and yields a class-path root.
ParsedClass parse(const std::vector<unsigned char>& bytes, const std::string& path = std::string())
{
    return parseClassBytes(bytes.data(), bytes.size(), path);
}

// Records what the parser asks of the class path.
struct RecordingServices : ClassPathServices {
    // Supertype names in the order the parser asked for them, as internal names with slashes.
    std::vector<std::string> loads;
    // Class-path roots the parser derived from the file path it was given.
    std::vector<std::string> roots;
    void loadClass(const std::string& name) override { loads.push_back(name); }
    void addClassPathEntry(const std::string& root) override { roots.push_back(root); }
};

// Installs the recorder as the class-path services for its lifetime and uninstalls it on
// destruction, so even an early return from an ASSERT leaves no pointer to a destroyed recorder
// installed.
struct ServicesScope {
    RecordingServices services;
    ServicesScope() { setClassPathServices(&services); }
    ~ServicesScope() { setClassPathServices(nullptr); }
};

// The text of the UTF-8 entry a name index points at.
std::string utf8At(const ParsedClass& c, unsigned index)
{
    // Index 0, any index past the pool and the empty slot after a long or double all give "?"
    // instead of failing.
    return index < c.constantPool.size() && c.constantPool[index] ? c.constantPool[index]->getText() : "?";
}

RefAST sibling(const ParsedClass& c, int n)
{
    // at throws std::out_of_range when the tree has fewer than n+1 top-level items.
    return siblingsFrom(c.tree).at(n);
}

} // namespace

TEST(ParseFixtures, ClassLevelTreeHasTheSevenItems)
{
    ParsedClass c = parse(fixture("legacy/q/Old.class"));
    EXPECT_EQ(c.className, "q/Old");
    EXPECT_FALSE(c.isInterface);
    EXPECT_TRUE(c.hasNativeMethods);
    // --release 7: major 51, minor 0, as the bytes stand in the file.
    EXPECT_EQ(std::vector<unsigned char>(c.versionBytes, c.versionBytes + 4), (std::vector<unsigned char>{0, 0, 0, 51}));

    std::vector<RefAST> items = siblingsFrom(c.tree);
    EXPECT_EQ(typesOf(items), (std::vector<int>{T::MAGIC_NUMBER, T::VERSION, T::CONSTANT_POOL, T::THIS_CLASS, T::FIELDS,
                                                T::METHODS, T::ATTRIBUTES}));
    EXPECT_EQ(typesOf(childrenOf(items[1])), (std::vector<int>{T::MINOR, T::MAJOR}));
    EXPECT_EQ(shortValue(childrenOf(items[1])[1]), 51u);

    // Pool: child k stands for index k; the pool list shares the very nodes.
    std::vector<RefAST> pool = childrenOf(items[2]);
    // The pool count is one more than the number of entries, since index 0 has no entry: a count
    // of 30 gives 29 children.
    EXPECT_EQ(pool.size() + 1, shortValue(items[2]));
    ASSERT_EQ(c.constantPool.size(), shortValue(items[2]));
    // Child k-1 stands for index k. The continued slot after a long or double is present in the
    // tree but null in the list.
    for (std::size_t k = 1; k < c.constantPool.size(); ++k) {
        if (pool[k - 1]->getType() == T::CONSTANT_CONTINUED)
            EXPECT_FALSE(c.constantPool[k]);
        else
            EXPECT_EQ(c.constantPool[k].get(), pool[k - 1].get());
    }

    std::vector<RefAST> decl = childrenOf(items[3]);
    EXPECT_EQ(typesOf(decl), (std::vector<int>{T::ACCESS_FLAGS, T::CLASS_INFO, T::EXTENDS, T::IMPLEMENTS}));
    std::vector<RefAST> ifaces = childrenOf(decl[3]);
    ASSERT_EQ(ifaces.size(), 2u);

    std::vector<RefAST> fields = childrenOf(items[4]);
    EXPECT_EQ(fields.size(), shortValue(items[4]));
    std::map<std::string, RefAST> fieldByName;
    for (const RefAST& f : fields) {
        std::vector<RefAST> parts = childrenOf(f);
        EXPECT_EQ(typesOf(parts), (std::vector<int>{T::ACCESS_FLAGS, T::NAME, T::TYPE, T::FIELD_ATTRIBUTES}));
        // The NAME child holds a pool index, and the map keys each field by the UTF-8 text that
        // index points at.
        fieldByName[utf8At(c, shortValue(parts[1]))] = f;
    }
    ASSERT_TRUE(fieldByName.count("MIN"));
    std::vector<RefAST> minAttrs = childrenOf(childrenOf(fieldByName["MIN"])[3]);
    ASSERT_EQ(minAttrs.size(), 1u);
    EXPECT_EQ(minAttrs[0]->getType(), T::ATTRIBUTE_INFO_LENGTH);
    // MIN's only attribute is a length node whose child, ConstantValue, holds a pool index. Here
    // that index points at a LongAST holding the smallest 64-bit value.
    RefAST constant = childrenOf(minAttrs[0]).at(0);
    EXPECT_EQ(constant->getType(), T::ATTR_CONSTANT_VALUE);
    auto* minValue = dynamic_cast<LongAST*>(c.constantPool.at(shortValue(constant)).get());
    ASSERT_NE(minValue, nullptr);
    EXPECT_EQ(minValue->getValue(), INT64_MIN);

    // run(): a Code attribute with an exception table and nested debug attributes.
    bool sawRun = false;
    for (const RefAST& m : childrenOf(items[5])) {
        std::vector<RefAST> parts = childrenOf(m);
        EXPECT_EQ(typesOf(parts), (std::vector<int>{T::ACCESS_FLAGS, T::NAME, T::SIGNATURE, T::METHOD_ATTRIBUTES}));
        if (utf8At(c, shortValue(parts[1])) != "run")
            continue;
        sawRun = true;
        // Method attributes nest as the list, then a length node, then the attribute body, so the
        // Code node sits two levels below the list.
        RefAST code = childrenOf(childrenOf(parts[3]).at(0)).at(0);
        ASSERT_EQ(code->getType(), T::ATTR_CODE);
        std::vector<RefAST> body = childrenOf(code);
        EXPECT_EQ(typesOf(body), (std::vector<int>{T::MAXSTACK, T::MAXLOCALS, T::CODE_BYTES, T::ATTR_EXCEPTIONS, T::DEBUG_ATTRIBUTES}));
        // run() must have at least two handlers, and each handler holds its four u2 fields as
        // children.
        EXPECT_GE(childrenOf(body[3]).size(), 2u);
        EXPECT_EQ(typesOf(childrenOf(childrenOf(body[3])[0])), (std::vector<int>{T::START_PC, T::END_PC, T::HANDLER_PC, T::CATCH_TYPE}));
        std::vector<RefAST> debug = childrenOf(body[4]);
        ASSERT_FALSE(debug.empty());
        EXPECT_EQ(childrenOf(debug[0]).at(0)->getType(), T::ATTR_LINE_NUMBER_TABLE);
    }
    EXPECT_TRUE(sawRun);
}

TEST(ParseFixtures, InterfacesAndVersions)
{
    struct Case {
        const char* file;
        const char* name;
        bool isInterface;
        bool natives;
        unsigned major;
    } cases[] = {
        {"legacy/q/Marker.class", "q/Marker", true, false, 51},
        {"legacy/q/Old$Holder.class", "q/Old$Holder", false, false, 51},
        {"modern/p/Shapes$Shape.class", "p/Shapes$Shape", true, false, 61},
        {"modern/p/Shapes$Circle.class", "p/Shapes$Circle", false, false, 61},
        {"modern/p/Shapes$Nested.class", "p/Shapes$Nested", false, true, 61},
        {"modern/p/Shapes$1.class", "p/Shapes$1", false, false, 61},
    };
    // For each fixture, the fourth top-level item must be THIS_INTERFACE exactly when isInterface
    // is set, and THIS_CLASS otherwise.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        ParsedClass c = parse(fixture(k.file));
        EXPECT_EQ(c.className, k.name);
        EXPECT_EQ(c.isInterface, k.isInterface);
        EXPECT_EQ(c.hasNativeMethods, k.natives);
        // versionBytes holds minor then major, each as two big-endian bytes, so byte 3 is the low
        // byte of major.
        EXPECT_EQ(c.versionBytes[3], k.major);
        EXPECT_EQ(sibling(c, 3)->getType(), k.isInterface ? T::THIS_INTERFACE : T::THIS_CLASS);
    }
}

TEST(ParseFixtures, NewerPoolEntriesKeepIndicesRight)
{
    // Lambdas and string concatenation bring MethodHandle, MethodType and InvokeDynamic entries.
    ParsedClass c = parse(fixture("modern/p/Shapes.class"));
    // Counts entry types across the pool to show each newer kind occurs at least once. A misread
    // entry width would shift every later index and the attributes after the pool.
    std::map<int, int> seen;
    for (const RefAST& e : childrenOf(sibling(c, 2)))
        ++seen[e->getType()];
    EXPECT_GT(seen[T::CONSTANT_INVOKEDYNAMIC], 0);
    EXPECT_GT(seen[T::CONSTANT_METHODHANDLE], 0);
    EXPECT_GT(seen[T::CONSTANT_METHODTYPE], 0);
    for (const RefAST& e : childrenOf(sibling(c, 2))) {
        if (e->getType() == T::CONSTANT_METHODHANDLE) {
            std::vector<RefAST> parts = childrenOf(e);
            EXPECT_EQ(typesOf(parts), (std::vector<int>{T::TAG, T::INDEX}));
            // A MethodHandle's TAG is its reference kind, 1 to 9, and its INDEX must point at a
            // field, method or interface-method reference.
            EXPECT_GE(shortValue(parts[0]), 1u);
            EXPECT_LE(shortValue(parts[0]), 9u);
            EXPECT_EQ(c.constantPool.at(shortValue(parts[1]))->getType() == T::CONSTANT_METHODREF ||
                          c.constantPool.at(shortValue(parts[1]))->getType() == T::CONSTANT_INTERFACEMETHODREF ||
                          c.constantPool.at(shortValue(parts[1]))->getType() == T::CONSTANT_FIELDREF,
                      true);
        }
        if (e->getType() == T::CONSTANT_INVOKEDYNAMIC) {
            std::vector<RefAST> parts = childrenOf(e);
            EXPECT_EQ(typesOf(parts), (std::vector<int>{T::INDEX, T::NAME_AND_TYPE_INDEX}));
            EXPECT_EQ(c.constantPool.at(shortValue(parts[1]))->getType(), T::CONSTANT_NAMEANDTYPE);
        }
    }
    // The attributes after the pool still resolve their names: SourceFile is known.
    bool sourceFile = false;
    // Each attribute is a length node whose first child is the parsed body, so the body's type
    // shows whether its name was recognised.
    for (const RefAST& a : childrenOf(sibling(c, 6)))
        sourceFile |= childrenOf(a).at(0)->getType() == T::ATTR_SOURCE_FILE;
    EXPECT_TRUE(sourceFile);
}

TEST(ParseFixtures, UnknownAttributesKeepTheirBytesAndName)
{
    // Records, nest members and stack-map tables are attributes the grammar keeps as raw bytes.
    ParsedClass c = parse(fixture("modern/p/Shapes$Circle.class"));
    std::vector<std::string> names;
    // Only unknown bodies are checked. Each holds the attribute name as its single child, and its
    // byte array is as long as the value of the IntAST length node above it.
    for (const RefAST& a : childrenOf(sibling(c, 6))) {
        RefAST body = childrenOf(a).at(0);
        if (body->getType() != T::ATTR_UNKNOWN)
            continue;
        std::vector<RefAST> kids = childrenOf(body);
        ASSERT_EQ(kids.size(), 1u);
        EXPECT_EQ(kids[0]->getType(), T::UNKNOWN_ATTRIBUTE_NAME);
        names.push_back(kids[0]->getText());
        auto* length = dynamic_cast<IntAST*>(a.get());
        EXPECT_EQ(static_cast<int>(dynamic_cast<ByteArrayAST*>(body.get())->value().size()), length->getValue());
    }
    // Circle is a record, so a Record attribute must be among the unknown ones.
    EXPECT_NE(std::find(names.begin(), names.end(), "Record"), names.end());
}

// Parses every entry of the java.base module and counts parse exceptions instead of stopping at
// the first. It also checks that each classes/ entry's path matches the parsed class name, leaving
// module-info out of that check. The lower bounds on entries, interfaces and native classes make
// an empty or wrong module fail.
TEST(ParseJdk, EveryClassOfJavaBaseParses)
{
    std::vector<testsupport::ZipEntry> entries = testsupport::readZipEntries(testsupport::javaBaseModule());
    ASSERT_GT(entries.size(), 5000u);
    std::size_t failures = 0, interfaces = 0, natives = 0;
    for (const auto& e : entries) {
        try {
            ParsedClass c = parse(e.bytes);
            ASSERT_TRUE(c.tree);
            // rfind from position 0 can only match at the start, so this is a prefix test for
            // "classes/".
            if (e.name.rfind("classes/", 0) == 0 && e.name != "classes/module-info.class") {
                EXPECT_EQ("classes/" + c.className + ".class", e.name);
            }
            interfaces += c.isInterface;
            natives += c.hasNativeMethods;
        } catch (const antlr::ANTLRException& ex) {
            ++failures;
            ADD_FAILURE() << e.name << ": " << ex.getMessage();
        }
    }
    EXPECT_EQ(failures, 0u);
    EXPECT_GT(interfaces, 100u);
    EXPECT_GT(natives, 50u);
}

// Supertypes are loaded in file order, the super class first and then each interface. With no path
// given, no class-path root is added.
TEST(ParseSupertypes, LoadedInFileOrderThroughTheClassPath)
{
    ServicesScope scope;
    parse(fixture("legacy/q/Old.class"));
    EXPECT_EQ(scope.services.loads, (std::vector<std::string>{"java/lang/Object", "java/lang/Runnable", "java/io/Serializable"}));
    EXPECT_TRUE(scope.services.roots.empty());

    scope.services.loads.clear();
    ClassImage img;
    // A class naming itself java/lang/Object with super_class 0 must load nothing. Its EXTENDS
    // child still holds index 0, and its IMPLEMENTS list is empty.
    img.thisClass = img.classRef("java/lang/Object");
    parse(img.bytes());
    EXPECT_TRUE(scope.services.loads.empty()) << "super_class 0 loads nothing";
    ParsedClass c = parse(img.bytes());
    RefAST extends = childrenOf(sibling(c, 3)).at(2);
    EXPECT_EQ(shortValue(childrenOf(extends).at(0)), 0u);
    EXPECT_TRUE(childrenOf(childrenOf(sibling(c, 3)).at(3)).empty());
}

// The root is the file path with "/<className>.class" cut from its end. The match is
// case-sensitive, must be the whole suffix and must start after a separator. A path failing any of
// these throws "Wrong Path!" and adds no root. The last case shows that only the trailing
// occurrence counts, and that an empty or bare-slash remainder gives "." or "/".
TEST(ParsePath, ClassPathRootFromTheFilePath)
{
    struct Case {
        const char* path;
        const char* root;  // null: "Wrong Path!"
    } cases[] = {
        {"/work/classes/q/Old.class", "/work/classes"},
        {"classes/q/Old.class", "classes"},
        {"q/Old.class", "."},
        {"/q/Old.class", "/"},
        {"/work/classes/Q/Old.class", nullptr},   // letter case counts
        {"/work/classes/q/Old.class.bak", nullptr},
        {"/work/classes/xq/Old.class", nullptr},  // must follow a separator
        {"/work/q/Old.class/other/q/Old.class", "/work/q/Old.class/other"},
    };
    std::vector<unsigned char> bytes = fixture("legacy/q/Old.class");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        // A fresh scope for each case, so roots and loads recorded in one case never carry into
        // the next.
        ServicesScope scope;
        if (!k.root) {
            try {
                parse(bytes, k.path);
                ADD_FAILURE() << "accepted";
            } catch (const antlr::ANTLRException& ex) {
                EXPECT_EQ(ex.getMessage(), "Wrong Path!");
            }
            EXPECT_TRUE(scope.services.roots.empty());
            continue;
        }
        ParsedClass c = parse(bytes, k.path);
        EXPECT_EQ(c.classPathRoot, k.root);
        EXPECT_EQ(scope.services.roots, std::vector<std::string>{k.root});
        // The root is added before the supertypes are loaded, so they can be found under it.
        EXPECT_FALSE(scope.services.loads.empty());
    }
}

// Calls resolveClassName directly on a parser that has read a synthetic class. A CLASS_INFO index
// resolves only when it points at a Class entry whose name index points at UTF-8 text. Index 0, a
// UTF-8 entry, a Class entry with an out-of-range name, an index past the pool, a node of another
// type and a null node all give an empty string.
TEST(ParseResolve, ClassNamesThroughThePool)
{
    ClassImage img;
    unsigned self = img.classRef("a/B");
    unsigned str = img.utf8("not a class");
    // Tag 7 is a Class entry. Its name index 0x0063 is 99, well past this small pool.
    img.rawEntry({7, 0x00, 0x63});  // a Class entry whose name index is out of range
    unsigned bad = img.poolCount - 1;
    img.thisClass = self;
    img.superClass = img.classRef("java/lang/Object");
    std::vector<unsigned char> bytes = img.bytes();
    ByteInputBuffer input(bytes.data(), bytes.size());
    ClassFileLexer lexer(input);
    ClassFileParser parser(lexer);
    antlr::ASTFactory factory;
    parser.initializeASTFactory(factory);
    // The node classes are registered and the factory is set on the parser before classFile runs,
    // so the tree is built from the registered classes.
    parser.setASTFactory(&factory);
    parser.classFile("");
    EXPECT_EQ(parser.getClassName(), "a/B");
    auto resolve = [&](int type, unsigned index) { return parser.resolveClassName(RefAST(new ShortAST(type, index))); };
    EXPECT_EQ(resolve(T::CLASS_INFO, self), "a/B");
    EXPECT_EQ(resolve(T::CLASS_INFO, 0), "");
    EXPECT_EQ(resolve(T::CLASS_INFO, str), "");
    EXPECT_EQ(resolve(T::CLASS_INFO, bad), "");
    EXPECT_EQ(resolve(T::CLASS_INFO, 4000), "");
    EXPECT_EQ(resolve(T::NAME, self), "");
    EXPECT_EQ(parser.resolveClassName(RefAST()), "");
}

TEST(ParseThreads, TreesOutliveTheThreadThatMadeThem)
{
    // Node memory is recycled per thread; trees made on worker threads are dropped elsewhere.
    std::vector<unsigned char> bytes = fixture("modern/p/Shapes.class");
    std::vector<RefAST> trees(4);
    std::vector<std::thread> workers;
    // Each worker replaces its slot's tree twenty times, so earlier trees are freed on that
    // worker, and the last one outlives the join.
    for (std::size_t i = 0; i < trees.size(); ++i)
        workers.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round)
                trees[i] = parse(bytes).tree;
        });
    for (std::thread& t : workers)
        t.join();
    for (const RefAST& t : trees)
        EXPECT_EQ(siblingsFrom(t).size(), 7u);
    // Clearing drops the worker-made trees on the main thread, and the parse after it shows the
    // main thread can still build trees.
    trees.clear();
    EXPECT_EQ(siblingsFrom(parse(bytes).tree).size(), 7u);
}

TEST(ParseThreads, NodesKeepTheirTypeNamesWhileOtherThreadsParse)
{
    // Every parse on one thread must leave the names that nodes on other threads read alone.
    std::vector<unsigned char> bytes = fixture("modern/p/Shapes.class");
    // A parse on this thread before the workers start gives typeName its names to read.
    parse(bytes);
    std::atomic<bool> parsing{true};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int round = 0; round < 300; ++round)
                parse(bytes);
        });
    // A separate thread joins the workers and only then clears the flag, so the main thread keeps
    // reading names for as long as any worker parses.
    std::thread stopper([&] {
        for (std::thread& t : workers)
            t.join();
        parsing = false;
    });
    const ShortAST node(T::ITEM_OBJECT, 3);
    long reads = 0, wrong = 0;
    // reads == 0 forces at least one read, even when the workers finish before this loop starts.
    while (parsing || reads == 0) {
        const char* name = node.typeName();
        wrong += name == nullptr || std::string(name) != "ITEM_OBJECT";
        ++reads;
    }
    stopper.join();
    EXPECT_EQ(wrong, 0) << "of " << reads << " reads";
}
