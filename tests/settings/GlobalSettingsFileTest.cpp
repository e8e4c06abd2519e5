// The global settings file: the JRE's library archives it lists, round trips, the reading rules
// over real files, and the installation folder from ZARIVIR71UDU.
#include <sys/stat.h>

#include "GlobalSettingsFile.hpp"
#include "SettingsFileFixture.hpp"
#include "win32/system.h"

namespace {

class GlobalFile : public SettingsFolder {
protected:
    // A JRE home laid out the old way: lib with a.jar and b.zip, lib/ext with c.jar.
    std::string oldJre() const {
        const std::string home = path("jre");
        for (const char* d : {"", "/lib", "/lib/ext", "/lib/images"}) ::mkdir((home + d).c_str(), 0755);
        for (const char* f : {"/lib/b.zip", "/lib/ext/c.jar", "/lib/a.jar", "/lib/A.JAR", "/lib/readme.txt", "/lib/images/x.jar"})
            std::ofstream(home + f) << "";
        return home;
    }
};

std::string cdata(const std::string& text) { return "<![CDATA[" + text + "]]>"; }

GlobalSettings sample(const std::string& jreHome) {
    GlobalSettings g;
    g.currentJvm = JvmDefinition{"SUN1.4", jreHome, "/jdk & co", {}, {"/x/extra.jar", "/x/b.zip", "/x/odd]]>name.jar"}};
    g.extraJvms.insert(JvmDefinition{"Mine", "/mine/jre", "/mine", {}, {}});
    g.extraJvms.insert(JvmDefinition{"\xC3\x9C" "ber", "", "", {}, {}});
    g.addedPaths = {"/x/extra.jar", "/x/b.zip", "/x/odd]]>name.jar"};
    return g;
}

void expectSame(const GlobalSettings& expected, const GlobalSettings& actual) {
    EXPECT_TRUE(sameDefinition(expected.currentJvm, actual.currentJvm));
    ASSERT_EQ(expected.extraJvms.size(), actual.extraJvms.size());
    for (auto e = expected.extraJvms.begin(), a = actual.extraJvms.begin(); e != expected.extraJvms.end(); ++e, ++a)
        EXPECT_TRUE(sameDefinition(*e, *a)) << e->name << " / " << a->name;
    EXPECT_EQ(expected.addedPaths, actual.addedPaths);
}

} // namespace

// jreLibraryArchives returns a std::set of strings, so results come in byte order: "A.JAR" sorts
// before "a.jar". Only archives directly in lib and in lib/ext are listed. readme.txt and
// images/x.jar are left out, and both upper- and lower-case extensions count. An empty home, or
// one that does not exist, yields an empty set rather than an error.
TEST_F(GlobalFile, LibraryArchivesOfAJreHome) {
    const std::string home = oldJre();
    EXPECT_EQ((std::set<std::string>{home + "/lib/A.JAR", home + "/lib/a.jar", home + "/lib/b.zip", home + "/lib/ext/c.jar"}),
              jreLibraryArchives(home));
    EXPECT_TRUE(jreLibraryArchives("").empty());
    EXPECT_TRUE(jreLibraryArchives(path("nowhere")).empty());

    // A JDK 9 and later home: its module archives too.
    const std::set<std::string> modern = jreLibraryArchives(NUVIX_JAVA_HOME_DIR);
    // Only one module archive of the real JDK at NUVIX_JAVA_HOME_DIR is checked, because the rest
    // of that listing depends on the installed JDK.
    EXPECT_EQ(1u, modern.count(std::string(NUVIX_JAVA_HOME_DIR) + "/jmods/java.base.jmod"));
}

// The round trip pins the exact saved text, so any change to element order, escaping or CDATA
// splitting shows up here.
TEST_F(GlobalFile, RoundTripListsTheArchivesInByteOrder) {
    const std::string home = oldJre();
    GlobalSettings written = sample(home);
    // save does not trust the caller's list. The next check shows it rebuilds jreLibraries from
    // the JRE home and stores the rebuilt set back into written, so the stale entry is gone.
    written.currentJvm.jreLibraries = {"/stale.jar"};   // rebuilt from the JRE home on save
    GlobalSettingsFile file(dir);
    ASSERT_TRUE(file.save(written));
    EXPECT_EQ(jreLibraryArchives(home), written.currentJvm.jreLibraries);
    const std::string text = trimmedEnd(read("virizarudari.xml"));
    // The expected text shows each encoding rule. The ampersand in the JDK path becomes &amp;
    // inside the attribute. Archives and added paths appear in byte order, so /x/b.zip comes
    // before /x/extra.jar. A path holding "]]>" is split across two CDATA sections:
    // "/x/odd]]>name.jar" becomes cdata("/x/odd]]") + cdata(">name.jar"), so neither section
    // contains the closing marker.
    EXPECT_EQ("<Project><CurrentJVM Name=\"SUN1.4\" JREPath=\"" + home + "\" JDKPath=\"/jdk &amp; co\">" + cdata(home + "/lib/A.JAR") +
                  cdata(home + "/lib/a.jar") + cdata(home + "/lib/b.zip") + cdata(home + "/lib/ext/c.jar") +
                  "</CurrentJVM><ExtraJVMs><ExtraJVM Name=\"Mine\" JREPath=\"/mine/jre\" JDKPath=\"/mine\"/>"
                  "<ExtraJVM Name=\"\xC3\x9C" "ber\" JREPath=\"\" JDKPath=\"\"/></ExtraJVMs><AddedPaths>" +
                  cdata("/x/b.zip") + cdata("/x/extra.jar") + cdata("/x/odd]]") + cdata(">name.jar") + "</AddedPaths></Project>",
              text);

    GlobalSettings read;
    // A fresh GlobalSettingsFile reads what the first one wrote, and a readable file shows no
    // message box.
    EXPECT_TRUE(GlobalSettingsFile(dir).load(read));
    expectSame(written, read);
    EXPECT_TRUE(boxes().empty());

    // Saving again replaces the document: the same file.
    ASSERT_TRUE(file.save(read));
    EXPECT_EQ(text, trimmedEnd(this->read("virizarudari.xml")));
}

// With an empty JRE home, CurrentJVM has no archives and is self-closing. ExtraJVMs and AddedPaths
// are still written as empty elements; the reader needs ExtraJVMs, since a file without it is
// unreadable (see ReadingRules).
TEST_F(GlobalFile, AnEmptyJreHomeListsNoArchive) {
    GlobalSettings g;
    g.currentJvm.name = "none";
    ASSERT_TRUE(GlobalSettingsFile(dir).save(g));
    EXPECT_EQ("<Project><CurrentJVM Name=\"none\" JREPath=\"\" JDKPath=\"\"/><ExtraJVMs/><AddedPaths/></Project>",
              trimmedEnd(read("virizarudari.xml")));
}

TEST_F(GlobalFile, ReadingRules) {
    struct Case {
        const char* what;
        std::string file;
        bool read;
        GlobalSettings expected;
        // The default "" matches any text, because find("") returns 0 and not npos. Readable cases
        // therefore pass the problem checks without naming a problem.
        const char* problem = "";
    };
    const std::string current = "<CurrentJVM Name=\"J\" JREPath=\"/jre\" JDKPath=\"/jdk\">" + cdata("/jre/lib/rt.jar") + "</CurrentJVM>";
    GlobalSettings base;
    base.currentJvm = JvmDefinition{"J", "/jre", "/jdk", {"/jre/lib/rt.jar"}, {}};
    GlobalSettings withExtra = base;
    withExtra.extraJvms.insert(JvmDefinition{"E", "/first", "", {}, {}});
    GlobalSettings withPaths = base;
    withPaths.addedPaths = {"/a.jar"};
    // The loader copies the file's AddedPaths into the current JVM's addedPaths as well, so both
    // fields are expected to hold "/a.jar".
    withPaths.currentJvm.addedPaths = {"/a.jar"};
    // Default settings are what a failed load leaves. The loop starts every case from
    // sample("/stale"), so expecting none proves that a failed load resets the value and does not
    // keep it.
    GlobalSettings none;

    const Case cases[] = {
        {"a file without AddedPaths still loads", "<Project>" + current + "<ExtraJVMs/></Project>", true, base},
        {"of two ExtraJVM with one name the first stays",
         "<Project>" + current + "<ExtraJVMs><ExtraJVM Name=\"E\" JREPath=\"/first\" JDKPath=\"\"/>"
                                 "<ExtraJVM Name=\"E\" JREPath=\"/second\" JDKPath=\"\"/></ExtraJVMs></Project>",
         true, withExtra},
        {"empty sections are skipped; added paths go to the current JVM too",
         "<Project><CurrentJVM Name=\"J\" JREPath=\"/jre\" JDKPath=\"/jdk\">" + cdata("") + cdata("/jre/lib/rt.jar") +
             "</CurrentJVM><ExtraJVMs/><AddedPaths>" + cdata("") + cdata("/a.jar") + "</AddedPaths></Project>",
         true, withPaths},
        {"an indented file reads like a compact one",
         "<Project>\n\t<CurrentJVM Name=\"J\" JREPath=\"/jre\" JDKPath=\"/jdk\">\n\t\t" + cdata("/jre/lib/rt.jar") +
             "\n\t</CurrentJVM>\n\t<ExtraJVMs>\n\t</ExtraJVMs>\n\t<AddedPaths>\n\t\t" + cdata("/a.jar") + "\n\t</AddedPaths>\n</Project>\n",
         true, withPaths},
        {"without CurrentJVM the file is unreadable", "<Project><ExtraJVMs/></Project>", false, none, "no CurrentJVM element"},
        {"without ExtraJVMs the file is unreadable", "<Project>" + current + "</Project>", false, none, "no ExtraJVMs element"},
        {"a CurrentJVM without JDKPath makes the file unreadable",
         "<Project><CurrentJVM Name=\"J\" JREPath=\"/jre\"/><ExtraJVMs/></Project>", false, none,
         "attribute JDKPath of Project/CurrentJVM is missing"},
        {"an ExtraJVM without Name makes the file unreadable",
         "<Project>" + current + "<ExtraJVMs><ExtraJVM JREPath=\"\" JDKPath=\"\"/></ExtraJVMs></Project>", false, none,
         "attribute Name of Project/ExtraJVMs/ExtraJVM is missing"},
        {"a file that is not XML", "<Project>", false, none, "virizarudari.xml:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::boxes::clearRecorded();
        write("virizarudari.xml", c.file);
        // Each case starts from non-default settings. A load that fills only some fields, or that
        // fails, would then leave visible stale data for expectSame to catch.
        GlobalSettings g = sample("/stale");
        GlobalSettingsFile file(dir);
        EXPECT_EQ(c.read, file.load(g));
        expectSame(c.expected, g);
        EXPECT_NE(std::string::npos, file.problem().find(c.problem)) << file.problem();
        const auto shown = boxes();
        if (c.read) {
            EXPECT_TRUE(shown.empty());
        } else {
            // An unreadable file produces exactly one box. It carries the same problem text as
            // problem() and a line saying nothing of the file is used.
            ASSERT_EQ(1u, shown.size());
            EXPECT_EQ("NUVIX Add-In", shown[0].caption);
            EXPECT_NE(std::string::npos, shown[0].text.find(c.problem)) << shown[0].text;
            // Nothing of a file that cannot be read whole is used, and the box says so.
            EXPECT_NE(std::string::npos, shown[0].text.find("\nNothing of it is used")) << shown[0].text;
        }
    }
}

TEST_F(GlobalFile, AnUnreadableFileIsKeptBeforeItIsReplaced) {
    // The CurrentJVM element lacks JREPath and JDKPath, so load fails. The save that follows must
    // first copy these exact bytes to virizarudari.xml.bak, then write a document that loads.
    const std::string original = "<Project><CurrentJVM Name=\"J\"/><ExtraJVMs/></Project>";
    write("virizarudari.xml", original);
    GlobalSettingsFile file(dir);
    GlobalSettings g;
    EXPECT_FALSE(file.load(g));
    ASSERT_TRUE(file.save(g));
    EXPECT_EQ(original, read("virizarudari.xml.bak"));
    EXPECT_TRUE(GlobalSettingsFile(dir).load(g));
}

// A missing file and an unreadable one differ only in the box. Both make load return false and
// reset to defaults, but a missing file shows nothing.
TEST_F(GlobalFile, NoFileMeansDefaultsSilently) {
    GlobalSettings g = sample("/stale");
    GlobalSettingsFile file(dir);
    EXPECT_FALSE(file.load(g));
    expectSame(GlobalSettings(), g);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GlobalFile, AReadOnlyFileIsMadeWritable) {
    GlobalSettingsFile file(dir);
    GlobalSettings g;
    ASSERT_TRUE(file.save(g));
    // The file is made read-only (0444) between two saves. The second save must still succeed, and
    // its new name must reach the file.
    ASSERT_EQ(0, ::chmod(path("virizarudari.xml").c_str(), 0444));
    g.currentJvm.name = "changed";
    ASSERT_TRUE(file.save(g));
    EXPECT_NE(std::string::npos, read("virizarudari.xml").find("changed"));
}

TEST_F(GlobalFile, TheInstallationFolderComesFromTheEnvironment) {
    const std::string restartBox = "There is a problem with initialization of environment variables.\nRestart Microsoft Visual Studio IDE.";
    // installationFolder reads ZARIVIR71UDU on every call, as the unset case below shows by
    // getting "" after the variable is removed.
    win32::SetEnvironmentVariableA("ZARIVIR71UDU", dir.c_str());
    EXPECT_EQ(dir, installationFolder());
    GlobalSettings g = sample("");
    EXPECT_TRUE(GlobalSettingsFile(installationFolder()).save(g));
    EXPECT_TRUE(exists("virizarudari.xml"));

    // Unset: nothing is read, and a save is refused with the box that asks for a restart,
    // instead of writing into whatever folder the IDE runs in.
    win32::SetEnvironmentVariableA("ZARIVIR71UDU", nullptr);
    EXPECT_EQ("", installationFolder());
    GlobalSettingsFile unset(installationFolder());
    // An empty folder gives an empty path. load then fails quietly with defaults and no box, while
    // save refuses and shows the restart box.
    EXPECT_EQ("", unset.path());
    EXPECT_FALSE(unset.load(g));
    expectSame(GlobalSettings(), g);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(unset.save(g));
    // A folder that does not exist fails the same way.
    EXPECT_FALSE(GlobalSettingsFile(path("missing")).save(g));
    const auto shown = boxes();
    ASSERT_EQ(2u, shown.size());
    for (const auto& box : shown) {
        EXPECT_EQ(restartBox, box.text);
        EXPECT_EQ("NUVIX Add-In", box.caption);
        EXPECT_EQ(ui::MB_OK | ui::MB_ICONINFORMATION, box.type);
    }
}

// Links in the installation folder at the file's name or at its ".bak" are never written
// through: the file they lead to stays as it was, and a replaced link is named to the user.
TEST_F(GlobalFile, LinksAtTheSettingsNamesNeverWriteOutside) {
    const struct {
        const char* what;
        bool settingsLink;   // virizarudari.xml -> ../outside.txt (unreadable there)
        bool bakLink;        // virizarudari.xml.bak -> ../outside.txt
    } cases[] = {
        {"a .bak link beside an unreadable file", false, true},
        {"the settings file a link", true, false},
    };
    // This document lacks ExtraJVMs and the CurrentJVM path attributes, so load fails in both
    // cases. That failure is what makes save keep a .bak copy.
    const std::string original = "<Project><CurrentJVM Name=\"J\"/></Project>";
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::boxes::clearRecorded();
        // Each case gets its own folder, so links made in one case cannot affect the next. The
        // links' target "../outside.txt" is resolved from the install folder, so it lands beside
        // it.
        const std::string folder = "case" + std::to_string(++n);
        ASSERT_EQ(0, ::mkdir(path(folder).c_str(), 0755));
        ASSERT_EQ(0, ::mkdir(path(folder + "/install").c_str(), 0755));
        const std::string outside = folder + "/outside.txt";
        // When the settings file is the link, outside.txt holds the unreadable document, so load
        // reads it through the link. Otherwise outside.txt holds unrelated text that must survive
        // unchanged.
        write(outside, c.settingsLink ? original : "outside text");
        const std::string before = read(outside);
        if (c.settingsLink) {
            ASSERT_EQ(0, ::symlink("../outside.txt", path(folder + "/install/virizarudari.xml").c_str()));
        } else {
            write(folder + "/install/virizarudari.xml", original);
        }
        if (c.bakLink) {
            ASSERT_EQ(0, ::symlink("../outside.txt", path(folder + "/install/virizarudari.xml.bak").c_str()));
        }

        GlobalSettingsFile file(path(folder + "/install"));
        GlobalSettings g;
        EXPECT_FALSE(file.load(g));
        g.currentJvm.name = "Saved";
        ASSERT_TRUE(file.save(g));
        EXPECT_EQ(before, read(outside));
        struct stat st;
        // lstat does not follow links. A regular file here shows that save replaced the link
        // rather than writing through it.
        ASSERT_EQ(0, ::lstat(file.path().c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        GlobalSettings back;
        EXPECT_TRUE(GlobalSettingsFile(path(folder + "/install")).load(back));
        EXPECT_EQ("Saved", back.currentJvm.name);
        // Opening says the file was not read; the save names the link it replaced.
        const auto shown = boxes();
        // Exactly two boxes appear: the first from the failed load, the second from the save
        // naming the link it replaced.
        ASSERT_EQ(2u, shown.size());
        EXPECT_NE(std::string::npos, shown[0].text.find("Nothing of it is used")) << shown[0].text;
        if (c.settingsLink) {
            EXPECT_NE(std::string::npos, shown[0].text.find("It is a link to\n" + path(outside))) << shown[0].text;
            EXPECT_NE(std::string::npos, shown[1].text.find("was a link to\n" + path(outside))) << shown[1].text;
            // When the settings file itself was a link, no .bak is made, so nothing is written
            // beside the link either.
            EXPECT_FALSE(exists(folder + "/install/virizarudari.xml.bak"));
        } else {
            // When only the .bak was a link, it becomes a regular file holding the original
            // settings, and outside.txt keeps its text.
            EXPECT_EQ("The copy of the settings file\n" + path(folder + "/install/virizarudari.xml.bak") +
                          "\nwas a link to\n" + path(outside) +
                          "\nThe original settings were kept in a new file in place of the link; the file it linked "
                          "to was left as it was.",
                      shown[1].text);
            ASSERT_EQ(0, ::lstat(path(folder + "/install/virizarudari.xml.bak").c_str(), &st));
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(original, read(folder + "/install/virizarudari.xml.bak"));
        }
    }
}
