// Loading and saving real files: whitespace, encodings, malformed input with where it broke,
// what the parser must never fetch, and the atomic save.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../support/Shell.hpp"
#include "xml/dom.h"
#include "TempFolders.hpp"

using xml::Node;
using xml::NodePtr;
using xml::NodeType;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempFolder("xml");
    }
    void TearDown() override {
        const std::string command = "chmod -R u+w " + shellQuoted(dir) + " && rm -rf " + shellQuoted(dir);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> out;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        closedir(d);
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir;
};

xml::Document parse(const std::string& text) {
    xml::Document doc;
    EXPECT_TRUE(doc.loadXML(text)) << doc.parseError().describe();
    return doc;
}

// The settings file's shape, built the way its writer builds it.
xml::Document settingsDocument() {
    xml::Document doc;
    NodePtr root = Node::createElement("NUVIX");
    doc.setDocumentElement(root);
    NodePtr filter = root->appendChild(Node::createElement("GLOBALFILTER"));
    filter->setAttribute("fields_bAll", "-1");
    filter->setAttribute("fields_bExcludeInherited", "0");
    NodePtr modules = root->appendChild(Node::createElement("MODULES"));
    NodePtr module = modules->appendChild(Node::createElement("MODULE"));
    module->setAttribute("TYPE", "2");
    NodePtr path = module->appendChild(Node::createNode(NodeType::CData, ""));
    path->setNodeValue("/opt/lib/a & b.jar");
    NodePtr last = root->appendChild(Node::createElement("LAST_BUILD"));
    last->appendChild(Node::createElement("CLASS"))->setText("a.b.C");
    return doc;
}

} // namespace

TEST(Load, IndentedAndCompactReadAlike) {
    xml::Document compact = parse("<a x=\"1\"><b>t</b><c></c></a>");
    xml::Document indented = parse("<a x=\"1\">\r\n\t<b>t</b>\n  <c>\n  </c>\n</a>\n");
    EXPECT_EQ(indented.xml(), compact.xml());
    EXPECT_EQ(indented.documentElement()->childNodes().size(), 2u);
    EXPECT_EQ(indented.documentElement()->firstChild()->text(), "t");
}

TEST(Load, KeepsTextThatIsNotOnlyWhitespaceAndCDataAsItIs) {
    xml::Document doc = parse("<a> x <b><![CDATA[ ]]></b><c>&lt;&amp;&#233;</c></a>");
    NodePtr a = doc.documentElement();
    EXPECT_EQ(a->firstChild()->nodeValue(), " x ");
    EXPECT_EQ(a->firstChildElement("b")->firstChild()->type(), NodeType::CData);
    EXPECT_EQ(a->firstChildElement("b")->text(), " ");
    EXPECT_EQ(a->firstChildElement("c")->text(), "<&\xc3\xa9");
}

TEST(Load, AdjacentCDataSectionsStaySeparate) {
    const std::string text = "<a><![CDATA[/x/a.jar]]><![CDATA[/x/b.zip]]><![CDATA[]]>t<![CDATA[c]]></a>";
    xml::Document doc = parse(text);
    const xml::NodeList& children = doc.documentElement()->childNodes();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[0]->type(), NodeType::CData);
    EXPECT_EQ(children[0]->nodeValue(), "/x/a.jar");
    EXPECT_EQ(children[1]->nodeValue(), "/x/b.zip");
    EXPECT_EQ(children[2]->type(), NodeType::CData);
    EXPECT_EQ(children[2]->nodeValue(), "");
    EXPECT_EQ(children[3]->type(), NodeType::Text);
    EXPECT_EQ(children[4]->nodeValue(), "c");
    EXPECT_EQ(doc.xml().find(text), 0u);
}

// Deeply nested elements, and entities that expand into more entities (a "billion laughs").
std::string nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

std::string entityChain(int depth, const std::string& use) {
    std::string text = "<!DOCTYPE a [<!ENTITY x0 \"ha\">";
    for (int i = 1; i <= depth; ++i) {
        text += "<!ENTITY x" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) text += "&x" + std::to_string(i - 1) + ";";
        text += "\">";
    }
    return text + "]>\n" + use;
}

// What is wrong is said in our words, with the place; no option or wording of the parser
// library reaches the user.
TEST(Load, MalformedInputIsReportedWithWhatAndWhere) {
    const struct {
        std::string text;
        const char* reason;
        int line;
        int column;
    } cases[] = {
        {"<a>\n<b></a>", "the end tag </a> does not close the element <b> opened at line 2", 2, 8},
        {"<a x='1' x='2'/>", "the attribute x is given twice in one element", 1, 15},
        {"", "the file holds no XML element", 1, 1},
        {"plain text", "the file holds no XML element", 1, 1},
        {"<a b=1/>", "an attribute value is not in quotes", 1, 6},
        {"<a b='x", "an attribute value is not closed by its quote", 1, 8},
        {"<a b></a>", "the attribute b has no value", 1, 5},
        {"<a b='<'/>", "an attribute value holds \"<\", which must be written &lt;", 1, 7},
        {"<a", "the start tag <a> of line 1 is not closed by \">\"", 1, 3},
        {"</a>", "a tag without a valid element name", 1, 2},
        {"<a>&amp</a>", "an entity reference is not ended by \";\"", 1, 8},
        {"<a><!-- x", "a comment is not closed by \"-->\"", 1, 10},
        {"<a><!-- x -- y --></a>", "a comment holds \"--\"", 1, 11},
        {"<a><![CDATA[x</a>", "a CDATA section is not closed by \"]]>\"", 1, 18},
        {"<a>]]></a>", "the text holds \"]]>\"", 1, 4},
        {"<?xml version='1.0'?><?xml version='1.0'?><a/>", "an XML declaration that is not at the start", 1, 27},
        {"<a xmlns:p='u'><p:b/><q:c/></a>", "the namespace prefix q of <q:c> is not declared", 1, 26},
        {"<a>\n\n<b>", "the file ends inside the element <b> opened at line 3", 3, 4},
        {"<a/><b/>", "there is more after the end of the document element", 1, 5},
        {"<a>&undefined;</a>", "the entity &undefined; is not defined", 1, 15},
        {"<a>\x01</a>", "the character U+0001 is not allowed in XML", 1, 4},
        {"<a>&#xD800;</a>", "the character U+D800 is not allowed in XML", 1, 12},
        {"<?xml version=\"1.0\" encoding=\"nonsense\"?><a/>", "the encoding the file states, nonsense, is not known", 1, 0},
        // Nesting past the parser's bound, however deep.
        {nested(300), "the elements are nested too deeply: more than 256 levels", 1, 0},
        {nested(100000), "the elements are nested too deeply: more than 256 levels", 1, 0},
        // Entities within entities are refused, whether or not they loop.
        {entityChain(11, "<a>&x11;</a>"), "entity expansion refused", 1, 0},
        {entityChain(11, "<a b=\"&x11;\"/>"), "entity expansion refused", 0, 0},
        {"<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>", "entity expansion refused", 1, 0},
        // A byte that the stated encoding does not have, in an attribute and in text.
        {"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<a b='\x81'/>",
         "byte 0x81 is not valid in the encoding the file states, Windows-1252", 2, 7},
        {"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<a>x\n  \x81</a>",
         "byte 0x81 is not valid in the encoding the file states, Windows-1252", 3, 3},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b='\xff'/>",
         "byte 0xFF is not valid in the encoding the file states, UTF-8", 2, 7},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a b='\x81'/>",
         "byte 0x81 is not valid in the encoding the file states, Shift_JIS", 2, 7},
        {"<a>\xff\xfe</a>", "byte 0xFF is not valid UTF-8, the encoding of a file that states none", 1, 4},
        // After the document element the cut ends nothing open, and is still said; an error of
        // the file's own before the byte is said as itself.
        {"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<a/><!-- \x81 -->",
         "byte 0x81 is not valid in the encoding the file states, Windows-1252", 0, 0},
        {"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n<a><b></c>x\x81</a>",
         "the end tag </c> does not close the element <b> opened at line 2", 2, 11},
    };
    for (const auto& c : cases) {
        xml::Document doc;
        EXPECT_FALSE(doc.loadXML(c.text, "file.xml")) << c.text.substr(0, 80);
        EXPECT_FALSE(doc.parsed());
        EXPECT_EQ(doc.documentElement(), nullptr);
        const xml::ParseError& e = doc.parseError();
        EXPECT_EQ(e.file, "file.xml");
        EXPECT_EQ(e.reason.find(c.reason), 0u) << e.describe();
        for (const char* libraryWords : {"XML_PARSE_HUGE", "Detected", "AttValue", "Premature", "Bytes:", "Couldn't"})
            EXPECT_EQ(e.reason.find(libraryWords), std::string::npos) << e.describe();
        if (c.line > 0) {
            EXPECT_EQ(e.line, c.line) << e.describe();
            EXPECT_NE(e.describe().find("file.xml:" + std::to_string(c.line) + ":"), std::string::npos);
        }
        if (c.column > 0) {
            EXPECT_EQ(e.column, c.column) << e.describe();
        }
    }
}

// Only what no sentence of ours fits keeps the library's text, and then as a detail.
TEST(Load, OtherMalformedInputIsStillSaidInOurWords) {
    xml::Document doc;
    EXPECT_FALSE(doc.loadXML("<!DOCTYPE a [<!ELEMENT>]><a/>", "file.xml"));
    EXPECT_EQ(doc.parseError().reason.find("the text is not well-formed XML ("), 0u) << doc.parseError().describe();
    EXPECT_EQ(doc.parseError().line, 1);
}

// A path as a system identifier: a URI, in which a blank (which a folder's name may hold) is
// written %20, as are the other characters a URI cannot hold.
std::string systemId(const std::string& path)
{
    std::string id;
    for (unsigned char c : path) {
        if (c <= ' ' || c == '"' || c == '%' || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            id += escaped;
        } else {
            id += static_cast<char>(c);
        }
    }
    return id;
}

TEST_F(Files, NoEntityOrDtdIsFetched) {
    // Were this file read as part of a DTD, its text would make the document malformed.
    write("secret.txt", "secret <!ELEMENT");
    const std::string external = "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + systemId(path("secret.txt")) + "\">]><a>&e;</a>";
    const std::string internal = "<!DOCTYPE a [<!ENTITY x \"hi\">]><a y=\"&x;\">&x;</a>";
    for (const std::string& text : {external, internal}) {
        xml::Document doc;
        EXPECT_FALSE(doc.loadXML(text)) << text;
        EXPECT_EQ(doc.documentElement(), nullptr);
        EXPECT_NE(doc.parseError().reason.find("entity &"), std::string::npos) << doc.parseError().reason;
    }
    // Neither an external DTD nor an external parameter entity is loaded, so these read
    // without error, and the document type is not kept.
    for (const std::string& text : std::vector<std::string>{
             "<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/none.dtd\"><a/>",
             "<!DOCTYPE a SYSTEM \"" + systemId(path("secret.txt")) + "\"><a/>",
             "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + systemId(path("secret.txt")) + "\"> %p;]><a/>"}) {
        xml::Document doc;
        EXPECT_TRUE(doc.loadXML(text)) << text << ": " << doc.parseError().describe();
        EXPECT_EQ(doc.xml(), "<a/>");
    }
}

// What is no regular file is refused saying what it is, and a FIFO is never waited on.
TEST_F(Files, MissingOrUnreadableFile) {
    ASSERT_EQ(::mkfifo(path("fifo.xml").c_str(), 0644), 0);
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {path("absent.xml"), "the file cannot be read: No such file or directory"},
        {dir, "not a regular file (a folder)"},
        {path("fifo.xml"), "not a regular file (a FIFO)"},
        {"/dev/null", "not a regular file (a device)"},
    };
    // A FIFO opened for reading would wait for a writer: the alarm ends the test instead.
    ::alarm(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        xml::Document doc;
        EXPECT_FALSE(doc.load(c.file));
        EXPECT_FALSE(doc.parsed());
        EXPECT_EQ(doc.parseError().file, c.file);
        EXPECT_EQ(doc.parseError().reason, c.reason);
        EXPECT_EQ(doc.parseError().describe(), c.file + ": " + c.reason);
    }
    ::alarm(0);
}

TEST(Save, SettingsDocumentIsCompactWithoutDeclaration) {
    xml::Document doc = settingsDocument();
    const std::string text = doc.xml();
    EXPECT_EQ(text,
              "<NUVIX><GLOBALFILTER fields_bAll=\"-1\" fields_bExcludeInherited=\"0\"/>"
              "<MODULES><MODULE TYPE=\"2\"><![CDATA[/opt/lib/a & b.jar]]></MODULE></MODULES>"
              "<LAST_BUILD><CLASS>a.b.C</CLASS></LAST_BUILD></NUVIX>");
    xml::Document back = parse(text);
    EXPECT_EQ(back.xml(), text);
    EXPECT_FALSE(back.declaration().has_value());
}

TEST(Save, EscapesSurviveARoundTrip) {
    xml::Document doc;
    NodePtr root = Node::createElement("r");
    doc.setDocumentElement(root);
    const std::string attribute = "\"quoted\" <&> 'single'\ttab\nline\rreturn";
    const std::string text = "a < b && c > d ]]> \r\n end";
    const std::string cdata = "x]]>y]]]>z";
    root->setAttribute("v", attribute);
    root->appendChild(Node::createTextNode(text));
    root->appendChild(Node::createElement("c"))->appendChild(Node::createCDataSection(cdata));
    xml::Document back = parse(doc.xml());
    EXPECT_EQ(back.documentElement()->getAttribute("v"), attribute);
    EXPECT_EQ(back.documentElement()->firstChild()->nodeValue(), text);
    EXPECT_EQ(back.documentElement()->firstChildElement("c")->text(), cdata);
}

TEST(Save, RefusesWhatXmlCannotHold) {
    const auto refused = [](NodePtr node) {
        xml::Document doc;
        NodePtr root = Node::createElement("r");
        doc.setDocumentElement(root);
        root->appendChild(node);
        EXPECT_THROW(doc.xml(), xml::Error);
    };
    refused(Node::createTextNode(std::string("a\x01", 2)));
    refused(Node::createTextNode("\xc3"));  // cut UTF-8
    refused(Node::createTextNode("\xed\xa0\x80"));  // a surrogate
    refused(Node::createComment("a--b"));
    refused(Node::createProcessingInstruction("pi", "a?>b"));
    xml::Document empty;
    EXPECT_THROW(empty.xml(), xml::Error);
}

TEST_F(Files, Windows1252IsReadAndWrittenBack) {
    // "€é" in an attribute, curly quotes in text: bytes of the code page, not UTF-8.
    const std::string original = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
                                 "<VisualStudioProject\r\n\tName=\"\x80\xe9\">\r\n"
                                 "\t<Text>\x93q\x94</Text>\r\n"
                                 "</VisualStudioProject>\r\n";
    write("p.vcproj", original);
    xml::Document doc;
    doc.setLayout(xml::Layout::ProjectFile);
    ASSERT_TRUE(doc.load(path("p.vcproj"))) << doc.parseError().describe();
    ASSERT_TRUE(doc.declaration().has_value());
    EXPECT_EQ(doc.declaration()->encoding, "Windows-1252");
    EXPECT_EQ(doc.documentElement()->getAttribute("Name"), "\xe2\x82\xac\xc3\xa9");
    EXPECT_EQ(doc.documentElement()->firstChildElement("Text")->text(), "\xe2\x80\x9cq\xe2\x80\x9d");

    doc.save(path("p.vcproj"));
    EXPECT_EQ(read("p.vcproj"), original);

    // A character the code page lacks becomes a reference and reads back as itself.
    doc.documentElement()->setAttribute("Name", "\xe4\xb8\xad");  // U+4E2D
    doc.save(path("p.vcproj"));
    EXPECT_NE(read("p.vcproj").find("Name=\"&#20013;\""), std::string::npos);
    xml::Document back;
    ASSERT_TRUE(back.load(path("p.vcproj")));
    EXPECT_EQ(back.documentElement()->getAttribute("Name"), "\xe4\xb8\xad");
    // Names are written in the code page too; one it cannot hold cannot be written at all.
    back.documentElement()->appendChild(Node::createElement("N\xc3\xa4me"))->setAttribute("\xc3\xa9", "v");
    back.save(path("p.vcproj"));
    EXPECT_NE(read("p.vcproj").find("<N\xe4me \xe9=\"v\"/>"), std::string::npos);
    ASSERT_TRUE(back.load(path("p.vcproj"))) << back.parseError().describe();
    EXPECT_TRUE(back.documentElement()->firstChildElement("N\xc3\xa4me"));
    back.documentElement()->appendChild(Node::createElement("\xe4\xb8\xad"));
    EXPECT_THROW(back.save(path("p.vcproj")), xml::Error);
    back.documentElement()->removeChild(back.documentElement()->lastChild());
    // ...and a CDATA section cannot hold a reference.
    back.documentElement()->appendChild(Node::createCDataSection("\xe4\xb8\xad"));
    EXPECT_THROW(back.save(path("p.vcproj")), xml::Error);
}

TEST(Save, ProjectFileLayout) {
    xml::Document doc = parse("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"
                              "<VisualStudioProject ProjectType=\"Visual C++\" Version=\"7.10\">"
                              "<Platforms><Platform Name=\"Win32\"/></Platforms><References/>"
                              "<Files><Filter Name=\"Source Files\"><File RelativePath=\".\\a.cpp\"/></Filter></Files>"
                              "<Globals><Note>mixed <b>content</b></Note></Globals>"
                              "</VisualStudioProject>");
    doc.setLayout(xml::Layout::ProjectFile);
    EXPECT_EQ(doc.xml(),
              "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
              "<VisualStudioProject\r\n"
              "\tProjectType=\"Visual C++\"\r\n"
              "\tVersion=\"7.10\">\r\n"
              "\t<Platforms>\r\n"
              "\t\t<Platform\r\n"
              "\t\t\tName=\"Win32\"/>\r\n"
              "\t</Platforms>\r\n"
              "\t<References/>\r\n"
              "\t<Files>\r\n"
              "\t\t<Filter\r\n"
              "\t\t\tName=\"Source Files\">\r\n"
              "\t\t\t<File\r\n"
              "\t\t\t\tRelativePath=\".\\a.cpp\"/>\r\n"
              "\t\t</Filter>\r\n"
              "\t</Files>\r\n"
              "\t<Globals>\r\n"
              "\t\t<Note>mixed <b>content</b></Note>\r\n"
              "\t</Globals>\r\n"
              "</VisualStudioProject>\r\n");
}

// Untouched elements come back in the form they were read in, in either layout; an element
// built in memory takes the layout's form (the IDE's pair when it has no attributes).
TEST(Save, EmptyElementsKeepTheFormTheyWereReadIn) {
    const std::string project = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
                                "<VisualStudioProject\r\n"
                                "\tName=\"App\">\r\n"
                                "\t<References>\r\n"
                                "\t</References>\r\n"
                                "\t<Files>\r\n"
                                "\t\t<File\r\n"
                                "\t\t\tRelativePath=\".\\a.cpp\">\r\n"
                                "\t\t</File>\r\n"
                                "\t\t<File\r\n"
                                "\t\t\tRelativePath=\".\\b.cpp\"/>\r\n"
                                "\t</Files>\r\n"
                                "\t<Globals/>\r\n"
                                "</VisualStudioProject>\r\n";
    xml::Document doc = parse(project);
    doc.setLayout(xml::Layout::ProjectFile);
    EXPECT_EQ(doc.xml(), project);

    const std::string settings = "<a><b x=\"1\"></b><c x=\"2\"/><d></d><e/><f> </f></a>";
    EXPECT_EQ(parse(settings).xml(), "<a><b x=\"1\"></b><c x=\"2\"/><d></d><e/><f></f></a>");

    // Built in memory: the layout decides.
    const NodePtr root = doc.documentElement();
    root->appendChild(Node::createElement("Empty"));
    root->appendChild(Node::createElement("File"))->setAttribute("RelativePath", "c.cpp");
    const std::string text = doc.xml();
    EXPECT_NE(text.find("\t<Empty>\r\n\t</Empty>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t<File\r\n\t\tRelativePath=\"c.cpp\"/>\r\n"), std::string::npos) << text;
}

// Files that declare Shift_JIS are code page 932, as the IDE writes them: 0x5C is the
// backslash, also as the second byte of a character, and every byte comes back as it was,
// the characters with two forms in the code page included.
TEST_F(Files, ShiftJisIsCodePage932ByteForByte) {
    const std::string original =
        "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n"
        "<VisualStudioProject\r\n"
        "\tName=\"\x83\x5c\x81\x5b\x83\x58\">\r\n"           // "ソース": 0x5C as a trail byte
        "\t<File\r\n"
        "\t\tRelativePath=\"..\\\x95\x5c\\a~b.cpp\">\r\n"  // "..\表\a~b.cpp"
        "\t</File>\r\n"
        "\t<Note>\x87\x90\xed\x40\xb1</Note>\r\n"  // the NEC forms of "≒" and "纊", half-width "ア"
        "</VisualStudioProject>\r\n";
    write("sj.vcproj", original);
    xml::Document doc;
    doc.setLayout(xml::Layout::ProjectFile);
    ASSERT_TRUE(doc.load(path("sj.vcproj"))) << doc.parseError().describe();
    EXPECT_EQ(doc.declaration()->encoding, "shift_jis");
    EXPECT_EQ(doc.documentElement()->getAttribute("Name"), "\xe3\x82\xbd\xe3\x83\xbc\xe3\x82\xb9");
    EXPECT_EQ(doc.documentElement()->firstChildElement("File")->getAttribute("RelativePath"),
              "..\\\xe8\xa1\xa8\\a~b.cpp");
    doc.save(path("sj.vcproj"));
    EXPECT_EQ(read("sj.vcproj"), original);

    // What the add-in adds is written in the code page too; what it lacks becomes a reference.
    doc.documentElement()->appendChild(Node::createElement("File"))->setAttribute("RelativePath",
                                                                                  ".\\\xe8\xa1\xa8\xc3\xa9.h");
    doc.save(path("sj.vcproj"));
    const std::string text = read("sj.vcproj");
    EXPECT_NE(text.find("RelativePath=\".\\\x95\x5c&#233;.h\"/>"), std::string::npos) << text;
    EXPECT_EQ(text.rfind(original.substr(0, original.find("</VisualStudioProject>")), 0), 0u);
    xml::Document back;
    ASSERT_TRUE(back.load(path("sj.vcproj"))) << back.parseError().describe();
    EXPECT_EQ(back.documentElement()->lastChild()->getAttribute("RelativePath"), ".\\\xe8\xa1\xa8\xc3\xa9.h");
}

// The user's own files: a link stays a link and its target is written, keeping its owner,
// group and mode; a read-only target behind a link is refused and left as it was.
TEST_F(Files, SaveWritesThroughALink) {
    ASSERT_EQ(mkdir(path("elsewhere").c_str(), 0755), 0);
    write("elsewhere/s.xml", "<old/>");
    chmod(path("elsewhere/s.xml").c_str(), 0604);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path("elsewhere/s.xml").c_str(), 65534, 4), 0);
    }
    ASSERT_EQ(symlink("elsewhere/s.xml", path("link.xml").c_str()), 0);
    settingsDocument().save(path("link.xml"));
    struct stat st;
    ASSERT_EQ(lstat(path("link.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read("elsewhere/s.xml"), settingsDocument().xml());
    ASSERT_EQ(stat(path("elsewhere/s.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 4u);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"elsewhere", "link.xml"}));

    chmod(path("elsewhere/s.xml").c_str(), 0444);
    try {
        settingsDocument().save(path("link.xml"));
        ADD_FAILURE() << "saved over a read-only file behind a link";
    } catch (const xml::Error& e) {
        EXPECT_NE(std::string(e.what()).find(path("elsewhere/s.xml") + ", is read-only"), std::string::npos) << e.what();
    }
    ASSERT_EQ(stat(path("elsewhere/s.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(read("elsewhere/s.xml"), settingsDocument().xml());
}

TEST_F(Files, OtherEncodingsAreWrittenAsUtf8) {
    write("u.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\xa4</a>");  // the euro sign
    xml::Document doc;
    ASSERT_TRUE(doc.load(path("u.xml"))) << doc.parseError().describe();
    EXPECT_EQ(doc.xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xe2\x82\xac</a>");
}

TEST_F(Files, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    write("s.xml", "old");
    chmod(path("s.xml").c_str(), 0640);
    settingsDocument().save(path("s.xml"));
    EXPECT_EQ(read("s.xml"), settingsDocument().xml());
    EXPECT_EQ(listing(), std::vector<std::string>{"s.xml"});
    struct stat st;
    ASSERT_EQ(stat(path("s.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's permissions are kept

    xml::Document loaded;
    ASSERT_TRUE(loaded.load(path("s.xml")));
    EXPECT_EQ(loaded.documentElement()->firstElementByTagName("MODULE")->firstChild()->nodeValue(),
              "/opt/lib/a & b.jar");
}

TEST_F(Files, AFailedSaveLeavesTheOldFileWhole) {
    write("ro.xml", "<old/>");
    chmod(path("ro.xml").c_str(), 0444);
    EXPECT_THROW(settingsDocument().save(path("ro.xml")), xml::Error);
    EXPECT_EQ(read("ro.xml"), "<old/>");

    EXPECT_THROW(settingsDocument().save(path("missing/folder/s.xml")), xml::Error);

    // Text that cannot be written fails before the file is touched.
    write("t.xml", "<old/>");
    xml::Document bad = settingsDocument();
    bad.documentElement()->appendChild(Node::createComment("a--b"));
    EXPECT_THROW(bad.save(path("t.xml")), xml::Error);
    EXPECT_EQ(read("t.xml"), "<old/>");

    // A folder that refuses new files.
    chmod(dir.c_str(), 0555);
    if (access(dir.c_str(), W_OK) != 0) {  // root may write anyway
        try {
            settingsDocument().save(path("t.xml"));
            ADD_FAILURE() << "saved into a read-only folder";
        } catch (const xml::Error& e) {
            EXPECT_NE(std::string(e.what()).find(path("t.xml")), std::string::npos) << e.what();
        }
        EXPECT_EQ(read("t.xml"), "<old/>");
    }
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(listing(), (std::vector<std::string>{"ro.xml", "t.xml"}));
}
