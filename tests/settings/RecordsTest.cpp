// The settings records: defaults, value semantics and the byte order their files list them in.
#include <gtest/gtest.h>

#include "SettingsRecords.hpp"

// A fresh project has empty containers and both prefix flags off. Its global filter must equal the
// all-cleared flags with only the two bAll flags set, so any other flag that defaulted to true
// would fail the comparison below.
TEST(Records, DefaultsAreWhatAFreshWizardStartsWith) {
    const ProjectSettings p;
    EXPECT_TRUE(p.moduleMap.empty() && p.selectedClasses.empty() && p.nameSubstitutions.empty());
    EXPECT_TRUE(p.lastBuildClasses.empty() && p.lastBuildInterfaces.empty());
    EXPECT_FALSE(p.FLDPX || p.MTHPX);
    EXPECT_TRUE(p.globalFilter.fields_bAll && p.globalFilter.methods_bAll);
    // Building the expected value with a lambda lets one comparison cover every flag of the filter
    // through its equality operator, not just the two checked by name above.
    EXPECT_EQ(p.globalFilter, [] {
        GlobalFilterFlags f = GlobalFilterFlags::allCleared();
        f.fields_bAll = f.methods_bAll = true;
        return f;
    }());
    const ClassSettings c;
    EXPECT_TRUE(c.bUseGlobalFilter);
    EXPECT_FALSE(c.bBytecodeMissing || c.bIsInterfaceIml || c.bIsMethodsIml || c.bHasNativeMethods || c.bIsInterface);
}

// Excluding the same key twice keeps one copy. Including a key that was never excluded changes
// nothing and raises no error. Including an excluded key removes it.
TEST(Records, MemberExclusionsAreASetOfKeys) {
    ClassSettings c;
    c.excludeMember("run(I)V");
    c.excludeMember("run(I)V");
    c.includeMember("absent()V");
    EXPECT_EQ(MemberKeySet{"run(I)V"}, c.excludedMembers);
    c.includeMember("run(I)V");
    EXPECT_TRUE(c.excludedMembers.empty());
}

// A copy-constructed or assigned ClassSettings owns its own exclusion set, so changes to the copy
// leave the source untouched.
TEST(Records, ACopiedClassSettingsSharesNothing) {
    ClassSettings source;
    // The two adjacent literals join into the single key "xI", which is the key the source is
    // expected to still hold after the copy's changes.
    source.excludeMember("x" "I");
    ClassSettings copy = source;
    copy.excludeMember("y" "J");
    copy.includeMember("x" "I");
    EXPECT_EQ(MemberKeySet{"xI"}, source.excludedMembers);
    ClassSettings assigned;
    assigned = source;
    assigned.excludedMembers.clear();
    EXPECT_EQ(1u, source.excludedMembers.size());
}

// operator[] inserts default entries. Keys compare bytewise, and 'Z' (0x5A) < '_' (0x5F) < 'a'
// (0x61), so an uppercase name comes before an underscore, which comes before lowercase.
TEST(Records, ContainersIterateInByteOrder) {
    ProjectSettings p;
    p.selectedClasses["alpha.A"];
    p.selectedClasses["Zeta"];
    p.selectedClasses["_under"];
    std::vector<std::string> names;
    for (const auto& e : p.selectedClasses) names.push_back(e.first);
    EXPECT_EQ((std::vector<std::string>{"Zeta", "_under", "alpha.A"}), names);
}

// Turning '.' into '_' for a file stem and back cannot be undone once the name has its own
// underscore: "a.My_X" becomes "a_My_X" and then "a.My.X". A name without an underscore, like
// "a.b.C", comes back unchanged.
TEST(Records, AClassNameWithAnUnderscoreDoesNotSurviveTheFileStem) {
    const std::string stem = replaceChar("a.My_X", '.', '_');
    EXPECT_EQ("a_My_X", stem);
    EXPECT_EQ("a.My.X", replaceChar(stem, '_', '.'));
    EXPECT_EQ("a.b.C", replaceChar(replaceChar("a.b.C", '.', '_'), '_', '.'));
}

// The set is keyed by name, so the second "SUN17" is refused and the first definition stays as
// inserted. "IBM1.4" sorts before "SUN17" ('I' < 'S'), so it becomes begin().
TEST(Records, JvmDefinitionsAreKeptByName) {
    JvmSet set;
    JvmDefinition first{"SUN17", "/a", "/b", {}, {}};
    JvmDefinition second{"SUN17", "/other", "/other", {"/x.jar"}, {}};
    set.insert(first);
    EXPECT_FALSE(set.insert(second).second);
    ASSERT_EQ(1u, set.size());
    EXPECT_TRUE(sameDefinition(first, *set.begin()));
    set.insert(JvmDefinition{"IBM1.4", "", "", {}, {}});
    EXPECT_EQ("IBM1.4", set.begin()->name);
}

// Each filter flag is copied one to one, FLDPX comes from the second argument and MTHPX from the
// third. Default flags give none of the checked options.
TEST(Records, GeneratorReceivesTheRecordsOptions) {
    GlobalFilterFlags f = GlobalFilterFlags::allCleared();
    f.fields_bExcludePrivate = true;
    f.methods_bExcludeInherited = true;
    const GeneratorOptions o = generatorOptions(f, true, false);
    const MemberFilterOptions& g = o.filter;
    EXPECT_TRUE(g.fields_bExcludePrivate && g.methods_bExcludeInherited && o.FLDPX);
    EXPECT_FALSE(g.fields_bExcludeInherited || g.fields_bExcludeRegular || g.fields_bExcludeProtected ||
                 g.methods_bExcludeRegular || g.methods_bExcludePrivate || g.methods_bExcludeProtected || o.MTHPX);
    const GeneratorOptions none = generatorOptions(GlobalFilterFlags(), false, false);
    EXPECT_FALSE(none.filter.fields_bExcludePrivate || none.filter.methods_bExcludeInherited || none.FLDPX);
}
