// Archives of the shapes that Java reads whole and ZIP libraries do not write, crafted byte by
// byte: entry counts wrapped at 65,536, sizes in the 64-bit extra field, names that differ
// only in case; and entries whose inflated size the reader must not spend time on.
#include "ArchiveReader.hpp"
#include "ClassFileLoader.hpp"
#include "TestSupport.hpp"
#include "Unheard.hpp"
#include "ZipEntries.hpp"
#include "ZipWriter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
// both. Also where the directory is walked through minizip (bytes after the end record).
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
        // Its first 1,000 bytes are not the whole entry the CRC was taken of.
        {"q/Lies.class", 0, archive::ReadResult::Corrupt, "CRC mismatch", 2 * 1000 + 2},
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

} // namespace
