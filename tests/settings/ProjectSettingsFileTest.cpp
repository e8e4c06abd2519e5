// The project settings file: where it lies, round trips, the reading rules over a table of real
// files (missing and malformed parts, duplicates, indentation, encodings), the generator options
// that reading hands over, and what happens to files that could not be read or written.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "ProjectSettingsFile.hpp"
#include "SettingsFileFixture.hpp"
#include "Shell.hpp"

namespace {

// Fixture for every test below: project() names App.vcproj inside dir, so the settings file these
// tests expect is the App.jniprj that write("App.jniprj", ...) and read("App.jniprj") reach in
// that folder.
class ProjectFile : public SettingsFolder {
protected:
    // No test here creates this file; only its path is handed to ProjectSettingsFile, which
    // derives the settings path from it.
    std::string project() const { return dir + "/App.vcproj"; }
};

// A record with something in every field, names that XML must escape, and text outside ASCII.
ProjectSettings fullRecord() {
    ProjectSettings p;
    // Module paths are written as CDATA text (see WritesTheSchemaCompactly), so the "]]>" in one
    // path is the text a single CDATA section cannot hold; the round trip still requires every
    // path back unchanged, as it does the bytes outside ASCII.
    p.moduleMap = {{"/opt/lib/a & b.jar", MODULE_ARCHIVE},
                   {"/src/p/Shape.class", MODULE_INTERFACE},
                   {"/src/p/Box.class", MODULE_CLASS},
                   {"/doc/read]]>me.txt", MODULE_OTHER},
                   {"/opt/\xC3\xBC" "ber/x.zip", MODULE_ARCHIVE}};
    ClassSettings box;
    box.excludeMember("run(I)V");
    // Adjacent literals join into one name, the field name followed by its type descriptor with no
    // separator, just as run(I)V joins a method name and its descriptor.
    box.excludeMember("value" "Ljava/lang/String;");
    // Defaults write bUseGlobalFilter as -1 and bIsMethodsIml as 0 (see WritesTheSchemaCompactly),
    // so these are the values the round trip must carry against the defaults.
    box.bUseGlobalFilter = false;
    box.strClassPath = "/src";
    box.bIsMethodsIml = true;
    ClassSettings shape;
    // The ampersand here is written inside an attribute rather than inside CDATA, so it exercises
    // the escaping of attribute values.
    shape.strClassPath = "/opt/lib/a & b.jar";
    shape.bIsInterface = true;
    shape.bIsInterfaceIml = true;
    // The third class keeps ClassSettings() as it stands, so the defaults themselves must survive
    // a write and a read; its name also comes back in lastBuildClasses.
    p.selectedClasses = {{"p.Box", box}, {"p.Shape", shape}, {"q.\xC3\x9C" "ber", ClassSettings()}};
    // filterAllOn shows the default filter: both bAll flags true and every exclusion false. Each
    // flag set here differs from that default, and lines below check it reaches the generator
    // options.
    p.globalFilter.fields_bAll = false;
    p.globalFilter.fields_bExcludeInherited = true;
    p.globalFilter.fields_bExcludePrivate = true;
    p.globalFilter.methods_bExcludeProtected = true;
    p.globalFilter.methods_bExcludeRegular = true;
    p.lastBuildClasses = {"p.Box", "q.\xC3\x9C" "ber"};
    p.lastBuildInterfaces = {"p.Shape"};
    // The substitution names and targets are attribute values, so the "<" and the quotes must be
    // escaped on writing and restored on reading.
    p.nameSubstitutions = {{"Box", "JBox"}, {"delete", "delete_"}, {"a<b", "\"q\""}};
    // MTHPX stays false, which the generator options below must also show.
    p.FLDPX = true;
    return p;
}

// The GLOBALFILTER element exactly as written for default flags, with -1 for true and 0 for false;
// the reading table uses it as a filter section that yields GlobalFilterFlags() defaults.
const char* const filterAllOn =
    "<GLOBALFILTER fields_bAll=\"-1\" fields_bExcludeInherited=\"0\" fields_bExcludeRegular=\"0\" "
    "fields_bExcludeProtected=\"0\" fields_bExcludePrivate=\"0\" methods_bAll=\"-1\" methods_bExcludeInherited=\"0\" "
    "methods_bExcludeRegular=\"0\" methods_bExcludeProtected=\"0\" methods_bExcludePrivate=\"0\"/>";

} // namespace

TEST_F(ProjectFile, LiesBesideTheProjectFile) {
    // Only the last extension of the file name is replaced: "/w/a.b/App" gets ".jniprj" added
    // instead of being cut at the dot of its folder, "My.App.vcproj" loses just ".vcproj", and an
    // empty project path gives an empty settings path.
    const struct {
        const char* project;
        const char* settings;
    } cases[] = {
        {"/w/App.vcproj", "/w/App.jniprj"},
        {"/w/a.b/App.vcproj", "/w/a.b/App.jniprj"},
        {"/w/a.b/App", "/w/a.b/App.jniprj"},
        {"/w/My.App.vcproj", "/w/My.App.jniprj"},
        {"App.vcproj", "App.jniprj"},
        {"", ""},
    };
    // Streaming the project path labels a failing row with the input that produced it.
    for (const auto& c : cases) EXPECT_EQ(c.settings, projectSettingsPath(c.project)) << c.project;
}

TEST_F(ProjectFile, RoundTripKeepsEverythingButTheWorkedOutFlags) {
    ProjectSettings written = fullRecord();
    // Set only on the record written, not on the one expected: these two flags are not stored, so
    // they come back at their defaults.
    written.selectedClasses["p.Box"].bBytecodeMissing = true;
    written.selectedClasses["p.Box"].bHasNativeMethods = true;
    ProjectSettingsFile file(project());
    ASSERT_TRUE(file.save(written));

    ProjectSettings read;
    // A second file object does the reading, so nothing kept in the writer's own state can make
    // the comparison pass.
    EXPECT_EQ(SettingsReadResult::Complete, ProjectSettingsFile(project()).load(read));
    ProjectSettings expected = fullRecord();
    EXPECT_EQ(expected, read);
    // A complete read shows no message box.
    EXPECT_TRUE(boxes().empty());
    // What was read stands for these generator options.
    const GeneratorOptions o = generatorOptions(read.globalFilter, read.FLDPX, read.MTHPX);
    EXPECT_TRUE(o.filter.fields_bExcludeInherited && o.filter.fields_bExcludePrivate && o.filter.methods_bExcludeProtected && o.filter.methods_bExcludeRegular && o.FLDPX);
    EXPECT_FALSE(o.filter.fields_bExcludeRegular || o.filter.fields_bExcludeProtected || o.filter.methods_bExcludeInherited || o.filter.methods_bExcludePrivate || o.MTHPX);

    // Saving what was read gives the same file again.
    const std::string first = readPath(file.path());
    ASSERT_TRUE(file.save(read));
    EXPECT_EQ(first, readPath(file.path()));
}

// The expected text fixes the order of the sections, no whitespace between elements, -1 and 0 for
// booleans, MODULE_OTHER written as TYPE 3, a class that is no interface written as TYPE 0, and an
// empty member list written as <MEMBERS/>.
TEST_F(ProjectFile, WritesTheSchemaCompactly) {
    ProjectSettings p;
    p.selectedClasses["a.B"].strClassPath = "/m";
    p.moduleMap["/m"] = MODULE_OTHER;
    p.lastBuildInterfaces.insert("a.I");
    ProjectSettingsFile file(project());
    ASSERT_TRUE(file.save(p));
    // trimmedEnd drops whatever trails the closing tag, so only the document itself is compared.
    EXPECT_EQ(std::string("<NUVIX>") + filterAllOn +
                  "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\"/>"
                  "<MODULES><MODULE TYPE=\"3\"><![CDATA[/m]]></MODULE></MODULES>"
                  "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"-1\" bIsInterfaceIml=\"0\" "
                  "bIsMethodsIml=\"0\" strClassPath=\"/m\" TYPE=\"0\"><MEMBERS/></FILTER></CLASS></CLASSES>"
                  "<LAST_BUILD><INTERFACE>a.I</INTERFACE></LAST_BUILD></NUVIX>",
              trimmedEnd(read("App.jniprj")));

    // An empty record still writes every section, each as an empty element, together with the
    // default filter.
    ASSERT_TRUE(file.save(ProjectSettings()));
    EXPECT_EQ(std::string("<NUVIX>") + filterAllOn + "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\"/><MODULES/><CLASSES/><LAST_BUILD/></NUVIX>",
              trimmedEnd(read("App.jniprj")));
}

namespace {

// Wraps a body in the root element with no XML declaration, which is enough for the reading to
// accept it.
std::string nuvixXml(const std::string& body) { return "<NUVIX>" + body + "</NUVIX>"; }
// An empty substitution section with both prefixes false; reading it after a complete filter
// section gives exactly afterSections().
const std::string noNames = "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\"/>";

// What a wizard's record may hold before the reading, so that the table shows what the reading
// replaces, empties and keeps.
ProjectSettings staleRecord() {
    // Every field differs from its default, so each row of the table shows, field by field,
    // whether the reading replaces, empties or keeps it.
    ProjectSettings p;
    p.moduleMap["/stale.jar"] = MODULE_ARCHIVE;
    p.selectedClasses["stale.C"];
    p.globalFilter.methods_bExcludePrivate = true;
    p.lastBuildClasses.insert("stale.L");
    p.nameSubstitutions["stale"] = "s";
    p.FLDPX = p.MTHPX = true;
    return p;
}

// The stale record after the reading's first step: modules and classes emptied, the filter
// at its defaults.
ProjectSettings afterFirstStep() {
    // Substitutions, the last-build lists and both prefixes stay as in the stale record. The "an
    // empty file is no file" row expects exactly this record, so this step happens before the
    // file's contents are looked at.
    ProjectSettings p = staleRecord();
    p.moduleMap.clear();
    p.selectedClasses.clear();
    p.globalFilter = GlobalFilterFlags();
    return p;
}

// After a complete filter section of defaults and an empty substitution section.
ProjectSettings afterSections() {
    // lastBuildClasses still holds "stale.L" here, because the reading only adds to the last-build
    // lists.
    ProjectSettings p = afterFirstStep();
    p.nameSubstitutions.clear();
    p.FLDPX = p.MTHPX = false;
    return p;
}

// A class entry with only its path and interface flag set; every other field keeps the
// ClassSettings() default.
ClassSettings classIn(const std::string& path, bool isInterface = false) {
    ClassSettings c;
    c.strClassPath = path;
    c.bIsInterface = isInterface;
    return c;
}

} // namespace

// Each row writes App.jniprj, loads it into a fresh stale record and checks the result, the record
// and the message box; problem is a piece of text expected both in the box and in file.problem().
TEST_F(ProjectFile, ReadingRules) {
    struct Case {
        const char* what;
        std::string file;
        SettingsReadResult result;
        ProjectSettings expected;
        const char* problem = "";   // part of what the user is told
    };
    const std::string filter = filterAllOn;
    std::vector<Case> cases;
    // Every row is built the same way by add, so each block below only states the text written and
    // the record it must leave.
    auto add = [&](const char* what, const std::string& file, SettingsReadResult result, ProjectSettings expected,
                   const char* problem = "") { cases.push_back(Case{what, file, result, std::move(expected), problem}); };
    using R = SettingsReadResult;

    {
        ProjectSettings e = afterSections();
        // TYPE -1 in the file becomes bIsInterface true, and a MEMBER name becomes an excluded
        // member of the class.
        ClassSettings c = classIn("/m", true);
        c.bUseGlobalFilter = false;
        c.excludeMember("x()V");
        e.selectedClasses["a.B"] = c;
        add("a FILTER without the implementation flags reads them as false",
            nuvixXml(filter + noNames + "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"0\" strClassPath=\"/m\" TYPE=\"-1\">"
                                     "<MEMBERS><MEMBER NAME=\"x()V\"/></MEMBERS></FILTER></CLASS></CLASSES>"),
            R::Complete, e);
    }
    {
        ProjectSettings e = afterFirstStep();
        // allCleared sets every flag false, bAll included, unlike the defaults; the CLASSES
        // section after the point of stopping is not read, so selectedClasses stays empty and the
        // stale substitutions stay.
        e.globalFilter = GlobalFilterFlags::allCleared();
        add("only CLASSES: without a filter section all flags are false and nothing more is read",
            nuvixXml("<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"0\" strClassPath=\"/m\" TYPE=\"0\"/></CLASS></CLASSES>"),
            R::Partial, e, "no GLOBALFILTER element");
    }
    {
        ProjectSettings e = afterSections();
        // Reading the row: "False", "FALSE" and "false" give false, "TRUE" and "true" give true, "
        // 2 " with blanks gives true, and "0.0" gives false; none of them counts as malformed, so
        // the result is Complete.
        e.globalFilter.fields_bAll = false;
        e.globalFilter.methods_bExcludePrivate = true;
        e.globalFilter.fields_bExcludeRegular = true;
        add("the words true and false in any case, numbers other than -1, blanks",
            nuvixXml("<GLOBALFILTER fields_bAll=\"False\" fields_bExcludeInherited=\"FALSE\" fields_bExcludeRegular=\" 2 \" "
                  "fields_bExcludeProtected=\"0.0\" fields_bExcludePrivate=\"false\" methods_bAll=\"TRUE\" "
                  "methods_bExcludeInherited=\"0\" methods_bExcludeRegular=\"0\" methods_bExcludeProtected=\"0\" "
                  "methods_bExcludePrivate=\"true\"/>" + noNames),
            R::Complete, e);
    }
    {
        ProjectSettings e = afterFirstStep();
        // fields_bAll was read as true before "maybe"; fields_bExcludeRegular, though -1 in the
        // file, stays false because the reading stopped, and neither the substitutions nor the
        // modules that follow are read.
        e.globalFilter = GlobalFilterFlags::allCleared();
        e.globalFilter.fields_bAll = true;
        add("a malformed flag stops the reading: the flags before it stay, the later ones are false",
            nuvixXml("<GLOBALFILTER fields_bAll=\"-1\" fields_bExcludeInherited=\"maybe\" fields_bExcludeRegular=\"-1\"/>" + noNames +
                  "<MODULES><MODULE TYPE=\"2\"><![CDATA[/a.jar]]></MODULE></MODULES>"),
            R::Partial, e, "attribute fields_bExcludeInherited of NUVIX/GLOBALFILTER is not a boolean");
    }
    {
        ProjectSettings e = afterSections();
        // The element name of a child is not checked: OTHER counts like SUBSTITUTE. The stale
        // "stale" entry is gone, so the section empties the map before filling it.
        e.nameSubstitutions = {{"A", "second"}, {"b", "c"}};
        e.MTHPX = true;
        add("every child of the substitution section counts; a repeated name keeps the later TO",
            nuvixXml(filter + "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"-1\"><SUBSTITUTE NAME=\"A\" TO=\"first\"/>"
                           "<OTHER NAME=\"b\" TO=\"c\"/><SUBSTITUTE NAME=\"A\" TO=\"second\"/></NAMES_SUBSTITUTED>"),
            R::Complete, e);
    }
    {
        ProjectSettings e = afterFirstStep();
        // The substitution before the comment and both prefix attributes are kept; the modules
        // after the section are not read.
        e.nameSubstitutions = {{"A", "B"}};
        e.FLDPX = false;
        e.MTHPX = false;
        add("a comment in the substitution section stops the reading",
            nuvixXml(filter + "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\"><SUBSTITUTE NAME=\"A\" TO=\"B\"/><!-- note --></NAMES_SUBSTITUTED>" +
                  "<MODULES><MODULE TYPE=\"2\"><![CDATA[/a.jar]]></MODULE></MODULES>"),
            R::Partial, e, "NUVIX/NAMES_SUBSTITUTED holds a #comment node");
    }
    {
        ProjectSettings e = afterFirstStep();
        e.nameSubstitutions.clear();
        // The prefix attributes are read before the children: FLDPX is already false when the
        // missing TO stops the reading, while the map holds nothing.
        e.FLDPX = false;
        add("a substitution without TO stops the reading", nuvixXml(filter + "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"-1\"><SUBSTITUTE NAME=\"A\"/></NAMES_SUBSTITUTED>"),
            R::Partial, e, "attribute TO of NUVIX/NAMES_SUBSTITUTED/SUBSTITUTE is missing");
    }
    {
        ProjectSettings e = afterFirstStep();
        // The map is emptied even with no section at all, while FLDPX and MTHPX keep the stale
        // true values.
        e.nameSubstitutions.clear();
        add("without a substitution section the prefixes keep their values", nuvixXml(filter), R::Complete, e);
    }
    {
        ProjectSettings e = afterSections();
        // TYPE 0 reads as MODULE_CLASS, 1 as MODULE_INTERFACE and 2 as MODULE_ARCHIVE; "/a.jar"
        // appears twice and its later TYPE wins, and the MODULE under X, outside MODULES and
        // without CDATA, is read too.
        e.moduleMap = {{"/a.jar", MODULE_CLASS}, {"/b.zip", MODULE_ARCHIVE}, {"/deep.class", MODULE_INTERFACE}};
        add("modules anywhere in the document; a repeated path keeps the later kind",
            nuvixXml(filter + noNames + "<MODULES><MODULE TYPE=\"2\"><![CDATA[/a.jar]]></MODULE><MODULE TYPE=\"2\"><![CDATA[/b.zip]]></MODULE>"
                                     "<MODULE TYPE=\"0\"><![CDATA[/a.jar]]></MODULE></MODULES><X><MODULE TYPE=\"1\">/deep.class</MODULE></X>"),
            R::Complete, e);
    }
    {
        ProjectSettings e = afterSections();
        e.moduleMap = {{"/a.jar", MODULE_ARCHIVE}};
        // The [2] in the problem is the position among the MODULE siblings counted from one;
        // "/a.jar" before it stays and "/c.jar" after it is never read.
        add("a module without a path stops the reading; the modules before it stay",
            nuvixXml(filter + noNames + "<MODULES><MODULE TYPE=\"2\"><![CDATA[/a.jar]]></MODULE><MODULE TYPE=\"2\"/>"
                                     "<MODULE TYPE=\"2\"><![CDATA[/c.jar]]></MODULE></MODULES>"),
            R::Partial, e, "NUVIX/MODULES/MODULE[2] names no path");
    }
    {
        ProjectSettings e = afterSections();
        // 40000 is rejected even though it is below 65536, so the range accepted is not the
        // unsigned 16-bit one; no module is kept.
        add("a module kind that is no 16-bit number stops the reading",
            nuvixXml(filter + noNames + "<MODULES><MODULE TYPE=\"40000\"><![CDATA[/a.jar]]></MODULE></MODULES>"), R::Partial, e,
            "attribute TYPE of NUVIX/MODULES/MODULE is not a 16-bit number");
    }
    {
        ProjectSettings e = afterSections();
        // The second a.B with "/second" replaces the first; a.C, which has no FILTER, gets
        // ClassSettings(); a.D collects "fI" placed directly under FILTER and "g()V" nested under
        // X inside MEMBERS.
        e.selectedClasses["a.B"] = classIn("/second");
        e.selectedClasses["a.C"] = ClassSettings();
        ClassSettings deep = classIn("/m");
        deep.excludeMember("f" "I");
        deep.excludeMember("g()V");
        e.selectedClasses["a.D"] = deep;
        add("a repeated class keeps the later one; a class without FILTER gets the defaults; members at any depth",
            nuvixXml(filter + noNames + "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"-1\" strClassPath=\"/first\" TYPE=\"0\"/></CLASS>"
                                     "<CLASS NAME=\"a.C\"/><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"-1\" strClassPath=\"/second\" TYPE=\"0\"/></CLASS>"
                                     "<CLASS NAME=\"a.D\"><FILTER bUseGlobalFilter=\"-1\" strClassPath=\"/m\" TYPE=\"0\"><MEMBER NAME=\"fI\"/>"
                                     "<MEMBERS><X><MEMBER NAME=\"g()V\"/></X></MEMBERS></FILTER></CLASS></CLASSES>"),
            R::Complete, e);
    }
    {
        ProjectSettings e = afterSections();
        // a.B before the nameless class is kept and a.Z after it is not, yet LAST_BUILD, which
        // follows the class list in the file, is still read.
        e.selectedClasses["a.B"] = classIn("/m");
        // The last run's files are still named, so that the next Generate removes them.
        e.lastBuildClasses.insert("a.B");
        add("a class without a name stops the reading; the classes before it and the last build stay",
            nuvixXml(filter + noNames + "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"-1\" strClassPath=\"/m\" TYPE=\"0\"/></CLASS>"
                                     "<CLASS><FILTER bUseGlobalFilter=\"-1\" strClassPath=\"/n\" TYPE=\"0\"/></CLASS>"
                                     "<CLASS NAME=\"a.Z\"/></CLASSES><LAST_BUILD><CLASS>a.B</CLASS></LAST_BUILD>"),
            R::Partial, e, "attribute NAME of NUVIX/CLASSES/CLASS[2] is missing");
    }
    {
        ProjectSettings e = afterSections();
        // A FILTER without strClassPath drops its whole class, so selectedClasses ends up empty.
        add("a FILTER without strClassPath stops the reading; its class is not kept",
            nuvixXml(filter + noNames + "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"-1\" TYPE=\"0\"/></CLASS></CLASSES>"), R::Partial,
            e, "attribute strClassPath of NUVIX/CLASSES/CLASS/FILTER is missing");
    }
    {
        ProjectSettings e = afterSections();
        // The stale "stale.L" stays beside the names read.
        e.lastBuildClasses = {"stale.L", "a.B", "c.D"};
        e.lastBuildInterfaces = {"a.I"};
        add("the last-build lists are added to, not emptied",
            nuvixXml(filter + noNames + "<LAST_BUILD><CLASS>a.B</CLASS><CLASS>c.D</CLASS><INTERFACE>a.I</INTERFACE></LAST_BUILD>"), R::Complete, e);
    }
    {
        ProjectSettings e = afterSections();
        // The CRLF line ends and indentation between elements are ignored, whereas a comment node
        // in the substitution section stops the reading.
        e.moduleMap = {{"/a b.jar", MODULE_ARCHIVE}};
        e.selectedClasses["a.B"] = classIn("/a b.jar");
        e.lastBuildClasses.insert("a.B");
        add("an indented file reads like a compact one",
            "<NUVIX>\r\n  " + filter + "\r\n  <NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\">\r\n  </NAMES_SUBSTITUTED>\r\n"
            "  <MODULES>\r\n    <MODULE TYPE=\"2\"><![CDATA[/a b.jar]]></MODULE>\r\n  </MODULES>\r\n  <CLASSES>\r\n"
            "    <CLASS NAME=\"a.B\">\r\n      <FILTER bUseGlobalFilter=\"-1\" strClassPath=\"/a b.jar\" TYPE=\"0\">\r\n"
            "        <MEMBERS>\r\n        </MEMBERS>\r\n      </FILTER>\r\n    </CLASS>\r\n  </CLASSES>\r\n"
            "  <LAST_BUILD>\r\n    <CLASS>a.B</CLASS>\r\n  </LAST_BUILD>\r\n</NUVIX>\r\n",
            R::Complete, e);
    }
    {
        ProjectSettings e = afterSections();
        // The declared encoding is applied: the single byte in the file's NAME becomes the two
        // UTF-8 bytes held in the expected record.
        e.nameSubstitutions = {{"\xC3\x9C" "ber", "Ueber"}};
        add("a file in Windows-1252 reads as UTF-8",
            "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>" + nuvixXml(filter + "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\">"
                                                                                  "<SUBSTITUTE NAME=\"\xDC" "ber\" TO=\"Ueber\"/></NAMES_SUBSTITUTED>"),
            R::Complete, e);
    }
    // An empty file gives NoFile with no box, yet the record still gets the first step of the
    // reading.
    add("an empty file is no file", "", R::NoFile, afterFirstStep());
    // The problem names the settings file and line one, where the text stops being XML.
    add("a file that is not XML", "NUVIX settings", R::Unreadable, afterFirstStep(), "App.jniprj:1");
    // No problem text is given for this row, so only the path and caption of the box are checked;
    // the record ends after the first step, so no substitution holds the entity's text.
    add("an external entity is never loaded",
        "<!DOCTYPE NUVIX [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>" + nuvixXml(filter + "<NAMES_SUBSTITUTED FLDPX=\"0\" MTHPX=\"0\">"
                                                                                          "<SUBSTITUTE NAME=\"&x;\" TO=\"y\"/></NAMES_SUBSTITUTED>"),
        R::Unreadable, afterFirstStep());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes from earlier rows are cleared, so each row's count covers its own load only.
        ui::boxes::clearRecorded();
        write("App.jniprj", c.file);
        ProjectSettings record = staleRecord();
        // A new file object for each row, so problem() reflects this load alone.
        ProjectSettingsFile file(project());
        EXPECT_EQ(c.result, file.load(record));
        EXPECT_EQ(c.expected, record);
        const auto shown = boxes();
        // Partial and Unreadable show exactly one box, captioned "NUVIX Add-In", naming the
        // settings path and the problem; NoFile and Complete show none and leave problem() empty.
        if (c.result == R::Partial || c.result == R::Unreadable) {
            ASSERT_EQ(1u, shown.size());
            EXPECT_EQ("NUVIX Add-In", shown[0].caption);
            EXPECT_NE(std::string::npos, shown[0].text.find(file.path())) << shown[0].text;
            EXPECT_NE(std::string::npos, shown[0].text.find(c.problem)) << shown[0].text;
            EXPECT_NE(std::string::npos, file.problem().find(c.problem)) << file.problem();
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ("", file.problem());
        }
    }
}

TEST_F(ProjectFile, WithoutAProjectNothingIsReadOrWritten) {
    ProjectSettings record = staleRecord();
    ProjectSettingsFile file("");
    // Unlike the NoFile row of the table, the record is not touched at all: not even the first
    // step of the reading happens without a project path.
    EXPECT_EQ(SettingsReadResult::NoFile, file.load(record));
    EXPECT_EQ(staleRecord(), record);
    // The save reports success without a project path and shows no box.
    EXPECT_TRUE(file.save(record));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProjectFile, AFileReadInPartIsKeptBeforeItIsReplaced) {
    // "yes" is not a boolean, so the load stops in the class section and returns Partial.
    const std::string original = nuvixXml(std::string(filterAllOn) + noNames +
                                       "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"yes\" strClassPath=\"/m\" TYPE=\"0\"/></CLASS></CLASSES>");
    write("App.jniprj", original);
    ProjectSettingsFile file(project());
    ProjectSettings record;
    EXPECT_EQ(SettingsReadResult::Partial, file.load(record));
    EXPECT_EQ(1u, boxes().size());
    // The load only reports; the copy is made by the first save that would replace the file.
    EXPECT_FALSE(exists("App.jniprj.bak"));   // nothing happens before a save

    ASSERT_TRUE(file.save(record));
    // The copy holds the original bytes, not a rewrite of what was read from them.
    EXPECT_EQ(original, read("App.jniprj.bak"));
    EXPECT_NE(original, read("App.jniprj"));
    ASSERT_TRUE(file.save(record));
    // The second save finds the copy already there and leaves it, so the original read in part is
    // never lost to a later save.
    EXPECT_EQ(original, read("App.jniprj.bak"));   // a later save keeps the copy of the original
    // The one box is the load's; neither save adds another.
    EXPECT_EQ(1u, boxes().size());                 // told once

    ProjectSettings again;
    // The file written from the partial record now reads completely and gives the same record.
    EXPECT_EQ(SettingsReadResult::Complete, ProjectSettingsFile(project()).load(again));
    EXPECT_EQ(record, again);
}

TEST_F(ProjectFile, AReadOnlyFileIsMadeWritableAndOverwritten) {
    ProjectSettingsFile file(project());
    ASSERT_TRUE(file.save(ProjectSettings()));
    // 0444 removes every write bit, so the save below must make the file writable before replacing
    // it.
    ASSERT_EQ(0, ::chmod(file.path().c_str(), 0444));
    ASSERT_TRUE(file.save(fullRecord()));
    ProjectSettings read;
    EXPECT_EQ(SettingsReadResult::Complete, ProjectSettingsFile(project()).load(read));
    EXPECT_EQ(fullRecord(), read);
    struct stat st;
    ASSERT_EQ(0, ::stat(file.path().c_str(), &st));
    // After the save, the owner's write bit is set on the file at the settings path.
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProjectFile, AFailedSaveIsShownAndLeavesTheRecord) {
    // The project's folder does not exist, so the settings file cannot be created.
    ProjectSettingsFile file(dir + "/missing-folder/App.vcproj");
    const ProjectSettings record = fullRecord();
    EXPECT_FALSE(file.save(record));
    const auto shown = boxes();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("NUVIX Add-In Error", shown[0].caption);
    // The error box uses the OK button with the stop icon and names the folder that is missing.
    EXPECT_EQ(ui::MB_OK | ui::MB_ICONSTOP, shown[0].type);
    EXPECT_NE(std::string::npos, shown[0].text.find("missing-folder")) << shown[0].text;
    EXPECT_EQ(fullRecord(), record);
}

// A project folder from a shared drive or an archive may hold links at the settings file's name
// or at its ".bak": no save writes through them to a file elsewhere, and every link replaced is
// named to the user with where it led, also a link that leads nowhere, which opening says too.
TEST_F(ProjectFile, LinksAtTheSettingsNamesNeverWriteOutside) {
    // Cut off inside its first element, this text does not parse, so loading it gives Unreadable.
    const std::string unreadable = "<NUVIX><GLOBALFILTER";
    const std::string readable = nuvixXml(std::string(filterAllOn) + noNames);
    // Which box the load shows: none, a plain file that did not parse, a link to a file that did
    // not parse, or a link that leads nowhere.
    enum Told { Nothing, NotRead, LinkNotRead, LinkToNothing };
    const struct Case {
        const char* what;
        std::string settings;     // the plain settings file's text; none when it is a link
        std::string outside;      // the text of the file outside; none when it does not exist
        bool settingsLink;        // App.jniprj -> ../outside.txt
        bool bakLink;             // App.jniprj.bak -> ../outside.txt
        SettingsReadResult read;
        Told opening;             // what the box on opening says
    } cases[] = {
        {"a .bak link beside a file read in part", unreadable, "outside text", false, true, SettingsReadResult::Unreadable, NotRead},
        {"a .bak link to no file", unreadable, "", false, true, SettingsReadResult::Unreadable, NotRead},
        {"the settings file a link to an unreadable file", "", "outside text", true, false, SettingsReadResult::Unreadable, LinkNotRead},
        {"the settings file a link to settings", "", readable, true, false, SettingsReadResult::Complete, Nothing},
        {"the settings file a link to no file", "", "", true, false, SettingsReadResult::Refused, LinkToNothing},
        {"both names links", "", "outside text", true, true, SettingsReadResult::Unreadable, LinkNotRead},
    };
    // Each case gets its own numbered folder, so no case finds files left by another.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::boxes::clearRecorded();
        const std::string folder = "case" + std::to_string(++n);
        // The layout is caseN/App/App.jniprj; each link's target "../outside.txt" resolves to
        // caseN/outside.txt, outside the project's folder.
        ASSERT_EQ(0, ::mkdir(path(folder).c_str(), 0755));
        ASSERT_EQ(0, ::mkdir(path(folder + "/App").c_str(), 0755));
        const std::string outside = folder + "/outside.txt";
        // An empty text means the outside file is never created, so any link to it leads nowhere.
        if (!c.outside.empty()) write(outside, c.outside);
        if (c.settingsLink) {
            ASSERT_EQ(0, ::symlink("../outside.txt", path(folder + "/App/App.jniprj").c_str()));
        } else {
            write(folder + "/App/App.jniprj", c.settings);
        }
        if (c.bakLink) {
            ASSERT_EQ(0, ::symlink("../outside.txt", path(folder + "/App/App.jniprj.bak").c_str()));
        }

        ProjectSettingsFile file(path(folder + "/App/App.vcproj"));
        ProjectSettings record;
        EXPECT_EQ(c.read, file.load(record));
        auto shown = boxes();
        // The path shown in the boxes, compared with the links' targets given as absolute paths
        // through path().
        const std::string settingsPath = file.path();
        switch (c.opening) {
        case Nothing:
            EXPECT_TRUE(shown.empty());
            break;
        case NotRead:
            ASSERT_EQ(1u, shown.size());
            // Nothing of a file that does not parse is used, and the box does not say otherwise.
            EXPECT_NE(std::string::npos, shown[0].text.find("\ncould not be read: ")) << shown[0].text;
            EXPECT_NE(std::string::npos, shown[0].text.find("Nothing of it is used")) << shown[0].text;
            EXPECT_NE(std::string::npos, shown[0].text.find("kept as\n" + settingsPath + ".bak\n")) << shown[0].text;
            break;
        case LinkNotRead:
            ASSERT_EQ(1u, shown.size());
            // A link's file is not copied: the box says it stays as it is.
            EXPECT_NE(std::string::npos, shown[0].text.find("Nothing of it is used")) << shown[0].text;
            EXPECT_NE(std::string::npos, shown[0].text.find("It is a link to\n" + path(outside))) << shown[0].text;
            break;
        case LinkToNothing:
            ASSERT_EQ(1u, shown.size());
            EXPECT_EQ("The settings file\n" + settingsPath + "\nis a link to\n" + path(outside) +
                          "\nwhich does not exist: nothing was read from it, and the default settings are used.\n"
                          "The settings will be saved in a new file in place of the link.",
                      shown[0].text);
            EXPECT_EQ("NUVIX Add-In", shown[0].caption);
            break;
        }

        // A changed record makes it visible which file the save actually wrote.
        record.lastBuildClasses = {"p.Saved"};
        ASSERT_TRUE(file.save(record));
        // The outside file keeps its text, and where a link led nowhere no file was made there.
        EXPECT_EQ(c.outside, read(outside));
        EXPECT_EQ(c.outside.empty(), !exists(outside));
        struct stat st;
        // lstat looks at the name itself rather than through a link, so a regular file here means
        // the link was replaced and not written through.
        ASSERT_EQ(0, ::lstat(file.path().c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        ProjectSettings back;
        EXPECT_EQ(SettingsReadResult::Complete, ProjectSettingsFile(path(folder + "/App/App.vcproj")).load(back));
        EXPECT_EQ(record, back);
        // The original of a plain file is kept in a new file, in place of the link there.
        const std::string bak = folder + "/App/App.jniprj.bak";
        // When the settings file was plain, its copy is a regular file holding the original text,
        // even where a link stood at the .bak name; when the settings file was a link, no copy is
        // made and a .bak link stays as it was.
        if (!c.settingsLink) {
            ASSERT_EQ(0, ::lstat(path(bak).c_str(), &st));
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(c.settings, read(bak));
        } else if (c.bakLink) {
            ASSERT_EQ(0, ::lstat(path(bak).c_str(), &st));
            EXPECT_TRUE(S_ISLNK(st.st_mode));   // not ours to touch when no copy is made
        }
        // The save names the link it replaced and where it led, and says what became of that.
        shown = boxes();
        ASSERT_FALSE(shown.empty());
        // Only one link is named: the settings file's when it was a link, otherwise the .bak's.
        const std::string replaced = c.settingsLink ? "The settings file\n" + settingsPath
                                                    : "The copy of the settings file\n" + path(bak);
        const std::string kept = c.settingsLink ? "The settings were saved" : "The original settings were kept";
        const std::string fate = c.outside.empty()
                                     ? "\nwhich does not exist. " + kept +
                                           " in a new file in place of the link; nothing was made where it led."
                                     : "\n" + kept + " in a new file in place of the link; the file it linked to was left as it was.";
        EXPECT_EQ(replaced + "\nwas a link to\n" + path(outside) + fate, shown.back().text);
        EXPECT_EQ("NUVIX Add-In", shown.back().caption);
        // Told once: the next save finds a plain file.
        const size_t told = boxes().size();
        ASSERT_TRUE(file.save(record));
        EXPECT_EQ(told, boxes().size());
        EXPECT_EQ(c.outside, read(outside));
    }
}

// A FIFO, a folder or a device at the settings file's name, or behind a link there, is said
// when the wizard opens and never opened (a FIFO would wait for a writer). A save refuses what
// is no file of ours to replace, naming it; a link there is replaced as any link is.
TEST_F(ProjectFile, WhatIsNoFileAtItsNameIsSaidAtOnce) {
    // The FILTER holds a value that is no boolean, so a load of this text is Partial and a save
    // must first keep a copy at the .bak name.
    const std::string partial = nuvixXml(std::string(filterAllOn) + noNames +
                                         "<CLASSES><CLASS NAME=\"a.B\"><FILTER bUseGlobalFilter=\"yes\"/></CLASS></CLASSES>");
    enum Thing { Fifo, Folder, LinkToFifo, LinkToDevice, BakFifo, BakFolder };
    const struct Case {
        const char* what;
        Thing thing;
        SettingsReadResult read;
        // @D@ in the texts stands for the test folder, where the shared FIFO lies.
        std::string opening;   // the box on opening, @F@ for the settings file
        std::string saving;    // the last box of the save: an error's text, or the link's
    } cases[] = {
        {"a FIFO", Fifo, SettingsReadResult::Refused,
         "The settings file\n@F@\nis not a regular file (a FIFO): nothing was read from it, and the default settings are "
         "used.\nSaving the settings will fail while it is there.",
         "cannot write @F@: not a regular file (a FIFO)"},
        {"a folder", Folder, SettingsReadResult::Refused,
         "The settings file\n@F@\nis not a regular file (a folder): nothing was read from it, and the default settings "
         "are used.\nSaving the settings will fail while it is there.",
         "cannot write @F@: a folder of that name is in the way"},
        {"a link to a FIFO", LinkToFifo, SettingsReadResult::Refused,
         "The settings file\n@F@\nis a link to\n@D@/pipe\nwhich is not a regular file (a FIFO): nothing was read from "
         "it, and the default settings are used.\nThe settings will be saved in a new file in place of the link.",
         "The settings file\n@F@\nwas a link to\n@D@/pipe\nThe settings were saved in a new file in place of the link; "
         "the file it linked to was left as it was."},
        {"a link to a device", LinkToDevice, SettingsReadResult::Refused,
         "The settings file\n@F@\nis a link to\n/dev/null\nwhich is not a regular file (a device): nothing was read "
         "from it, and the default settings are used.\nThe settings will be saved in a new file in place of the link.",
         "The settings file\n@F@\nwas a link to\n/dev/null\nThe settings were saved in a new file in place of the "
         "link; the file it linked to was left as it was."},
        // The copy of a file read in part cannot be kept where a FIFO or a folder is: the save
        // stops before the file is replaced, and says why.
        {"a FIFO at the copy's name", BakFifo, SettingsReadResult::Partial, "",
         "Cannot keep a copy of @F@: cannot write @F@.bak: not a regular file (a FIFO)"},
        {"a folder at the copy's name", BakFolder, SettingsReadResult::Partial, "",
         "Cannot keep a copy of @F@: cannot write @F@.bak: a folder of that name is in the way"},
    };
    // Each placeholder is replaced wherever it occurs, and the search resumes after the inserted
    // text, so text from a replacement is never scanned again; with file "/t/App.jniprj", "cannot
    // write @F@.bak" becomes "cannot write /t/App.jniprj.bak".
    const auto fill = [&](std::string text, const std::string& file) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"@F@", file}, {"@D@", dir}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    };
    // One FIFO, dir/pipe, serves every case; LinkToFifo points at it, and each case checks that it
    // is still a FIFO afterwards.
    ASSERT_EQ(0, ::mkfifo(path("pipe").c_str(), 0644));
    // A FIFO opened would wait for a writer: the alarm ends the test instead of hanging it.
    ::alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::boxes::clearRecorded();
        const std::string settings = path("App.jniprj");
        // Clears a plain .bak file that an earlier save left; folders and FIFOs are removed by the
        // rm -rf at the end of each case.
        std::remove(path("App.jniprj.bak").c_str());
        switch (c.thing) {
        case Fifo: ASSERT_EQ(0, ::mkfifo(settings.c_str(), 0644)); break;
        case Folder: ASSERT_EQ(0, ::mkdir(settings.c_str(), 0755)); break;
        case LinkToFifo: ASSERT_EQ(0, ::symlink("pipe", settings.c_str())); break;
        case LinkToDevice: ASSERT_EQ(0, ::symlink("/dev/null", settings.c_str())); break;
        // The settings file is a plain file read in part, and a FIFO stands at its copy's name.
        case BakFifo: write("App.jniprj", partial); ASSERT_EQ(0, ::mkfifo((settings + ".bak").c_str(), 0644)); break;
        case BakFolder: write("App.jniprj", partial); ASSERT_EQ(0, ::mkdir((settings + ".bak").c_str(), 0755)); break;
        }
        ProjectSettingsFile file(project());
        ProjectSettings record = staleRecord();
        EXPECT_EQ(c.read, file.load(record));
        auto shown = boxes();
        // Every case shows one box on opening: the refusal text for the four Refused cases, and
        // the usual Partial box, whose text is not compared, for the two .bak cases.
        ASSERT_EQ(1u, shown.size());
        if (!c.opening.empty()) {
            EXPECT_EQ(fill(c.opening, settings), shown[0].text);
            // A refused read leaves the filter at its defaults and the class list empty, so the
            // stale exclusion of private methods is gone.
            EXPECT_EQ(ProjectSettings().globalFilter, record.globalFilter);
            EXPECT_TRUE(record.selectedClasses.empty());
        }
        EXPECT_EQ("NUVIX Add-In", shown[0].caption);

        // A save fails only where a FIFO or folder stands at the settings name or at the copy's
        // name; a link there is replaced, so the save succeeds.
        const bool refused = c.thing == Fifo || c.thing == Folder || c.thing == BakFifo || c.thing == BakFolder;
        EXPECT_EQ(!refused, file.save(fullRecord()));
        shown = boxes();
        // Exactly one box more from the save: the error for a refusal, or the notice naming the
        // replaced link.
        ASSERT_EQ(2u, shown.size());
        EXPECT_EQ(fill(c.saving, settings), shown[1].text);
        EXPECT_EQ(refused ? "NUVIX Add-In Error" : "NUVIX Add-In", shown[1].caption);
        struct stat st;
        if (c.thing == BakFifo || c.thing == BakFolder) {
            // The save stopped before the settings file was replaced, so it still holds the text
            // read in part.
            EXPECT_EQ(partial, read("App.jniprj"));   // left as it was
        } else if (refused) {
            ASSERT_EQ(0, ::lstat(settings.c_str(), &st));
            // The FIFO or folder is still at the settings name; S_ISFIFO tells the two apart.
            EXPECT_EQ(c.thing == Fifo, S_ISFIFO(st.st_mode));
        } else {
            ProjectSettings back;
            EXPECT_EQ(SettingsReadResult::Complete, ProjectSettingsFile(project()).load(back));
            EXPECT_EQ(fullRecord(), back);
        }
        // The shared FIFO is neither replaced nor removed when the link to it is.
        ASSERT_EQ(0, ::lstat(path("pipe").c_str(), &st));
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        // shellQuoted keeps each path a single word for the shell; rm -rf removes whatever this
        // case left at both names, so the next case starts with neither.
        ASSERT_EQ(0, std::system(("rm -rf " + shellQuoted(settings) + " " + shellQuoted(settings + ".bak")).c_str()));
    }
    ::alarm(0);
}
