// The Java delegator class that the builder synthesises: byte for byte where the layout is
// fixed, the methods that the walk of the supertypes selects, and the orderly failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <antlr/ANTLRException.hpp>
#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileBytes.hpp"
#include "ClassFileTokenTypes.hpp"
#include "Delegator.hpp"
#include "DelegatorClassGenerator.hpp"
#include "ProxyGenerator.hpp"
#include "Shell.hpp"
#include "TestSupport.hpp"
#include "TempFolders.hpp"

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

// The records the builder handed over: name, descriptor and flags of each, in set order.
std::string records(const DelegatedMethods& d) {
    std::string out;
    for (const MethodInfo& m : d.all()) {
        char flags[8];
        std::snprintf(flags, sizeof flags, "%04x", m.accessFlags);
        out += m.getName() + m.getDescriptor() + " " + flags + ";";
    }
    return out;
}

} // namespace

TEST_F(Synthesis, TinyByteForByte) {
    GenerationContext run;
    ProxyGenerator g(run, "dlgfix.Tiny");
    DelegatedMethods d(&g);
    DelegatorClass c = synthesizeDelegator(fixtureTree("dlgfix/Tiny"), &d, Unheard());
    EXPECT_EQ(c.newClassName, "dlgfix/DelegatorTiny");

    testsupport::ClassFileBytes b;
    b.u4(0xCAFEBABE).u2(3).u2(45).u2(44);
    b.utf8("dlgfix/DelegatorTiny").cls(1);
    b.utf8("dlgfix/Tiny").cls(3);
    b.utf8("Code").utf8("peer").utf8("J");
    b.utf8("<init>").utf8("()V").utf8("equals").utf8("(Ljava/lang/Object;)Z").utf8("hashCode").utf8("()I");
    b.utf8("size").utf8("toString").utf8("()Ljava/lang/String;");
    b.nameAndType(8, 9).methodref(4, 17).nameAndType(6, 7).fieldref(2, 19);
    // Each method's companion, then the superclass's method of its key, which answers while
    // the object is not bound to its C++ one.
    b.utf8("native0equals").utf8("(JLjava/lang/Object;)Z").nameAndType(21, 22).methodref(2, 23);
    b.nameAndType(10, 11).methodref(4, 25);
    b.utf8("native0hashCode").utf8("(J)I").nameAndType(27, 28).methodref(2, 29);
    b.nameAndType(12, 13).methodref(4, 31);
    b.utf8("native0size").nameAndType(33, 28).methodref(2, 34);
    b.nameAndType(14, 13).methodref(4, 36);
    b.utf8("native0toString").utf8("(J)Ljava/lang/String;").nameAndType(38, 39).methodref(2, 40);
    b.nameAndType(15, 16).methodref(4, 42);
    b.u2(0x0021).u2(2).u2(4).u2(0);
    b.u2(1).u2(0).u2(6).u2(7).u2(0);
    b.u2(9);
    // The constructor calls the superclass's of the same descriptor.
    b.u2(0x0001).u2(8).u2(9).u2(1).code(5, 1, 1, {0x2a, 0xb7, 0x00, 0x12, 0xb1});
    // if (peer == 0) return super.m(...); else return native0m(peer, ...).
    b.u2(0x0101).u2(21).u2(22).u2(0);
    b.u2(0x0001).u2(10).u2(11).u2(1).code(5, 4, 2, {0x2a, 0xb4, 0x00, 0x14, 0x09, 0x94, 0x9a, 0x00, 0x09, 0x2a, 0x2b,
                                                     0xb7, 0x00, 0x1a, 0xac, 0x2a, 0x2a, 0xb4, 0x00, 0x14, 0x2b, 0xb6,
                                                     0x00, 0x18, 0xac});
    b.u2(0x0101).u2(27).u2(28).u2(0);
    b.u2(0x0001).u2(12).u2(13).u2(1).code(5, 4, 1, {0x2a, 0xb4, 0x00, 0x14, 0x09, 0x94, 0x9a, 0x00, 0x08, 0x2a, 0xb7,
                                                     0x00, 0x20, 0xac, 0x2a, 0x2a, 0xb4, 0x00, 0x14, 0xb6, 0x00, 0x1e,
                                                     0xac});
    b.u2(0x0101).u2(33).u2(28).u2(0);
    b.u2(0x0001).u2(14).u2(13).u2(1).code(5, 4, 1, {0x2a, 0xb4, 0x00, 0x14, 0x09, 0x94, 0x9a, 0x00, 0x08, 0x2a, 0xb7,
                                                     0x00, 0x25, 0xac, 0x2a, 0x2a, 0xb4, 0x00, 0x14, 0xb6, 0x00, 0x23,
                                                     0xac});
    b.u2(0x0101).u2(38).u2(39).u2(0);
    b.u2(0x0001).u2(15).u2(16).u2(1).code(5, 4, 1, {0x2a, 0xb4, 0x00, 0x14, 0x09, 0x94, 0x9a, 0x00, 0x08, 0x2a, 0xb7,
                                                     0x00, 0x2b, 0xb0, 0x2a, 0x2a, 0xb4, 0x00, 0x14, 0xb6, 0x00, 0x29,
                                                     0xb0});
    b.u2(0);
    EXPECT_EQ(hexOf(c.bytes), hexOf(b.data));

    EXPECT_EQ(records(d), "<init>()V 0001;equals(Ljava/lang/Object;)Z 0001;hashCode()I 0001;"
                          "native0equals(JLjava/lang/Object;)Z 0101;native0hashCode(J)I 0101;"
                          "native0size(J)I 0101;native0toString(J)Ljava/lang/String; 0101;size()I 0001;"
                          "toString()Ljava/lang/String; 0001;");
}

namespace {

// The keys of the concrete methods and constructors that the builder handed over, in set order.
std::string delegatedKeys(const DelegatedMethods& d) {
    std::string out;
    for (const MethodInfo& m : d.all())
        if ((m.accessFlags & ACC_NATIVE) == 0)
            out += m.getName() + m.getDescriptor() + ";";
    return out;
}

std::string delegatedKeysOf(antlr::RefAST tree) {
    GenerationContext run;
    ProxyGenerator g(run, "");
    DelegatedMethods d(&g);
    synthesizeDelegator(tree, &d, Unheard());
    return delegatedKeys(d);
}

// The class-file tree of a synthesised class read back through the parser.
RefAST readBack(const DelegatorClass& c) {
    return parseClassBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()).tree;
}

// The text of the Utf8 entry that a Class entry of a parsed tree names.
std::string classNameAt(RefAST tree, unsigned short classIndex) {
    const std::vector<RefAST> pool = children(findNode(tree, T::CONSTANT_POOL));
    return pool.at(pool.at(classIndex - 1u)->getType() == T::CONSTANT_CLASS ? shortOf(pool.at(classIndex - 1u)) - 1u : 0)
        ->getText();
}

// Keys as delegatedKeys lists them.
std::string keys(std::initializer_list<const char*> list) {
    std::string out;
    for (const char* key : list)
        out += std::string(key) + ";";
    return out;
}

} // namespace

TEST_F(Synthesis, MethodsSelectedAcrossTheWalk) {
    struct Case {
        const char* type;
        std::string expected;
    } cases[] = {
        // Public, neither static, final nor native; public and protected constructors of the
        // class itself.
        {"dlgfix/Plain",
         keys({"<init>()V", "<init>(ILjava/lang/String;[I)V", "<init>(J)V", "equals(Ljava/lang/Object;)Z", "fail()V",
               "hashCode()I", "label()Ljava/lang/String;", "put(JLjava/lang/Object;)V", "scale(JDFSBCZ)J", "self()Ldlgfix/Plain;",
               "size()I", "split(Ljava/lang/String;)[Ljava/lang/String;", "toString()Ljava/lang/String;", "twice(I)I",
               "twice([I)[I"})},
        // The compiler's bridge compareTo(Object) keeps calling compareTo(Square); a
        // superinterface adds no constructor.
        {"dlgfix/Square",
         keys({"<init>(D)V", "area()D", "compareTo(Ldlgfix/Square;)I", "describe()Ljava/lang/String;",
               "equals(Ljava/lang/Object;)Z", "hashCode()I", "name()Ljava/lang/String;", "toString()Ljava/lang/String;"})},
        // An interface: the default constructor, its default method; not its static one.
        {"dlgfix/Shape", keys({"<init>()V", "area()D", "describe()Ljava/lang/String;", "equals(Ljava/lang/Object;)Z",
                               "hashCode()I", "name()Ljava/lang/String;", "toString()Ljava/lang/String;"})},
        // A diamond: the shared interface's method once.
        {"dlgfix/Bottom", keys({"<init>()V", "bottom()I", "equals(Ljava/lang/Object;)Z", "hashCode()I", "left()I", "right()I",
                                "toString()Ljava/lang/String;", "top()I"})},
        // run() is final in Sealed; Runnable's run() after it does not undo that.
        {"dlgfix/Leaf",
         keys({"<init>()V", "count()I", "equals(Ljava/lang/Object;)Z", "hashCode()I", "leaf()I", "toString()Ljava/lang/String;"})},
        {"dlgfix/Named", keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "get()Ljava/lang/String;",
                               "hashCode()I", "toString()Ljava/lang/String;"})},
        // Its only constructor is protected: the delegator's calls it.
        {"dlgfix/Holder", keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "hashCode()I", "held()I", "toString()Ljava/lang/String;"})},
        // hello and twice reach Pub through the compiler's bridges from package-private Hidden.
        {"dlgfix/Pub", keys({"<init>()V", "<init>(Ljava/lang/String;)V", "equals(Ljava/lang/Object;)Z",
                             "hashCode()I", "hello()Ljava/lang/String;", "own()Ljava/lang/String;", "toString()Ljava/lang/String;",
                             "twice(I)I"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(delegatedKeysOf(fixtureTree(c.type)), c.expected) << c.type;
}

TEST_F(Synthesis, InterfaceInputBecomesAClassImplementingIt) {
    GenerationContext run;
    ProxyGenerator g(run, "");
    DelegatedMethods d(&g);
    g.setIsInterface(true);
    DelegatorClass c = synthesizeDelegator(fixtureTree("dlgfix/Shape"), &d, Unheard());
    EXPECT_FALSE(g.model().getIsInterface());
    RefAST tree = readBack(c);
    ASSERT_TRUE(tree);
    RefAST header = findNode(tree, T::THIS_CLASS);
    ASSERT_TRUE(header);
    EXPECT_FALSE(findNode(tree, T::THIS_INTERFACE));
    EXPECT_EQ(shortOf(header->getFirstChild()), 0x0021);
    const std::vector<RefAST> parts = children(header);
    EXPECT_EQ(classNameAt(tree, shortOf(parts.at(1))), "dlgfix/DelegatorShape");
    EXPECT_EQ(classNameAt(tree, shortOf(findNode(tree, T::EXTENDS)->getFirstChild())), "java/lang/Object");
    const std::vector<RefAST> implemented = children(findNode(tree, T::IMPLEMENTS));
    ASSERT_EQ(implemented.size(), 1u);
    EXPECT_EQ(classNameAt(tree, shortOf(implemented[0])), "dlgfix/Shape");
    RefAST version = findNode(tree, T::VERSION);
    EXPECT_EQ(shortOf(findNode(version->getFirstChild(), T::MINOR)), 3);
    EXPECT_EQ(shortOf(findNode(version->getFirstChild(), T::MAJOR)), 45);
    EXPECT_EQ(shortOf(findNode(tree, T::FIELDS)), 1);
    // The constructor, and a companion before each of the six methods (hashCode beside equals).
    EXPECT_EQ(shortOf(findNode(tree, T::METHODS)), 13);
    EXPECT_EQ(shortOf(findNode(tree, T::ATTRIBUTES)), 0);
}

TEST_F(Synthesis, TypesWithoutASuperclassGetJavaLangObject) {
    // java.lang.Object itself, and an interface whose class file names no superclass.
    DelegatorClass object = synthesizeDelegator(dlgtest::loadedTree("java.lang.Object"), nullptr, Unheard());
    EXPECT_EQ(object.newClassName, "jni/java/lang/DelegatorObject");
    RefAST tree = readBack(object);
    EXPECT_EQ(classNameAt(tree, shortOf(findNode(tree, T::EXTENDS)->getFirstChild())), "java/lang/Object");

    RefAST shape = fixtureTree("dlgfix/Shape");
    findNode(shape, T::EXTENDS)->setFirstChild(antlr::nullAST);
    tree = readBack(synthesizeDelegator(shape, nullptr, Unheard()));
    EXPECT_EQ(classNameAt(tree, shortOf(findNode(tree, T::EXTENDS)->getFirstChild())), "java/lang/Object");
}

TEST_F(Synthesis, NamesOfTheNewClass) {
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"java/util/Vector", "jni/java/util/DelegatorVector"},
        // A package of a platform module, as the class path tells.
        {"javax/swing/JButton", "jni/javax/swing/DelegatorJButton"},
        {"dlgfix/Plain", "dlgfix/DelegatorPlain"},
        {"a/b/Outer$Inner", "a/b/DelegatorOuter$Inner"},
        {"Top", "DelegatorTop"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelegatorClassGenerator::delegatorName(c.input), c.expected) << c.input;
}

TEST_F(Synthesis, SupertypesOffTheClassPathAreSkipped) {
    // Without the JDK, java/lang/Object cannot be loaded: its methods are missing, nothing fails.
    resetClassPath(std::string());
    addClassPathEntry(DLG_CLASSES);
    EXPECT_EQ(delegatedKeysOf(fixtureTree("dlgfix/Tiny")), "<init>()V;size()I;");
}

TEST_F(Synthesis, SuperTypeCyclesEnd) {
    const std::string dir = testsupport::makeTempFolder("cyc");
    ASSERT_EQ(mkdir((dir + "/dlgfix").c_str(), 0755), 0);
    const std::string b = dlgtest::readFile(std::string(DLG_CLASSES) + "/dlgfix/CycB.class");
    std::ofstream(dir + "/dlgfix/CycB.class", std::ios::binary) << b;
    const std::string a = dlgtest::readFile(std::string(DLG_CLASSES) + "/dlgfix/CycA.class");
    struct Case {
        const char* super;
        const char* expected;
    } cases[] = {
        // A extends B extends A: the loader refuses B, whose super types form a cycle, so only
        // A's own methods are walked, and the walk ends without java/lang/Object.
        {"dlgfix/CycB", "<init>()V;inA()I;"},
        {"dlgfix/CycA", "<init>()V;inA()I;"},
    };
    for (const Case& c : cases) {
        std::string patched = a;
        for (size_t at = patched.find("dlgfix/CycZ"); at != std::string::npos; at = patched.find("dlgfix/CycZ", at))
            patched.replace(at, 11, c.super);
        std::ofstream(dir + "/dlgfix/CycA.class", std::ios::binary | std::ios::trunc) << patched;
        resetClassPath(DLG_JAVA_HOME);
        addClassPathEntry(dir);
        testing::internal::CaptureStderr();
        antlr::RefAST tree = parseClassBytes(reinterpret_cast<const unsigned char*>(patched.data()), patched.size()).tree;
        EXPECT_EQ(delegatedKeysOf(tree), c.expected) << c.super;
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(std::system(("rm -rf " + shellQuoted(dir)).c_str()), 0);
}

TEST_F(Synthesis, BadPoolIndicesFailInAnOrderlyWay) {
    auto methodInfo = [](RefAST t) { return findNode(findNode(t, T::METHODS), T::METHOD_INFO); };
    auto firstOfType = [](RefAST t, int type) {
        unsigned short index = 1;
        for (RefAST e : children(findNode(t, T::CONSTANT_POOL))) {
            if (e->getType() == type)
                return index;
            ++index;
        }
        return static_cast<unsigned short>(0);
    };
    struct Case {
        const char* what;
        std::function<void(RefAST)> damage;
    } cases[] = {
        {"this_class beyond the pool",
         [](RefAST t) { dlgtest::setShortOf(children(findNode(t, T::THIS_CLASS)).at(1), 999); }},
        {"this_class naming a text",
         [&](RefAST t) { dlgtest::setShortOf(children(findNode(t, T::THIS_CLASS)).at(1), firstOfType(t, T::CONSTANT_UTF8)); }},
        {"super_class naming a text",
         [&](RefAST t) { dlgtest::setShortOf(findNode(t, T::EXTENDS)->getFirstChild(), firstOfType(t, T::CONSTANT_UTF8)); }},
        {"method name 0", [&](RefAST t) { dlgtest::setShortOf(findNode(methodInfo(t), T::NAME), 0); }},
        {"method name naming a class",
         [&](RefAST t) { dlgtest::setShortOf(findNode(methodInfo(t), T::NAME), firstOfType(t, T::CONSTANT_CLASS)); }},
        {"method descriptor beyond the pool",
         [&](RefAST t) { dlgtest::setShortOf(findNode(methodInfo(t), T::SIGNATURE), 4000); }},
        {"class name beyond the pool",
         [](RefAST t) { dlgtest::setShortOf(findNode(findNode(t, T::CONSTANT_POOL), T::CONSTANT_CLASS), 4000); }},
        {"name-and-type naming index 0",
         [](RefAST t) { dlgtest::setShortOf(findNode(findNode(t, T::CONSTANT_NAMEANDTYPE), T::NAME), 0); }},
    };
    for (const Case& c : cases) {
        RefAST tree = fixtureTree("dlgfix/Plain");
        c.damage(tree);
        GenerationContext run;
        ProxyGenerator g(run, "");
        DelegatedMethods d(&g);
        EXPECT_THROW(synthesizeDelegator(tree, &d, Unheard()), antlr::ANTLRException) << c.what;
        EXPECT_TRUE(d.all().empty()) << c.what;
    }
}

TEST_F(Synthesis, MalformedTreesRaiseRecognitionErrors) {
    GenerationContext run;
    ProxyGenerator g(run, "");
    DelegatedMethods d(&g);
    // No tree at all: the class could not be loaded.
    EXPECT_THROW(synthesizeDelegator(antlr::nullAST, &d, Unheard()), antlr::MismatchedTokenException);
    // A header node of another type.
    RefAST tree = fixtureTree("dlgfix/Tiny");
    findNode(tree, T::THIS_CLASS)->setType(T::FIELDS);
    EXPECT_THROW(synthesizeDelegator(tree, &d, Unheard()), antlr::NoViableAltException);
    // A method without its attribute list.
    tree = fixtureTree("dlgfix/Tiny");
    findNode(findNode(tree, T::METHOD_INFO)->getFirstChild(), T::SIGNATURE)->setNextSibling(antlr::nullAST);
    EXPECT_THROW(synthesizeDelegator(tree, &d, Unheard()), antlr::MismatchedTokenException);
    // An attribute node where none may stand.
    tree = fixtureTree("dlgfix/Tiny");
    RefAST attribute = findNode(findNode(tree, T::METHOD_ATTRIBUTES), T::ATTRIBUTE_INFO_LENGTH)->getFirstChild();
    attribute->setType(T::LINE_NUMBER_ENTRY);
    EXPECT_THROW(synthesizeDelegator(tree, &d, Unheard()), antlr::NoViableAltException);
    EXPECT_TRUE(d.all().empty());
}

TEST_F(Synthesis, InputPoolCopiedAsTheClassNumbersIt) {
    RefAST plain = fixtureTree("dlgfix/Plain");
    DelegatorClassGenerator copier(nullptr, 1);  // a supertype's walk: no assembly
    copier.classFile(plain);
    const std::vector<RefAST> entries = children(findNode(plain, T::CONSTANT_POOL));
    const PoolRef& pool = copier.getInputPool();
    // The input's entries, then the new class's name and class entry.
    ASSERT_EQ(pool->entries.size(), entries.size() + 2);
    unsigned short code = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(pool->entries[i]->getIndex(), i + 1);
        if (entries[i]->getType() == T::CONSTANT_UTF8) {
            EXPECT_EQ(pool->entries[i]->getString(), entries[i]->getText());
            if (entries[i]->getText() == "Code")
                code = static_cast<unsigned short>(i + 1);
        }
        if (entries[i]->getType() == T::CONSTANT_CLASS) {
            ConstantClass* c = dynamic_cast<ConstantClass*>(pool->entries[i].get());
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->getNameEntry()->getIndex(), shortOf(entries[i]));
        }
    }
    EXPECT_EQ(pool->entries.back()->getTag(), 7);
    EXPECT_EQ(copier.getAttributeNameIndex().at("Code"), code);
    EXPECT_EQ(copier.getAttributeNameIndex().at("StackMap"), 0);
    EXPECT_EQ(copier.getNewClassName(), "dlgfix/DelegatorPlain");
    EXPECT_TRUE(copier.getNewPool()->entries.empty());
    // The walk of a supertype selects into the root's map: here its own.
    EXPECT_EQ(copier.getSelectedMethods().count("size()I"), 1u);
    EXPECT_EQ(copier.getSelectedMethods().count("fixed()I"), 0u);
}

TEST_F(Synthesis, JdkClassWithEveryKindOfAttribute) {
    // ArrayList's file has code attributes with line, local-variable and stack-map tables,
    // signatures, inner classes and the entries of later pools.
    GenerationContext run;
    ProxyGenerator g(run, "");
    DelegatedMethods d(&g);
    DelegatorClass c = synthesizeDelegator(dlgtest::loadedTree("java.util.ArrayList"), &d, Unheard());
    EXPECT_EQ(c.newClassName, "jni/java/util/DelegatorArrayList");
    RefAST tree = readBack(c);
    ASSERT_TRUE(tree);
    EXPECT_EQ(shortOf(findNode(tree, T::ATTRIBUTES)), 0);
    const std::string keys = delegatedKeys(d);
    EXPECT_NE(keys.find("<init>(Ljava/util/Collection;)V;"), std::string::npos);
    EXPECT_NE(keys.find("size()I;"), std::string::npos);
    EXPECT_EQ(keys.find("removeRange"), std::string::npos);
    EXPECT_EQ(keys.find("getClass"), std::string::npos);
}

namespace {

// The keys of the methods and constructors that the Java delegator class overrides (its
// native companions left out), in key order.
std::string javaKeysOf(RefAST tree) {
    DelegatorClassGenerator builder(nullptr, 0);
    builder.classFile(tree);
    std::string out;
    for (const MemberGeneratorRef& g : builder.getMethods()) {
        MethodGenerator* m = static_cast<MethodGenerator*>(g.get());
        out += m->getNameEntry()->getString() + m->getSignatureEntry()->getString() + ";";
    }
    return out;
}

} // namespace

// Members that name a nested class are delegated like any other, the constructor that takes
// one among them (Nest has no other: without it the class would be refused).
TEST_F(Synthesis, MembersNamingANestedClassAreDelegated) {
    EXPECT_EQ(javaKeysOf(fixtureTree("dlgfix/Nest")),
              keys({"<init>(Ldlgfix/Nest$Part;)V", "equals(Ljava/lang/Object;)Z", "hashCode()I",
                    "name(Ldlgfix/Nest$Part;)Ljava/lang/String;",
                    "name(Ldlgfix/Nest$Part;Ljava/lang/String;)Ljava/lang/String;", "part()Ldlgfix/Nest$Part;",
                    "tag$x()Ljava/lang/String;", "tag()Ljava/lang/String;", "toString()Ljava/lang/String;"}));
    const struct {
        const char* type;
        const char* key;
    } cases[] = {
        {"java.lang.Thread", "getState()Ljava/lang/Thread$State;"},
        {"java.lang.Thread", "setUncaughtExceptionHandler(Ljava/lang/Thread$UncaughtExceptionHandler;)V"},
        {"java.util.TreeMap", "firstEntry()Ljava/util/Map$Entry;"},
        {"java.util.TreeMap", "putAll(Ljava/util/Map;)V"},
        {"java.nio.channels.FileChannel",
         "map(Ljava/nio/channels/FileChannel$MapMode;JJ)Ljava/nio/MappedByteBuffer;"},
    };
    for (const auto& c : cases) {
        GenerationContext run;
        ProxyGenerator g(run, "");
        DelegatedMethods d(&g);
        synthesizeDelegator(dlgtest::loadedTree(c.type), &d, Unheard());
        // The concrete method and its native companion both reach the generator.
        const std::string key = c.key;
        const std::string companion = "native0" + key.substr(0, key.find('(')) + "(J" + key.substr(key.find('(') + 1);
        EXPECT_NE(delegatedKeys(d).find(";" + key + ";"), std::string::npos) << c.type << " " << key;
        EXPECT_NE(records(d).find(";" + companion + " "), std::string::npos) << c.type << " " << companion;
    }
}

// A protected abstract method has no code that could answer it: the delegator supplies it, and
// keeps it protected. A protected method with code stays the input's own, also where it
// implements an abstract one.
TEST_F(Synthesis, ProtectedAbstractMethodsAreDelegated) {
    GenerationContext run;
    ProxyGenerator task(run, "");
    DelegatedMethods taskMethods(&task);
    synthesizeDelegator(fixtureTree("dlgfix/Task"), &taskMethods, Unheard());
    EXPECT_EQ(delegatedKeys(taskMethods), keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "hashCode()I",
                                         "rename(Ldlgfix/Nest$Part;)Ldlgfix/Nest$Part;",
                                         "toString()Ljava/lang/String;", "work(I)Ljava/lang/String;"}));
    const std::string flags = records(taskMethods);
    EXPECT_NE(flags.find("work(I)Ljava/lang/String; 0004;"), std::string::npos) << flags;
    EXPECT_NE(flags.find("native0work(JI)Ljava/lang/String; 0104;"), std::string::npos) << flags;

    EXPECT_EQ(delegatedKeysOf(fixtureTree("dlgfix/Job")),
              keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "hashCode()I", "toString()Ljava/lang/String;"}));

    // The platform's abstract classes whose protected abstract methods left delegators abstract.
    const struct {
        const char* type;
        const char* key;
    } cases[] = {
        {"java.nio.channels.FileChannel", "implCloseChannel()V"},
        {"java.nio.channels.spi.AbstractSelectableChannel", "implConfigureBlocking(Z)V"},
        {"javax.net.ssl.KeyManagerFactorySpi", "engineGetKeyManagers()[Ljavax/net/ssl/KeyManager;"},
        {"java.net.URLStreamHandler", "openConnection(Ljava/net/URL;)Ljava/net/URLConnection;"},
    };
    for (const auto& c : cases)
        EXPECT_NE(delegatedKeysOf(dlgtest::loadedTree(c.type)).find(std::string(";") + c.key + ";"),
                  std::string::npos)
            << c.type << " " << c.key;
    // Object's protected clone and finalize have code: an interface's delegator leaves them be.
    const std::string runnable = delegatedKeysOf(dlgtest::loadedTree("java.lang.Runnable"));
    EXPECT_EQ(runnable, keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "hashCode()I", "run()V",
                               "toString()Ljava/lang/String;"}));
}

// The compiler's bridges: one beside the method it calls (a covariant result, a generic
// parameter) keeps its key the class's own; one alone stands for a method of a package-private
// superclass, which is delegated.
TEST_F(Synthesis, BridgesHideOnlyWhatTheyCall) {
    const std::string named = javaKeysOf(fixtureTree("dlgfix/Named"));
    EXPECT_EQ(named.find("get()Ljava/lang/Object;"), std::string::npos) << named;
    const std::string square = javaKeysOf(fixtureTree("dlgfix/Square"));
    EXPECT_EQ(square.find("compareTo(Ljava/lang/Object;)I"), std::string::npos) << square;
    const std::string pub = javaKeysOf(fixtureTree("dlgfix/Pub"));
    EXPECT_NE(pub.find("hello()Ljava/lang/String;"), std::string::npos) << pub;
    EXPECT_NE(pub.find("twice(I)I"), std::string::npos) << pub;
}

namespace {

// The bridges of a synthesised class, each as "key -> the key it calls;", in class order.
std::string bridgesOf(RefAST tree) {
    const std::vector<RefAST> pool = children(findNode(tree, T::CONSTANT_POOL));
    auto text = [&](unsigned index) { return pool.at(index - 1)->getText(); };
    std::string out;
    for (RefAST m : children(findNode(tree, T::METHODS))) {
        const std::vector<RefAST> parts = children(m);
        if ((shortOf(parts.at(0)) & 0x0040) == 0)
            continue;
        out += text(shortOf(parts.at(1))) + text(shortOf(parts.at(2))) + " ->";
        const std::vector<unsigned char> code = dynamic_cast<ByteArrayAST*>(findNode(m, T::CODE_BYTES).get())->getValue();
        for (size_t i = 0; i + 2 < code.size(); ++i)
            if (code[i] == 0xb6) {
                const RefAST ref = pool.at((code[i + 1] << 8 | code[i + 2]) - 1u);
                const std::vector<RefAST> nameAndType = children(pool.at(shortOf(children(ref).at(1)) - 1u));
                out += " " + text(shortOf(nameAndType.at(0))) + text(shortOf(nameAndType.at(1)));
                break;
            }
        out += ";";
    }
    return out;
}

} // namespace

// The delegator writes each method without type parameters, as a javac subclass that writes it
// does, and so overrides every method of a generic supertype whose erasure it matches: one member
// goes to C++, and the erased method is bridged to it. So for One<String>'s f beside a generic
// redeclaration <R> String f(String), which does not override it; for Fn<String>'s f in a class
// beside the same redeclaration; and for PutBase<String>'s put(T), whose bridge in Putter calls
// the put(String) that Putter inherits, never a subclass's.
TEST_F(Synthesis, TheMethodOfAnErasureOverridesEveryOneItMatches) {
    const std::string f = keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "f(Ljava/lang/String;)Ljava/lang/String;",
                                "hashCode()I", "toString()Ljava/lang/String;"});
    const std::string put = keys({"<init>()V", "equals(Ljava/lang/Object;)Z", "hashCode()I",
                                  "put(Ljava/lang/String;)Ljava/lang/String;", "toString()Ljava/lang/String;"});
    const struct {
        const char* type;
        std::string delegated;
        const char* bridges;
    } cases[] = {
        {"dlgfix7.N15Gen", f, "f(Ljava/lang/Object;)Ljava/lang/Object; -> f(Ljava/lang/String;)Ljava/lang/String;;"},
        {"dlgfix.StrFn", f, "f(Ljava/lang/Object;)Ljava/lang/Object; -> f(Ljava/lang/String;)Ljava/lang/String;;"},
        {"dlgfix.Putter", put,
         "put(Ljava/lang/Object;)Ljava/lang/String; -> put(Ljava/lang/String;)Ljava/lang/String;;"},
    };
    for (const auto& c : cases) {
        GenerationContext run;
        ProxyGenerator g(run, "");
        DelegatedMethods d(&g);
        DelegatorClass built = synthesizeDelegator(dlgtest::loadedTree(c.type), &d, Unheard());
        EXPECT_EQ(delegatedKeys(d), c.delegated) << c.type;
        EXPECT_EQ(bridgesOf(readBack(built)), c.bridges) << c.type;
    }
}

// A class made for subclassing often has only protected constructors; the delegator's are
// public, for the C++ side.
TEST_F(Synthesis, ProtectedConstructorsBecomePublicOnes) {
    for (const char* type : {"java.util.AbstractList", "java.util.TimerTask", "java.io.Reader"}) {
        GenerationContext run;
        ProxyGenerator g(run, "");
        DelegatedMethods d(&g);
        synthesizeDelegator(dlgtest::loadedTree(type), &d, Unheard());
        int constructors = 0;
        for (const MethodInfo& m : d.all())
            if (m.getName() == "<init>") {
                ++constructors;
                EXPECT_EQ(m.accessFlags & (ACC_PUBLIC | ACC_PROTECTED), ACC_PUBLIC) << type << m.getDescriptor();
            }
        EXPECT_GT(constructors, 0) << type;
    }
    // Reader(Object lock), the other protected one, too.
    EXPECT_NE(delegatedKeysOf(dlgtest::loadedTree("java.io.Reader")).find("<init>(Ljava/lang/Object;)V;"),
              std::string::npos);
}

// A type of a package that a platform module holds gets a delegator outside that package: in
// the module it would be defined among the platform's classes.
TEST_F(Synthesis, PlatformPackagesGetAPackageOfTheirOwn) {
    struct Case {
        const char* type;
        const char* expected;
    } cases[] = {
        {"javax.swing.AbstractAction", "jni/javax/swing/DelegatorAbstractAction"},
        {"org.w3c.dom.Node", "jni/org/w3c/dom/DelegatorNode"},
        {"java.util.AbstractList", "jni/java/util/DelegatorAbstractList"},
        // Classes in folders and archives of the class path keep their package.
        {"dlgfix.Plain", "dlgfix/DelegatorPlain"},
        {"dlgfix.Act", "dlgfix/DelegatorAct"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(synthesizeDelegator(dlgtest::loadedTree(c.type), nullptr, Unheard()).newClassName, c.expected)
            << c.type;
}

// No class may extend these; the delegator is refused with the reason.
TEST_F(Synthesis, TypesThatCannotBeExtendedAreRefused) {
    struct Case {
        const char* type;
        const char* reason;
    } cases[] = {
        {"java.lang.String", "java/lang/String is final: no class may extend it"},
        {"java.util.concurrent.TimeUnit", "java/util/concurrent/TimeUnit is an enum: no class may extend it"},
        {"jdk.net.UnixDomainPrincipal", "jdk/net/UnixDomainPrincipal is a record: no class may extend it"},
        {"java.lang.constant.ConstantDesc",
         "java/lang/constant/ConstantDesc is sealed: only the classes it permits may extend it"},
        {"java.lang.Runtime",
         "java/lang/Runtime has no public or protected constructor that a delegator could call"},
    };
    for (const Case& c : cases) {
        GenerationContext run;
        ProxyGenerator g(run, "");
        DelegatedMethods d(&g);
        try {
            synthesizeDelegator(dlgtest::loadedTree(c.type), &d, Unheard());
            ADD_FAILURE() << c.type << " was not refused";
        } catch (const antlr::ANTLRException& e) {
            EXPECT_EQ(e.getMessage(), c.reason) << c.type;
        }
        EXPECT_TRUE(d.all().empty()) << c.type;
    }
}

// A package-private abstract method is delegated where the delegator shares its package, and
// said in a warning where it cannot be.
TEST_F(Synthesis, PackagePrivateAbstractMethodsAreDelegatedInTheirPackage) {
    GenerationContext run;
    ProxyGenerator member(run, "dlgfix.Member");
    DelegatedMethods memberMethods(&member);
    synthesizeDelegator(fixtureTree("dlgfix/Member"), &memberMethods, Unheard());
    EXPECT_NE(delegatedKeys(memberMethods).find("shadowedBy(Ldlgfix/Member;)Z;"), std::string::npos) << delegatedKeys(memberMethods);
    EXPECT_TRUE(run.warnings().empty());

    GenerationContext other;
    ProxyGenerator remote(other, "dlgfix.other.Remote");
    DelegatedMethods remoteMethods(&remote);
    synthesizeDelegator(fixtureTree("dlgfix/other/Remote"), &remoteMethods, Unheard());
    EXPECT_EQ(delegatedKeys(remoteMethods).find("shadowedBy"), std::string::npos) << delegatedKeys(remoteMethods);
    ASSERT_EQ(other.warnings().size(), 1u);
    EXPECT_NE(other.warnings()[0].find("method dlgfix.Member.shadowedBy(Ldlgfix/Member;)Z cannot be delegated"),
              std::string::npos)
        << other.warnings()[0];
}
