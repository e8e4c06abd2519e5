// The page "Substitute Names": adding, updating and deleting pairs in the list and the map
// together, and the two prefix flags with the generator's options.
#include "PageTestSupport.hpp"
#include "SubstituteNamesPage.hpp"

using namespace ui;
using namespace pagetest;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Drives the substitute-names page through a scripted host and checks that the list control and
// the NameSubstitutionMap it edits stay in step. open() copies a starting map into the fixture,
// places the page, passes it pointers to that map and the two prefix flags, then shows it. Each
// test runs a command script against control ids, then compares the list read back by shown() with
// the map read by mapped(). showAgain() hides and reshows the page, so tests can see what it
// rebuilds on display.
class SubstituteNamesPageTest : public PageTest {
protected:
    // The page edits the fixture's own map through the pointer, so mapped() sees every change the
    // page makes.
    void open(const NameSubstitutionMap& start = {}) {
        map = start;
        host.place(page);
        page.SetData(&map, &fieldPrefix, &methodPrefix);
        host.show(page);
    }
    void showAgain() {
        page.showWindow(SW_HIDE);
        host.show(page);
    }
    // The list's rows as pairs.
    Pairs shown() {
        ListView list;
        list.attach(page.getDlgItem(1037));
        Pairs out;
        // Column 0 holds the old name and column 1 the new one; rows come in display order, which
        // can differ from the map's order until the page is shown again.
        for (int row = 0; row < list.getItemCount(); ++row) out.emplace_back(list.getItemText(row, 0), list.getItemText(row, 1));
        return out;
    }
    // The map iterates in key order, so this gives the pairs sorted by old name.
    Pairs mapped() const { return Pairs(map.begin(), map.end()); }
    std::string box(int id) { return dlgItemText(page.hwnd(), id); }
    // Starting from -1 with LVNI_SELECTED gives the first selected row, or -1 when none is.
    int selectedRow() {
        ListView list;
        list.attach(page.getDlgItem(1037));
        return list.getNextItem(-1, LVNI_SELECTED);
    }
    // Types the old name into 1038 and the new name into 1039, then clicks 1004; from and to go
    // between quotes as they are, so they must not hold a quote.
    static std::string add(const std::string& from, const std::string& to) {
        return "type 1038 \"" + from + "\"\ntype 1039 \"" + to + "\"\nclick 1004\n";
    }

    PageHost host;
    CSubstituteNamesPage page;
    NameSubstitutionMap map;
    bool fieldPrefix = false;
    bool methodPrefix = false;
};

TEST_F(SubstituteNamesPageTest, AddedPairsAppearLastAndSortedWhenShownAgain) {
    open({{"delete", "remove"}});
    EXPECT_EQ((Pairs{{"delete", "remove"}}), shown());
    // New rows are appended in the order added, giving delete, zeta, Alpha, while the map puts
    // Alpha first because uppercase sorts before lowercase byte-wise.
    run(add("zeta", "Zed") + add("Alpha", "First"));
    EXPECT_EQ((Pairs{{"delete", "remove"}, {"zeta", "Zed"}, {"Alpha", "First"}}), shown());
    EXPECT_EQ((Pairs{{"Alpha", "First"}, {"delete", "remove"}, {"zeta", "Zed"}}), mapped());
    EXPECT_EQ("", box(1038)) << "the boxes are emptied";
    EXPECT_EQ("", box(1039));
    showAgain();
    EXPECT_EQ(mapped(), shown()) << "sorted byte-wise by old name";
}

// Each refusal says why in the message line, in place of what an earlier refusal said there.
TEST_F(SubstituteNamesPageTest, AddRefusesEmptyBoxesAndAnOldNameInUse) {
    struct Case {
        const char* from;
        const char* to;
        const char* why;
    };
    // The last two cases differ only in the new name: an old name already in the map is refused
    // even when the new name matches its current one.
    const Case cases[] = {
        {"", "x", "Enter the old name."},
        {"length", "", "Enter the new name."},
        {"", "", "Enter the old name."},
        {"size", "other", "\"size\" is substituted already; change it with Update."},
        {"size", "count", "\"size\" is substituted already; change it with Update."},
    };
    open({{"size", "count"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // A reserved word as the new name first puts a different message in 1042, so each case
        // passes only if its own refusal replaces it.
        run(add("value", "delete"));
        ASSERT_EQ("\"delete\" is a word C++ reserves; it cannot name anything.", box(1042));
        run(add(c.from, c.to));
        EXPECT_EQ(c.why, box(1042));
        EXPECT_EQ((Pairs{{"size", "count"}}), mapped());
        EXPECT_EQ(mapped(), shown());
        EXPECT_EQ(c.from, box(1038)) << "the boxes keep what was typed";
    }
    run(add("length", "len"));
    EXPECT_EQ("", box(1042)) << "a pair taken leaves no refusal";
    EXPECT_EQ((Pairs{{"length", "len"}, {"size", "count"}}), mapped());
}

TEST_F(SubstituteNamesPageTest, UpdateRewritesTheSelectedPairAndDropsItsOldKey) {
    open({{"a", "A1"}, {"b", "B1"}, {"c", "C1"}});
    run("select 1037 \"b\"");
    EXPECT_EQ("b", box(1038)) << "a chosen row loads its pair";
    EXPECT_EQ("B1", box(1039));
    run("type 1039 \"B2\"\nclick 1043");
    EXPECT_EQ((Pairs{{"a", "A1"}, {"b", "B2"}, {"c", "C1"}}), mapped());
    EXPECT_EQ(mapped(), shown());
    // Renaming the old name removes the entry under b and adds bee with B2, so no entry keyed by b
    // is left.
    run("type 1038 \"bee\"\nclick 1043");
    EXPECT_EQ((Pairs{{"a", "A1"}, {"bee", "B2"}, {"c", "C1"}}), mapped()) << "no substitution outlives its row";
    EXPECT_EQ((Pairs{{"a", "A1"}, {"bee", "B2"}, {"c", "C1"}}), shown());
}

TEST_F(SubstituteNamesPageTest, UpdateRefusesEmptyNamesAndAnotherRowsName) {
    struct Case {
        const char* from;
        const char* to;
        const char* why;
    };
    // The c and a cases name old names held by other rows; keeping b itself is allowed.
    const Case cases[] = {
        {"", "B9", "Enter the old name."},
        {"b", "", "Enter the new name."},
        {"c", "B9", "\"c\" is substituted already, in another row."},
        {"a", "A9", "\"a\" is substituted already, in another row."},
    };
    open({{"a", "A1"}, {"b", "B1"}, {"c", "C1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        run("select 1037 \"b\"\ntype 1038 \"b\"\ntype 1039 \"or\"\nclick 1043");
        ASSERT_EQ("\"or\" is a word C++ reserves; it cannot name anything.", box(1042));
        run("type 1038 \"" + std::string(c.from) + "\"\ntype 1039 \"" + c.to + "\"\nclick 1043");
        EXPECT_EQ(c.why, box(1042));
        EXPECT_EQ((Pairs{{"a", "A1"}, {"b", "B1"}, {"c", "C1"}}), mapped());
        EXPECT_EQ(mapped(), shown());
    }
}

// Neither Update nor Delete acts without a selected row, and neither clears the boxes.
TEST_F(SubstituteNamesPageTest, UpdateAndDeleteWithoutASelectedRowDoNothing) {
    open({{"a", "A1"}});
    run("type 1038 \"q\"\ntype 1039 \"Q\"\nclick 1043\nclick 1044");
    EXPECT_EQ((Pairs{{"a", "A1"}}), mapped());
    EXPECT_EQ(mapped(), shown());
    EXPECT_EQ("q", box(1038));
    EXPECT_EQ("Q", box(1039));
}

TEST_F(SubstituteNamesPageTest, DeleteSelectsTheRowThatTakesItsPlace) {
    open({{"a", "A1"}, {"b", "B1"}, {"c", "C1"}});
    run("select 1037 \"b\"\nclick 1044");
    EXPECT_EQ((Pairs{{"a", "A1"}, {"c", "C1"}}), mapped());
    EXPECT_EQ(mapped(), shown());
    // Deleting row 1 of three moves c into index 1, and that row becomes the selection.
    EXPECT_EQ(1, selectedRow());
    EXPECT_EQ("c", box(1038)) << "the pair that took its place";
    EXPECT_EQ("C1", box(1039));
    run("click 1044");
    EXPECT_EQ((Pairs{{"a", "A1"}}), mapped());
    // When the last row is deleted, the selection moves back to the row before it.
    EXPECT_EQ(0, selectedRow()) << "the new last row";
    EXPECT_EQ("a", box(1038));
    run("click 1044");
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ("", box(1038));
    EXPECT_EQ("", box(1039));
    // Delete on an empty list does nothing, and adding still works afterwards.
    run("click 1044\n" + add("x", "X"));
    EXPECT_EQ((Pairs{{"x", "X"}}), mapped());
}

TEST_F(SubstituteNamesPageTest, ShowingAgainKeepsTheSelectionOnItsPair) {
    open({{"m", "M1"}});
    run(add("b", "B1") + "select 1037 \"m\"");
    ASSERT_EQ(0, selectedRow());
    showAgain();   // the rows are sorted now: b, m
    // The reshow sorts the rows to b, m, and the selection follows m to row 1, so the Update and
    // Delete below act on m.
    EXPECT_EQ(1, selectedRow());
    run("type 1039 \"M2\"\nclick 1043");
    EXPECT_EQ((Pairs{{"b", "B1"}, {"m", "M2"}}), mapped());
    run("click 1044");
    EXPECT_EQ((Pairs{{"b", "B1"}}), mapped()) << "Delete acts on the row shown selected";
}

TEST_F(SubstituteNamesPageTest, PrefixBoxesSetTheProjectFlags) {
    methodPrefix = true;
    open();
    // Each click sets its flag at once, with no separate apply step.
    run("expect unchecked 1068\nexpect checked 1069\nclick 1068");
    EXPECT_TRUE(fieldPrefix);
    run("click 1069");
    EXPECT_FALSE(methodPrefix);
    run("click 1068");
    EXPECT_FALSE(fieldPrefix);
    fieldPrefix = true;   // as the settings file reads it
    showAgain();
    run("expect checked 1068\nexpect unchecked 1069");
}

} // namespace
