// The page "JNI Classes": the class list and the member list of the chosen class, as generation
// collects the members, with their group order and images.
#include <algorithm>
#include <utility>

#include "JNIClassesPage.hpp"
#include "PageTestSupport.hpp"

using namespace ui;
using namespace pagetest;

namespace {

// The class list is the pane's first control and the member list the one after it.
constexpr int classListId = PANE_FIRST_ID;
constexpr int memberListId = PANE_FIRST_ID + 1;

// Each case opens the page over fresh selected settings and a default global filter, then drives
// it by script.
class JniClassesPageTest : public PageTest {
protected:
    // The class list fills when the page is shown, while the member list stays empty until a class
    // is chosen.
    void open(const std::vector<std::string>& names) {
        selected = selectClasses(names);
        host.place(page);
        page.SetData(&selected, &filter);
        host.show(page);
    }
    HWND classes() const { return page.classList()->hwnd(); }
    HWND members() const { return page.memberList()->hwnd(); }
    // Text and image of every member row.
    std::vector<std::pair<std::string, int>> memberRows() const {
        std::vector<std::pair<std::string, int>> out;
        CClassList* list = page.memberList();
        for (int row = 0; row < list->getItemCount(); ++row)
            out.emplace_back(list->getItemText(row, 0), list->getItemImage(row));
        return out;
    }
    std::vector<std::string> memberTexts() const { return rows(members()); }
    bool listed(const std::string& text) const {
        auto texts = memberTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    PageHost host;
    CJNIClassesPage page;
    SelectedClassMap selected;
    GlobalFilterFlags filter;
};

TEST_F(JniClassesPageTest, ClassesInNameOrderWithClassAndInterfaceImages) {
    open({"pagefix.Widget", "pagefix.Listener", "pagefix.Plain"});
    // Listener comes first although it was opened second, because the list is in name order.
    EXPECT_EQ((std::vector<std::string>{"pagefix.Listener", "pagefix.Plain", "pagefix.Widget"}), rows(classes()));
    EXPECT_EQ(1, page.classList()->getItemImage(0)) << "an interface";
    EXPECT_EQ(0, page.classList()->getItemImage(2)) << "a class";
    EXPECT_TRUE(memberTexts().empty()) << "no class chosen yet";
}

TEST_F(JniClassesPageTest, MembersInGroupOrderWithAccessAndStaticImages) {
    open({"pagefix.Widget"});
    run("select \"Names\" \"pagefix.Widget\"");
    auto found = memberRows();
    // Gives -1 for a missing row, so the ASSERT_GE below stops before found is indexed.
    auto at = [&](const std::string& text) {
        auto it = std::find_if(found.begin(), found.end(), [&](const auto& r) { return r.first == text; });
        return it == found.end() ? -1 : static_cast<int>(it - found.begin());
    };
    struct Case {
        const char* text;
        int image;
    };
    // Constants, then fields, constructors and methods, each group in byte order of its texts.
    const Case expected[] = {
        {"public static final int LIMIT;", 23},
        {"char mark;", 18},
        {"private double ratio;", 21},
        {"protected java.lang.String baseName;", 20},
        {"protected long stamp;", 20},
        {"public int baseCount;", 19},
        {"public int width;", 19},
        {"public static final java.lang.String LABEL;", 23},
        {"public static pagefix.Widget shared;", 23},
        {"pagefix.Widget(long p0);", 13},
        {"private pagefix.Widget(java.lang.String p0);", 16},
        {"protected pagefix.Widget(int p0);", 15},
        {"public pagefix.Widget();", 14},
        {"native void poke();", 4},
        {"private void hide();", 7},
        {"protected void resize(int p0, int p1);", 6},
        {"public native int peek(int p0);", 5},
        {"public static int count();", 9},
        {"public void baseRun();", 5},
        {"public void run();", 5},
        {"public void run(int p0);", 5},
        {"void touch();", 4},
    };
    // Each expected row must come after the one before it; rows not in this table, such as the
    // inherited toString, may sit between them.
    int previous = -1;
    for (const Case& c : expected) {
        int index = at(c.text);
        ASSERT_GE(index, 0) << c.text << " is not listed";
        EXPECT_EQ(c.image, found[static_cast<std::size_t>(index)].second) << c.text;
        EXPECT_GT(index, previous) << c.text << " is out of order";
        previous = index;
    }
    EXPECT_GE(at("public java.lang.String toString();"), 0) << "methods of java.lang.Object are inherited too";
    EXPECT_EQ(0, at("public static final int LIMIT;")) << "the constants come first";
}

TEST_F(JniClassesPageTest, ExceptInheritedMethodsUntilTheClassLeavesTheGlobalFilter) {
    open({"pagefix.Widget"});
    // Set after the page is shown; it still applies, because the members are collected when the
    // class is chosen.
    filter.methods_bExcludeInherited = true;
    run("select \"Names\" \"pagefix.Widget\"");
    EXPECT_TRUE(listed("public void run();"));
    EXPECT_FALSE(listed("public void baseRun();"));
    EXPECT_FALSE(listed("public java.lang.String toString();"));
    EXPECT_TRUE(listed("public int baseCount;")) << "the fields keep their inherited members";

    selected["pagefix.Widget"].bUseGlobalFilter = false;   // as the local filter page sets it
    page.showWindow(SW_HIDE);
    host.show(page);
    EXPECT_TRUE(memberTexts().empty()) << "showing the page empties the member list";
    run("select \"Names\" \"pagefix.Widget\"");
    // With a local filter, the class ignores the global option, so baseRun and toString come back.
    EXPECT_TRUE(listed("public void baseRun();"));
    EXPECT_TRUE(listed("public java.lang.String toString();"));
}

TEST_F(JniClassesPageTest, ExcludedMembersAndFilteredAccessAreMissing) {
    open({"pagefix.Widget"});
    // "run(I)V" is the key of run(int p0): its name plus its descriptor.
    selected["pagefix.Widget"].excludeMember("run(I)V");
    selected["pagefix.Widget"].excludeMember("width");   // not a key of anything: changes nothing
    // Private fields go, so ratio disappears while hide, a private method, stays.
    filter.fields_bExcludePrivate = true;
    run("select \"Names\" \"pagefix.Widget\"");
    EXPECT_FALSE(listed("public void run(int p0);"));
    EXPECT_TRUE(listed("public void run();"));
    EXPECT_TRUE(listed("public int width;"));
    EXPECT_FALSE(listed("private double ratio;"));
    EXPECT_TRUE(listed("private void hide();")) << "the fields' option leaves methods alone";
}

TEST_F(JniClassesPageTest, InterfaceHasNoConstructorsAndItsConstantIsAConstant) {
    open({"pagefix.Listener"});
    run("select \"Names\" \"pagefix.Listener\"");
    auto found = memberRows();
    ASSERT_FALSE(found.empty());
    // An interface's constant still comes first, with the same image, 23, as a class's constant.
    EXPECT_EQ("public static final int LEVEL;", found[0].first);
    EXPECT_EQ(23, found[0].second);
    // Images 13 to 16 are the four constructor images from the Widget case.
    for (const auto& [text, image] : found) EXPECT_FALSE(image >= 13 && image <= 16) << text << " is a constructor";
    EXPECT_TRUE(listed("public abstract void changed(int p0);"));
}

TEST_F(JniClassesPageTest, MissingBytecodeAndNoClassesGiveEmptyLists) {
    open({"pagefix.Gone"});
    // Opening the page flags a class whose bytecode cannot be found.
    EXPECT_TRUE(selected["pagefix.Gone"].bBytecodeMissing);
    run("select \"Names\" \"pagefix.Gone\"");
    EXPECT_TRUE(memberTexts().empty());

    // With nothing selected, both lists stay empty, and a second showing changes nothing.
    selected.clear();
    page.showWindow(SW_HIDE);
    host.show(page);
    EXPECT_TRUE(rows(classes()).empty());
    EXPECT_TRUE(memberTexts().empty());
    page.showWindow(SW_HIDE);
    host.show(page);
    EXPECT_TRUE(rows(classes()).empty());
}

TEST_F(JniClassesPageTest, ChoosingAnotherClassOrAMemberChangesNoSetting) {
    open({"pagefix.Widget", "pagefix.Plain"});
    // Snapshot used to show that choosing rows never writes to the settings.
    const SelectedClassMap before = selected;
    run("select \"Names\" \"pagefix.Widget\"\n"
        "select \"Members\" \"public void run();\"\n");
    EXPECT_TRUE(listed("public void run();")) << "a click in the member list keeps it";
    EXPECT_EQ(before, selected);
    // Choosing Plain replaces Widget's members with its own.
    run("select \"Names\" \"pagefix.Plain\"");
    EXPECT_TRUE(listed("public int twice(int p0);"));
    EXPECT_FALSE(listed("public void run();"));
    EXPECT_EQ(before, selected);
}

} // namespace
