// The pages "Implement Native Methods" and "Implement Interfaces": which classes they list, and
// the flags their check boxes keep, whatever toggles a box.
#include "InterfacesPage.hpp"
#include "NativeMethodsPage.hpp"
#include "PageTestSupport.hpp"

using namespace ui;
using namespace pagetest;

namespace {

const char* const widget = "pagefix.Widget";
// Every fixture class; pagefix.Gone has no bytecode, so it appears on neither page.
const std::vector<std::string> allFixtures = {widget, "pagefix.Lone", "pagefix.Listener", "pagefix.Plain",
                                              "pagefix.Gone"};

// Both pages work on one selected map; each case opens a page over it and reads back the flags the
// page set.
class ImplementPagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        selected = selectClasses(allFixtures);
    }
    // The data is handed over before the page is shown, because showing fills the list from
    // selected.
    void open(CClassCheckPage& page) {
        host.place(page);
        page.SetData(&selected);
        host.show(page);
    }
    // Hiding the page first makes the host show it anew, which fills the list again from the
    // settings as they are now.
    void showAgain(CClassCheckPage& page) {
        page.showWindow(SW_HIDE);
        host.show(page);
    }
    // The box state of each row, in list order.
    static std::vector<bool> checks(CClassCheckPage& page) {
        std::vector<bool> out;
        for (int row = 0; row < page.List().getItemCount(); ++row) out.push_back(page.List().getCheck(row));
        return out;
    }

    PageHost host;
    SelectedClassMap selected;
};

TEST_F(ImplementPagesTest, EachPageListsItsClassesWithTheirFlags) {
    // Lone's natives and Listener's interface are marked implemented, so each shows up checked on
    // its page.
    selected["pagefix.Lone"].bIsMethodsIml = true;
    selected["pagefix.Listener"].bIsInterfaceIml = true;
    selected["pagefix.Listener"].bHasNativeMethods = true;   // an interface is never on the natives page
    CNativeMethodsPage natives;
    open(natives);
    // The natives page lists Lone and Widget in name order; Widget is unchecked because its flag
    // is unset.
    EXPECT_EQ((std::vector<std::string>{"pagefix.Lone", "pagefix.Widget"}), rows(natives.List().hwnd()));
    EXPECT_EQ((std::vector<bool>{true, false}), checks(natives));
    natives.showWindow(SW_HIDE);
    CInterfacesPage interfaces;
    open(interfaces);
    EXPECT_EQ((std::vector<std::string>{"pagefix.Listener"}), rows(interfaces.List().hwnd()));
    EXPECT_EQ((std::vector<bool>{true}), checks(interfaces));
    EXPECT_TRUE(selected["pagefix.Gone"].bBytecodeMissing) << "missing bytecode: on neither page";
}

TEST_F(ImplementPagesTest, TheBoxTogglesTheFlagAndTheTextDoesNot) {
    struct Case {
        const char* name;
        CClassCheckPage* page;
        int list;
        const char* row;
        // A pointer to member lets one loop check the flag of either page on that page's own row.
        bool ClassSettings::*flag;
    };
    CNativeMethodsPage natives;
    CInterfacesPage interfaces;
    const Case cases[] = {
        {"natives", &natives, 1071, widget, &ClassSettings::bIsMethodsIml},
        {"interfaces", &interfaces, 1070, "pagefix.Listener", &ClassSettings::bIsInterfaceIml},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(*c.page);
        const std::string list = std::to_string(c.list);
        // For the natives case the row part is ' "pagefix.Widget"', which gives steps such as
        // "select 1071 "pagefix.Widget"".
        const std::string row = std::string(" \"") + c.row + "\"";
        run("select " + list + row);
        EXPECT_FALSE(selected[c.row].*c.flag) << "a click on the text";
        run("toggle " + list + row);
        EXPECT_TRUE(selected[c.row].*c.flag);
        // Neither selecting the row nor double-clicking its text changes the flag the toggle set.
        run("select " + list + row + "\ndouble-click " + list + row);
        EXPECT_TRUE(selected[c.row].*c.flag);
        run("toggle " + list + row);
        EXPECT_FALSE(selected[c.row].*c.flag);
        // Hidden, so the next case's page is the only one shown.
        c.page->showWindow(SW_HIDE);
    }
}

TEST_F(ImplementPagesTest, ImplementingNativesIncludesThemEitherWay) {
    // peek and poke are natives and run is not, so only run's exclusion is outside what the page
    // touches.
    selected[widget].excludedMembers = {"peek(I)I", "poke()V", "run()V"};
    CNativeMethodsPage natives;
    open(natives);
    run("toggle 1071 \"pagefix.Widget\"");
    EXPECT_TRUE(selected[widget].bIsMethodsIml);
    EXPECT_EQ((MemberKeySet{"run()V"}), selected[widget].excludedMembers) << "implemented natives are generated";
    // An exclusion added while the natives are implemented; switching off still clears it and
    // keeps run's.
    selected[widget].excludeMember("poke()V");
    run("toggle 1071 \"pagefix.Widget\"");
    EXPECT_FALSE(selected[widget].bIsMethodsIml);
    EXPECT_EQ((MemberKeySet{"run()V"}), selected[widget].excludedMembers) << "switched off, they are wrapped again";
}

TEST_F(ImplementPagesTest, ABoxChangedWithoutAClickChangesTheFlagToo) {
    CInterfacesPage interfaces;
    open(interfaces);
    // What the keyboard does to a list's box: the state changes with no click.
    interfaces.List().setCheck(0, true);
    // Pumped so that the page handles the change before the flag is read.
    driver::pump();
    EXPECT_TRUE(selected["pagefix.Listener"].bIsInterfaceIml);
    interfaces.List().setCheck(0, false);
    EXPECT_FALSE(selected["pagefix.Listener"].bIsInterfaceIml);
}

TEST_F(ImplementPagesTest, EachShowingFollowsTheSettings) {
    CNativeMethodsPage natives;
    open(natives);
    // The settings change behind the shown page: Lone is gone and Widget is flagged with an
    // excluded native.
    selected.erase("pagefix.Lone");
    selected[widget].bIsMethodsIml = true;
    selected[widget].excludeMember("poke()V");   // as a settings file may hold it
    // A snapshot taken to prove that showing the page again only reads the settings.
    const SelectedClassMap before = selected;
    showAgain(natives);
    EXPECT_EQ((std::vector<std::string>{widget}), rows(natives.List().hwnd()));
    EXPECT_EQ((std::vector<bool>{true}), checks(natives));
    EXPECT_EQ(before, selected) << "filling the list changes no flag";
}

} // namespace
