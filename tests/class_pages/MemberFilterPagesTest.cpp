// The page "Class Member Filters": the global filter's controls with the project's flags and the
// generator's options, the reset of contradicting flags, the tabs, and the local filter's member
// tree with its check boxes, its class list and its member combo.
#include <algorithm>

#include "MemberFiltersPage.hpp"
#include "PageTestSupport.hpp"

using namespace ui;
using namespace pagetest;

namespace {

// The class most tests select; excluded() reads this class's entry in selected unless given
// another name.
const char* const widget = "pagefix.Widget";
// The space bar's virtual-key code, sent as WM_KEYDOWN's wParam in the space-bar test.
constexpr WPARAM spaceKey = 0x20;

// Each test gets a page bound to this fixture's filter and selected, inside a visible host, so
// what the page writes can be checked directly on these members. The helpers reach the Local tab's
// member tree, class list and member combo either by item path or by control id.
class MemberFilterPagesTest : public PageTest {
protected:
    // SetData comes before place and show, so the page already holds the fixture's filter and the
    // freshly built selected map when its window is created and shown and the message pump runs.
    void open(const std::vector<std::string>& names) {
        selected = selectClasses(names);
        page.SetData(&filter, &selected);
        host.place(page);
        host.show(page);
    }
    // After this the Local tab is shown; tests then pick a class in the "Classes" list to fill the
    // member tree.
    void openLocal(const std::vector<std::string>& names) {
        open(names);
        run("select 1046 \"Local\"");
    }
    CLocalFilterPage& local() { return page.Tabs().localPage(); }
    HWND tree() { return local().memberTree()->hwnd(); }
    // A path joins item texts with '>' from the root down, e.g. "Use Global Filter>Methods>public
    // void run();".
    HTREEITEM item(const std::string& path) { return driver::itemByPath(tree(), path); }
    // A missing item fails the test with its path and then counts as unchecked, so the check fails
    // instead of passing a null handle to getCheck.
    bool checked(const std::string& path) {
        HTREEITEM i = item(path);
        EXPECT_TRUE(i) << path;
        return i && local().memberTree()->getCheck(i);
    }
    // Texts of the direct children of path's item in tree order; the group tests use it to visit
    // every member under a group.
    std::vector<std::string> children(const std::string& path) {
        std::vector<std::string> out;
        CMemberView* view = local().memberTree();
        for (HTREEITEM c = view->getChildItem(item(path)); c; c = view->getNextSiblingItem(c))
            out.push_back(view->getItemText(c));
        return out;
    }
    // Copies each entry's text of control 1066, the member combo; an empty result means the page
    // offers no member to jump to.
    std::vector<std::string> comboEntries() {
        ComboBox combo;
        combo.attach(local().getDlgItem(1066));
        std::vector<std::string> out;
        for (int i = 0; i < combo.getCount(); ++i) out.push_back(combo.getLBText(i));
        return out;
    }
    // operator[] inserts a default entry when name is not yet in selected.
    MemberKeySet& excluded(const char* name = widget) { return selected[name].excludedMembers; }

    // Declared before page, so page is destroyed before the host, whose window is destroyed last.
    PageHost host;
    CMemberFiltersPage page;
    SelectedClassMap selected;
    // Starts default-constructed, which the reset test treats as "use all members, exclude none";
    // the page writes its controls' state straight into this object.
    GlobalFilterFlags filter;
};

// --- Global filter -------------------------------------------------------------------------

TEST_F(MemberFilterPagesTest, EveryGlobalControlSetsItsFlagAndTheMemberListsOption) {
    // Each case ties a control id to the flag it sets and to the option memberFilterOptions
    // derives from the flags.
    struct Case {
        int id;
        bool GlobalFilterFlags::*flag;
        bool MemberFilterOptions::*option;
        int other;   // the other button of a radio pair, 0 for a check box
        // For a radio pair, the flag that is true while the other button is on; null for a check
        // box.
        bool GlobalFilterFlags::*all;
    };
    const Case cases[] = {
        {1054, &GlobalFilterFlags::fields_bExcludeInherited, &MemberFilterOptions::fields_bExcludeInherited, 1053, &GlobalFilterFlags::fields_bAll},
        {1056, &GlobalFilterFlags::methods_bExcludeInherited, &MemberFilterOptions::methods_bExcludeInherited, 1055, &GlobalFilterFlags::methods_bAll},
        {1057, &GlobalFilterFlags::fields_bExcludeRegular, &MemberFilterOptions::fields_bExcludeRegular, 0, nullptr},
        {1059, &GlobalFilterFlags::fields_bExcludePrivate, &MemberFilterOptions::fields_bExcludePrivate, 0, nullptr},
        {1060, &GlobalFilterFlags::fields_bExcludeProtected, &MemberFilterOptions::fields_bExcludeProtected, 0, nullptr},
        {1058, &GlobalFilterFlags::methods_bExcludeRegular, &MemberFilterOptions::methods_bExcludeRegular, 0, nullptr},
        {1061, &GlobalFilterFlags::methods_bExcludePrivate, &MemberFilterOptions::methods_bExcludePrivate, 0, nullptr},
        {1062, &GlobalFilterFlags::methods_bExcludeProtected, &MemberFilterOptions::methods_bExcludeProtected, 0, nullptr},
    };
    // One page serves every case, so each case must undo its click, restoring the defaults before
    // the next case starts.
    open({widget});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The snapshot lets EXPECT_EQ catch any field besides the case's own flag and its all flag
        // changing.
        GlobalFilterFlags expected = filter;
        run("click " + std::to_string(c.id));
        expected.*c.flag = true;
        if (c.all) expected.*c.all = false;
        EXPECT_EQ(expected, filter);
        EXPECT_TRUE(memberFilterOptions(&filter).*c.option);
        // A radio button is turned off by clicking its partner, a check box by clicking it again;
        // e.g. case 1054 is undone with click 1053, which sets fields_bAll back to true.
        run(c.other ? "click " + std::to_string(c.other) : "click " + std::to_string(c.id));
        expected.*c.flag = false;
        if (c.all) expected.*c.all = true;
        EXPECT_EQ(expected, filter);
        EXPECT_FALSE(memberFilterOptions(&filter).*c.option);
    }
}

TEST_F(MemberFilterPagesTest, ContradictingFlagsAreResetEverywhereWhenTheGlobalTabShows) {
    struct Case {
        const char* name;
        GlobalFilterFlags flags;
    };
    GlobalFilterFlags bothFields;
    bothFields.fields_bExcludeInherited = true;
    bothFields.fields_bExcludePrivate = true;
    GlobalFilterFlags noMethodChoice;
    noMethodChoice.methods_bAll = false;
    noMethodChoice.methods_bExcludeProtected = true;
    // Three inconsistent inputs: every flag false, so neither button of either radio pair is on;
    // both fields radio flags true; and neither methods radio flag true.
    const Case cases[] = {
        {"all ten false, as a file without a filter section", GlobalFilterFlags::allCleared()},
        {"fields: both radio buttons", bothFields},
        {"methods: neither radio button", noMethodChoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page per case because the reset is checked on a page's first showing; each one's
        // window is destroyed at the end of its iteration before the next is created in the same
        // host.
        CMemberFiltersPage fresh;
        filter = c.flags;
        fresh.SetData(&filter, &selected);
        host.place(fresh);
        host.show(fresh);
        // Every input collapses to the default flags, not only the contradicting pair; e.g.
        // noMethodChoice also loses its methods_bExcludeProtected.
        EXPECT_EQ(GlobalFilterFlags(), filter) << "use all members, exclude none";
        const MemberFilterOptions o = memberFilterOptions(&filter);
        for (bool option : {o.fields_bExcludeInherited, o.methods_bExcludeInherited, o.fields_bExcludeRegular,
                            o.methods_bExcludeRegular, o.fields_bExcludePrivate, o.methods_bExcludePrivate,
                            o.fields_bExcludeProtected, o.methods_bExcludeProtected})
            EXPECT_FALSE(option) << "the member lists collect what the page shows";
        // Buttons 1053 and 1055, the pairs' partners of 1054 and 1056, are checked, and every
        // exclude control is unchecked.
        run("expect checked 1053\nexpect checked 1055\nexpect unchecked 1054\nexpect unchecked 1056\n"
            "expect unchecked 1057\nexpect unchecked 1059\nexpect unchecked 1060\n"
            "expect unchecked 1058\nexpect unchecked 1061\nexpect unchecked 1062");
        fresh.destroyWindow();
    }
}

TEST_F(MemberFilterPagesTest, ConsistentFlagsAreShownAsTheyAre) {
    // methods_bAll false with methods_bExcludeInherited true is a consistent radio choice, so the
    // page must leave these four flags as set.
    filter.methods_bAll = false;
    filter.methods_bExcludeInherited = true;
    filter.fields_bExcludePrivate = true;
    filter.methods_bExcludeRegular = true;
    const GlobalFilterFlags before = filter;
    open({widget});
    EXPECT_EQ(before, filter);
    run("expect checked 1053\nexpect unchecked 1054\nexpect unchecked 1055\nexpect checked 1056\n"
        "expect checked 1059\nexpect checked 1058\nexpect unchecked 1057\nexpect unchecked 1062");
}

TEST_F(MemberFilterPagesTest, TabsKeepTheGlobalStateAndRefillTheLocalTab) {
    openLocal({widget, "pagefix.Plain"});
    // On the Local tab the global controls are hidden; 1053 serves as the probe.
    run("expect hidden 1053\nselect \"Classes\" \"pagefix.Widget\"");
    EXPECT_FALSE(treeLines(tree()).empty());
    EXPECT_FALSE(comboEntries().empty());
    // Changing a global flag on the other tab (1060 sets fields_bExcludeProtected) and coming back
    // leaves the tree and the combo empty until a class is chosen again.
    run("select 1046 \"Global\"\nclick 1060\nselect 1046 \"Local\"");
    EXPECT_TRUE(treeLines(tree()).empty()) << "the Local tab is refilled when shown";
    EXPECT_TRUE(comboEntries().empty()) << "the member combo goes with the tree";
    EXPECT_EQ((std::vector<std::string>{"pagefix.Plain", "pagefix.Widget"}), rows(local().classList()->hwnd()));
    // The Global tab still shows the click made before the tab switches.
    run("select 1046 \"Global\"\nexpect checked 1060");
    EXPECT_TRUE(filter.fields_bExcludeProtected);
}

// --- Local filter ----------------------------------------------------------------------------

TEST_F(MemberFilterPagesTest, UncheckingAMethodUnchecksItsGroupAndCheckingItAgainRestoresBoth) {
    openLocal({widget});
    run("select \"Classes\" \"pagefix.Widget\"");
    EXPECT_TRUE(checked("Use Global Filter"));
    EXPECT_TRUE(checked("Use Global Filter>Methods"));
    // A method's key is its name plus its JVM descriptor, so "public void run();" becomes
    // "run()V".
    run("toggle \"Members\" \"Use Global Filter>Methods>public void run();\"");
    EXPECT_EQ((MemberKeySet{"run()V"}), excluded());
    EXPECT_FALSE(checked("Use Global Filter>Methods>public void run();"));
    // The group shows unchecked while any of its members is excluded, but the root and the other
    // groups keep their checks.
    EXPECT_FALSE(checked("Use Global Filter>Methods"));
    EXPECT_TRUE(checked("Use Global Filter")) << "the root keeps its state";
    EXPECT_TRUE(checked("Use Global Filter>Fields"));
    run("toggle \"Members\" \"Use Global Filter>Methods>public void run();\"");
    EXPECT_TRUE(excluded().empty());
    EXPECT_TRUE(checked("Use Global Filter>Methods"));
}

TEST_F(MemberFilterPagesTest, AGroupExcludesAndIncludesAllItsMembers) {
    openLocal({widget});
    run("select \"Classes\" \"pagefix.Widget\"\n"
        "toggle \"Members\" \"Use Global Filter>Fields\"");
    // Field keys are the name plus the type descriptor, e.g. "widthI" for int width and
    // "baseNameLjava/lang/String;" for a String; the set is every field the tree shows under
    // Fields with the default filter.
    const MemberKeySet fields{"markC", "ratioD", "baseNameLjava/lang/String;", "stampJ", "baseCountI",
                              "widthI", "LABELLjava/lang/String;", "sharedLpagefix/Widget;"};
    EXPECT_EQ(fields, excluded()) << "unchecking the group excludes every field shown";
    for (const std::string& text : children("Use Global Filter>Fields"))
        EXPECT_FALSE(checked("Use Global Filter>Fields>" + text)) << text;
    run("toggle \"Members\" \"Use Global Filter>Fields>public int width;\"");
    // Checking one field again removes only its key: eight keys become seven.
    EXPECT_EQ(fields.size() - 1, excluded().size());
    EXPECT_FALSE(checked("Use Global Filter>Fields")) << "the other fields stay excluded";
    // Checking the group clears all its remaining exclusions at once.
    run("toggle \"Members\" \"Use Global Filter>Fields\"");
    EXPECT_TRUE(excluded().empty()) << "checking the group includes them all";
    for (const std::string& text : children("Use Global Filter>Fields"))
        EXPECT_TRUE(checked("Use Global Filter>Fields>" + text)) << text;
    EXPECT_TRUE(checked("Use Global Filter>Constants")) << "the other groups are untouched";
}

TEST_F(MemberFilterPagesTest, UseGlobalFilterRebuildsTheTreeAndWrapsEveryMemberAgain) {
    openLocal({widget});
    // Per the first test's table, 1059 sets fields_bExcludePrivate, so the private field ratio is
    // left out of the rebuilt tree.
    run("select 1046 \"Global\"\nclick 1059\nselect 1046 \"Local\"\nselect \"Classes\" \"pagefix.Widget\"");
    EXPECT_FALSE(item("Use Global Filter>Fields>private double ratio;")) << "private fields filtered";
    run("toggle \"Members\" \"Use Global Filter>Methods>void touch();\"");
    ASSERT_EQ(1u, excluded().size());

    // Unchecking the root turns the class's global filter off: the exclusions are dropped and the
    // tree is rebuilt with no filter, bringing private fields back.
    run("toggle \"Members\" \"Use Global Filter\"");
    EXPECT_FALSE(selected[widget].bUseGlobalFilter);
    EXPECT_TRUE(excluded().empty());
    EXPECT_TRUE(item("Use Global Filter>Fields>private double ratio;")) << "no filter: every member";
    EXPECT_FALSE(checked("Use Global Filter"));
    // Only the root line is unchecked; every group and member line shows [x].
    for (const std::string& line : treeLines(tree())) {
        if (line.find("Use Global Filter") == std::string::npos) {
            EXPECT_NE(std::string::npos, line.find("[x]")) << line;
        }
    }

    // Checking the root again brings the global filter back: ratio is filtered again and every
    // line, the root included, is checked.
    run("toggle \"Members\" \"Use Global Filter\"");
    EXPECT_TRUE(selected[widget].bUseGlobalFilter);
    EXPECT_FALSE(item("Use Global Filter>Fields>private double ratio;"));
    for (const std::string& line : treeLines(tree())) EXPECT_NE(std::string::npos, line.find("[x]")) << line;
}

TEST_F(MemberFilterPagesTest, ExcludedMembersAreShownUncheckedWithTheirGroup) {
    // The exclusions are in selected before SetData, so the tree must take its first check states
    // from them.
    selected = selectClasses({widget});
    selected[widget].excludeMember("hide()V");
    // "LIMITI" is the key of the int constant LIMIT, so the Constants group shows unchecked as
    // well.
    selected[widget].excludeMember("LIMITI");
    page.SetData(&filter, &selected);
    host.place(page);
    host.show(page);
    run("select 1046 \"Local\"\nselect \"Classes\" \"pagefix.Widget\"");
    EXPECT_FALSE(checked("Use Global Filter>Methods>private void hide();"));
    EXPECT_FALSE(checked("Use Global Filter>Methods"));
    EXPECT_FALSE(checked("Use Global Filter>Constants"));
    EXPECT_TRUE(checked("Use Global Filter>Fields"));
    EXPECT_TRUE(checked("Use Global Filter>Methods>public void run();"));
    EXPECT_EQ((MemberKeySet{"hide()V", "LIMITI"}), excluded()) << "showing changes no setting";
}

TEST_F(MemberFilterPagesTest, ImplementedNativesAreNoChoice) {
    openLocal({widget, "pagefix.Lone"});
    // Set after openLocal but before a class is chosen; the tree built on choosing Widget reflects
    // them.
    selected[widget].bIsMethodsIml = true;
    selected["pagefix.Lone"].bIsMethodsIml = true;
    run("select \"Classes\" \"pagefix.Widget\"");
    // Once a class's methods are implemented, the natives it declares leave the tree, while an
    // inherited native such as hashCode stays.
    EXPECT_FALSE(item("Use Global Filter>Methods>public native int peek(int p0);"));
    EXPECT_FALSE(item("Use Global Filter>Methods>native void poke();"));
    EXPECT_TRUE(item("Use Global Filter>Methods>public int hashCode();")) << "natives of java.lang.Object stay";
    EXPECT_TRUE(item("Use Global Filter>Methods>public void run();"));
    // Without inherited methods, a class whose only method is native has no method to choose.
    run("select 1046 \"Global\"\nclick 1056\nselect 1046 \"Local\"\nselect \"Classes\" \"pagefix.Lone\"");
    // With 1056 (methods_bExcludeInherited) on, Lone's only method is native, so the Methods group
    // is gone and the combo has no entry for it.
    EXPECT_FALSE(item("Use Global Filter>Methods")) << "its only method is native";
    EXPECT_TRUE(item("Use Global Filter>Constructors"));
    auto entries = comboEntries();
    EXPECT_EQ(0, std::count(entries.begin(), entries.end(), "only(...)"));
}

TEST_F(MemberFilterPagesTest, TheComboHasOneEntryPerNameLeadingToItsFirstItem) {
    openLocal({widget});
    run("select \"Classes\" \"pagefix.Widget\"");
    auto entries = comboEntries();
    // Methods and constructors appear as their name followed by "(...)", fields and constants by
    // bare name, each name once.
    EXPECT_EQ(1, std::count(entries.begin(), entries.end(), "run(...)"));
    EXPECT_EQ(1, std::count(entries.begin(), entries.end(), "pagefix.Widget(...)"));
    EXPECT_EQ(1, std::count(entries.begin(), entries.end(), "width"));
    // The entries are in case-insensitive order.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    struct Case {
        const char* entry;
        const char* item;
    };
    const Case cases[] = {
        {"run(...)", "Use Global Filter>Methods>public void run();"},
        {"pagefix.Widget(...)", "Use Global Filter>Constructors>pagefix.Widget(long p0);"},
        {"LIMIT", "Use Global Filter>Constants>public static final int LIMIT;"},
    };
    for (const Case& c : cases) {
        // Choosing an entry selects that name's first tree item, e.g. the constructor entry
        // selects the Constructors item taking a long.
        run(std::string("select 1066 \"") + c.entry + "\"");
        EXPECT_EQ(item(c.item), local().memberTree()->getSelectedItem()) << c.entry;
    }
    EXPECT_TRUE(excluded().empty()) << "choosing a member changes no setting";
}

TEST_F(MemberFilterPagesTest, ClassesImplementedAsInterfacesAreNotListed) {
    selected = selectClasses({widget, "pagefix.Listener", "pagefix.Plain"});
    // Marking Listener as implemented keeps it out of the class list; unmarking it and switching
    // tabs away and back lists all three.
    selected["pagefix.Listener"].bIsInterfaceIml = true;
    page.SetData(&filter, &selected);
    host.place(page);
    host.show(page);
    run("select 1046 \"Local\"");
    EXPECT_EQ((std::vector<std::string>{"pagefix.Plain", "pagefix.Widget"}), rows(local().classList()->hwnd()));
    selected["pagefix.Listener"].bIsInterfaceIml = false;
    run("select 1046 \"Global\"\nselect 1046 \"Local\"");
    EXPECT_EQ(3u, rows(local().classList()->hwnd()).size());
    // The first row is expected to carry image index 1, the interface image.
    EXPECT_EQ(1, local().classList()->getItemImage(0)) << "the interface image";
}

TEST_F(MemberFilterPagesTest, MissingBytecodeShowsOnlyTheRoot) {
    // pagefix.Gone does not load, so selectClasses marks its bytecode missing; the tree keeps only
    // the checked root and the combo stays empty.
    openLocal({"pagefix.Gone"});
    run("select \"Classes\" \"pagefix.Gone\"");
    EXPECT_EQ((std::vector<std::string>{"Use Global Filter [x]"}), treeLines(tree()));
    EXPECT_TRUE(comboEntries().empty());
}

TEST_F(MemberFilterPagesTest, TheSpaceBarTogglesAMemberAsAClickDoes) {
    openLocal({widget});
    // The script sends key down (0x100 is WM_KEYDOWN) with 0x20, the space bar, to the tree while
    // the item is selected.
    run("select \"Classes\" \"pagefix.Widget\"\n"
        "select \"Members\" \"Use Global Filter>Methods>public static int count();\"\n"
        "send \"Members\" 0x100 0x20");
    EXPECT_EQ((MemberKeySet{"count()I"}), excluded());
    EXPECT_FALSE(checked("Use Global Filter>Methods>public static int count();"));
    EXPECT_FALSE(checked("Use Global Filter>Methods"));
    // The second press goes straight to the tree window, then the pump runs what it leads to
    // before the checks.
    local().memberTree()->sendMessage(WM_KEYDOWN, spaceKey);
    driver::pump();
    EXPECT_TRUE(excluded().empty());
    EXPECT_TRUE(checked("Use Global Filter>Methods"));
}

TEST_F(MemberFilterPagesTest, AToggleOfAnItemFromAnEarlierTreeChangesNothing) {
    openLocal({widget});
    run("select \"Classes\" \"pagefix.Widget\"");
    // A handle into the first build of the tree.
    HTREEITEM old = item("Use Global Filter>Methods>public void run();");
    ASSERT_TRUE(old);
    // Switching tabs and choosing the class again rebuilds the tree, so old names no item of the
    // current tree.
    run("select 1046 \"Global\"\nselect 1046 \"Local\"\nselect \"Classes\" \"pagefix.Widget\"");
    // A toggle posted for the tree as it was before the rebuild.
    PostMessageA(local().hwnd(), WM_USER + 2, reinterpret_cast<WPARAM>(old), 0);
    // The pump delivers the posted message; neither the exclusions nor the group's check may
    // change.
    driver::pump();
    EXPECT_TRUE(excluded().empty());
    EXPECT_TRUE(checked("Use Global Filter>Methods"));
}

} // namespace
