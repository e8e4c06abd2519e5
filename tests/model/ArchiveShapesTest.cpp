// Archives of the shapes that Java reads whole and ZIP libraries do not write, crafted byte by
// byte: entry counts wrapped at 65,536, sizes in the 64-bit extra field, names that differ
// only in case or not at all, end records behind long comments or of other disks; entries
// whose inflated size the reader must not spend time on; and each reason an entry is not read.
#include "ArchiveReader.hpp"
#include "ClassFileLoader.hpp"
#include "Shell.hpp"
#include "TestSupport.hpp"
#include "Unheard.hpp"
#include "ZipEntries.hpp"
#include "ZipWriter.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::emptyClass;
using testsupport::WideFields;
using testsupport::ZipItem;
using testsupport::ZipShape;

// The class's tree through the class path made of the archive alone, with its facts.
struct Loaded {
    bool found = false;
    bool isInterface = false;
    std::string className;
};

Loaded load(const std::string& archive, const std::string& name)
{
    classPathOf({archive});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, name, "", Unheard());
    return Loaded{static_cast<bool>(tree), loader.isInterface, loader.getClassName()};
}

// An archive of more than 65,535 entries whose writer had no 64-bit records states their count
// modulo 65,536 (70,001 as 4,465; 65,536 as none). The directory is walked from its start to its
// end, as Java walks it, and every entry is listed and found, the last above all; also where the
// end is found another way (bytes after the end record) and where bytes stand ahead of the
// archive.
TEST(ArchiveShapes, EveryEntryPastAWrappedCountIsRead)
{
    struct Case {
        const char* what;
        std::size_t entries;
        const char* file;
        ZipShape shape;
        const char* folder; // of the class entries
    };
    const Case cases[] = {
        {"70,001 entries", 70001, "wrapped.jar", {}, ""},
        {"65,536 entries, counted as none", 65536, "none.jar", {}, ""},
        {"a module archive", 70001, "wrapped.jmod", {WideFields::None, std::string("JM\x01\x00", 4), ""}, "classes/"},
        {"bytes after the end record", 70001, "padded.jar", {WideFields::None, "", "padding"}, ""},
        {"bytes ahead of the archive", 70001, "ahead.jar", {WideFields::None, "#!/bin/sh\nexit 0\n", ""}, ""},
    };
    const std::string dir = makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string last = "y/C" + std::to_string(c.entries - 1);
        std::vector<ZipItem> items(c.entries);
        for (std::size_t i = 0; i < c.entries; ++i) {
            items[i].name = c.folder + ("y/C" + std::to_string(i) + ".class");
            items[i].bytes = {static_cast<unsigned char>('a' + i % 26)};
        }
        items.back().bytes = emptyClass(last);
        items.back().deflate = true;
        const std::string path = dir + "/" + c.file;
        testsupport::writeZip(path, items, c.shape);

        std::vector<std::string> names;
        std::string error;
        EXPECT_TRUE(archive::listEntries(path, names, error)) << error;
        EXPECT_EQ(error, "");
        ASSERT_EQ(names.size(), c.entries);
        EXPECT_EQ(names.back(), items.back().name);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(archive::readEntry(path, items.back().name, bytes, error), archive::ReadResult::Ok) << error;
        EXPECT_TRUE(bytes == items.back().bytes);
        EXPECT_EQ(archive::readEntry(path, items[c.entries - 2].name, bytes, error), archive::ReadResult::Ok) << error;
        EXPECT_TRUE(bytes == items[c.entries - 2].bytes);
        std::vector<std::string> classes;
        EXPECT_EQ(listClassEntries(path, classes), static_cast<int>(c.entries));
        EXPECT_TRUE(load(path, last).found);
        archive::clearIndexCache();
    }
}

// Entries whose sizes (and offset) the directory keeps in the 64-bit extra field, 0xFFFFFFFF
// standing in the 32-bit fields, are read as Java reads them; such an entry that is damaged is
// refused with the reason, as any other is.
TEST(ArchiveShapes, SizesAndOffsetsInTheWideExtraFieldAreRead)
{
    const std::string dir = makeTempDir();
    const std::vector<unsigned char> wide = emptyClass("p/Wide"), other = emptyClass("p/Other", true);
    struct Case {
        const char* what;
        WideFields fields;
        bool deflate;
    };
    const Case cases[] = {
        {"the inflated size (zip -fz)", WideFields::InflatedSize, true},
        {"both sizes and the offset, deflated", WideFields::All, true},
        {"both sizes and the offset, stored", WideFields::All, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/wide.jar";
        testsupport::writeZip(path, {{"p/Other.class", other, c.deflate}, {"p/Wide.class", wide, c.deflate}},
                              ZipShape{c.fields, "", ""});
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_EQ(archive::readEntry(path, "p/Wide.class", bytes, error), archive::ReadResult::Ok) << error;
        EXPECT_TRUE(bytes == wide);
        EXPECT_EQ(archive::readEntry(path, "p/Other.class", bytes, error), archive::ReadResult::Ok) << error;
        EXPECT_TRUE(bytes == other);
        EXPECT_TRUE(load(path, "p.Wide").found);

        // Damaged: the directory's CRC of the entry, its local header's signature, its 64-bit
        // extra field.
        const std::vector<unsigned char> sound = testsupport::readFileBytes(path);
        const auto second = [&](const char* signature) {
            const auto first = std::search(sound.begin(), sound.end(), signature, signature + 4);
            return static_cast<std::size_t>(std::search(first + 4, sound.end(), signature, signature + 4) -
                                            sound.begin());
        };
        struct Damage {
            const char* reason;
            std::size_t at;
        };
        const Damage damages[] = {
            {"CRC mismatch", second("PK\x01\x02") + 16},
            {"local header is damaged", second("PK\x03\x04")},
            {"lacks the 64-bit sizes", second("PK\x01\x02") + 46 + 12}, // the extra field's id
        };
        for (const Damage& d : damages) {
            SCOPED_TRACE(d.reason);
            std::vector<unsigned char> damaged = sound;
            ASSERT_LT(d.at, damaged.size());
            damaged[d.at] ^= 0x55;
            archive::clearIndexCache();
            writeFile(path, damaged);
            EXPECT_EQ(archive::readEntry(path, "p/Wide.class", bytes, error), archive::ReadResult::Corrupt);
            EXPECT_NE(error.find(d.reason), std::string::npos) << error;
            EXPECT_EQ(archive::readEntry(path, "p/Other.class", bytes, error), archive::ReadResult::Ok) << error;
        }
        archive::clearIndexCache();
    }
}

// Two entries whose names differ only in case are two classes to Java, which loads both: a
// lookup by a name that one of them matches exactly finds that one, whichever comes first; a
// name that matches only without regard to case still finds the first; the listing offers
// both. Also where bytes follow the end record.
TEST(ArchiveShapes, AnEntryWhoseNameMatchesExactlyWinsOverItsCaseTwin)
{
    const std::string dir = makeTempDir();
    const std::vector<unsigned char> upper = emptyClass("z/Foo"), lower = emptyClass("z/foo", true);
    for (const bool classFirst : {true, false}) {
        for (const char* trailer : {"", "padding"}) {
            SCOPED_TRACE(std::string(classFirst ? "the class first" : "the interface first") + ", trailer \"" +
                         trailer + "\"");
            std::vector<ZipItem> items = {{"z/Foo.class", upper, true}, {"z/foo.class", lower, true}};
            if (!classFirst)
                std::swap(items[0], items[1]);
            items.push_back({"z/Other.class", emptyClass("z/Other"), false});
            const std::string path = dir + "/twins.jar";
            archive::clearIndexCache();
            testsupport::writeZip(path, items, ZipShape{WideFields::None, "", trailer});

            std::vector<unsigned char> bytes;
            std::string error;
            EXPECT_EQ(archive::readEntry(path, "z/Foo.class", bytes, error), archive::ReadResult::Ok) << error;
            EXPECT_TRUE(bytes == upper);
            EXPECT_EQ(archive::readEntry(path, "z/foo.class", bytes, error), archive::ReadResult::Ok) << error;
            EXPECT_TRUE(bytes == lower);
            EXPECT_EQ(archive::readEntry(path, "Z/FOO.CLASS", bytes, error), archive::ReadResult::Ok) << error;
            EXPECT_TRUE(bytes == items[0].bytes);
            EXPECT_EQ(archive::readEntry(path, "Z/OTHER.class", bytes, error), archive::ReadResult::Ok) << error;

            std::vector<std::string> classes;
            EXPECT_EQ(listClassEntries(path, classes), 3);
            EXPECT_EQ(classes, (std::vector<std::string>{items[0].name, items[1].name, "z/Other.class"}));

            const Loaded foo = load(path, "z.Foo"), fooInterface = load(path, "z.foo");
            EXPECT_TRUE(foo.found && fooInterface.found);
            EXPECT_FALSE(foo.isInterface);
            EXPECT_EQ(foo.className, "z/Foo");
            EXPECT_TRUE(fooInterface.isInterface);
            EXPECT_EQ(fooInterface.className, "z/foo");
        }
    }
}

// An entry is inflated no further than it is read: one that states more than an entry may hold
// is refused before a byte is inflated (a class file is far smaller: a few KiB of archive can
// state this in as many records as it likes); so is one whose data run into another's (records
// that name one entry's data), but for the last; one that states less than it holds stops where
// it says; a head read stops at the head.
TEST(ArchiveShapes, AnEntryIsInflatedNoFurtherThanItIsRead)
{
    const std::string dir = makeTempDir();
    std::vector<unsigned char> head = emptyClass("q/Big");
    std::vector<unsigned char> big = head;
    big.resize(archive::maxEntrySize + 1); // zeros past the class
    std::vector<unsigned char> fits = head;
    fits.resize(archive::maxEntrySize / 2);
    std::vector<ZipItem> items = {{"q/Big.class", big, true}, {"q/Fits.class", fits, true},
                                  {"q/Lies.class", fits, true}};
    items.back().statedSize = 1000;
    items.push_back({"q/Name.class", fits, true});
    // A hundred records that name the data of the first, and a hundred (with names of its
    // length, as the local header's must be) the data of q/Name.
    for (int i = 0; i < 200; ++i) {
        ZipItem quoted;
        quoted.name = (i < 100 ? "q/Q" : "q/R") + std::to_string(100 + i % 100) + ".class";
        quoted.dataOf = i < 100 ? 0 : 3;
        items.push_back(quoted);
    }
    const std::string path = dir + "/bounds.jar";
    testsupport::writeZip(path, items);

    struct Case {
        const char* entry;
        std::size_t head;       // 0: read whole
        archive::ReadResult result;
        const char* reason;
        std::size_t mostInflated;
    };
    const Case cases[] = {
        {"q/Big.class", 0, archive::ReadResult::Corrupt, "entry too large (16777217 bytes", 0},
        {"q/Q199.class", 0, archive::ReadResult::Corrupt, "entry too large (16777217 bytes", 0},
        {"q/Big.class", 4096, archive::ReadResult::Corrupt, "entry too large", 0},
        // It holds more than the 1,000 bytes it states: found at the byte after them.
        {"q/Lies.class", 0, archive::ReadResult::Corrupt, "entry is longer than its stated 1000 bytes", 1000 + 1},
        {"q/Fits.class", 4096, archive::ReadResult::Ok, "", 4096},
        {"q/Fits.class", 0, archive::ReadResult::Ok, "", archive::maxEntrySize / 2},
        {"q/Name.class", 4096, archive::ReadResult::Corrupt, "run into the next entry's", 0},
        {"q/R150.class", 0, archive::ReadResult::Corrupt, "run into the next entry's", 0},
        {"q/R199.class", 4096, archive::ReadResult::Ok, "", 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.head ? " (head)" : ""));
        std::vector<unsigned char> bytes;
        std::string error;
        const std::size_t before = archive::entryBytesProduced();
        const archive::ReadResult read = c.head ? archive::readEntryHead(path, c.entry, c.head, bytes, error)
                                                : archive::readEntry(path, c.entry, bytes, error);
        EXPECT_EQ(read, c.result) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_LE(archive::entryBytesProduced() - before, c.mostInflated);
        if (read == archive::ReadResult::Ok) {
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), fits.begin())) << bytes.size();
        }
    }
    archive::clearIndexCache();
}

// What a command wrote on its standard output.
std::string outputOf(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

const std::string java = std::string(MODEL_JAVA_HOME) + "/bin/java";

// Each archive as java.util.zip.ZipFile reads it: its entries as "name size crc" (of the bytes
// a lookup of the name reads), each once, sorted; or "refused" with Java's reason.
std::map<std::string, std::vector<std::string>> javaReads(const std::vector<std::string>& archives)
{
    std::string command = shellQuoted(java) + " -cp " + shellQuoted(fixtures() + "/ziplist") + " ZipList";
    for (const std::string& path : archives)
        command += " " + shellQuoted(path);
    std::istringstream in(outputOf(command + " 2>&1"));
    std::map<std::string, std::vector<std::string>> reads;
    std::string current;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("archive ", 0) == 0)
            current = line.substr(8);
        reads[current].push_back(line);
    }
    for (auto& read : reads) {
        std::sort(read.second.begin(), read.second.end());
        read.second.erase(std::unique(read.second.begin(), read.second.end()), read.second.end());
    }
    return reads;
}

// The same as this reader lists and reads it.
std::vector<std::string> ourReads(const std::string& path)
{
    std::vector<std::string> names, lines = {"archive " + path};
    std::string error;
    if (!archive::listEntries(path, names, error))
        return {"refused " + error};
    for (const std::string& name : names) {
        std::vector<unsigned char> bytes;
        if (archive::readEntry(path, name, bytes, error) != archive::ReadResult::Ok) {
            lines.push_back(name + " unread: " + error);
            continue;
        }
        char crc[16];
        std::snprintf(crc, sizeof crc, "%lx", crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
        lines.push_back(name + " " + std::to_string(bytes.size()) + " " + crc);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

ZipShape shaped(void (*change)(ZipShape&))
{
    ZipShape shape;
    change(shape);
    return shape;
}

// Archives that Java reads whole, as users' tools may leave them: the end record found where
// java.util.zip.ZipFile finds it (behind a comment of any length, also one full of end-record
// signatures, or before bytes that its comment does not count), its disk numbers and its count
// of the entries on this disk ignored as Java ignores them, also in a 64-bit end record; a local
// header whose name differs in length from the directory's; a name given twice, in either
// order. Every entry is listed and read as Java lists and reads it: checked against Java.
TEST(ArchiveShapes, ArchivesJavaReadsAreListedAndReadAsJavaReadsThem)
{
    std::vector<ZipItem> items = {
        {"merged/Twice.class", readFile(fixtures() + "/merged-first/merged/Twice.class"), true},
        {"a/Other.class", emptyClass("a/Other"), false},
        {"merged/Twice.class", readFile(fixtures() + "/merged-second/merged/Twice.class"), true},
        {"a/Renamed.class", emptyClass("a/Renamed"), true},
    };
    items.back().localName = "a/Renamed-as-its-local-header-says.class";
    struct Case {
        const char* what;
        ZipShape shape;
    };
    const Case cases[] = {
        {"a comment of 65,535 bytes", shaped([](ZipShape& s) { s.comment = std::string(65535, 'c'); })},
        {"a comment of 65,514 bytes", shaped([](ZipShape& s) { s.comment = std::string(65514, 'c'); })},
        {"a comment full of end-record signatures", shaped([](ZipShape& s) {
             while (s.comment.size() + 4 <= 65535)
                 s.comment += std::string("PK\x05\x06", 4);
         })},
        {"bytes after the end record", shaped([](ZipShape& s) { s.trailer = "padding"; })},
        {"end records of disk 1", shaped([](ZipShape& s) { s.disk = 1; })},
        {"entries on this disk apart from the total", shaped([](ZipShape& s) { s.entriesOnDisk = 1; })},
        {"a 64-bit end record of disk 3", shaped([](ZipShape& s) {
             s.end64 = true;
             s.disk = 3;
         })},
        {"the later of equal names first in the directory", shaped([](ZipShape& s) { s.order = {2, 1, 0, 3}; })},
    };
    const std::string dir = makeTempDir();
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        paths.push_back(dir + "/" + std::to_string(paths.size()) + ".jar");
        testsupport::writeZip(paths.back(), items, c.shape);
    }
    const std::map<std::string, std::vector<std::string>> java = javaReads(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(java.count(paths[i]), 1u);
        const std::vector<std::string>& javaRead = java.at(paths[i]);
        ASSERT_EQ(javaRead.size(), 4u) << "Java reads three names: " << ::testing::PrintToString(javaRead);
        EXPECT_EQ(ourReads(paths[i]), javaRead);
        classPathOf({paths[i]});
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, "a.Renamed", "", Unheard());
        EXPECT_TRUE(tree);
    }
    archive::clearIndexCache();
}

// A JAR merged from two versions of a class holds its name twice: the JVM loads the last record
// of the name in the directory, wherever its data lie, and so the listing (which names it once),
// the reader and the class path take that record (checked against java -cp).
TEST(ArchiveShapes, OfEqualNamesTheLastRecordIsTakenAsTheJvmTakesIt)
{
    const std::vector<unsigned char> first = readFile(fixtures() + "/merged-first/merged/Twice.class"),
                                     second = readFile(fixtures() + "/merged-second/merged/Twice.class");
    const std::vector<ZipItem> items = {
        {"merged/Twice.class", first, true}, {"a/Other.class", emptyClass("a/Other"), false},
        {"merged/Twice.class", second, true}};
    struct Case {
        const char* what;
        std::vector<std::size_t> order;
        const char* method; // the one the version taken declares, and prints
    };
    const Case cases[] = {
        {"the later record last in the directory", {}, "second"},
        {"the later record first in the directory", {2, 1, 0}, "n"},
    };
    const std::string dir = makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string jar = dir + "/" + c.method + ".jar";
        ZipShape shape;
        shape.order = c.order;
        testsupport::writeZip(jar, items, shape);
        EXPECT_EQ(outputOf(shellQuoted(java) + " -cp " + shellQuoted(jar) + " merged.Twice"),
                  std::string(c.method) + "\n");

        const std::vector<unsigned char>& taken = std::string(c.method) == "second" ? second : first;
        std::vector<unsigned char> bytes;
        std::string error;
        for (const char* name : {"merged/Twice.class", "MERGED/twice.class"}) {
            EXPECT_EQ(archive::readEntry(jar, name, bytes, error), archive::ReadResult::Ok) << error;
            EXPECT_TRUE(bytes == taken) << name;
        }
        std::vector<std::string> listed;
        EXPECT_TRUE(archive::listEntries(jar, listed, error)) << error;
        EXPECT_EQ(listed, (std::vector<std::string>{"a/Other.class", "merged/Twice.class"}));

        classPathOf({jar});
        const RecordingReceiver walked = walk("merged.Twice");
        EXPECT_EQ(walked.named(c.method).size(), 1u);
        EXPECT_TRUE(walked.named(std::string(c.method) == "n" ? "second" : "n").empty());
    }
    archive::clearIndexCache();
}

// A listing names each name once, in the place of its last record, and every name that is not
// repeated as it stands: whether names repeat is first told from their hashes, so the table
// holds names that share all but a byte, names of every length about the blocks they are hashed
// in (8 and 16 bytes, and the lengths where the hash takes another path), and repeats among them
// near and far apart.
TEST(ArchiveShapes, ARepeatedNameIsListedOnceInThePlaceOfItsLastRecord)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    // Names differing in one byte only, at each place of a 24-byte name.
    std::vector<std::string> oneByteApart;
    for (std::size_t at = 0; at < 24; ++at) {
        std::string name(24, 'a');
        name[at] = 'b';
        oneByteApart.push_back(name);
    }
    // One name of each length up to 100 bytes, each a prefix of the next.
    std::vector<std::string> everyLength;
    for (std::size_t length = 1; length <= 100; ++length)
        everyLength.push_back(std::string(length, 'x'));
    std::vector<std::string> everyLengthTwice = everyLength;
    everyLengthTwice.insert(everyLengthTwice.end(), everyLength.rbegin(), everyLength.rend());
    // Names of 70 bytes one byte apart: past the length hashed without a loop.
    std::vector<std::string> longOneByteApart;
    for (std::size_t at = 0; at < 70; at += 3) {
        std::string name(70, 'q');
        name[at] = 'r';
        longOneByteApart.push_back(name);
    }
    std::vector<std::string> manyThenFirst;
    for (int i = 0; i < 5000; ++i)
        manyThenFirst.push_back("org/example/part" + std::to_string(i % 50) + "/Class" + std::to_string(i) + ".class");
    manyThenFirst.push_back(manyThenFirst.front());
    const Case cases[] = {
        {"no name twice, of every length about a word",
         {"a", "ab", "abc", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmnop", "abcdefghijklmnopq",
          "p/A.class", "META-INF/", "META-INF/MANIFEST.MF"}},
        {"names one byte apart", oneByteApart},
        {"names of 70 bytes one byte apart", longOneByteApart},
        {"a name of each length up to 100", everyLength},
        {"a name of each length up to 100, then each again", everyLengthTwice},
        {"names that differ only in case", {"p/A.class", "P/a.class", "p/a.class", "P/A.CLASS"}},
        {"a name that is a prefix of another", {"p/A.class", "p/A.class/", "p/A.clas", "p/A.classs"}},
        {"the first name again last", {"p/A.class", "p/B.class", "q/C.class", "p/A.class"}},
        {"a name twice in a row", {"p/A.class", "p/A.class", "p/B.class"}},
        {"a name three times, another twice", {"x", "p/A.class", "y", "p/A.class", "x", "p/A.class", "z"}},
        {"short names twice", {"a", "ab", "a", "abcdefg", "ab", "abcdefg"}},
        {"one of names one byte apart twice", [&] {
             std::vector<std::string> names = oneByteApart;
             names.push_back(oneByteApart[7]);
             return names;
         }()},
        {"5,000 names, the first again last", manyThenFirst},
    };
    const std::string dir = makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ZipItem> items;
        for (const std::string& name : c.names)
            items.push_back({name, {static_cast<unsigned char>(items.size())}, false});
        const std::string path = dir + "/names.jar";
        testsupport::writeZip(path, items);
        // Each name once, where its last record stands.
        std::map<std::string, std::size_t> last;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            last[c.names[i]] = i;
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            if (last[c.names[i]] == i)
                expected.push_back(c.names[i]);
        std::vector<std::string> listed;
        std::string error;
        EXPECT_TRUE(archive::listEntries(path, listed, error)) << error;
        EXPECT_EQ(listed, expected);
    }
}

// An entry named as a folder (merged/Twice.class/) that holds a class is that class to Java,
// whose lookup tries the name with "/" when the name itself is not there; a name that is there
// wins, wherever its record stands (checked against java -cp).
TEST(ArchiveShapes, AClassEntryNamedAsAFolderIsFoundAsJavaFindsIt)
{
    const std::vector<unsigned char> first = readFile(fixtures() + "/merged-first/merged/Twice.class"),
                                     second = readFile(fixtures() + "/merged-second/merged/Twice.class");
    struct Case {
        const char* what;
        std::vector<ZipItem> items;
        const char* method; // the one the version taken declares, and prints
    };
    const Case cases[] = {
        {"the folder form alone", {{"merged/Twice.class/", second, true}, {"merged/", {}, false}}, "second"},
        {"the folder form after the name", {{"merged/Twice.class", first, true}, {"merged/Twice.class/", second, true}}, "n"},
        {"the folder form before the name", {{"merged/Twice.class/", second, true}, {"merged/Twice.class", first, true}}, "n"},
    };
    const std::string dir = makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string jar = dir + "/" + std::to_string(&c - cases) + ".jar";
        testsupport::writeZip(jar, c.items);
        EXPECT_EQ(outputOf(shellQuoted(java) + " -cp " + shellQuoted(jar) + " merged.Twice"),
                  std::string(c.method) + "\n");

        const std::vector<unsigned char>& taken = std::string(c.method) == "second" ? second : first;
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_EQ(archive::readEntry(jar, "merged/Twice.class", bytes, error), archive::ReadResult::Ok) << error;
        EXPECT_TRUE(bytes == taken);
        classPathOf({jar});
        const RecordingReceiver walked = walk("merged.Twice");
        EXPECT_EQ(walked.named(c.method).size(), 1u);
    }
    archive::clearIndexCache();
}

// An entry that is not read says why in its own words, through the reader and the class path
// alike, whatever else is wrong with the archive's other entries and whether its sizes are in
// the 64-bit extra field: nothing else stands in for the reason found.
TEST(ArchiveShapes, AnEntryThatIsNotReadSaysItsOwnReason)
{
    const std::vector<unsigned char> bad = emptyClass("r/Bad"), good = emptyClass("r/Good");
    enum class Damage { None, LastDataByte, LocalSignature };
    const auto item = [&](int method, unsigned flags, std::uint32_t statedSize) {
        ZipItem i{"r/Bad.class", bad, false};
        i.method = method;
        i.flags = flags;
        i.statedSize = statedSize;
        return i;
    };
    struct Case {
        const char* what;
        ZipItem item;
        WideFields wide;
        Damage damage;
        std::string reason;
    };
    const std::string method12 = "the entry is compressed by method 12, which is not read here";
    const Case cases[] = {
        {"CRC mismatch", item(-1, 0, 0), WideFields::None, Damage::LastDataByte, "CRC mismatch"},
        {"CRC mismatch, sizes in the extra field", item(-1, 0, 0), WideFields::All, Damage::LastDataByte,
         "CRC mismatch"},
        {"method 12", item(12, 0, 0), WideFields::None, Damage::None, method12},
        {"method 12, sizes in the extra field", item(12, 0, 0), WideFields::All, Damage::None, method12},
        {"encrypted", item(-1, 1, 0), WideFields::None, Damage::None, "the entry is encrypted"},
        {"local header damaged", item(-1, 0, 0), WideFields::None, Damage::LocalSignature,
         "the entry's local header is damaged"},
        {"stored data shorter than stated", item(0, 0, static_cast<std::uint32_t>(bad.size() + 100)),
         WideFields::None, Damage::None,
         "entry is short: its stored data are " + std::to_string(bad.size()) + " of " +
             std::to_string(bad.size() + 100) + " bytes"},
    };
    const std::string dir = makeTempDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/" + std::to_string(n++) + ".jar";
        std::vector<unsigned char> zip =
            testsupport::zipBytes({c.item, {"r/Good.class", good, true}}, ZipShape{c.wide, "", ""});
        if (c.damage == Damage::LastDataByte) {
            const auto data = std::search(zip.begin(), zip.end(), bad.begin(), bad.end());
            ASSERT_NE(data, zip.end());
            data[static_cast<std::ptrdiff_t>(bad.size()) - 1] ^= 0x55;
        } else if (c.damage == Damage::LocalSignature) {
            zip[0] ^= 0x55;
        }
        writeFile(path, zip);

        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_EQ(archive::readEntry(path, "r/Bad.class", bytes, error), archive::ReadResult::Corrupt);
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(archive::readEntry(path, "r/Good.class", bytes, error), archive::ReadResult::Ok) << error;

        classPathOf({path});
        ClassLoadProblems problems;
        ClassFileLoader loader;
        antlr::RefAST tree;
        testing::internal::CaptureStderr();
        loader.loadClass(tree, "r.Bad", "", problems);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(tree);
        ASSERT_EQ(problems.all().size(), 1u);
        EXPECT_EQ(problems.all()[0].reason, c.reason);
    }
    archive::clearIndexCache();
}

} // namespace
