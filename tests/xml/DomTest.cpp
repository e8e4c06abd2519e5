// The node tree: structure changes the DOM allows and refuses, searches, attributes and the
// attribute-text conversions.
#include <gtest/gtest.h>

#include <clocale>

#include "xml/dom.h"

using xml::Node;
using xml::NodePtr;
using xml::NodeType;

namespace {

// Each node gives its name plus "#" and its id when it has one: an x with id 2 is "x#2", a comment
// is "#comment".
std::vector<std::string> names(const xml::NodeList& nodes) {
    std::vector<std::string> out;
    for (const NodePtr& n : nodes)
        out.push_back(n->nodeName() + (n->hasAttribute("id") ? "#" + *n->getAttribute("id") : ""));
    return out;
}

// An empty id sets no attribute.
NodePtr element(const std::string& name, const std::string& id = "") {
    NodePtr e = Node::createElement(name);
    if (!id.empty())
        e->setAttribute("id", id);
    return e;
}

} // namespace

TEST(Tree, AppendMovesANodeFromItsOldParent) {
    NodePtr a = element("a"), b = element("b"), c = element("c");
    // c already has a parent when appended to b, so it leaves a first.
    a->appendChild(c);
    b->appendChild(c);
    EXPECT_FALSE(a->hasChildNodes());
    EXPECT_EQ(c->parentNode(), b);
    EXPECT_EQ(b->firstChild(), c);
}

TEST(Tree, InsertBeforeAndSiblings) {
    NodePtr root = element("r");
    NodePtr one = root->appendChild(element("x", "1"));
    NodePtr three = root->appendChild(element("x", "3"));
    // insertBefore places the new child ahead of its reference and returns it.
    NodePtr two = root->insertBefore(element("x", "2"), three);
    EXPECT_EQ(names(root->childNodes()), (std::vector<std::string>{"x#1", "x#2", "x#3"}));
    EXPECT_EQ(one->nextSibling(), two);
    EXPECT_EQ(three->previousSibling(), two);
    EXPECT_EQ(three->nextSibling(), nullptr);
    // removeChild returns the removed node and unlinks its parent and siblings.
    EXPECT_EQ(root->removeChild(two), two);
    EXPECT_EQ(two->parentNode(), nullptr);
    EXPECT_EQ(one->nextSibling(), three);
}

TEST(Tree, RefusedChanges) {
    NodePtr a = element("a"), b = element("b");
    a->appendChild(b);
    EXPECT_THROW(b->appendChild(a), xml::Error);          // a node inside its own descendant
    EXPECT_THROW(a->appendChild(a), xml::Error);
    // A text node takes no children and no attributes, and removing or inserting relative to a
    // node that is not a child throws.
    EXPECT_THROW(Node::createTextNode("t")->appendChild(element("c")), xml::Error);
    EXPECT_THROW(a->removeChild(element("stranger")), xml::Error);
    EXPECT_THROW(a->insertBefore(element("c"), element("not-a-child")), xml::Error);
    EXPECT_THROW(Node::createTextNode("t")->setAttribute("x", "1"), xml::Error);
    EXPECT_THROW(a->appendChild(nullptr), xml::Error);

    // The document node holds one element at most and no text.
    xml::Document doc;
    doc.node()->appendChild(element("root"));
    EXPECT_THROW(doc.node()->appendChild(element("second")), xml::Error);
    EXPECT_THROW(doc.node()->appendChild(Node::createTextNode("loose")), xml::Error);
}

TEST(Tree, NamesMustBeXmlNames) {
    // Empty names, a leading digit or "-", a blank, "<", a quote and a lone 0xFF byte are refused;
    // underscore, dot, dash, colon and UTF-8 letters are allowed.
    for (const char* bad : {"", "1a", "a b", "a<b", "-a", "a\"", "\xff"})
        EXPECT_THROW(Node::createElement(bad), xml::Error) << bad;
    for (const char* good : {"a", "_a", "a.b-c_1", "ns:a", "N\xc3\xa4me"})
        EXPECT_NO_THROW(Node::createElement(good)) << good;
    EXPECT_THROW(element("a")->setAttribute("a b", "x"), xml::Error);
    EXPECT_THROW(Node::createProcessingInstruction("xml", ""), xml::Error);
}

TEST(Tree, SetDocumentElementReplacesTheOldOneInPlace) {
    xml::Document doc;
    doc.node()->appendChild(Node::createComment("before"));
    // The first element goes between the two comments, and the replacement takes its place there.
    doc.setDocumentElement(element("old"));
    doc.node()->appendChild(Node::createComment("after"));
    NodePtr replacement = element("new");
    doc.setDocumentElement(replacement);
    EXPECT_EQ(doc.documentElement(), replacement);
    EXPECT_EQ(names(doc.node()->childNodes()), (std::vector<std::string>{"#comment", "new", "#comment"}));
    doc.setDocumentElement(replacement);  // the same element again changes nothing
    EXPECT_EQ(doc.node()->childNodes().size(), 3u);
}

TEST(Search, ElementsByTagNameInDocumentOrderAtAnyDepth) {
    NodePtr root = element("root");
    NodePtr a = root->appendChild(element("C", "1"));
    a->appendChild(element("C", "2"))->appendChild(element("C", "3"));
    root->appendChild(element("D", "4"))->appendChild(element("C", "5"));
    root->appendChild(Node::createTextNode("text"));
    // Document order is depth first: C#2 and C#3 inside C#1 come before D#4 and the C#5 inside it;
    // the text node is never listed.
    EXPECT_EQ(names(root->getElementsByTagName("C")), (std::vector<std::string>{"C#1", "C#2", "C#3", "C#5"}));
    EXPECT_EQ(names(root->getElementsByTagName("*")),
              (std::vector<std::string>{"C#1", "C#2", "C#3", "D#4", "C#5"}));
    // childElements looks only at direct children.
    EXPECT_EQ(names(root->childElements("C")), (std::vector<std::string>{"C#1"}));
    EXPECT_EQ(root->firstElementByTagName("C")->getAttribute("id"), "1");
    EXPECT_EQ(root->firstElementByTagName("missing"), nullptr);
    EXPECT_TRUE(root->getElementsByTagName("c").empty());  // names are case-sensitive
}

TEST(Attributes, KeepTheirOrderAndPlace) {
    NodePtr e = element("e");
    e->setAttribute("b", "1");
    e->setAttribute("a", "2");
    // Setting b again changes its value and keeps its first place ahead of a.
    e->setAttribute("b", "3");
    ASSERT_EQ(e->attributes().size(), 2u);
    EXPECT_EQ(e->attributes()[0].name, "b");
    EXPECT_EQ(e->attributes()[0].value, "3");
    EXPECT_EQ(e->getAttribute("a"), "2");
    EXPECT_EQ(e->getAttribute("missing"), std::nullopt);
    e->removeAttribute("b");
    // Removing an absent attribute does nothing and does not throw.
    e->removeAttribute("never-there");
    EXPECT_FALSE(e->hasAttribute("b"));
    EXPECT_EQ(e->attributes().size(), 1u);
}

TEST(Text, GathersTextAndCDataBelowANode) {
    NodePtr e = element("e");
    e->appendChild(Node::createTextNode("a"));
    e->appendChild(element("inner"))->appendChild(Node::createCDataSection("b"));
    e->appendChild(Node::createComment("not text"));
    // text gathers text and CDATA at any depth and skips comments: "a" then "b".
    EXPECT_EQ(e->text(), "ab");
    // setText replaces all children with one text node, and "" leaves none.
    e->setText("new");
    ASSERT_EQ(e->childNodes().size(), 1u);
    EXPECT_EQ(e->firstChild()->type(), NodeType::Text);
    EXPECT_EQ(e->firstChild()->nodeValue(), "new");
    e->setText("");
    EXPECT_FALSE(e->hasChildNodes());

    // An empty name is given, yet the node takes "#cdata-section" as its name.
    NodePtr cdata = Node::createNode(NodeType::CData, "");
    cdata->setNodeValue("/path");
    EXPECT_EQ(cdata->nodeName(), "#cdata-section");
    EXPECT_EQ(cdata->text(), "/path");
    // An element has no node value to set.
    EXPECT_THROW(e->setNodeValue("x"), xml::Error);
}

TEST(Conversions, BooleanByAutomationRules) {
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        {"-1", true}, {"0", false}, {"1", true}, {"2", true}, {"true", true}, {"TRUE", true},
        {"False", false}, {" 0 ", false}, {"0.0", false}, {"0.5", true}, {"", std::nullopt},
        {"yes", std::nullopt}, {"0x1", std::nullopt}, {"nan", std::nullopt}, {"1 1", std::nullopt},
    };
    // Any number other than zero is true, including -1 and 0.5; true and false match whatever
    // their case, blanks around are ignored, and hex, nan, empty text or two numbers give no
    // value.
    for (const auto& c : cases)
        EXPECT_EQ(xml::toBoolean(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(Conversions, NumbersDoNotFollowTheProcessLocale) {
    // A locale whose decimal separator is a comma, made by the build (LOCPATH).
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // If the locale is absent the test skips before changing anything.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(xml::toBoolean("0.5"), true);
    EXPECT_EQ(xml::toBoolean("0.0"), false);
    // A comma decimal is refused even when the locale uses it.
    EXPECT_EQ(xml::toBoolean("0,5"), std::nullopt);
    // Reached even after a failed EXPECT, since EXPECT does not return.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Conversions, ShortWithinRange) {
    const struct {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {"0", 0}, {"2", 2}, {"-3", -3}, {"+4", 4}, {" 5 ", 5}, {"32767", 32767}, {"-32768", -32768},
        {"32768", std::nullopt}, {"-32769", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt}, {"x", std::nullopt},
    };
    // The range is -32768 to 32767; a plus sign and surrounding blanks are accepted, and anything
    // outside, even a value too big for any integer, gives no value.
    for (const auto& c : cases)
        EXPECT_EQ(xml::toShort(c.text), c.value) << "\"" << c.text << "\"";
}
