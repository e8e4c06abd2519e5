// The Java implementation class that the builder synthesises for an interface, byte for byte
// where the layout is fixed, and the methods it hands to the generator.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <antlr/ANTLRException.hpp>

#include "ClassFileAST.hpp"
#include "ClassFileTokenTypes.hpp"
#include "ImplementationClassGenerator.hpp"
#include "ImplementationSynthesis.hpp"
#include "TestSupport.hpp"

using antlr::RefAST;
using impltest::Bytes;
using impltest::RecordingSink;
using impltest::fixtureTree;
typedef ClassFileTokenTypes T;

namespace {

// First node of a type, depth first, siblings of the start node included.
RefAST findNode(RefAST node, int type) {
    for (; node; node = node->getNextSibling()) {
        if (node->getType() == type)
            return node;
        if (RefAST inner = findNode(node->getFirstChild(), type))
            return inner;
    }
    return antlr::nullAST;
}

std::vector<RefAST> children(RefAST node) {
    std::vector<RefAST> out;
    for (RefAST c = node ? node->getFirstChild() : antlr::nullAST; c; c = c->getNextSibling())
        out.push_back(c);
    return out;
}

unsigned short shortOf(RefAST node) { return dynamic_cast<ShortAST*>(node.get())->getValue(); }

std::string describe(const std::vector<ImplementedMethod>& methods) {
    std::string out;
    for (const ImplementedMethod& m : methods) {
        char flags[8];
        std::snprintf(flags, sizeof flags, "%04x", m.accessFlags);
        out += m.name + m.descriptor + " " + flags + ";";
    }
    return out;
}

// The tree of a synthesised class read back through the parser.
RefAST readBack(const ImplementationClass& c) {
    return parseClassBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()).tree;
}

using testsupport::hexOf;

} // namespace

TEST(Synthesis, ListenerWalkthroughByteForByte) {
    RecordingSink sink;
    ImplementationClass c = synthesizeImplementation(fixtureTree("a/b/Listener"), &sink, Unheard());
    EXPECT_EQ(c.newClassName, "a/b/JNIImplementationOfListener");

    Bytes b;
    b.u4(0xCAFEBABE).u2(3).u2(45).u2(22);
    b.utf8("a/b/JNIImplementationOfListener").cls(1);
    b.utf8("java/lang/Object").cls(3);
    b.utf8("a/b/Listener").cls(5);
    b.utf8("Code").utf8("peer").utf8("J");
    b.utf8("<init>").utf8("()V").utf8("onEvent").utf8("(I)V");
    b.nameAndType(10, 11).methodref(4, 14);
    b.nameAndType(8, 9).fieldref(2, 16);
    b.utf8("native0onEvent").utf8("(JI)V");
    b.nameAndType(18, 19).methodref(2, 20);
    b.u2(0x0021).u2(2).u2(4).u2(1).u2(6);
    b.u2(1).u2(0).u2(8).u2(9).u2(0);
    b.u2(3);
    b.u2(0x0001).u2(10).u2(11).u2(1).code(7, 1, 1, {0x2a, 0xb7, 0x00, 0x0f, 0xb1});
    b.u2(0x0101).u2(18).u2(19).u2(0);
    b.u2(0x0001).u2(12).u2(13).u2(1).code(7, 4, 2, {0x2a, 0x2a, 0xb4, 0x00, 0x11, 0x1b, 0xb6, 0x00, 0x15, 0xb1});
    b.u2(0);
    EXPECT_EQ(hexOf(c.bytes), hexOf(b.data));

    EXPECT_EQ(describe(sink.methods), "onEvent(I)V 0001;native0onEvent(JI)V 0101;");
    EXPECT_EQ(sink.interfaceCalls, 1);
    EXPECT_FALSE(sink.isInterface);
}

TEST(Synthesis, InterfaceWithoutMethodsHasOnlyTheConstructor) {
    RecordingSink sink;
    ImplementationClass c = synthesizeImplementation(fixtureTree("implfix/Empty"), &sink, Unheard());
    Bytes b;
    b.u4(0xCAFEBABE).u2(3).u2(45).u2(16);
    b.utf8("implfix/JNIImplementationOfEmpty").cls(1);
    b.utf8("java/lang/Object").cls(3);
    b.utf8("implfix/Empty").cls(5);
    b.utf8("Code").utf8("peer").utf8("J").utf8("<init>").utf8("()V");
    b.nameAndType(10, 11).methodref(4, 12).nameAndType(8, 9).fieldref(2, 14);
    b.u2(0x0021).u2(2).u2(4).u2(1).u2(6);
    b.u2(1).u2(0).u2(8).u2(9).u2(0);
    b.u2(1).u2(0x0001).u2(10).u2(11).u2(1).code(7, 1, 1, {0x2a, 0xb7, 0x00, 0x0d, 0xb1});
    b.u2(0);
    EXPECT_EQ(hexOf(c.bytes), hexOf(b.data));
    EXPECT_TRUE(sink.methods.empty());
    EXPECT_EQ(sink.interfaceCalls, 1);
}

TEST(Synthesis, NamesOfTheNewClass) {
    // The class path says which types are the platform's.
    impltest::useFixtureClassPath();
    struct Case {
        const char* interfaceName;
        const char* expected;
    } cases[] = {
        {"a/b/Listener", "a/b/JNIImplementationOfListener"},
        {"a/b/Map$Entry", "a/b/JNIImplementationOfMap$Entry"},
        {"Runnable", "JNIImplementationOfRunnable"},
        {"a//b/Listener", "a/b/JNIImplementationOfListener"},
        // No class of another loader may live in a java package, nor join a platform module.
        {"java/lang/Runnable", "jni/java/lang/JNIImplementationOfRunnable"},
        {"javax/swing/Action", "jni/javax/swing/JNIImplementationOfAction"},
        {"javax/swing/event/ChangeListener", "jni/javax/swing/event/JNIImplementationOfChangeListener"},
        {"org/w3c/dom/events/EventListener", "jni/org/w3c/dom/events/JNIImplementationOfEventListener"},
        {"implfix/Overloads", "implfix/JNIImplementationOfOverloads"},
        {"java", "JNIImplementationOfjava"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImplementationClassGenerator::implementationName(c.interfaceName), c.expected) << c.interfaceName;
}

TEST(Synthesis, MethodsHandedOverPerInterface) {
    impltest::useFixtureClassPath();
    struct Case {
        const char* type;
        const char* newName;
        const char* methods;
    } cases[] = {
        {"Plain", "JNIImplementationOfPlain", "run(I)I 0001;native0run(JI)I 0101;"},
        {"implfix/Overloads", "implfix/JNIImplementationOfOverloads",
         "put(I)V 0001;native0put(JI)V 0101;put(Ljava/lang/String;)V 0001;"
         "native0put(JLjava/lang/String;)V 0101;size()I 0001;native0size(J)I 0101;"},
        {"implfix/Outer$Entry", "implfix/JNIImplementationOfOuter$Entry",
         "key()Ljava/lang/String; 0001;native0key(J)Ljava/lang/String; 0101;"},
        // Its own method and those of both superinterfaces; the constant's initializer is static.
        {"implfix/Derived", "implfix/JNIImplementationOfDerived",
         "onEvent(I)V 0001;native0onEvent(JI)V 0101;run()V 0001;native0run(J)V 0101;"
         "value()I 0001;native0value(J)I 0101;"},
        // Default, private and static methods keep their Java bodies.
        {"implfix17/Modern", "implfix17/JNIImplementationOfModern", "value()I 0001;native0value(J)I 0101;"},
        // Only inherited methods.
        {"java/util/function/UnaryOperator", "jni/java/util/function/JNIImplementationOfUnaryOperator",
         "apply(Ljava/lang/Object;)Ljava/lang/Object; 0001;native0apply(JLjava/lang/Object;)Ljava/lang/Object; 0101;"},
        {"java/util/function/BinaryOperator", "jni/java/util/function/JNIImplementationOfBinaryOperator",
         "apply(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object; 0001;"
         "native0apply(JLjava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object; 0101;"},
        // compareTo(Object) of Comparable: the interface's bridge answers it in Java.
        {"implfix/Version", "implfix/JNIImplementationOfVersion",
         "compareTo(Limplfix/Version;)I 0001;native0compareTo(JLimplfix/Version;)I 0101;"
         "number()I 0001;native0number(J)I 0101;"},
        {"implfix/Ranked", "implfix/JNIImplementationOfRanked",
         "compareTo(Ljava/lang/Object;)I 0001;native0compareTo(JLjava/lang/Object;)I 0101;"
         "rank()I 0001;native0rank(J)I 0101;"},
        // a() got a body in LayerMid, b() lost it there; LayerTop comes twice, its methods once.
        {"implfix/Layered", "implfix/JNIImplementationOfLayered",
         "b()Ljava/lang/String; 0001;native0b(J)Ljava/lang/String; 0101;"
         "c()Ljava/lang/String; 0001;native0c(J)Ljava/lang/String; 0101;d()I 0001;native0d(J)I 0101;"},
        // A non-sealed interface that a sealed one permits.
        {"implfix17/Sealed$Open", "implfix17/JNIImplementationOfSealed$Open",
         "more()I 0001;native0more(J)I 0101;value()I 0001;native0value(J)I 0101;"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        ImplementationClass result = synthesizeImplementation(impltest::loadedTree(c.type), &sink, Unheard());
        EXPECT_EQ(result.newClassName, c.newName) << c.type;
        EXPECT_EQ(describe(sink.methods), c.methods) << c.type;
    }
}

namespace {

// A pool entry as text, with the entries it refers to resolved: a class by its name, a method
// reference as class "." name descriptor.
std::string poolText(const std::vector<RefAST>& pool, unsigned index) {
    if (index == 0 || index > pool.size())
        return "?";
    const RefAST e = pool[index - 1];
    const std::vector<RefAST> parts = children(e);
    switch (e->getType()) {
    case T::CONSTANT_UTF8: return dynamic_cast<StringAST*>(e.get())->getValue();
    case T::CONSTANT_CLASS: return poolText(pool, shortOf(e));
    case T::CONSTANT_METHODREF: return poolText(pool, shortOf(parts.at(0))) + "." + poolText(pool, shortOf(parts.at(1)));
    case T::CONSTANT_NAMEANDTYPE: return poolText(pool, shortOf(parts.at(0))) + poolText(pool, shortOf(parts.at(1)));
    default: return "?";
    }
}

// The bridges of a class: name, descriptor, flags and the body, its checkcast and
// invokevirtual operands resolved. A bridge's body holds only one-byte instructions besides.
std::string bridgesOf(RefAST tree) {
    const std::vector<RefAST> pool = children(findNode(tree, T::CONSTANT_POOL));
    std::string out;
    for (RefAST m : children(findNode(tree, T::METHODS))) {
        const std::vector<RefAST> parts = children(m);
        const unsigned short flags = shortOf(parts.at(0));
        if ((flags & 0x0040) == 0)
            continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", flags);
        out += poolText(pool, shortOf(parts.at(1))) + poolText(pool, shortOf(parts.at(2))) + " " + hex + ":";
        const std::vector<unsigned char> code = dynamic_cast<ByteArrayAST*>(findNode(m, T::CODE_BYTES).get())->getValue();
        for (size_t i = 0; i < code.size(); ++i) {
            std::snprintf(hex, sizeof hex, " %02x", code[i]);
            out += hex;
            if ((code[i] == 0xc0 || code[i] == 0xb6) && i + 2 < code.size()) {
                out += " " + poolText(pool, static_cast<unsigned>(code[i + 1] << 8 | code[i + 2]));
                i += 2;
            }
        }
        out += ";";
    }
    return out;
}

// The parameters of a descriptor, as written.
std::string parametersOf(const std::string& descriptor) { return descriptor.substr(0, descriptor.find(')') + 1); }

// The bridges of a class that pass other parameters on, each as "key -> called key" in key
// order: what a bridge is for and the method it calls. (Bridges that narrow only the result are
// left out.)
std::vector<std::string> parameterBridgesOf(RefAST tree) {
    const std::vector<RefAST> pool = children(findNode(tree, T::CONSTANT_POOL));
    std::set<std::string> out;
    for (RefAST m : children(findNode(tree, T::METHODS))) {
        const std::vector<RefAST> parts = children(m);
        if ((shortOf(parts.at(0)) & 0x0040) == 0)
            continue;
        const std::string descriptor = poolText(pool, shortOf(parts.at(2)));
        const std::vector<unsigned char> code = dynamic_cast<ByteArrayAST*>(findNode(m, T::CODE_BYTES).get())->getValue();
        std::string called = "?(";
        for (size_t i = 0; i + 2 < code.size(); ++i)
            if (code[i] == 0xb6) {
                called = poolText(pool, static_cast<unsigned>(code[i + 1] << 8 | code[i + 2]));
                called = called.substr(called.find('.') + 1);
                break;
            }
        if (parametersOf(called.substr(called.find('('))) != parametersOf(descriptor))
            out.insert(poolText(pool, shortOf(parts.at(1))) + descriptor + " -> " + called);
    }
    return std::vector<std::string>(out.begin(), out.end());
}

} // namespace

// An implementation of a Java 7 interface has the bridges that javac gives a class that declares
// the same methods as the interface: the generic methods over the supertype's type variables
// included, bridged when they override with the same type parameters (or by their erasure), and
// not otherwise; and those that javac gives a class declaring them without type parameters, as
// the C++ members are, which override every method whose erasure they match.
TEST(Synthesis, Java7InterfacesAreBridgedAsJavacBridgesTheirClasses) {
    impltest::useFixtureClassPath();
    struct Case {
        const char* type;
        const char* javacClass;
        const char* erasedClass; // the same methods without type parameters, where they differ
        const char* bridged;     // the names of the bridged methods, of either class
    } cases[] = {
        {"implfix7/Rank", "implfix7/JavacBridges$OfRank", nullptr, "compareTo"},
        {"implfix7/StrBox", "implfix7/JavacBridges$OfStrBox", nullptr, "set"},
        {"implfix7/StrRelay", "implfix7/JavacBridges$OfStrRelay", nullptr, "set"},
        {"implfix7/IntBox", "implfix7/JavacBridges$OfIntBox", nullptr, ""},
        {"implfix7/RawBox", "implfix7/JavacBridges$OfRawBox", nullptr, ""},
        {"implfix7/StrMapper", "implfix7/JavacBridges$OfStrMapper", nullptr, "map"},
        {"implfix7/StrShapes", "implfix7/JavacBridges$OfStrShapes", "implfix7/JavacBridges$ErasedStrShapes",
         "chain cmp erased inter num other pick set two"},
        {"implfix7/StrListShapes", "implfix7/JavacBridges$OfStrListShapes", nullptr, "pick"},
        // <R> String f(String) does not override One<String>'s f; the class's f(String) does.
        {"implfix7/N15Gen", "implfix7/JavacBridges$OfN15Gen", nullptr, "f"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> javac = parameterBridgesOf(impltest::loadedTree(c.javacClass));
        if (c.erasedClass != nullptr) {
            const std::vector<std::string> erased = parameterBridgesOf(impltest::loadedTree(c.erasedClass));
            std::set<std::string> both(javac.begin(), javac.end());
            both.insert(erased.begin(), erased.end());
            javac.assign(both.begin(), both.end());
        }
        std::string names;
        for (const std::string& bridge : javac)
            names += (names.empty() ? "" : " ") + bridge.substr(0, bridge.find('('));
        EXPECT_EQ(names, c.bridged) << c.javacClass;
        ImplementationClass result = synthesizeImplementation(impltest::loadedTree(c.type), nullptr, Unheard());
        EXPECT_EQ(parameterBridgesOf(readBack(result)), javac) << c.type;
    }
}

// A Java 7 interface that narrows a generic supertype's parameters holds no bridge: the new
// class bridges the erased method to the narrowed one (a cast and a call), as javac does for a
// Java 7 class, and hands only the narrowed one to C++. Only where the type arguments show an
// override: not for an overload beside Box<Integer>'s set, nor beside a raw Box's.
TEST(Synthesis, GenericNarrowingsOfJava7InterfacesAreBridged) {
    impltest::useFixtureClassPath();
    struct Case {
        const char* type;
        const char* methods;
        const char* bridges;
    } cases[] = {
        {"implfix7/Rank",
         "compareTo(Limplfix7/Rank;)I 0001;native0compareTo(JLimplfix7/Rank;)I 0101;weight()I 0001;native0weight(J)I 0101;",
         "compareTo(Ljava/lang/Object;)I 1041: 2a 2b c0 implfix7/Rank b6 "
         "implfix7/JNIImplementationOfRank.compareTo(Limplfix7/Rank;)I ac;"},
        // The narrowed result: two descriptors, one C++ member (the writer's); the parameter: a bridge.
        {"implfix7/StrBox",
         "get()Ljava/lang/Object; 0001;native0get(J)Ljava/lang/Object; 0101;"
         "get()Ljava/lang/String; 0001;native0get(J)Ljava/lang/String; 0101;"
         "set(Ljava/lang/String;)V 0001;native0set(JLjava/lang/String;)V 0101;",
         "set(Ljava/lang/Object;)V 1041: 2a 2b c0 java/lang/String b6 "
         "implfix7/JNIImplementationOfStrBox.set(Ljava/lang/String;)V b1;"},
        // Relay<U> passes String on to Box<T>.
        {"implfix7/StrRelay",
         "get()Ljava/lang/Object; 0001;native0get(J)Ljava/lang/Object; 0101;"
         "set(Ljava/lang/String;)V 0001;native0set(JLjava/lang/String;)V 0101;",
         "set(Ljava/lang/Object;)V 1041: 2a 2b c0 java/lang/String b6 "
         "implfix7/JNIImplementationOfStrRelay.set(Ljava/lang/String;)V b1;"},
        {"implfix7/IntBox",
         "get()Ljava/lang/Object; 0001;native0get(J)Ljava/lang/Object; 0101;"
         "set(Ljava/lang/Object;)V 0001;native0set(JLjava/lang/Object;)V 0101;"
         "set(Ljava/lang/String;)V 0001;native0set(JLjava/lang/String;)V 0101;",
         ""},
        {"implfix7/RawBox",
         "get()Ljava/lang/Object; 0001;native0get(J)Ljava/lang/Object; 0101;"
         "set(Ljava/lang/Object;)V 0001;native0set(JLjava/lang/Object;)V 0101;"
         "set(Ljava/lang/String;)V 0001;native0set(JLjava/lang/String;)V 0101;",
         ""},
        // A generic method redeclared for Mapper<String>: map(Object, Object) reaches the C++
        // member of map(String, Object).
        {"implfix7/StrMapper",
         "map(Ljava/lang/String;Ljava/lang/Object;)Ljava/lang/Object; 0001;"
         "native0map(JLjava/lang/String;Ljava/lang/Object;)Ljava/lang/Object; 0101;",
         "map(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object; 1041: 2a 2b c0 java/lang/String 2c b6 "
         "implfix7/JNIImplementationOfStrMapper.map(Ljava/lang/String;Ljava/lang/Object;)Ljava/lang/Object; b0;"},
        // One<String>'s f(Object) reaches the C++ member of f(String), the only one.
        {"implfix7/N15Gen",
         "f(Ljava/lang/String;)Ljava/lang/String; 0001;"
         "native0f(JLjava/lang/String;)Ljava/lang/String; 0101;",
         "f(Ljava/lang/Object;)Ljava/lang/Object; 1041: 2a 2b c0 java/lang/String b6 "
         "implfix7/JNIImplementationOfN15Gen.f(Ljava/lang/String;)Ljava/lang/String; b0;"},
        // Compiled for Java 8 the interface's own bridge answers; the class needs none.
        {"implfix/Version", "compareTo(Limplfix/Version;)I 0001;native0compareTo(JLimplfix/Version;)I 0101;"
                            "number()I 0001;native0number(J)I 0101;",
         ""},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        ImplementationClass result = synthesizeImplementation(impltest::loadedTree(c.type), &sink, Unheard());
        EXPECT_EQ(describe(sink.methods), c.methods) << c.type;
        EXPECT_EQ(bridgesOf(readBack(result)), c.bridges) << c.type;
    }
    // What the interface declares itself is told apart from what it inherits.
    RecordingSink sink;
    synthesizeImplementation(impltest::loadedTree("implfix7/StrRelay"), &sink, Unheard());
    std::string own;
    for (const ImplementedMethod& m : sink.methods)
        own += m.name + (m.declaredByInterface ? "+" : "-");
    EXPECT_EQ(own, "get-native0get-set+native0set-");
}

TEST(Synthesis, InterfacesThatNoClassOfOursMayImplementFail) {
    impltest::useFixtureClassPath();
    struct Case {
        const char* type;
        const char* message;
    } cases[] = {
        {"implfix17/Sealed", "implfix17/Sealed is sealed: only the classes it permits may implement it"},
        {"java/lang/constant/ConstantDesc",
         "java/lang/constant/ConstantDesc is sealed: only the classes it permits may implement it"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        try {
            synthesizeImplementation(impltest::loadedTree(c.type), &sink, Unheard());
            ADD_FAILURE() << c.type << " was implemented";
        } catch (const antlr::ANTLRException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
        EXPECT_TRUE(sink.methods.empty());
    }
}

TEST(Synthesis, ASuperinterfaceThatCannotBeLoadedIsLeftOutWithAWarning) {
    // Only the fixtures, not the JDK: Derived's Runnable is missing.
    resetClassPath(std::string());
    addClassPathEntry(IMPL_CLASSES);
    RecordingSink sink;
    synthesizeImplementation(fixtureTree("implfix/Derived"), &sink, Unheard());
    EXPECT_EQ(describe(sink.methods), "onEvent(I)V 0001;native0onEvent(JI)V 0101;value()I 0001;native0value(J)I 0101;");
    EXPECT_EQ(sink.warnings,
              std::vector<std::string>{"superinterface java.lang.Runnable is not on the class path; its methods are left out"});
}

TEST(Synthesis, NewClassKeepsNothingOfTheInterfaceButItself) {
    impltest::useFixtureClassPath();
    ImplementationClass c = synthesizeImplementation(fixtureTree("implfix/Derived"), nullptr, Unheard());
    RefAST tree = readBack(c);
    ASSERT_TRUE(tree);
    RefAST version = findNode(tree, T::VERSION);
    EXPECT_EQ(shortOf(findNode(version->getFirstChild(), T::MINOR)), 3);
    EXPECT_EQ(shortOf(findNode(version->getFirstChild(), T::MAJOR)), 45);
    RefAST header = findNode(tree, T::THIS_CLASS);
    ASSERT_TRUE(header);
    EXPECT_EQ(shortOf(header->getFirstChild()), 0x0021);
    EXPECT_EQ(children(findNode(tree, T::IMPLEMENTS)).size(), 1u);
    EXPECT_EQ(shortOf(findNode(tree, T::FIELDS)), 1);
    // The constructor, and value, onEvent and run with their natives.
    EXPECT_EQ(shortOf(findNode(tree, T::METHODS)), 7);
    EXPECT_EQ(shortOf(findNode(tree, T::ATTRIBUTES)), 0);
}

TEST(Synthesis, PoolEntriesOfNewerClassFilesKeepTheOtherIndices) {
    // The lambda of Rich puts method handles, a method type and an invokedynamic in its pool.
    RefAST rich = fixtureTree("implfix/Rich");
    ASSERT_TRUE(findNode(rich, T::CONSTANT_METHODHANDLE));
    ASSERT_TRUE(findNode(rich, T::CONSTANT_INVOKEDYNAMIC));
    ASSERT_TRUE(findNode(rich, T::CONSTANT_METHODTYPE));

    // Before the synthesis (which renumbers the names it shares) every entry of the working
    // pool stands at the interface's own index.
    ImplementationClassGenerator copier(nullptr, 1);
    copier.classFile(rich);
    const std::vector<RefAST> entries = children(findNode(rich, T::CONSTANT_POOL));
    const PoolRef& pool = copier.getConstantPool();
    ASSERT_GE(pool->entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->getType() == T::CONSTANT_UTF8) {
            EXPECT_EQ(pool->entries[i]->getString(), entries[i]->getText()) << i + 1;
        }
        if (entries[i]->getType() >= T::CONSTANT_METHODHANDLE) {
            EXPECT_EQ(pool->entries[i]->getTag(), 0) << i + 1;
        }
        EXPECT_EQ(pool->entries[i]->getIndex(), i + 1);
    }
    RecordingSink sink;
    synthesizeImplementation(rich, &sink, Unheard());
    // The abstract methods only, in key order.
    std::string names;
    for (size_t i = 0; i < sink.methods.size(); i += 2)
        names += sink.methods[i].name + " ";
    EXPECT_EQ(names, "add echo fail flip greet half neg next scale self split sum third twice ");
}

TEST(Synthesis, ConstantPoolCopyKeepsValuesAndBindsReferences) {
    RefAST rich = fixtureTree("implfix/Rich");
    ImplementationClassGenerator builder(nullptr, 1);  // the copy only
    builder.classFile(rich);
    const PoolRef& pool = builder.getConstantPool();
    const std::vector<RefAST> entries = children(findNode(rich, T::CONSTANT_POOL));
    for (size_t i = 0; i < entries.size(); ++i) {
        ConstantPoolEntry* e = pool->entries[i].get();
        if (entries[i]->getType() == T::CONSTANT_CLASS) {
            ConstantClass* c = dynamic_cast<ConstantClass*>(e);
            ASSERT_NE(c, nullptr);
            ASSERT_FALSE(c->getNameEntry().isNull());
            EXPECT_EQ(c->getNameEntry()->getIndex(), shortOf(entries[i]));
        }
        if (entries[i]->getType() == T::CONSTANT_INTEGER) {
            EXPECT_EQ(dynamic_cast<ConstantInteger*>(e)->getValue(), dynamic_cast<IntAST*>(entries[i].get())->getValue());
        }
    }
    // The first entry with a text wins.
    for (const auto& text : builder.getUtf8Index())
        EXPECT_EQ(pool->entries[text.second]->getString(), text.first);
    // At a depth other than 0 nothing is synthesised.
    EXPECT_TRUE(builder.getNewConstantPool()->entries.empty());
}

TEST(Synthesis, TreesThatAreNotAnInterfacesFail) {
    RecordingSink sink;
    try {
        synthesizeImplementation(fixtureTree("implfix/NotAnInterface"), &sink, Unheard());
        FAIL() << "a class was implemented";
    } catch (const antlr::ANTLRException& e) {
        EXPECT_EQ(e.getMessage(), "This is not an interface!");
    }
    EXPECT_TRUE(sink.methods.empty());
    EXPECT_EQ(sink.interfaceCalls, 0);
}

TEST(Synthesis, BadPoolIndicesFailInAnOrderlyWay) {
    struct Case {
        const char* what;
        std::function<void(RefAST)> damage;
    } cases[] = {
        {"this_class beyond the pool",
         [](RefAST t) { dynamic_cast<ShortAST*>(findNode(findNode(t, T::THIS_INTERFACE)->getFirstChild(), T::CLASS_INFO).get())->setValue(999); }},
        {"this_class naming a text",
         [](RefAST t) {
             RefAST info = findNode(findNode(t, T::THIS_INTERFACE)->getFirstChild(), T::CLASS_INFO);
             unsigned short index = 1;
             for (RefAST e : children(findNode(t, T::CONSTANT_POOL))) {
                 if (e->getType() == T::CONSTANT_UTF8)
                     break;
                 ++index;
             }
             dynamic_cast<ShortAST*>(info.get())->setValue(index);
         }},
        {"super_class 0",
         [](RefAST t) { dynamic_cast<ShortAST*>(findNode(t, T::EXTENDS)->getFirstChild().get())->setValue(0); }},
        {"method name 0",
         [](RefAST t) { dynamic_cast<ShortAST*>(findNode(findNode(t, T::METHOD_INFO), T::NAME).get())->setValue(0); }},
        {"method descriptor beyond the pool",
         [](RefAST t) { dynamic_cast<ShortAST*>(findNode(findNode(t, T::METHOD_INFO), T::SIGNATURE).get())->setValue(4000); }},
        {"class name beyond the pool",
         [](RefAST t) { dynamic_cast<ShortAST*>(findNode(findNode(t, T::CONSTANT_POOL), T::CONSTANT_CLASS).get())->setValue(4000); }},
        {"name-and-type naming index 0",
         [](RefAST t) { dynamic_cast<ShortAST*>(findNode(findNode(t, T::CONSTANT_NAMEANDTYPE), T::NAME).get())->setValue(0); }},
    };
    for (const Case& c : cases) {
        RefAST tree = fixtureTree("implfix/Overloads");
        if (std::string(c.what) == "name-and-type naming index 0")
            tree = fixtureTree("implfix/Rich");
        c.damage(tree);
        RecordingSink sink;
        EXPECT_THROW(synthesizeImplementation(tree, &sink, Unheard()), antlr::ANTLRException) << c.what;
        EXPECT_TRUE(sink.methods.empty()) << c.what;
    }
}

TEST(Synthesis, MalformedTreesRaiseRecognitionErrors) {
    // A method whose attribute list is missing, and a version without its minor number.
    RefAST tree = fixtureTree("a/b/Listener");
    RefAST method = findNode(tree, T::METHOD_INFO);
    findNode(method->getFirstChild(), T::SIGNATURE)->setNextSibling(antlr::nullAST);
    RecordingSink sink;
    EXPECT_THROW(synthesizeImplementation(tree, &sink, Unheard()), antlr::MismatchedTokenException);
    EXPECT_TRUE(sink.methods.empty());

    tree = fixtureTree("a/b/Listener");
    findNode(tree, T::VERSION)->setFirstChild(findNode(tree, T::MAJOR));
    EXPECT_THROW(synthesizeImplementation(tree, &sink, Unheard()), antlr::MismatchedTokenException);
}
