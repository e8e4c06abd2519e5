// Member intake under the filters and exclusions, member identifiers, and the wizard's
// member descriptions; the generator's options and name stems.
#include "GeneratorOptions.hpp"
#include "MemberDescriptions.hpp"
#include "ProxyTestSupport.hpp"
#include "ProxyWriter.hpp"

#include <gtest/gtest.h>

namespace {

// Builds a bare member from a name, a descriptor and access flags, so each case states only what
// it tests. The field helper below does the same for fields.
MethodInfo method(const std::string& name, const std::string& descriptor, std::uint16_t flags)
{
    MethodInfo m;
    m.setName(name);
    m.setDescriptor(descriptor);
    m.setAccessFlags(flags);
    return m;
}

FieldInfo field(const std::string& name, const std::string& descriptor, std::uint16_t flags)
{
    FieldInfo f;
    f.setName(name);
    f.setDescriptor(descriptor);
    f.setAccessFlags(flags);
    return f;
}

// Shared state is reset before and after each test, so members or options left by one test reach
// no other.
class Intake : public testing::Test {
protected:
    void SetUp() override { proxytest::freshState(); }
    void TearDown() override { proxytest::freshState(); }
    GenerationContext run;
};

TEST_F(Intake, AccessFilterOfMethods)
{
    // Depth is how far up the member was found: 0 for the class's own members, 1 for a direct
    // supertype's, 2 or more further up.
    struct Case {
        std::uint16_t flags;
        unsigned short depth;
        bool excludeRegular, excludePrivate, excludeProtected, filtersOn;
        bool passes;
    };
    // From the rows: package-private follows the regular option and own private follows the
    // private option. A depth-1 protected member follows the private option, not the protected
    // one, so it is dropped when private is excluded and kept when only protected is. Turning the
    // filters off lifts only the option checks, never the depth rules, and a public bit wins even
    // beside a private one.
    const Case cases[] = {
        {ACC_PUBLIC, 5, true, true, true, true, true},             // public always passes
        {0, 3, false, false, false, true, true},                   // package-private, option off
        {0, 0, true, false, false, true, false},                   // package-private excluded
        {0, 0, true, false, false, false, true},                   // ... unless filters are off
        {ACC_PRIVATE, 0, false, false, false, true, true},
        {ACC_PRIVATE, 0, false, true, false, true, false},
        {ACC_PRIVATE, 0, false, true, false, false, true},
        {ACC_PRIVATE, 1, false, false, false, true, false},        // a supertype's private never
        {ACC_PRIVATE, 1, false, false, false, false, false},
        {ACC_PROTECTED, 0, false, false, true, true, false},
        {ACC_PROTECTED, 1, false, true, false, true, false},       // depth 1 follows the private option
        {ACC_PROTECTED, 1, false, false, true, true, true},
        {ACC_PROTECTED, 2, false, false, false, true, false},      // two levels up never
        {ACC_PUBLIC | ACC_PRIVATE, 1, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " depth " << c.depth);
        // Methods and fields get the same options, so every row checks both kinds of member
        // against one expectation.
        run.options.filter.methods_bExcludeRegular = c.excludeRegular;
        run.options.filter.methods_bExcludePrivate = c.excludePrivate;
        run.options.filter.methods_bExcludeProtected = c.excludeProtected;
        run.options.filter.fields_bExcludeRegular = c.excludeRegular;
        run.options.filter.fields_bExcludePrivate = c.excludePrivate;
        run.options.filter.fields_bExcludeProtected = c.excludeProtected;
        // A new generator for each row starts with empty member sets, so a member kept by an
        // earlier row is not counted.
        ProxyGenerator g(run, "p.X");
        g.setFiltersOn(c.filtersOn);
        g.model().addMethod(method("m", "()V", c.flags), c.depth);
        g.model().addField(field("f", "I", c.flags), c.depth);
        EXPECT_EQ(g.model().methods().size(), c.passes ? 1u : 0u);
        EXPECT_EQ(g.model().fields().size(), c.passes ? 1u : 0u);
    }
}

TEST_F(Intake, ConstructorsDollarsReplacementAndExclusions)
{
    ProxyGenerator g(run, "p.X");
    // Of these three, only the own private (I)V constructor is kept. The first is inherited, and
    // the second takes p/X$Y; the additions below show that a dollar sign in a name or descriptor
    // drops a member.
    g.model().addConstructor(method("<init>", "()V", ACC_PUBLIC), 1); // inherited constructors never
    g.model().addConstructor(method("<init>", "(Lp/X$Y;)V", ACC_PUBLIC), 0);
    g.model().addConstructor(method("<init>", "(I)V", ACC_PRIVATE), 0);
    EXPECT_EQ(g.model().constructors().size(), 1u);
    // The option is changed after the generator was built and still applies to the next addition,
    // so options are read as each member comes in.
    run.options.filter.methods_bExcludePrivate = true;
    g.model().addConstructor(method("<init>", "(J)V", ACC_PRIVATE), 0);
    EXPECT_EQ(g.model().constructors().size(), 1u);

    // Each of these has a dollar sign in its name or descriptor, and none of them is kept.
    g.model().addMethod(method("access$000", "()V", ACC_STATIC), 0);
    g.model().addMethod(method("take", "(Lp/X$Y;)V", ACC_PUBLIC), 0);
    g.model().addField(field("this$0", "Lp/Outer;", 0), 0);
    g.model().addField(field("inner", "Lp/X$Y;", ACC_PUBLIC), 0);
    EXPECT_TRUE(g.model().methods().empty());
    EXPECT_TRUE(g.model().fields().empty());

    // The declaration met last replaces an earlier one of the same key.
    g.model().addMethod(method("run", "()V", ACC_PUBLIC), 1);
    // Keys are name plus descriptor. This depth-0 final run()V takes the place of the inherited
    // one added just before, leaving one entry with its flags.
    g.model().addMethod(method("run", "()V", ACC_PUBLIC | ACC_FINAL), 0);
    ASSERT_EQ(g.model().methods().size(), 1u);
    EXPECT_EQ(g.model().methods().begin()->accessFlags, ACC_PUBLIC | ACC_FINAL);

    // An excluded member also removes the inherited entry; an excluded own native stays native.
    std::set<std::string> excluded{"run()V", "nat(I)I", "countI"};
    // Exclusion keys join name and descriptor with no separator, as in countI for the field count
    // of type I.
    g.setExcludedMembers(&excluded);
    g.model().addField(field("count", "I", ACC_PUBLIC), 1);
    // Adding an excluded key also removes the run()V entry held from earlier.
    g.model().addMethod(method("run", "()V", ACC_PUBLIC), 0);
    // nat is excluded yet stays in the native list, because exclusion does not drop an own native.
    g.model().addMethod(method("nat", "(I)I", ACC_PUBLIC | ACC_NATIVE), 0);
    // An inherited native is kept as an ordinary method. So methods ends up holding only this
    // entry, and the native list holds only nat.
    g.model().addMethod(method("inheritedNat", "()V", ACC_PUBLIC | ACC_NATIVE), 1);
    EXPECT_TRUE(g.model().methods().count(method("run", "()V", 0)) == 0);
    EXPECT_TRUE(g.model().fields().empty());
    EXPECT_EQ(g.model().methods().size(), 1u); // inheritedNat
    ASSERT_EQ(g.model().nativeMethods().size(), 1u);
    EXPECT_EQ(g.model().nativeMethods().begin()->getName(), "nat");
}

TEST_F(Intake, FiltersOverAFixtureHierarchy)
{
    run.options.filter.methods_bExcludePrivate = true;
    ProxyGenerator g(run, "p.Derived");
    // Loads the fixture p.Derived together with its supertypes, and the private option set above
    // applies at every level.
    g.model().loadMembers("");
    std::set<std::string> names;
    for (const MethodInfo& m : g.model().methods())
        names.insert(m.getName());
    // Own protected stays; the superclass's protected goes with the private option; the
    // root's protected never comes; private members never.
    EXPECT_TRUE(names.count("mineProt"));
    EXPECT_FALSE(names.count("minePriv"));
    EXPECT_FALSE(names.count("baseProtected"));
    EXPECT_FALSE(names.count("rootProtected"));
    EXPECT_FALSE(names.count("basePrivate"));
    EXPECT_TRUE(names.count("rootPublic"));
    EXPECT_TRUE(names.count("basePackage"));
    EXPECT_EQ(g.model().nativeMethods().size(), 1u);
    EXPECT_TRUE(g.model().getHasNativeMethods());
    // 52 is the class-file major version produced by compiling for Java 8.
    EXPECT_EQ(g.model().version()[3], 52); // --release 8

    // The wizard's model of the class, read under the same options, lists the same methods.
    MemberFilterOptions filter;
    // The wizard's ClassModel takes the filter directly rather than through a generator, and it
    // must select the same method names.
    filter.methods_bExcludePrivate = true;
    ClassModel model("p.Derived", filter);
    model.loadMembers("");
    std::set<std::string> listed;
    for (const MethodInfo& m : model.methods())
        listed.insert(m.getName());
    EXPECT_EQ(listed, names);
}

TEST_F(Intake, IdentifiersAndConstants)
{
    ProxyGenerator g(run, "java.util.Vector");
    g.model().addField(field("size", "I", ACC_PUBLIC), 0);
    g.model().addMethod(method("size", "()I", ACC_PUBLIC), 0);
    g.model().addMethod(method("add", "(Ljava/lang/Object;)Z", ACC_PUBLIC), 0);
    g.model().addMethod(method("add", "(ILjava/lang/Object;)V", ACC_PUBLIC), 0);
    g.model().addMethod(method("Vector", "()V", ACC_PUBLIC), 0); // would share the first constructor's name
    g.model().addConstructor(method("<init>", "()V", ACC_PUBLIC), 0);
    g.model().addConstructor(method("<init>", "(I)V", ACC_PUBLIC), 0);
    ProxyWriter w(g);
    w.assignFieldIds();
    w.assignMethodIds();
    EXPECT_EQ(w.fieldIdentifiers().at("sizeI"), "size");
    EXPECT_EQ(w.methodIdentifiers().at("add(ILjava/lang/Object;)V"), "add");
    EXPECT_EQ(w.methodIdentifiers().at("add(Ljava/lang/Object;)Z"), "add_1");
    EXPECT_EQ(w.methodIdentifiers().at("size()I"), "size_1");
    // The method literally named Vector keeps that name. The constructors, named after the class's
    // simple name, take Vector_1 and Vector_2 in descriptor order.
    EXPECT_EQ(w.methodIdentifiers().at("Vector()V"), "Vector");
    EXPECT_EQ(w.methodIdentifiers().at("<init>()V"), "Vector_1");
    EXPECT_EQ(w.methodIdentifiers().at("<init>(I)V"), "Vector_2");

    FieldInfo nan = field("NaN", "D", ACC_PUBLIC | ACC_STATIC | ACC_FINAL);
    // The same NaN field is refused only when it is declared in java.lang.Double; in another class
    // it counts as usable.
    EXPECT_FALSE(ClassModel("java.lang.Double").isUsableConstant(nan));
    EXPECT_TRUE(ClassModel("p.Box").isUsableConstant(nan));
    // Float's MAX_VALUE passes even with no access flags given.
    EXPECT_TRUE(ClassModel("java.lang.Float").isUsableConstant(field("MAX_VALUE", "F", 0)));
}

TEST_F(Intake, MemberDescriptions)
{
    ClassModel g("p.Box");
    g.loadMembers("");
    // A stale entry goes in first to show that each describe call replaces the map's content
    // instead of adding to it.
    std::map<std::string, MethodInfo> methods{{"stale", MethodInfo()}}, constructors;
    std::map<std::string, FieldInfo> fields, constants;
    describeMethods(g, methods);
    describeConstructors(g, constructors);
    describeFields(g, fields);
    describeConstants(g, constants);
    EXPECT_EQ(methods.count("stale"), 0u);
    // Keys are declaration texts: modifiers, Java type names with dots, and parameters named p0,
    // p1 in order.
    EXPECT_EQ(methods.count("public static p.Box make(java.lang.String p0);"), 1u);
    EXPECT_EQ(methods.count("public boolean add(int p0, java.lang.Object p1);"), 1u);
    EXPECT_EQ(methods.count("public final java.lang.Object peek();"), 1u);
    // Inherited methods carry no native flag.
    EXPECT_EQ(methods.count("protected java.lang.Object clone();"), 1u);
    EXPECT_EQ(constructors.count("public p.Box(java.lang.String p0, int[] p1);"), 1u);
    // A static final int constant goes to the constants map only, while a static final String
    // stays among the fields.
    EXPECT_EQ(constants.count("public static final int MAX;"), 1u);
    EXPECT_EQ(fields.count("public static final int MAX;"), 0u);
    EXPECT_EQ(fields.count("static final java.lang.String NAME;"), 1u);
    EXPECT_EQ(fields.count("public int count;"), 1u);
    // A static final int computed at run time is neither a field nor a constant.
    for (const auto& e : fields)
        EXPECT_EQ(e.first.find("COMPUTED"), std::string::npos);
    for (const auto& e : constants)
        EXPECT_EQ(e.first.find("COMPUTED"), std::string::npos);

    ClassModel natives("p.Natives");
    natives.loadMembers("");
    // Only declared natives are listed, and the map again loses what the previous describe call
    // left in it.
    describeNativeMethods(natives, methods);
    EXPECT_EQ(methods.count("public native int read(byte[] p0);"), 1u);
    EXPECT_EQ(methods.count("public int read(long p0);"), 0u);

    // A default-built model has no members, so describing it empties the map.
    ClassModel empty;
    empty.loadMembers("");
    describeMethods(empty, methods);
    EXPECT_TRUE(methods.empty());

    // A member whose descriptor a damaged class file leaves unreadable is listed as it stands
    // (generating its class fails and says why) instead of stopping the wizard's page.
    ClassModel damaged("p.Bad");
    // V)V cannot be read as a descriptor, so the description shows it raw after the name instead
    // of as parameter types.
    damaged.addMethod(method("broken", "V)V", ACC_PUBLIC), 0);
    damaged.addConstructor(method("<init>", "V)V", ACC_PUBLIC), 0);
    describeMethods(damaged, methods);
    describeConstructors(damaged, constructors);
    EXPECT_EQ(methods.count("public broken V)V;"), 1u);
    EXPECT_EQ(constructors.count("public p.Bad V)V;"), 1u);
}

TEST_F(Intake, ClassInfo)
{
    ClassModel g;
    // The class is looked up by its dotted name. A class that cannot be found sets notFound rather
    // than throwing.
    g.loadClassInfo("p.Shape", "");
    EXPECT_FALSE(g.notFound());
    EXPECT_TRUE(g.getIsInterface());
    EXPECT_EQ(g.getClassName(), "p.Shape");
    ClassModel missing;
    missing.loadClassInfo("p.Missing", "");
    EXPECT_TRUE(missing.notFound());
    ClassModel file;
    // Loading from a path yields the dotted class name read from the file itself.
    file.loadClassInfoFromFile(proxytest::fixtureClasses() + "/p/Natives.class");
    EXPECT_EQ(file.getClassName(), "p.Natives");
    EXPECT_TRUE(file.getHasNativeMethods());
}

} // namespace

// Member keys order as the name and descriptor joined would, wherever the two keys split.
TEST(MemberKeyOrder, AsTheJoinedKeys)
{
    struct Key {
        std::string name, descriptor;
    };
    // The keys split the same text at different points and include prefixes, empty parts and a
    // multibyte character cut between name and descriptor. Every ordered pair is compared.
    const std::vector<Key> keys = {
        {"get", "()I"},      {"ge", "t()I"},      {"get", "()J"},          {"getA", "()I"},
        {"get", ""},         {"", "get()I"},      {"", ""},                {"get", "(I)I"},
        {"\xc3\xa9t", "()V"}, {"et", "()V"},       {"\xc3", "\xa9t()V"},    {"a", "(Ljava/lang/String;)V"},
        {"a", "(Ljava/lang/String;)"}, {"ab", "()V"}, {"a", "b()V"},
    };
    for (const Key& a : keys)
        for (const Key& b : keys)
            EXPECT_EQ(MemberKeyLess::less(a.name, a.descriptor, b.name, b.descriptor),
                      a.name + a.descriptor < b.name + b.descriptor)
                << a.name << a.descriptor << " against " << b.name << b.descriptor;
}

TEST(GeneratorOptions, StartClean)
{
    // Every filter option, and FLDPX and MTHPX, start false on a default-built options object.
    const GeneratorOptions o;
    const MemberFilterOptions& f = o.filter;
    for (bool option : {f.fields_bExcludeInherited, f.methods_bExcludeInherited, f.fields_bExcludeRegular,
                        f.methods_bExcludeRegular, f.fields_bExcludePrivate, f.methods_bExcludePrivate,
                        f.fields_bExcludeProtected, f.methods_bExcludeProtected, o.FLDPX, o.MTHPX})
        EXPECT_FALSE(option);
}

TEST(GeneratorOptions, StemsAndLogName)
{
    EXPECT_EQ(nameStems::indent, "    ");
    EXPECT_EQ(nameStems::JNIProxy, "JNIProxy");
    EXPECT_EQ(nameStems::JNIImpl, "JNIImpl");
    EXPECT_EQ(nameStems::JNIDelegator, "JNIDelegator");
    EXPECT_EQ(nameStems::Native, "_Native");
    EXPECT_EQ(nameStems::native0, "native0");
    EXPECT_EQ(nameStems::JNIImplementationOf, "JNIImplementationOf");
    EXPECT_EQ(nameStems::Delegator, "Delegator");
    // The log name carries its own leading slash, so it is appended straight to a folder path.
    EXPECT_EQ(std::string("/out") + getLogFileName(), "/out/NUVIX.LOG");
}
