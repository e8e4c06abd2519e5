// The class pages together over one project's settings, shown one at a time as the wizard's
// page tree shows them: what one page changes, the next one shows; and the title font that
// every page paints its descriptions and labels in.
#include <cstring>

#include "InterfacesPage.hpp"
#include "JNIClassesPage.hpp"
#include "MemberFiltersPage.hpp"
#include "NativeMethodsPage.hpp"
#include "PageTestSupport.hpp"
#include "SubstituteNamesPage.hpp"
#include "ui/gdi.h"

using namespace ui;
using namespace pagetest;

namespace {

// The class most cases change; it also keys selected, so a case reads back the flags that a page
// wrote for it.
const char* const widget = "pagefix.Widget";

// All five pages share one set of settings held as fields here: selected, filter, substitutions
// and the two prefix flags. Each page gets pointers to them, so whatever one page writes, the next
// page reads when it is shown.
class CrossPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        selected = selectClasses({widget, "pagefix.Listener"});
        filters.SetData(&filter, &selected);
        // Each page is placed in the host once here; after that, choose only hides one page and
        // shows another, as the wizard's page tree does.
        for (Dialog* page : std::initializer_list<Dialog*>{&classes, &filters, &natives, &interfaces, &names})
            host.place(*page);
        classes.SetData(&selected, &filter);
        natives.SetData(&selected);
        interfaces.SetData(&selected);
        names.SetData(&substitutions, &fieldPrefix, &methodPrefix);
    }
    // Hides the page shown and shows page, as choosing its item in the page tree does.
    void choose(Dialog& page) {
        // Only one page is visible at a time; on the first call current is still null, so there is
        // nothing to hide.
        if (current) current->showWindow(SW_HIDE);
        current = &page;
        host.show(page);
    }
    // Read anew on each call, since showing or choosing a class refills the member list.
    std::vector<std::string> members() { return rows(classes.memberList()->hwnd()); }
    bool listed(const std::string& text) {
        auto all = members();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Finds a local-tab tree item by its '>'-separated path, such as "Use Global
    // Filter>Methods>native void poke();"; a null handle means the member is not in the tree at
    // all.
    HTREEITEM treeItem(const std::string& path) {
        return driver::itemByPath(filters.Tabs().localPage().memberTree()->hwnd(), path);
    }

    PageHost host;
    SelectedClassMap selected;
    GlobalFilterFlags filter;
    NameSubstitutionMap substitutions;
    bool fieldPrefix = false;
    bool methodPrefix = false;
    CJNIClassesPage classes;
    CMemberFiltersPage filters;
    CNativeMethodsPage natives;
    CInterfacesPage interfaces;
    CSubstituteNamesPage names;
    // The page now shown; null until the first choose.
    Dialog* current = nullptr;
};

// Unchecking a member in the local tab's tree excludes it from the class's settings, so the JNI
// Classes list, filled again for the class, leaves only that member out.
TEST_F(CrossPageTest, AMemberUncheckedOnTheLocalTabIsMissingFromTheMemberList) {
    choose(filters);
    // The steps run in order: a tab of control 1046, then the class, then the member's box by its
    // tree path.
    run("select 1046 \"Local\"\nselect \"Classes\" \"pagefix.Widget\"\n"
        "toggle \"Members\" \"Use Global Filter>Fields>public int width;\"");
    choose(classes);
    // Choosing the class is what fills the member list; showing the page leaves it empty.
    run("select \"Names\" \"pagefix.Widget\"");
    EXPECT_FALSE(listed("public int width;"));
    EXPECT_TRUE(listed("protected long stamp;"));
}

TEST_F(CrossPageTest, ExceptInheritedOnTheGlobalTabReachesTheMemberList) {
    choose(filters);
    // toString comes from java.lang.Object and so drops out of the list, while run is the class's
    // own and stays.
    run("click 1056");
    choose(classes);
    run("select \"Names\" \"pagefix.Widget\"");
    EXPECT_FALSE(listed("public java.lang.String toString();"));
    EXPECT_TRUE(listed("public void run();"));
}

TEST_F(CrossPageTest, ImplementingNativesTakesThemOutOfTheTreeAndSwitchingOffBringsThemBackChecked) {
    choose(filters);
    run("select 1046 \"Local\"\nselect \"Classes\" \"pagefix.Widget\"\n"
        "toggle \"Members\" \"Use Global Filter>Methods>native void poke();\"");
    // The key is the name plus its descriptor, so poke() returning void is "poke()V".
    ASSERT_EQ((MemberKeySet{"poke()V"}), selected[widget].excludedMembers);

    choose(natives);
    // Checking the class marks its natives implemented, and that clears their exclusions.
    run("toggle 1071 \"pagefix.Widget\"");
    EXPECT_TRUE(selected[widget].excludedMembers.empty());
    choose(filters);
    run("select \"Classes\" \"pagefix.Widget\"");
    // Implemented natives leave the local tab's tree altogether, poke and peek alike.
    EXPECT_FALSE(treeItem("Use Global Filter>Methods>native void poke();"));
    EXPECT_FALSE(treeItem("Use Global Filter>Methods>public native int peek(int p0);"));
    choose(classes);
    run("select \"Names\" \"pagefix.Widget\"");
    EXPECT_TRUE(listed("native void poke();")) << "the member list shows them, implemented";

    // Unchecking the class brings the natives back into the tree checked, and their Methods group
    // checked too, since no exclusion is left.
    choose(natives);
    run("toggle 1071 \"pagefix.Widget\"");
    choose(filters);
    run("select \"Classes\" \"pagefix.Widget\"");
    HTREEITEM poke = treeItem("Use Global Filter>Methods>native void poke();");
    ASSERT_TRUE(poke);
    EXPECT_TRUE(filters.Tabs().localPage().memberTree()->getCheck(poke));
    EXPECT_TRUE(filters.Tabs().localPage().memberTree()->getCheck(treeItem("Use Global Filter>Methods")));
}

TEST_F(CrossPageTest, AnInterfaceImplementedInCppLeavesTheLocalTab) {
    choose(interfaces);
    run("toggle 1070 \"pagefix.Listener\"");
    choose(filters);
    run("select 1046 \"Local\"");
    // Implemented in C++, Listener is gone from the local tab's classes and only Widget is left.
    EXPECT_EQ((std::vector<std::string>{widget}), rows(filters.Tabs().localPage().classList()->hwnd()));
    choose(classes);
    // Name order puts Listener before Widget.
    EXPECT_EQ((std::vector<std::string>{"pagefix.Listener", widget}), rows(classes.classList()->hwnd()))
        << "still a selected class";
}

TEST_F(CrossPageTest, EveryPagePaintsItsTitlesInTheTitleFont) {
    struct Case {
        const char* name;
        Dialog* page;
        std::vector<int> ids;
    };
    // Each page paired with the ids of the title controls it paints.
    const Case cases[] = {
        {"JNI Classes", &classes, {1011, 1016}},
        {"Class Member Filters", &filters, {1047}},
        {"Implement Native Methods", &natives, {1011}},
        {"Implement Interfaces", &interfaces, {1011}},
        {"Substitute Names", &names, {1011, 1040, 1041}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(*c.page);
        Bitmap image;
        // The capture makes the page paint before its controls' fonts are read.
        ASSERT_TRUE(captureWindow(c.page->hwnd(), &image));
        for (int id : c.ids) {
            LOGFONTA font;
            ASSERT_TRUE(GetFontInfo(windowFont(c.page->getDlgItem(id)), &font)) << id;
            EXPECT_STREQ("MS Sans Serif", font.lfFaceName) << id << ": the dialog's face, as every control's";
            EXPECT_EQ(-12, font.lfHeight) << id;
            EXPECT_EQ(FW_NORMAL, font.lfWeight) << id;
            EXPECT_EQ(OUT_STROKE_PRECIS, font.lfOutPrecision) << id;
        }
    }
    // The local tab's label belongs to the tab page rather than to the filters page, so it is read
    // only after that tab is selected.
    choose(filters);
    run("select 1046 \"Local\"");
    Bitmap image;
    ASSERT_TRUE(captureWindow(filters.hwnd(), &image));
    LOGFONTA label;
    ASSERT_TRUE(GetFontInfo(windowFont(filters.Tabs().localPage().getDlgItem(1016)), &label));
    EXPECT_STREQ("MS Sans Serif", label.lfFaceName) << "the local tab's label";
}

} // namespace
