/*
 * Tests of the member walk: walkClassMembers hands each field, method and constructor of a class
 * and of its super types to a RecordingReceiver, with its depth (0 for the walked class, one more
 * for each step up), flags, descriptor and constant. The checks cover which inherited members
 * arrive (package-private ones only in the same package, no static interface methods, only Object
 * above an interface), their order and depths, the inherited-member filters, and how damaged trees
 * and bad pool indices are reported on standard error and skipped. The cycle tests check that
 * ClassFileLoader refuses classes whose super types loop, naming the way round. Most tests walk
 * fixture classes found through the JDK home plus the fixture directory; some parse a file
 * directly and damage its tree.
 */
#include "ClassFileAST.hpp"
#include "ClassFileLoader.hpp"
#include "ClassFileTokenTypes.hpp"
#include "MemberFilterOptions.hpp"
#include "MemberWalk.hpp"
#include "ParseClass.hpp"
#include "TestSupport.hpp"
#include "text/shown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sys/stat.h>
#include "Unheard.hpp"

namespace {

using T = ClassFileTokenTypes;

// Depths of every delivery of a member of that name, in the order the walk made them; a name
// delivered from several super types gives several entries.
std::vector<int> depthsOf(const RecordingReceiver& r, const std::string& name)
{
    std::vector<int> out;
    for (const Delivered& d : r.named(name))
        out.push_back(d.depth);
    return out;
}

// The first node of the given type among first and the siblings after it; nullAST when none has
// that type.
antlr::RefAST sibling(antlr::RefAST first, int type)
{
    for (antlr::RefAST n = first; n; n = n->getNextSibling())
        if (n->getType() == type)
            return n;
    return antlr::nullAST;
}

antlr::RefAST child(antlr::RefAST parent, int type) { return sibling(parent->getFirstChild(), type); }

// Counts newline characters, which the tests take as the number of reports written.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// A fresh (uncached) tree of a fixture class, which a test may damage.
antlr::RefAST freshTree(const std::string& internalName)
{
    std::vector<unsigned char> bytes = readFile(fixtureClasses() + "/" + internalName + ".class");
    return parseClassBytes(bytes.data(), bytes.size()).tree;
}

// The pool index of the first entry of a type.
unsigned poolIndexOf(antlr::RefAST tree, int type)
{
    // Indices start at 1, one for each child of CONSTANT_POOL; 0, which no entry gets, stands for
    // none found.
    unsigned i = 1;
    for (antlr::RefAST e = sibling(tree, T::CONSTANT_POOL)->getFirstChild(); e; e = e->getNextSibling(), ++i)
        if (e->getType() == type)
            return i;
    return 0;
}

// The dynamic_cast on a reference throws std::bad_cast when the node is not a ShortAST.
void setShort(antlr::RefAST node, unsigned short value) { dynamic_cast<ShortAST&>(*node).setValue(value); }

class MemberWalk : public testing::Test {
protected:
    // The fixtures over the JDK's own classes, so that java/lang/Object is there.
    void SetUp() override
    {
        // The path is reset first, so an entry an earlier test added, such as the cycle test's
        // temporary directory, does not stay on it.
        resetClassPath(MODEL_JAVA_HOME);
        addClassPathEntry(fixtureClasses());
    }
};

// A package-private member of a supertype is a member only where the walked class shares its
// package (what a JDK superclass keeps to its own package never reaches a proxy).
TEST_F(MemberWalk, PackagePrivateMembersOfSupertypesElsewhereAreLeftOut)
{
    // Whether a member of that name reaches the walk of that class at all, at any depth.
    struct Case {
        const char* walked;
        const char* member;
        bool delivered;
    } const cases[] = {
        {"walk.far.Away", "homePkg", false},
        {"walk.far.Away", "HOME_K", false},
        {"walk.far.Away", "homeMethod", false},
        {"walk.far.Away", "homeProt", true},
        {"walk.far.Away", "awayPkg", true},  // its own
        {"walk.Back", "awayPkg", false},
        {"walk.Back", "serialVersionUID", false},
        {"walk.Back", "awayMethod", false},
        {"walk.Back", "awayPub", true},
        {"walk.Back", "homePkg", true},
        {"walk.Back", "HOME_K", true},
        {"walk.Back", "homeMethod", true},
        {"walk.Back", "hashCode", true},
    };
    for (const Case& c : cases) {
        RecordingReceiver r = walk(c.walked);
        EXPECT_EQ(!r.named(c.member).empty(), c.delivered) << c.walked << " " << c.member;
    }
    // FileNotFoundException extends IOException (depth 1), Exception (2) and Throwable (3), so 3,
    // 1, 0 are Throwable's, IOException's and its own.
    RecordingReceiver io = walk("java.io.FileNotFoundException");
    // Throwable's private one (the proxy's intake drops it), IOException's package-private one of
    // the same package and its own; Exception's package-private one stays in java.lang, as does
    // Throwable's setCause.
    EXPECT_EQ(depthsOf(io, "serialVersionUID"), (std::vector<int>{3, 1, 0}));
    EXPECT_TRUE(io.named("setCause").empty());
}

TEST_F(MemberWalk, MembersArriveSuperTypesFirstWithTheirDepth)
{
    RecordingReceiver r = walk("walk.C");
    // Object as B's superclass, Object as I's, I, B, Object as J's, J, then C itself.
    EXPECT_EQ(r.depthRuns(), (std::vector<int>{2, 3, 2, 1, 2, 1, 0}));
    EXPECT_EQ(depthsOf(r, "hashCode"), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(depthsOf(r, "fromI"), (std::vector<int>{2, 1}));
    EXPECT_EQ(depthsOf(r, "fromJ"), (std::vector<int>{1, 0}));
    EXPECT_EQ(depthsOf(r, "I_CONST"), (std::vector<int>{2}));
    EXPECT_EQ(depthsOf(r, "size"), (std::vector<int>{0}));
    // One call for each walk says whether the walked class is an interface; C is not.
    EXPECT_EQ(r.interfaceCalls, std::vector<bool>{false});

    // Fields of a class come before its methods.
    auto firstOf = [&](const std::string& name) {
        // Position of the first delivery of the name, or the number of deliveries when there is
        // none.
        return std::find_if(r.members.begin(), r.members.end(), [&](const Delivered& d) { return d.name == name; }) -
               r.members.begin();
    };
    EXPECT_LT(firstOf("bProtected"), firstOf("nativeInB"));
    EXPECT_LT(firstOf("MAX"), firstOf("nativeInC"));
    // The walked class's own members come last, after those of every super type.
    EXPECT_EQ(r.members.back().depth, 0);
}

TEST_F(MemberWalk, ConstructorsNativesAndStaticInitialisers)
{
    RecordingReceiver r = walk("walk.C");
    // No static initialiser reaches the receiver, from C or from any super type.
    EXPECT_TRUE(r.named("<clinit>").empty());
    std::vector<Delivered> ctors = r.named("<init>");
    ASSERT_FALSE(ctors.empty());
    int own = 0;
    for (const Delivered& d : ctors) {
        EXPECT_EQ(d.kind, Delivered::Constructor);
        own += d.depth == 0;
    }
    // Constructors of super types arrive too, at their depth; exactly two of those delivered are
    // C's own.
    EXPECT_EQ(own, 2);

    std::vector<Delivered> inherited = r.named("nativeInB");
    ASSERT_EQ(inherited.size(), 1u);
    EXPECT_EQ(inherited[0].depth, 1);
    EXPECT_EQ(inherited[0].flags, ACC_PUBLIC) << "an inherited native loses only its native bit";
    std::vector<Delivered> ownNative = r.named("nativeInC");
    ASSERT_EQ(ownNative.size(), 1u);
    EXPECT_EQ(ownNative[0].flags, ACC_PUBLIC | ACC_NATIVE);
    EXPECT_EQ(ownNative[0].descriptor, "(Ljava/lang/String;)J");
}

TEST_F(MemberWalk, FieldConstants)
{
    RecordingReceiver r = walk("walk.C");
    // Expects exactly one delivery; a missing field gives a default value of kind None, so the
    // checks below fail instead of indexing an empty vector.
    auto constant = [&](const std::string& name) {
        std::vector<Delivered> d = r.named(name);
        EXPECT_EQ(d.size(), 1u) << name;
        return d.empty() ? ConstantPoolValue() : d[0].constant;
    };
    EXPECT_EQ(constant("MAX").kind, ConstantPoolValue::Integer);
    EXPECT_EQ(constant("MAX").number.i, 5);
    EXPECT_EQ(constant("DEP").kind, ConstantPoolValue::Integer) << "Deprecated beside ConstantValue";
    EXPECT_EQ(constant("DEP").number.i, 7);
    EXPECT_EQ(constant("BIG").kind, ConstantPoolValue::Long);
    EXPECT_EQ(constant("BIG").number.l, 4294967296LL);
    EXPECT_EQ(constant("BIG").toString(), "4294967296l");
    EXPECT_EQ(constant("NAME").kind, ConstantPoolValue::Utf8);
    EXPECT_EQ(constant("NAME").text, "hi");
    EXPECT_EQ(constant("F").kind, ConstantPoolValue::Float);
    EXPECT_EQ(constant("F").number.f, 0.1f);
    EXPECT_EQ(constant("D").kind, ConstantPoolValue::Double);
    EXPECT_EQ(constant("D").number.d, 0.1);
    // 4.9e-324, the smallest subnormal double, must come back from its text unchanged.
    EXPECT_EQ(std::strtod(constant("TINY").toString().c_str(), nullptr), 4.9e-324);
    EXPECT_EQ(constant("NAN").kind, ConstantPoolValue::Float);
    EXPECT_TRUE(std::isnan(constant("NAN").number.f));
    // A NaN constant has no literal text.
    EXPECT_EQ(constant("NAN").toString(), "");
    // These two arrive with no constant at all.
    EXPECT_EQ(constant("NOT_CONSTANT").kind, ConstantPoolValue::None);
    EXPECT_EQ(constant("counter").kind, ConstantPoolValue::None);
}

TEST_F(MemberWalk, InterfacesWalkOnlyObjectAboveThem)
{
    // Only IK's own members and Object's, one level up, arrive: fromK does not.
    RecordingReceiver r = walk("walk.IK");
    EXPECT_EQ(depthsOf(r, "fromIK"), std::vector<int>{0});
    EXPECT_TRUE(r.named("fromK").empty());
    EXPECT_EQ(depthsOf(r, "hashCode"), std::vector<int>{1});
    EXPECT_EQ(r.interfaceCalls, std::vector<bool>{true}) << "only the walked class itself sets the kind";
}

// A static method of a superinterface is no member of the class; one of a superclass is.
TEST_F(MemberWalk, StaticInterfaceMethodsAreNotInherited)
{
    EXPECT_EQ(depthsOf(walk("walk.I"), "make"), std::vector<int>{0});
    RecordingReceiver c = walk("walk.C");
    EXPECT_TRUE(c.named("make").empty());
    EXPECT_EQ(depthsOf(c, "countB"), std::vector<int>{1});
    EXPECT_EQ(depthsOf(c, "fromI"), (std::vector<int>{2, 1})) << "instance methods of interfaces still arrive";
    // I's constant is a field that the class still has.
    EXPECT_EQ(depthsOf(c, "I_CONST"), std::vector<int>{2});
}

TEST_F(MemberWalk, NewerPoolEntriesKeepLaterIndicesRight)
{
    testing::internal::CaptureStderr();
    RecordingReceiver r = walk("walk.Lambdas");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    int own = 0;
    for (const Delivered& d : r.members) {
        EXPECT_FALSE(d.name.empty());
        EXPECT_FALSE(d.descriptor.empty()) << d.name;
        own += d.depth == 0;
    }
    EXPECT_GE(own, 6) << "constructor, two methods, two lambda bodies, two fields";
    // A long and a text constant: their values show that the pool indices they are read through
    // still land on the right entries.
    std::vector<Delivered> after = r.named("AFTER");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].constant.kind, ConstantPoolValue::Long);
    EXPECT_EQ(after[0].constant.number.l, 1234567890123LL);
    std::vector<Delivered> late = r.named("LATE");
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].constant.text, "late text");
    EXPECT_EQ(r.named("supplier")[0].descriptor, "()Ljava/util/function/Supplier;");
}

TEST_F(MemberWalk, PartsTheParserKeepsUnbuiltStaySoAndChangeNothing)
{
    // The walk steps over Code bodies and the index children of pool references without
    // building them (the parse cache stays small); over the same tree built in full it
    // delivers the same members, constants included.
    auto deferred = [](antlr::RefAST n) {
        // A deferred node is a StringAST whose children the parser has not built yet.
        auto* s = dynamic_cast<StringAST*>(n.get());
        return s != nullptr && s->hasDeferredChildren();
    };
    // Counts deferred nodes without going below them, so that the counting itself builds nothing.
    std::function<void(antlr::RefAST, int&)> countDeferred = [&](antlr::RefAST n, int& count) {
        for (; n; n = n->getNextSibling()) {
            if (deferred(n))
                ++count;
            else
                countDeferred(n->getFirstChild(), count);
        }
    };
    // Asking each node for its first child is enough to build deferred children: after this no
    // deferred node is left.
    std::function<void(antlr::RefAST)> buildAll = [&](antlr::RefAST n) {
        for (; n; n = n->getNextSibling())
            buildAll(n->getFirstChild());
    };
    // Everything that must match between the two walks, constant text included, in one string.
    auto key = [](const Delivered& d) {
        return std::to_string(d.kind) + d.name + d.descriptor + std::to_string(d.flags) + "@" + std::to_string(d.depth) +
               ":" + d.constant.toString();
    };
    for (const char* name : {"walk/C", "walk/Lambdas"}) {
        SCOPED_TRACE(name);
        antlr::RefAST tree = freshTree(name);
        int before = 0;
        countDeferred(tree, before);
        ASSERT_GT(before, 0);
        RecordingReceiver asParsed;
        walkClassMembers(asParsed, tree, true, Unheard());
        int after = 0;
        countDeferred(tree, after);
        // Only the index children of String constants are built, to read their text.
        EXPECT_GE(after, before - 2);

        buildAll(tree);
        int none = 0;
        countDeferred(tree, none);
        EXPECT_EQ(none, 0);
        RecordingReceiver built;
        walkClassMembers(built, tree, true, Unheard());
        // Same members in the same order, each with the same key, whether the parts were deferred
        // or built.
        ASSERT_EQ(asParsed.members.size(), built.members.size());
        for (std::size_t i = 0; i < built.members.size(); ++i)
            EXPECT_EQ(key(asParsed.members[i]), key(built.members[i]));
    }
}

TEST_F(MemberWalk, InheritedMemberFilters)
{
    MemberFilterOptions fields;
    fields.fields_bExcludeInherited = true;
    // The second argument switches the filters on; with it false the same options drop nothing.
    RecordingReceiver r = walk("walk.C", true, fields);
    for (const Delivered& d : r.members) {
        if (d.kind == Delivered::Field) {
            EXPECT_EQ(d.depth, 0) << d.name;
        }
    }
    EXPECT_EQ(depthsOf(r, "fromI"), (std::vector<int>{2, 1}));

    RecordingReceiver off = walk("walk.C", false, fields);
    EXPECT_EQ(depthsOf(off, "bField"), std::vector<int>{1}) << "with the filter switch off everything arrives";

    MemberFilterOptions methods;
    methods.methods_bExcludeInherited = true;
    RecordingReceiver m = walk("walk.C", true, methods);
    for (const Delivered& d : m.members) {
        if (d.kind == Delivered::Method) {
            EXPECT_EQ(d.depth, 0) << d.name;
        }
    }
    EXPECT_EQ(depthsOf(m, "bField"), std::vector<int>{1});
    // Constructors are delivered as their own kind, not as methods, so the method filter leaves
    // inherited ones in.
    bool inheritedConstructor = false;
    for (const Delivered& d : m.named("<init>"))
        inheritedConstructor |= d.depth > 0;
    EXPECT_TRUE(inheritedConstructor) << "constructors reach the intake, which drops inherited ones";
}

TEST_F(MemberWalk, MalformedTreesAreReportedAndSkipped)
{
    // What a damage must do: how many lines it writes to standard error, and whether C's own
    // members, B's members and J's members still arrive.
    struct Case {
        const char* what;
        void (*damage)(antlr::RefAST tree);
        int errorLines;
        bool ownMembers;
        bool superclassMembers;
        bool interfaceMembers;
    };
    // Read off the table: a bad superclass index costs only B's members and one report; a wrong
    // node under EXTENDS costs every member and three reports; an attribute body of an unknown
    // type is reported once and loses nothing checked.
    const Case cases[] = {
        {"unexpected node in place of THIS_CLASS",
         [](antlr::RefAST t) { sibling(t, T::THIS_CLASS)->setType(T::ATTR_SYNTHETIC); }, 1, true, false, false},
        {"unexpected node under EXTENDS",
         [](antlr::RefAST t) { child(child(sibling(t, T::THIS_CLASS), T::EXTENDS), T::CLASS_INFO)->setType(T::TYPE); },
         3, false, false, false},
        {"superclass index names a text entry",
         [](antlr::RefAST t) {
             // A valid index, but of a text entry where a class entry is needed.
             setShort(child(child(sibling(t, T::THIS_CLASS), T::EXTENDS), T::CLASS_INFO),
                      static_cast<unsigned short>(poolIndexOf(t, T::CONSTANT_UTF8)));
         },
         1, true, false, true},
        {"superclass index beyond the pool",
         [](antlr::RefAST t) { setShort(child(child(sibling(t, T::THIS_CLASS), T::EXTENDS), T::CLASS_INFO), 65000); },
         1, true, false, true},
        {"attribute body of an unknown type",
         [](antlr::RefAST t) {
             antlr::RefAST method = child(sibling(t, T::METHODS), T::METHOD_INFO);
             // The first attribute of the first method gets a body node type the walk does not
             // expect.
             child(child(method, T::METHOD_ATTRIBUTES), T::ATTRIBUTE_INFO_LENGTH)->getFirstChild()->setType(T::ANNOTATION);
         },
         1, true, true, true},
        {"no tree at all", nullptr, 1, false, false, false},
    };
    for (const Case& c : cases) {
        // A case without a damage walks a null tree.
        antlr::RefAST tree = c.damage ? freshTree("walk/C") : antlr::RefAST(antlr::nullAST);
        if (c.damage)
            c.damage(tree);
        RecordingReceiver r;
        testing::internal::CaptureStderr();
        walkClassMembers(r, tree, true, Unheard());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(err), c.errorLines) << c.what << ":\n" << err;
        EXPECT_EQ(!r.named("nativeInC").empty(), c.ownMembers) << c.what;
        EXPECT_EQ(!r.named("size").empty(), c.ownMembers) << c.what;
        EXPECT_EQ(!r.named("bField").empty(), c.superclassMembers) << c.what;
        std::vector<int> fromJ = depthsOf(r, "fromJ");
        // fromJ at depth 1 is J's own; exactly one such delivery means C's interfaces were walked.
        EXPECT_EQ(std::count(fromJ.begin(), fromJ.end(), 1) == 1, c.interfaceMembers) << c.what;
    }
}

TEST_F(MemberWalk, PoolIndicesAreChecked)
{
    // Three damages in the fields: the first field's name index lies beyond the pool, the second's
    // names a Class entry, and the first's ConstantValue index is 65535.
    antlr::RefAST tree = freshTree("walk/C");
    antlr::RefAST fields = sibling(tree, T::FIELDS);
    antlr::RefAST first = child(fields, T::FIELD_INFO);
    antlr::RefAST second = first->getNextSibling();
    setShort(child(first, T::NAME), 60000);
    setShort(child(second, T::NAME), static_cast<unsigned short>(poolIndexOf(tree, T::CONSTANT_CLASS)));
    // The ConstantValue node is the first child of the first attribute; the assert below checks
    // the fixture still has it there.
    antlr::RefAST constant = child(first, T::FIELD_ATTRIBUTES)->getFirstChild()->getFirstChild();
    ASSERT_EQ(constant->getType(), T::ATTR_CONSTANT_VALUE);
    setShort(constant, 65535);

    RecordingReceiver r;
    testing::internal::CaptureStderr();
    walkClassMembers(r, tree, true, Unheard());
    std::string err = testing::internal::GetCapturedStderr();
    // Two reports for the three damages, one of them at least about a range.
    EXPECT_EQ(lines(err), 2) << err;
    EXPECT_NE(err.find("out of range"), std::string::npos) << err;
    std::vector<Delivered> unnamed = r.named("");
    ASSERT_EQ(unnamed.size(), 2u) << "both fields still arrive, without a name";
    EXPECT_EQ(unnamed[0].constant.kind, ConstantPoolValue::None);
    // Damaged fields do not stop the walk: C's method size still arrives.
    EXPECT_FALSE(r.named("size").empty());
}

// A class that names itself as its superclass, or a superclass that names it back, is refused
// by the loader; a tree of it parsed outside a load still walks to its end, without a word on
// standard error.
TEST_F(MemberWalk, SuperTypeCyclesEnd)
{
    // B is copied unchanged into a temporary class directory; A is written there once for each
    // case, with its super type patched.
    const std::string dir = makeTempDir();
    ::mkdir((dir + "/cyc").c_str(), 0755);
    std::vector<unsigned char> b = readFile(fixtureClasses() + "/cyc/B.class");
    writeFile(dir + "/cyc/B.class", b);
    const std::vector<unsigned char> a = readFile(fixtureClasses() + "/cyc/A.class");

    struct Case {
        const char* super;
        const char* way;
    } const cases[] = {
        {"cyc/B", "cyc.A extends cyc.B extends cyc.A"},
        {"cyc/A", "cyc.A extends cyc.A"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> patched = a;
        // A's file names cyc/Z where its superclass goes; each case puts a name of the same five
        // bytes in its place, so no length in the class file changes.
        const std::string from = "cyc/Z";
        auto it = std::search(patched.begin(), patched.end(), from.begin(), from.end());
        ASSERT_NE(it, patched.end());
        // Every occurrence is replaced; after a copy the bytes at it no longer match, so the next
        // search moves past them.
        for (; it != patched.end(); it = std::search(it, patched.end(), from.begin(), from.end()))
            std::copy(c.super, c.super + 5, it);
        writeFile(dir + "/cyc/A.class", patched);
        // A path of the JDK home and the temporary directory alone, so cyc.A is read from the
        // patched file.
        resetClassPath(MODEL_JAVA_HOME);
        addClassPathEntry(dir);

        testing::internal::CaptureStderr();
        ClassLoadProblems problems;
        ClassFileLoader loader;
        antlr::RefAST tree;
        // The load must refuse cyc.A quietly: no tree, nothing on standard error, and a problem
        // naming the class and the way round the cycle.
        loader.loadClass(tree, "cyc.A", "", problems);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(tree) << c.super;
        EXPECT_EQ(err, "");
        ASSERT_FALSE(problems.empty()) << c.super;
        EXPECT_EQ(problems.all().front().className, "cyc/A");
        EXPECT_EQ(problems.all().front().cycle, c.way);

        RecordingReceiver r;
        testing::internal::CaptureStderr();
        // Parsed from bytes outside any load, so no cycle check runs; the walk must still come to
        // an end.
        tree = parseClassBytes(patched.data(), patched.size()).tree;
        walkClassMembers(r, tree, true, Unheard());
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "") << c.super;
        EXPECT_EQ(depthsOf(r, "inA"), std::vector<int>{0}) << c.super;
        EXPECT_TRUE(depthsOf(r, "inB").empty()) << "cyc.B is refused with cyc.A: " << c.super;
    }
}

// Class files of two compilations mixed so that super types form cycles: each class of a cycle
// is refused as the virtual machine refuses it (ClassCircularityError), and so is each class whose
// super types run into one, with its file and the way round the cycle. Nothing is cached, nothing
// goes to standard error, and the next load says the same again.
TEST(SuperTypeCycles, LoadsRefuseClassesInACycleAndThoseThatRunIntoOne)
{
    const std::string classes = MODEL_CYCLES "/classes";
    resetClassPath(MODEL_JAVA_HOME);
    addClassPathEntry(classes);
    struct Case {
        const char* name;
        bool inCycle;
        const char* way;
        std::vector<std::string> said; // the classes the load's problems name, in order
    } const cases[] = {
        {"p/A", true, "p.A extends p.B extends p.A", {"p/A", "p/B"}},
        {"p/B", true, "p.B extends p.A extends p.B", {"p/B", "p/A"}},
        {"p/C", false, "p.C extends p.A extends p.B extends p.A", {"p/A", "p/B", "p/C"}},
        {"p/I", true, "p.I extends p.K extends p.I", {"p/I", "p/K"}},
        {"p/K", true, "p.K extends p.I extends p.K", {"p/K", "p/I"}},
        {"p/L", false, "p.L implements p.I extends p.K extends p.I", {"p/I", "p/K", "p/L"}},
    };
    // Two rounds: a refused class is not cached, so the second load must find the cycle again and
    // say the same.
    for (int round = 1; round <= 2; ++round) {
        for (const Case& c : cases) {
            ClassLoadProblems problems;
            ClassFileLoader loader;
            antlr::RefAST tree;
            testing::internal::CaptureStderr();
            loader.loadClass(tree, c.name, "", problems);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
            EXPECT_FALSE(tree) << c.name;
            EXPECT_FALSE(isClassCached(c.name)) << c.name;
            std::vector<std::string> said;
            for (const ClassLoadProblem& p : problems.all())
                said.push_back(p.className);
            EXPECT_EQ(said, c.said) << c.name << " round " << round;
            // The problem about the class loaded itself; said shows that others, of the cycle it
            // runs into, come with it.
            const auto at = std::find_if(problems.all().begin(), problems.all().end(),
                                         [&](const ClassLoadProblem& p) { return p.className == c.name; });
            ASSERT_NE(at, problems.all().end()) << c.name;
            // The text starts with the dotted name: replace(1, 1, ".") turns p/A into p.A, as
            // every name here has its slash at index 1.
            const ClassLoadProblem& own = *at;
            EXPECT_EQ(own.location, classes + "/" + c.name + ".class");
            EXPECT_EQ(own.cycle, c.way);
            // The file as every message shows it: a long path loses its middle.
            EXPECT_EQ(own.text(), std::string(c.name).replace(1, 1, ".") + ": " + text::shownPath(own.location) +
                                      ": its super types " +
                                      (c.inCycle ? "form a cycle: " : "run into a cycle: ") + c.way);
        }
    }

    // The class beside the cycles loads.
    ClassLoadProblems problems;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "p.Sound", "", problems);
    EXPECT_TRUE(tree);
    // The message after the check is built only when the check fails, so front() is reached only
    // when a problem is there.
    EXPECT_TRUE(problems.empty()) << problems.all().front().text();

    // A class file of a cycle opened by its path is refused as one of the cycle.
    ClassLoadProblems fromFile;
    ClassFileLoader fileLoader;
    // Loaded by path, not by name; the last problem's text starts with the shown path rather than
    // a class name.
    fileLoader.loadClassFile(tree, classes + "/p/B.class", fromFile);
    EXPECT_FALSE(tree);
    ASSERT_FALSE(fromFile.empty());
    EXPECT_EQ(fromFile.all().back().text(),
              text::shownPath(classes + "/p/B.class") + ": its super types form a cycle: p.B extends p.A extends p.B");
}

TEST(MemberWalkJdk, ObjectAndArrayList)
{
    // The JDK alone, no fixtures.
    resetClassPath(MODEL_JAVA_HOME);
    RecordingReceiver object = walk("java.lang.Object");
    ASSERT_FALSE(object.members.empty());
    for (const Delivered& d : object.members)
        EXPECT_EQ(d.depth, 0) << d.name;
    EXPECT_FALSE(object.named("hashCode").empty());

    RecordingReceiver list = walk("java.util.ArrayList");
    EXPECT_EQ(depthsOf(list, "size").back(), 0);
    EXPECT_EQ(list.members.back().depth, 0);
    std::vector<int> hash = depthsOf(list, "hashCode");
    // ArrayList extends AbstractList (1), AbstractCollection (2) and Object (3).
    EXPECT_NE(std::find(hash.begin(), hash.end(), 3), hash.end()) << "Object above AbstractCollection";
    EXPECT_EQ(list.interfaceCalls, std::vector<bool>{false});
    bool fromAbstractList = false;
    for (const Delivered& d : list.named("subList"))
        fromAbstractList |= d.depth == 1;
    EXPECT_TRUE(fromAbstractList);
    // List.of and List.copyOf are List's own; forEach, a default method of Iterable, is inherited.
    EXPECT_TRUE(list.named("of").empty());
    EXPECT_TRUE(list.named("copyOf").empty());
    EXPECT_FALSE(list.named("forEach").empty());
}

} // namespace
