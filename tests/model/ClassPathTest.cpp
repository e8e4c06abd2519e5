#include "ArchiveReader.hpp"
#include "ClassFileBytes.hpp"
#include "ClassFileLoader.hpp"
#include "JdkLayout.hpp"
#include "MemberFilterOptions.hpp"
#include "MemberWalk.hpp"
#include "StringUtil.hpp"
#include "TestSupport.hpp"
#include "ZipEntries.hpp"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <iostream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include "Unheard.hpp"

namespace {

struct ZipItem {
    std::string name;
    std::vector<unsigned char> bytes;
    bool deflate;
};

void makeZip(const std::string& path, const std::vector<ZipItem>& items)
{
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    for (const ZipItem& item : items) {
        zip_fileinfo info;
        std::memset(&info, 0, sizeof info);
        ASSERT_EQ(zipOpenNewFileInZip64(z, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        item.deflate ? Z_DEFLATED : 0, item.deflate ? 6 : 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(z, item.bytes.data(), static_cast<unsigned>(item.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
    }
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

std::vector<unsigned char> fixtureClass(const std::string& internalName)
{
    return readFile(fixtureClasses() + "/" + internalName + ".class");
}

void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::size_t find(const std::vector<unsigned char>& b, const char* sig)
{
    auto it = std::search(b.begin(), b.end(), sig, sig + 4);
    return static_cast<std::size_t>(it - b.begin());
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(ClassPath, FolderLookupCachesTheClassAndItsSuperTypes)
{
    classPathOf({fixtureClasses()});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "lookup.Alpha", "", Unheard());
    ASSERT_TRUE(tree);
    EXPECT_EQ(loader.getClassName(), "lookup/Alpha");
    EXPECT_EQ(loader.getModulePath(), "");
    EXPECT_FALSE(loader.isInterface);
    EXPECT_FALSE(loader.hasNativeMethods);
    // --release 8: minor 0, major 52, as the bytes stand in the file.
    const unsigned char v8[4] = {0, 0, 0, 52};
    EXPECT_EQ(std::memcmp(loader.version, v8, 4), 0);
    EXPECT_TRUE(isClassCached("lookup/Beta")) << "the superclass is loaded while the class is parsed";
    EXPECT_FALSE(isClassCached("java/lang/Object")) << "not on this class path";

    // Dotted and internal names share one entry; the hit hands out the same tree.
    ClassFileLoader again;
    antlr::RefAST hit;
    again.loadClass(hit, "lookup/Alpha", "", Unheard());
    EXPECT_EQ(hit.get(), tree.get());

    removeCachedClass("lookup.Alpha");
    EXPECT_FALSE(isClassCached("lookup/Alpha"));
    removeCachedClass("never.Loaded");
    EXPECT_TRUE(isClassCached("lookup/Beta"));
}

TEST(ClassPath, CacheHitReportsTheFactsOfTheFirstLoad)
{
    const std::string jar = fixtures() + "/jarred.jar";
    classPathOf({jar});
    for (const char* name : {"jarred.Gamma", "jarred.Delta"}) {
        ClassFileLoader first;
        antlr::RefAST t1;
        first.loadClass(t1, name, "", Unheard());
        ASSERT_TRUE(t1) << name;
        ClassFileLoader second;
        antlr::RefAST t2;
        second.loadClass(t2, name, "", Unheard());
        ASSERT_EQ(t1.get(), t2.get());
        EXPECT_EQ(second.getClassName(), first.getClassName());
        EXPECT_EQ(std::memcmp(second.version, first.version, 4), 0);
        EXPECT_EQ(second.isInterface, first.isInterface);
        EXPECT_EQ(second.hasNativeMethods, first.hasNativeMethods);
        EXPECT_EQ(second.getModulePath(), jar);
    }
    ClassFileLoader gamma;
    antlr::RefAST t;
    gamma.loadClass(t, "jarred.Gamma", "", Unheard());
    EXPECT_TRUE(gamma.isInterface);
    EXPECT_FALSE(gamma.hasNativeMethods);
    ClassFileLoader delta;
    delta.loadClass(t, "jarred/Delta", "", Unheard());
    EXPECT_FALSE(delta.isInterface);
    EXPECT_TRUE(delta.hasNativeMethods);
}

TEST(ClassPath, MissesAndFailedParsesAreNotRemembered)
{
    const std::string dir = makeTempDir();
    ::mkdir((dir + "/lookup").c_str(), 0755);
    classPathOf({dir});
    ClassFileLoader missing;
    antlr::RefAST tree;
    missing.loadClass(tree, "lookup.Beta", "", Unheard());
    EXPECT_FALSE(tree);
    EXPECT_EQ(missing.getClassName(), "");

    writeFile(dir + "/lookup/Beta.class", {0xCA, 0xFE, 0xBA, 0xBF});
    testing::internal::CaptureStderr();
    ClassFileLoader broken;
    ClassLoadProblems problems;
    broken.loadClass(tree, "lookup.Beta", "", problems);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(tree);
    EXPECT_EQ(err, "") << "what a load meets is its problem's to say";
    ASSERT_EQ(problems.all().size(), 1u);
    EXPECT_EQ(problems.all()[0].reason, "not a class file: it begins with CA FE BA BF, not CA FE BA BE");
    EXPECT_FALSE(isClassCached("lookup/Beta"));

    writeFile(dir + "/lookup/Beta.class", fixtureClass("lookup/Beta"));
    ClassFileLoader fixed;
    fixed.loadClass(tree, "lookup.Beta", "", Unheard());
    EXPECT_TRUE(tree);
}

TEST(ClassPath, ModuleHintJoinsTheClassPathBeforeTheParse)
{
    const std::string jar = fixtures() + "/jarred.jar";
    classPathOf({});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "jarred.Delta", jar, Unheard());
    ASSERT_TRUE(tree);
    EXPECT_EQ(loader.getModulePath(), jar);
    EXPECT_TRUE(contains(classPathEntries(), jar));
    EXPECT_TRUE(isClassCached("jarred/Gamma")) << "the super interface is found through the hint";
}

TEST(ClassPath, ModulePathNamesTheLastArchiveTried)
{
    const std::string dir = makeTempDir();
    const std::string jar = dir + "/a.jar";
    writeFile(jar, readFile(fixtures() + "/jarred.jar"));
    ::mkdir((dir + "/b").c_str(), 0755);
    ::mkdir((dir + "/b/lookup").c_str(), 0755);
    writeFile(dir + "/b/lookup/Beta.class", fixtureClass("lookup/Beta"));
    classPathOf({dir + "/b", jar});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "lookup.Beta", "", Unheard());
    ASSERT_TRUE(tree);
    EXPECT_EQ(loader.getModulePath(), jar);
}

TEST(ClassPath, ArchiveEntriesMatchWithoutRegardToCaseAndPathsKeepTheirCase)
{
    const std::string dir = makeTempDir();
    const std::string zip = dir + "/Fixtures.ZIP";
    makeZip(zip, {{"LOOKUP/ALPHA.CLASS", fixtureClass("lookup/Alpha"), true},
                  {"Lookup/beta.Class", fixtureClass("lookup/Beta"), false}});
    classPathOf({zip});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "lookup.Alpha", "", Unheard());
    ASSERT_TRUE(tree);
    EXPECT_EQ(loader.getClassName(), "lookup/Alpha");
    EXPECT_EQ(loader.getModulePath(), zip);
    EXPECT_TRUE(isClassCached("lookup/Beta"));
    EXPECT_EQ(classPathEntries(), std::vector<std::string>{zip}) << "no lower-cased twin joins the class path";
}

TEST(ClassPath, AnArchiveRewrittenBetweenLookupsIsReadAfresh)
{
    const std::string dir = makeTempDir();
    const std::string zip = dir + "/changing.zip";
    makeZip(zip, {{"lookup/Beta.class", fixtureClass("lookup/Beta"), true}});
    classPathOf({zip});
    ClassFileLoader first;
    antlr::RefAST tree;
    first.loadClass(tree, "lookup.Beta", "", Unheard());
    ASSERT_TRUE(tree);

    // Replaced by a different file: the entry moved and another class joined it.
    ::unlink(zip.c_str());
    makeZip(zip, {{"padding.txt", std::vector<unsigned char>(5000, 'x'), false},
                  {"lookup/Alpha.class", fixtureClass("lookup/Alpha"), false},
                  {"lookup/Beta.class", fixtureClass("lookup/Beta"), false}});
    removeCachedClass("lookup.Beta");
    ClassFileLoader second;
    second.loadClass(tree, "lookup.Alpha", "", Unheard());
    EXPECT_TRUE(tree);
    EXPECT_TRUE(isClassCached("lookup/Beta"));
}

// A class in several entries of the class path is taken from the first, folders and archives
// mixed, also when a copy joins an entry after the first lookups (a folder's new file, an
// archive rewritten). Each copy of lookup/Beta is told by its minor version, the entry's place.
TEST(ClassPath, AClassInSeveralEntriesIsTakenFromTheFirst)
{
    const std::string dir = makeTempDir();
    // In search order: a folder, an archive, a folder, a module archive, an archive.
    const std::vector<std::string> entries = {dir + "/0", dir + "/1.jar", dir + "/2", dir + "/3.jmod",
                                              dir + "/4.jar"};
    const auto copy = [](int place) {
        std::vector<unsigned char> bytes = fixtureClass("lookup/Beta");
        bytes[5] = static_cast<unsigned char>(place);
        return bytes;
    };
    // Puts a copy of the class in each entry of `holders` and nothing else in the others.
    const auto fill = [&](const std::vector<int>& holders) {
        for (int place = 0; place < static_cast<int>(entries.size()); ++place) {
            const std::string& entry = entries[static_cast<std::size_t>(place)];
            const bool holds = std::count(holders.begin(), holders.end(), place) != 0;
            if (place == 0 || place == 2) {
                ::mkdir(entry.c_str(), 0755);
                ::mkdir((entry + "/lookup").c_str(), 0755);
                ::unlink((entry + "/lookup/Beta.class").c_str());
                if (holds)
                    writeFile(entry + "/lookup/Beta.class", copy(place));
                continue;
            }
            ::unlink(entry.c_str());
            const std::string prefix = place == 3 ? "classes/" : "";
            std::vector<ZipItem> items = {{prefix + "other/Thing.class", fixtureClass("lookup/Alpha"), true}};
            if (holds)
                items.push_back({prefix + (place == 4 ? "LOOKUP/beta.class" : "lookup/Beta.class"), copy(place), true});
            makeZip(entry, items);
        }
    };
    const auto load = [](int& place, std::string& module) {
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, "lookup.Beta", "", Unheard());
        place = tree ? loader.version[1] : -1;
        module = loader.getModulePath();
    };
    struct Case {
        std::vector<int> holders;
        int taken;               // -1: not found
        int module;              // the last archive a walk through the entries tried; -1: none
        std::vector<int> joiners; // copies added after the first lookup
        int takenThen;
    };
    const Case cases[] = {
        {{1, 4}, 1, 1, {0}, 0},       {{2, 4}, 2, 1, {}, 2},     {{0, 1}, 0, -1, {}, 0},
        {{4}, 4, 4, {2}, 2},          {{3, 4}, 3, 3, {1}, 1},    {{2}, 2, 1, {}, 2},
        {{}, -1, 4, {3}, 3},          {{1, 2}, 1, 1, {}, 1},
    };
    for (const Case& c : cases) {
        std::string holders;
        for (int h : c.holders)
            holders += std::to_string(h) + " ";
        SCOPED_TRACE("held by " + holders);
        fill(c.holders);
        classPathOf(entries);
        ASSERT_EQ(classPathEntries(), entries);
        int place;
        std::string module;
        load(place, module);
        EXPECT_EQ(place, c.taken);
        EXPECT_EQ(module, c.module < 0 ? "" : entries[static_cast<std::size_t>(c.module)]);
        // A second lookup, through what the first one learnt, finds the same.
        removeCachedClass("lookup.Beta");
        load(place, module);
        EXPECT_EQ(place, c.taken);

        std::vector<int> now = c.holders;
        now.insert(now.end(), c.joiners.begin(), c.joiners.end());
        fill(now);
        removeCachedClass("lookup.Beta");
        load(place, module);
        EXPECT_EQ(place, c.takenThen);
    }
}

std::size_t openDescriptors()
{
    std::size_t n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d) != nullptr)
            ++n;
        ::closedir(d);
    }
    return n;
}

// More archives than may stay open (a JDK's modules): lookups that miss an archive use its
// index without opening it again, and a file that is no archive is tried once.
TEST(ClassPath, ManyArchivesAreOpenedOnceEachWithBoundedHandles)
{
    const std::string dir = makeTempDir();
    std::vector<std::string> entries;
    char name[32];
    for (int i = 0; i < 99; ++i) {
        std::snprintf(name, sizeof name, "/m%03d.jar", i);
        makeZip(dir + name, {{"other/Thing" + std::to_string(i) + ".class", fixtureClass("lookup/Beta"), true}});
        entries.push_back(dir + name);
    }
    makeZip(dir + "/m099.jar", {{"lookup/Alpha.class", fixtureClass("lookup/Alpha"), true},
                                {"lookup/Beta.class", fixtureClass("lookup/Beta"), true}});
    entries.push_back(dir + "/m099.jar");
    writeFile(dir + "/m050x.jar", std::vector<unsigned char>(300, 'x'));
    entries.push_back(dir + "/m050x.jar");
    classPathOf(entries);

    const std::size_t descriptors = openDescriptors();
    for (int round = 0; round < 10; ++round) {
        removeCachedClass("lookup.Alpha");
        removeCachedClass("lookup.Beta");
        ClassFileLoader loader, miss;
        antlr::RefAST tree;
        loader.loadClass(tree, "lookup.Alpha", "", Unheard());
        ASSERT_TRUE(tree) << "round " << round;
        EXPECT_TRUE(isClassCached("lookup/Beta"));
        miss.loadClass(tree, "lookup.Missing", "", Unheard());
        EXPECT_FALSE(tree);
        EXPECT_LE(openDescriptors(), descriptors + 64) << "round " << round;
    }
    // Each file once for its index, and the one read from once more for its handle.
    EXPECT_EQ(archive::openingCount(), entries.size() + 1);

    // A changed archive is read afresh once archives are to be looked at again, even when its
    // file is open (its old file then still is, unlinked).
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_EQ(archive::readEntry(entries[0], "other/Thing0.class", bytes, error), archive::ReadResult::Ok);
    ::unlink(entries[0].c_str());
    makeZip(entries[0], {{"padding.txt", std::vector<unsigned char>(100, 'p'), false},
                         {"other/Other.class", fixtureClass("lookup/Beta"), true}});
    archive::recheckArchives();
    EXPECT_EQ(archive::readEntry(entries[0], "other/Thing0.class", bytes, error), archive::ReadResult::NoEntry);
    EXPECT_EQ(archive::readEntry(entries[0], "other/Other.class", bytes, error), archive::ReadResult::Ok);
}

// An archive that is there but cannot be opened (every file descriptor taken) says why, and
// the class in it is reported with that reason rather than as not on the class path. Its
// state passes: with descriptors free again, it is opened and read. The same holds for an
// archive whose index was read before the descriptors ran out: it holds no descriptor until
// its first read.
TEST(ClassPath, AnArchiveThatCannotBeOpenedSaysWhyAndIsTriedAgain)
{
    if (const std::string why = NoDescriptorsLeft::unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const std::string dir = makeTempDir();
    const std::string zip = dir + "/unopened.jar";
    makeZip(zip, {{"lookup/Beta.class", fixtureClass("lookup/Beta"), true}});
    for (const bool indexedFirst : {false, true}) {
        SCOPED_TRACE(indexedFirst ? "indexed before" : "not indexed before");
        archive::clearIndexCache();
        removeCachedClass("lookup.Beta");
        classPathOf({zip});
        if (indexedFirst)
            archive::indexArchives({zip});

        NoDescriptorsLeft none;
        // The loader first: it finds the class through the index of the class path's names.
        ClassLoadProblems problems;
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, "lookup.Beta", "", problems);
        std::vector<unsigned char> bytes;
        std::string error;
        const archive::ReadResult read = archive::readEntry(zip, "lookup/Beta.class", bytes, error);
        const std::string readError = error;
        none.giveBack();

        // The limit to raise is named with the system's reason.
        const std::string reason = std::string("the archive cannot be opened: ") + std::strerror(EMFILE) +
                                   " (at most " + std::to_string(none.limit()) +
                                   " files may be open: raise the limit, ulimit -n)";
        EXPECT_EQ(read, archive::ReadResult::Unopened);
        EXPECT_EQ(readError, reason);
        EXPECT_FALSE(tree);
        ASSERT_EQ(problems.all().size(), 1u);
        EXPECT_EQ(problems.all()[0].text(), "lookup.Beta: " + zip + ": " + reason);

        EXPECT_EQ(archive::readEntry(zip, "lookup/Beta.class", bytes, error), archive::ReadResult::Ok) << error;
        loader.loadClass(tree, "lookup.Beta", "", Unheard());
        EXPECT_TRUE(tree);
    }
}

// The archives kept open give their descriptors back when the process has none left, and keep
// no more than a share of what the limit of open files allows: a class path of many archives
// leaves room for the files a run writes.
TEST(ClassPath, ArchivesKeptOpenGiveWayWhenDescriptorsRunShort)
{
    const std::string dir = makeTempDir();
    std::vector<std::string> zips;
    for (int i = 0; i < 12; ++i) {
        zips.push_back(dir + "/kept" + std::to_string(i) + ".jar");
        makeZip(zips.back(), {{"lookup/Beta.class", fixtureClass("lookup/Beta"), true}});
    }
    const auto openDescriptors = [] {
        int n = 0;
        if (DIR* d = ::opendir("/proc/self/fd")) {
            while (::readdir(d) != nullptr)
                ++n;
            ::closedir(d);
        }
        return n - 3; // ".", ".." and the listing's own
    };
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    archive::clearIndexCache();
    rlimit low = old;
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 512);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<unsigned char> bytes;
    std::string error;
    // Under a limit of 31 files at most seven files stay open, however many archives were read,
    // a runtime image's among them.
    rlimit tight = low;
    tight.rlim_cur = std::min<rlim_t>(low.rlim_cur, 31);
    const int before = openDescriptors();
    ASSERT_LT(before + 1, static_cast<int>(tight.rlim_cur)) << "the test process holds too many files already";
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    EXPECT_EQ(archive::readEntry(std::string(MODEL_IMAGE_HOME) + "/lib/modules", "java/lang/Object.class", bytes,
                                 error),
              archive::ReadResult::Ok)
        << error;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(archive::readEntry(zips[i], "lookup/Beta.class", bytes, error), archive::ReadResult::Ok) << error;
    EXPECT_LE(openDescriptors() - before, 7);

    // Every other descriptor taken: the next archive is still read, with one the cache gave back.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        held.push_back(fd);
    const archive::ReadResult read = archive::readEntry(zips[11], "lookup/Beta.class", bytes, error);
    for (int fd : held)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(read, archive::ReadResult::Ok) << error;
    archive::clearIndexCache();
}

// The index of an archive's entries, in shapes a writer may give it: entry comments and extra
// fields in the directory, an archive comment, data before the archive (whose positions the
// directory does not count), the 64-bit records. Every entry is found with its bytes.
TEST(ClassPath, ArchiveIndexesOfEveryShapeFindEveryEntry)
{
    struct Shape {
        const char* name;
        std::size_t before; // bytes of other data ahead of the archive
        bool extras;        // comments and extra fields on the entries, an archive comment
        int zip64;
    };
    const Shape shapes[] = {
        {"plain", 0, false, 0},
        {"extras", 0, true, 0},
        {"data before", 300, true, 0},
        {"64-bit records", 0, true, 1},
    };
    const std::string dir = makeTempDir();
    const std::vector<unsigned char> alpha = fixtureClass("lookup/Alpha"), beta = fixtureClass("lookup/Beta");
    for (const Shape& shape : shapes) {
        const std::string zip = dir + "/" + shape.name + ".jar";
        zipFile z = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(z, nullptr);
        const char extra[] = {'\x34', '\x12', 4, 0, 'a', 'b', 'c', 'd'}; // one field: id 0x1234, 4 bytes
        int i = 0;
        for (const auto* bytes : {&alpha, &beta, &alpha}) {
            const std::string name = i == 0   ? "lookup/Alpha.class"
                                     : i == 1 ? "lookup/Beta.class"
                                              : "Other/Alpha.class";
            zip_fileinfo info;
            std::memset(&info, 0, sizeof info);
            ASSERT_EQ(zipOpenNewFileInZip64(z, name.c_str(), &info, shape.extras ? extra : nullptr,
                                            shape.extras ? sizeof extra : 0, shape.extras ? extra : nullptr,
                                            shape.extras ? sizeof extra : 0, shape.extras ? "an entry" : nullptr,
                                            Z_DEFLATED, 6, shape.zip64),
                      ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(z, bytes->data(), static_cast<unsigned>(bytes->size())), ZIP_OK);
            ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
            ++i;
        }
        ASSERT_EQ(zipClose(z, shape.extras ? "the archive" : nullptr), ZIP_OK);
        if (shape.before) {
            std::vector<unsigned char> whole(shape.before, 'x');
            const std::vector<unsigned char> archive = readFile(zip);
            whole.insert(whole.end(), archive.begin(), archive.end());
            writeFile(zip, whole);
        }
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_EQ(archive::readEntry(zip, "lookup/Beta.class", bytes, error), archive::ReadResult::Ok) << shape.name;
        EXPECT_TRUE(bytes == beta) << shape.name;
        EXPECT_EQ(archive::readEntry(zip, "other/alpha.class", bytes, error), archive::ReadResult::Ok) << shape.name;
        EXPECT_TRUE(bytes == alpha) << shape.name;
        EXPECT_EQ(archive::readEntry(zip, "lookup/Alpha.class", bytes, error), archive::ReadResult::Ok) << shape.name;
        EXPECT_TRUE(bytes == alpha) << shape.name;
        EXPECT_EQ(archive::readEntry(zip, "lookup/Gamma.class", bytes, error), archive::ReadResult::NoEntry)
            << shape.name << ": " << error;
    }
}

enum class Damage { CrcFlip, DeflateGarbage, ShortData, Oversized };

struct DamageCase {
    Damage damage;
    const char* expected;
};

TEST(ClassPath, DamagedArchiveEntriesAreNotFoundAndReported)
{
    const DamageCase cases[] = {
        {Damage::CrcFlip, "CRC"},
        {Damage::DeflateGarbage, "damaged"},
        {Damage::ShortData, "short"},
        {Damage::Oversized, "too large"},
    };
    for (const DamageCase& c : cases) {
        const std::string dir = makeTempDir();
        const std::string zip = dir + "/a.zip";
        const std::vector<unsigned char> beta = fixtureClass("lookup/Beta");
        makeZip(zip, {{"lookup/Beta.class", beta, c.damage == Damage::DeflateGarbage}});
        std::vector<unsigned char> bytes = readFile(zip);
        const std::size_t local = find(bytes, "PK\x03\x04");
        const std::size_t central = find(bytes, "PK\x01\x02");
        ASSERT_LT(central, bytes.size());
        const std::size_t data = local + 30 + bytes[local + 26] + (bytes[local + 27] << 8) + bytes[local + 28] +
                                 (bytes[local + 29] << 8);
        switch (c.damage) {
        case Damage::CrcFlip:
            bytes[data + 20] ^= 0x55;
            break;
        case Damage::DeflateGarbage:
            for (std::size_t i = 0; i < 16; ++i)
                bytes[data + i] = 0xFF;
            break;
        case Damage::ShortData:
            put32(bytes, local + 22, static_cast<std::uint32_t>(beta.size() + 10));
            put32(bytes, central + 24, static_cast<std::uint32_t>(beta.size() + 10));
            break;
        case Damage::Oversized:
            put32(bytes, local + 22, 0x7FFFFFFF);
            put32(bytes, central + 24, 0x7FFFFFFF);
            break;
        }
        writeFile(zip, bytes);
        // A sound copy further down the class path is found instead.
        const std::string folder = dir + "/b";
        ::mkdir(folder.c_str(), 0755);
        ::mkdir((folder + "/lookup").c_str(), 0755);
        writeFile(folder + "/lookup/Beta.class", beta);

        classPathOf({zip});
        testing::internal::CaptureStderr();
        ClassFileLoader loader;
        antlr::RefAST tree;
        ClassLoadProblems problems;
        loader.loadClass(tree, "lookup.Beta", "", problems);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(tree) << c.expected;
        EXPECT_EQ(err, "") << "said once, as the load's problem";
        ASSERT_EQ(problems.all().size(), 1u);
        const ClassLoadProblem& problem = problems.all()[0];
        EXPECT_EQ(problem.location, zip + " (entry lookup/Beta.class)");
        EXPECT_NE(problem.reason.find(c.expected), std::string::npos) << problem.reason;
        for (const char* parsed : {"not a class file", "damaged class file", "cut short"})
            EXPECT_EQ(problem.reason.find(parsed), std::string::npos) << "garbage never reaches the parser: "
                                                                      << problem.reason;

        addClassPathEntry(folder);
        ClassFileLoader fallback;
        testing::internal::CaptureStderr();
        fallback.loadClass(tree, "lookup.Beta", "", Unheard());
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(tree) << c.expected;
    }
}

TEST(ClassPath, ListClassEntries)
{
    std::vector<std::string> list = {"kept"};
    EXPECT_EQ(listClassEntries(fixtures() + "/jarred.jar", list), 2);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"jarred/Delta.class", "jarred/Gamma.class"}));

    const std::string dir = makeTempDir();
    makeZip(dir + "/mixed.zip", {{"a/B.class", fixtureClass("lookup/Beta"), true},
                                 {"META-INF/MANIFEST.MF", {'x'}, true}});
    makeZip(dir + "/noclasses.zip", {{"readme.txt", {'x'}, false}});
    list = {"kept"};
    EXPECT_EQ(listClassEntries(dir + "/mixed.zip", list), 1);
    EXPECT_EQ(list, std::vector<std::string>{"a/B.class"});
    list = {"kept"};
    EXPECT_EQ(listClassEntries(dir + "/noclasses.zip", list), 0);
    EXPECT_EQ(listClassEntries(fixtureClasses(), list), 0);
    EXPECT_EQ(listClassEntries(dir + "/missing.jar", list), 0);
    EXPECT_EQ(listClassEntries("", list), 0);
    EXPECT_EQ(list, std::vector<std::string>{"kept"});

    const std::string jmod = std::string(MODEL_JAVA_HOME) + "/jmods/java.base.jmod";
    int n = listClassEntries(jmod, list);
    EXPECT_GT(n, 1000);
    EXPECT_TRUE(contains(list, "java/lang/Object.class"));
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const std::string& s) { return s.rfind("classes/", 0) != 0; }));
}

TEST(ClassPath, ResetBuildsTheSearchOrderFromTheJreHome)
{
    const std::string home = makeTempDir();
    ::mkdir((home + "/lib").c_str(), 0755);
    ::mkdir((home + "/lib/ext").c_str(), 0755);
    writeFile(home + "/lib/rt.jar", {});
    writeFile(home + "/lib/Charsets.ZIP", {});
    writeFile(home + "/lib/notes.txt", {});
    writeFile(home + "/lib/ext/x.jar", {});
    ::setenv("CLASSPATH", "/cp/one:/cp/two.jar::", 1);
    classPathOf({fixtureClasses()});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "lookup.Beta", "", Unheard());
    ASSERT_TRUE(tree);

    resetClassPath(home);
    ::unsetenv("CLASSPATH");
    EXPECT_EQ(cachedClassCount(), 0u);
    std::vector<std::string> expected = {".",
                                         "/cp/one",
                                         "/cp/two.jar",
                                         home + "/lib",
                                         home + "/lib/Charsets.ZIP",
                                         home + "/lib/ext",
                                         home + "/lib/ext/x.jar",
                                         home + "/lib/javaws",
                                         home + "/lib/rt.jar"};
    EXPECT_EQ(classPathEntries(), expected);

    ::setenv("CLASSPATH", "/cp/one", 1);
    resetClassPath("");
    ::unsetenv("CLASSPATH");
    EXPECT_TRUE(classPathEntries().empty());
}

// A class path list as java reads -cp and CLASSPATH: split at ":", and an empty element (the
// whole list empty, too) is the working folder, where java finds classes for it.
TEST(ClassPath, AListIsSplitAsJavaSplitsIt)
{
    const struct {
        const char* list;
        std::vector<std::string> entries;
    } cases[] = {
        {"a.jar", {"a.jar"}},
        {"a.jar:b/", {"a.jar", "b/"}},
        {"/x/a.jar::/y", {"/x/a.jar", ".", "/y"}},
        {":a.jar", {".", "a.jar"}},
        {"a.jar:", {"a.jar", "."}},
        {"", {"."}},
        {":", {".", "."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(classPathList(c.list), c.entries);
    }
}

// Whether a class is the platform's has one answer for every JDK layout (jmods, a runtime image,
// the older rt.jar), and the classes derived from a platform type are placed outside its package.
TEST(ClassPath, PlatformClassesInEveryJdkLayout)
{
    const std::string old = makeTempDir();
    ::mkdir((old + "/jre").c_str(), 0755);
    ::mkdir((old + "/jre/lib").c_str(), 0755);
    std::filesystem::copy_file(fixtures() + "/jarred.jar", old + "/jre/lib/rt.jar");
    for (const std::string home : {MODEL_JAVA_HOME, MODEL_IMAGE_HOME, MODEL_ZIP_IMAGE_HOME, MODEL_JDK25_HOME}) {
        SCOPED_TRACE(home);
        struct stat st;
        if (::stat((home + "/lib").c_str(), &st) != 0) {
            std::cout << "skipped: no JDK at " << home << "\n";
            continue;
        }
        resetClassPath(home);
        addClassPathEntry(fixtureClasses());
        addClassPathEntry(fixtures() + "/jarred.jar");
        for (const char* platform : {"java.lang.Object", "javax/crypto/Cipher", "sun.nio.ch.Net"})
            EXPECT_TRUE(isPlatformClass(platform)) << platform;
        for (const char* own : {"lookup.Beta", "jarred/Gamma", "no.Such"})
            EXPECT_FALSE(isPlatformClass(own)) << own;
        struct Case {
            const char* input;
            const char* derived;
            const char* placed;
        } const cases[] = {
            {"javax/crypto/Cipher", "javax/crypto/DelegatorCipher", "jni/javax/crypto/DelegatorCipher"},
            {"java/util/List", "java/util/DelegatorList", "jni/java/util/DelegatorList"},
            // A java package is the platform's by its name alone.
            {"java/no/Such", "java/no/DelegatorSuch", "jni/java/no/DelegatorSuch"},
            {"lookup/Beta", "lookup/DelegatorBeta", "lookup/DelegatorBeta"},
            {"jarred/Gamma", "jarred/DelegatorGamma", "jarred/DelegatorGamma"},
            {"javaish/Thing", "javaish/DelegatorThing", "javaish/DelegatorThing"},
            {"", "", ""},
        };
        for (const Case& c : cases)
            EXPECT_EQ(placeDerivedClass(c.input, c.derived), c.placed) << c.input;
    }
    // The older layout: the classes of jre/lib/rt.jar are the platform's, the same archive
    // elsewhere on the class path is not.
    resetClassPath(old);
    EXPECT_TRUE(isPlatformClass("jarred.Gamma"));
    EXPECT_EQ(placeDerivedClass("jarred/Gamma", "jarred/DelegatorGamma"), "jni/jarred/DelegatorGamma");
    resetClassPath("");
    addClassPathEntry(fixtures() + "/jarred.jar");
    EXPECT_FALSE(isPlatformClass("jarred.Gamma"));
    resetClassPath("");
}

TEST(ClassPath, JdkModulesHoldThePlatformClasses)
{
    resetClassPath(MODEL_JAVA_HOME);
    for (const char* name : {"java.lang.Object", "java.util.ArrayList"}) {
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, name, "", Unheard());
        ASSERT_TRUE(tree) << name;
        const std::string module = loader.getModulePath();
        EXPECT_EQ(module.substr(module.size() - std::strlen("/jmods/java.base.jmod")), "/jmods/java.base.jmod");
    }
    EXPECT_TRUE(isClassCached("java/util/AbstractList"));
    EXPECT_TRUE(isClassCached("java/util/List"));
    EXPECT_TRUE(isClassCached("java/io/Serializable"));
}

// The place a home's java.base is named by (the example's session script and Add JDK's check
// take it) is where the class path finds java.lang.Object, in each layout a JDK of today has:
// the module archive, or the runtime image whose module java.base it names.
TEST(ClassPath, JavaBaseIsWhereTheClassPathFindsObject)
{
    for (const std::string home : {MODEL_JAVA_HOME, MODEL_IMAGE_HOME, MODEL_ZIP_IMAGE_HOME, MODEL_JDK25_HOME}) {
        SCOPED_TRACE(home);
        struct stat st;
        if (::stat((home + "/lib").c_str(), &st) != 0) {
            std::cout << "skipped: no JDK at " << home << "\n";
            continue;
        }
        resetClassPath(home);
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, "java.lang.Object", "", Unheard());
        ASSERT_TRUE(tree);
        // A runtime image is one class-path entry; Add Java Classes offers its modules by name.
        std::string expected = nuvix::jdk::javaBaseArchive(home), image, module;
        if (nuvix::jdk::splitImagePath(expected, image, module)) {
            EXPECT_EQ(module, "java.base");
            expected = image;
        }
        EXPECT_EQ(loader.getModulePath(), expected);
    }
    resetClassPath("");
}

// Entries read out of order, near and far from each other and from the directory, each come
// back with its own bytes (the reader keeps the last blocks it read and must never serve the
// wrong one).
TEST(ClassPath, ArchiveEntriesReadInAnyOrderKeepTheirBytes)
{
    const std::string jmod = testsupport::javaBaseModule();
    const std::vector<testsupport::ZipEntry> entries = testsupport::readZipEntries(jmod);
    ASSERT_GT(entries.size(), 100u);
    const std::size_t n = entries.size();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < 40; ++i) {
        order.push_back(i);         // neighbours, in the directory's order
        order.push_back(n - 1 - i); // the far end between each of them
        order.push_back((i * 7919) % n);
    }
    order.push_back(0); // again, after the windows moved on
    for (std::size_t i : order) {
        std::vector<unsigned char> bytes;
        std::string error;
        ASSERT_EQ(archive::readEntry(jmod, entries[i].name, bytes, error), archive::ReadResult::Ok)
            << entries[i].name << ": " << error;
        EXPECT_TRUE(bytes == entries[i].bytes) << entries[i].name;
    }
}

// Threads indexing and reading at once, across more archives than stay open: archives are
// closed and opened again while other threads read theirs, and every entry keeps its bytes.
TEST(ClassPath, ArchiveEntriesReadOnManyThreadsKeepTheirBytes)
{
    archive::clearIndexCache();
    const std::string jmod = testsupport::javaBaseModule();
    const std::vector<testsupport::ZipEntry> module = testsupport::readZipEntries(jmod);
    ASSERT_GT(module.size(), 400u);
    const std::string dir = makeTempDir();
    const std::vector<unsigned char> alpha = fixtureClass("lookup/Alpha"), beta = fixtureClass("lookup/Beta");
    std::vector<std::string> jars;
    for (int i = 0; i < 80; ++i) {
        jars.push_back(dir + "/j" + std::to_string(i) + ".jar");
        makeZip(jars.back(), {{"lookup/Alpha.class", alpha, i % 2 == 0}, {"lookup/Beta.class", beta, true}});
    }
    // Threads that index at once share the work: each archive is opened once.
    std::vector<std::string> all = jars;
    all.push_back(jmod);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] { archive::indexArchives(all); });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    EXPECT_EQ(archive::openingCount(), all.size());

    std::vector<std::string> failures[8];
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::vector<unsigned char> bytes;
            std::string error;
            for (std::size_t i = 0; i < 400; ++i) {
                const testsupport::ZipEntry& entry = module[(i * 31 + static_cast<std::size_t>(t) * 97) % module.size()];
                if (archive::readEntry(jmod, entry.name, bytes, error) != archive::ReadResult::Ok || bytes != entry.bytes)
                    failures[t].push_back(entry.name + " " + error);
                const std::string& jar = jars[(i * 7 + static_cast<std::size_t>(t) * 13) % jars.size()];
                const bool first = (i + static_cast<std::size_t>(t)) % 2 == 0;
                if (archive::readEntry(jar, first ? "lookup/Alpha.class" : "lookup/Beta.class", bytes, error) !=
                        archive::ReadResult::Ok ||
                    bytes != (first ? alpha : beta))
                    failures[t].push_back(jar + " " + error);
                if (archive::readEntry(jar, "lookup/Gamma.class", bytes, error) != archive::ReadResult::NoEntry)
                    failures[t].push_back(jar + ": Gamma found");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& f : failures)
        EXPECT_TRUE(f.empty()) << f.size() << " failures, first: " << f.front();
}

TEST(ClassPath, LoadClassFileAddsItsRoot)
{
    classPathOf({});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClassFile(tree, fixtureClasses() + "/lookup/Alpha.class", Unheard());
    ASSERT_TRUE(tree);
    EXPECT_EQ(loader.getClassName(), "lookup/Alpha");
    EXPECT_EQ(loader.getModulePath(), fixtureClasses());
    EXPECT_TRUE(contains(classPathEntries(), fixtureClasses()));
    EXPECT_TRUE(isClassCached("lookup/Alpha"));
    EXPECT_TRUE(isClassCached("lookup/Beta"));

    const std::string dir = makeTempDir();
    writeFile(dir + "/Wrong.class", fixtureClass("lookup/Alpha"));
    testing::internal::CaptureStderr();
    ClassFileLoader wrong;
    ClassLoadProblems problems;
    wrong.loadClassFile(tree, dir + "/Wrong.class", problems);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(tree);
    EXPECT_EQ(err, "");
    ASSERT_EQ(problems.all().size(), 1u);
    EXPECT_EQ(problems.all()[0].text(), dir + "/Wrong.class: the file does not lie in the folder of its package (a "
                                              "class p.q.C must be read from .../p/q/C.class)");

    testing::internal::CaptureStderr();
    ClassFileLoader missing;
    ClassLoadProblems none;
    missing.loadClassFile(tree, dir + "/lookup/Nothing.class", none);
    err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(tree);
    EXPECT_EQ(err, "");
    ASSERT_EQ(none.all().size(), 1u);
    EXPECT_EQ(none.all()[0].text(), dir + "/lookup/Nothing.class: no such file");
}

TEST(ClassPath, LowerCaseTouchesOnlyAsciiCapitals)
{
    EXPECT_EQ(lowerCase("C:/J2RE/Lib/RT.JAR \xC3\x89"), "c:/j2re/lib/rt.jar \xC3\x89");
}

} // namespace

TEST(ClassPath, LoadProblemsNameTheClassAndTheFile)
{
    const std::string dir = makeTempDir();
    ::mkdir((dir + "/lookup").c_str(), 0755);
    const std::vector<unsigned char> beta = fixtureClass("lookup/Beta");
    writeFile(dir + "/lookup/Empty.class", {});
    writeFile(dir + "/lookup/Garbage.class", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'a', 's', 's'});
    writeFile(dir + "/lookup/Cut.class", std::vector<unsigned char>(beta.begin(), beta.begin() + beta.size() / 2));
    const std::string zip = dir + "/damaged.zip";
    makeZip(zip, {{"lookup/Zipped.class", beta, false}});
    std::vector<unsigned char> bytes = readFile(zip);
    bytes[find(bytes, "PK\x03\x04") + 30 + std::strlen("lookup/Zipped.class") + 20] ^= 0x55;
    writeFile(zip, bytes);
    classPathOf({dir, zip});

    struct Case {
        const char* name;
        std::string location; // empty: not found
        std::string reason;
    } const cases[] = {
        {"lookup.Empty", dir + "/lookup/Empty.class", "the file is empty"},
        {"lookup.Garbage", dir + "/lookup/Garbage.class", "not a class file: it begins with 6E 6F 74 20, not CA FE BA BE"},
        {"lookup.Cut", dir + "/lookup/Cut.class",
         "the file is cut short: it ends after " + std::to_string(beta.size() / 2) + " bytes"},
        {"lookup.Zipped", zip + " (entry lookup/Zipped.class)", "CRC mismatch"},
        {"lookup.Nowhere", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassLoadProblems problems;
        ClassFileLoader loader;
        antlr::RefAST tree;
        testing::internal::CaptureStderr();
        loader.loadClass(tree, c.name, "", problems);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(tree);
        ASSERT_EQ(problems.all().size(), 1u);
        const ClassLoadProblem& p = problems.all()[0];
        EXPECT_EQ(p.className, replaceChar(c.name, '.', '/'));
        EXPECT_EQ(p.location, c.location);
        EXPECT_NE(p.reason.find(c.reason), std::string::npos) << p.reason;
        EXPECT_EQ(p.notFound(), c.location.empty());
        EXPECT_EQ(problems.unreadable().size(), c.location.empty() ? 0u : 1u);
        EXPECT_EQ(p.text().rfind(std::string(c.name) + ": ", 0), 0u) << p.text();
    }

    // A load's super types report to its caller too: Alpha's superclass is missing from a class
    // path that holds only Alpha. One value given to several loads keeps what each met, in order,
    // and a load made beside it with a value of its own adds nothing to it.
    const std::string alone = makeTempDir();
    ::mkdir((alone + "/lookup").c_str(), 0755);
    writeFile(alone + "/lookup/Alpha.class", fixtureClass("lookup/Alpha"));
    classPathOf({alone});
    ClassLoadProblems problems;
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "lookup.Alpha", "", problems);
    EXPECT_TRUE(tree);
    ASSERT_EQ(problems.all().size(), 1u);
    EXPECT_EQ(problems.all()[0].text(), "lookup.Beta: not found on the class path");
    ClassLoadProblems beside;
    ClassFileLoader other;
    antlr::RefAST nothing;
    other.loadClass(nothing, "lookup.Nowhere", "", beside);
    EXPECT_EQ(beside.all().size(), 1u);
    ClassFileLoader missingFile;
    testing::internal::CaptureStderr();
    missingFile.loadClassFile(nothing, alone + "/lookup/None.class", problems);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(problems.all().size(), 2u);
    EXPECT_EQ(problems.all()[1].text(), alone + "/lookup/None.class: no such file");
}

// A class of no members whose super class is java.lang.Object (none where it is that class),
// whose file names it `name`.
std::vector<unsigned char> classNamed(const std::string& name)
{
    testsupport::ClassFileBytes c;
    const bool top = name == "java/lang/Object";
    c.u4(0xCAFEBABE).u2(0).u2(52).u2(top ? 3 : 5).utf8(name).cls(1);
    if (!top)
        c.utf8("java/lang/Object").cls(3);
    c.u2(0x21).u2(2).u2(top ? 0 : 4).u2(0).u2(0).u2(0).u2(0);
    return std::vector<unsigned char>(c.data.begin(), c.data.end());
}

// A file found as one class that names itself another, or by a name no class can have, is
// refused as the virtual machine refuses it ("wrong name", "illegal class name": the latter
// first, by the format check of the constant pool's class names), with the name it holds cut to a
// readable length, and nothing of it is cached.
TEST(ClassPath, AClassFileThatNamesItselfOtherwiseIsRefused)
{
    const std::string dir = makeTempDir();
    for (const char* folder : {"/p", "/q", "/java", "/java/lang"})
        ::mkdir((dir + folder).c_str(), 0755);
    writeFile(dir + "/java/lang/Object.class", classNamed("java/lang/Object")); // the super class of the others
    const std::string zip = dir + "/named.jar";
    const std::string longName = "p/" + std::string(60000, 'x');
    makeZip(zip, {{"q/C2.class", classNamed("q/Other"), true}, {"q/C1.class", classNamed("q/C1"), true}});
    writeFile(dir + "/p/C1.class", classNamed("p/Y\";int evil=1;//"));
    // A NUL as class files hold it (a NUL byte is no text of a class file at all).
    writeFile(dir + "/p/C3.class", classNamed("p/C3\\\n\xC0\x80x"));
    writeFile(dir + "/p/C4.class", classNamed(longName));
    writeFile(dir + "/p/A;B.class", classNamed("p/A;B"));
    writeFile(dir + "/p/E.class", classNamed("p//E"));
    classPathOf({dir, zip});

    const std::string illegalAB = "damaged class file: the constant pool's class #2 has the illegal name \"p/A;B\": the "
                                  "class name \"p/A;B\" at offset 0 holds \";\"";
    struct Case {
        const char* name;
        std::string location;
        std::string reason;
    } const cases[] = {
        {"p.C1", dir + "/p/C1.class",
         "damaged class file: the constant pool's class #2 has the illegal name \"p/Y\";int evil=1;//\": the class "
         "name \"p/Y\";int evil=1;//\" at offset 0 holds \";\""},
        {"q.C2", zip + " (entry q/C2.class)", "wrong name: the file holds the class q/Other"},
        {"p.C3", dir + "/p/C3.class", "wrong name: the file holds the class p/C3\\\\\\n\\xc0\\x80x"},
        {"p.C4", dir + "/p/C4.class",
         "wrong name: the file holds the class p/" + std::string(198, 'x') + "... (60002 bytes)"},
        {"p/A;B", dir + "/p/A;B.class", illegalAB},
        {"p.E", dir + "/p/E.class",
         "damaged class file: the constant pool's class #2 has the illegal name \"p//E\": the class name \"p//E\" at "
         "offset 0 has an empty package or class name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassLoadProblems problems;
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, c.name, "", problems);
        EXPECT_FALSE(tree);
        ASSERT_EQ(problems.all().size(), 1u);
        const ClassLoadProblem& p = problems.all()[0];
        EXPECT_EQ(p.className, replaceChar(c.name, '.', '/'));
        EXPECT_EQ(p.location, c.location);
        EXPECT_EQ(p.reason, c.reason);
        EXPECT_FALSE(isClassCached(c.name));
    }
    // The class of the right name beside them loads.
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "q.C1", "", Unheard());
    EXPECT_TRUE(tree);

    // A class file opened by its path holds the class its path names, and must have a legal name too.
    ClassLoadProblems problems;
    ClassFileLoader byPath;
    byPath.loadClassFile(tree, dir + "/p/A;B.class", problems);
    EXPECT_FALSE(tree);
    ASSERT_EQ(problems.all().size(), 1u);
    EXPECT_EQ(problems.all()[0].text(), dir + "/p/A;B.class: " + illegalAB);
}

// Alpha is cached once parsed although its superclass is missing. A hit answers the tree and
// adds no problem, as before problems were passed by value; a walk of the tree asks for the
// superclass again and so tells its caller of it, on every thread and whichever load parsed.
TEST(ClassPath, ACacheHitAddsNoProblemAndAWalkTellsOfTheMissingSuperType)
{
    const std::string alone = makeTempDir();
    ::mkdir((alone + "/lookup").c_str(), 0755);
    writeFile(alone + "/lookup/Alpha.class", fixtureClass("lookup/Alpha"));
    classPathOf({alone});
    struct NoMembers : MemberReceiver {
        void setIsInterface(bool) override {}
        void addField(const FieldInfo&, unsigned short) override {}
        void addMethod(const MethodInfo&, unsigned short) override {}
        void addConstructor(const MethodInfo&, unsigned short) override {}
    };
    // What one thread's loads of Alpha meet: first load, second load, walk of the second's tree.
    const auto loadTwiceAndWalk = [] {
        std::vector<std::size_t> met;
        ClassLoadProblems first, second, walk;
        antlr::RefAST tree;
        ClassFileLoader().loadClass(tree, "lookup.Alpha", "", first);
        ClassFileLoader().loadClass(tree, "lookup.Alpha", "", second);
        NoMembers members;
        walkClassMembers(members, tree, false, walk);
        for (const ClassLoadProblems* p : {&first, &second, &walk})
            met.push_back(p->all().size());
        met.push_back(walk.all().empty() || walk.all()[0].className != "lookup/Beta" ? 0 : 1);
        return met;
    };
    const std::vector<std::size_t> expected{1, 0, 1, 1};
    EXPECT_EQ(loadTwiceAndWalk(), expected) << "shared cache";
    // The jobs of a run each use a cache of their own; the shared one holds Alpha by now.
    std::vector<std::vector<std::size_t>> seen(3);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            const ParseCacheScope own;
            seen[t] = loadTwiceAndWalk();
        });
    for (std::thread& t : threads)
        t.join();
    for (const std::vector<std::size_t>& s : seen)
        EXPECT_EQ(s, expected) << "scope of its own";
}

TEST(ClassPath, ArchivesThatCannotBeListedSayWhy)
{
    const std::string dir = makeTempDir();
    makeZip(dir + "/good.zip", {{"a/One.class", fixtureClass("lookup/Beta"), true},
                                {"a/Two.class", fixtureClass("lookup/Alpha"), true},
                                {"a/Three.class", fixtureClass("lookup/Beta"), true}});
    const std::vector<unsigned char> good = readFile(dir + "/good.zip");
    writeFile(dir + "/empty.jar", {});
    writeFile(dir + "/garbage.jar", std::vector<unsigned char>(300, 'g'));
    writeFile(dir + "/cut.jar", std::vector<unsigned char>(good.begin(), good.end() - 30));
    // The second central directory header loses its signature: the walk stops there.
    std::vector<unsigned char> damaged = good;
    const std::size_t first = find(damaged, "PK\x01\x02");
    const std::size_t second = first + 4 + static_cast<std::size_t>(
                                   std::search(damaged.begin() + first + 4, damaged.end(), "PK\x01\x02", "PK\x01\x02" + 4) -
                                   (damaged.begin() + first + 4));
    ASSERT_LT(second, damaged.size());
    damaged[second] = 'X';
    writeFile(dir + "/directory.jar", damaged);
    // The first directory entry claims an extra field longer than the rest of the file.
    std::vector<unsigned char> overlong = good;
    overlong[first + 30] = 0xFC;
    overlong[first + 31] = 0xFF;
    writeFile(dir + "/extra.jar", overlong);

    struct Case {
        std::string path;
        const char* reason; // empty: readable
        std::size_t names;
    } const cases[] = {
        {dir + "/good.zip", "", 3},
        {dir + "/missing.jar", "No such file", 0},
        {dir, "not a file", 0},
        {dir + "/empty.jar", "the file is empty", 0},
        {dir + "/garbage.jar", "not a ZIP archive", 0},
        {dir + "/cut.jar", "not a ZIP archive", 0},
        {dir + "/directory.jar", "damaged after 1 entries", 1},
        {dir + "/extra.jar", "damaged after 1 entries", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> names;
        std::string error;
        EXPECT_EQ(archive::listEntries(c.path, names, error), std::string(c.reason).empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(names.size(), c.names);
    }

    // An entry that the damage hides is reported as damaged, not as absent.
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_EQ(archive::readEntry(dir + "/directory.jar", "a/One.class", bytes, error), archive::ReadResult::Ok);
    EXPECT_EQ(archive::readEntry(dir + "/directory.jar", "a/Three.class", bytes, error),
              archive::ReadResult::Corrupt);
    EXPECT_NE(error.find("damaged after 1 entries"), std::string::npos) << error;
}
