// The runtime image (lib/modules) of a JDK without jmods: its classes on the class path, in
// listings and by module, the same members as the jmods of the JDK it was made from, and
// damaged images told by name without a crash.
#include "ArchiveReader.hpp"
#include "ClassFileConstants.hpp"
#include "ClassFileHead.hpp"
#include "ClassFileLoader.hpp"
#include "ImageForge.hpp"
#include "MemberWalk.hpp"
#include "RuntimeImage.hpp"
#include "TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <map>
#include <sys/stat.h>
#include "Unheard.hpp"

namespace {

const std::string imageHome = MODEL_IMAGE_HOME;
const std::string zipImageHome = MODEL_ZIP_IMAGE_HOME;
const std::string image = imageHome + "/lib/modules";

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Every member the walker delivers, with the facts of the class's load, as one text per member.
std::vector<std::string> membersOf(const std::string& className)
{
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, className, "", Unheard());
    if (!tree)
        return {"not loaded"};
    std::vector<std::string> out = {loader.getClassName() + " v" + std::to_string(loader.version[3]) +
                                    (loader.isInterface ? " interface" : "") +
                                    (loader.hasNativeMethods ? " natives" : "")};
    RecordingReceiver members;
    walkClassMembers(members, tree, false, Unheard());
    for (const Delivered& d : members.members)
        out.push_back(std::to_string(d.kind) + " " + d.name + d.descriptor + " " + std::to_string(d.flags) + " @" +
                      std::to_string(d.depth));
    return out;
}

// The public classes of java.base's jmod, by internal name.
std::vector<std::string> publicClassesOfJavaBase()
{
    const std::string jmod = std::string(MODEL_JAVA_HOME) + "/jmods/java.base.jmod";
    std::vector<std::string> entries, out;
    listClassEntries(jmod, entries);
    std::vector<unsigned char> bytes;
    std::string error;
    for (const std::string& entry : entries) {
        unsigned flags = 0;
        if (entry == "module-info.class" ||
            archive::readEntry(jmod, "classes/" + entry, bytes, error) != archive::ReadResult::Ok ||
            !headAccessFlags(bytes.data(), bytes.size(), flags) || !(flags & ACC_PUBLIC))
            continue;
        out.push_back(entry.substr(0, entry.size() - 6));
    }
    return out;
}

TEST(RuntimeImage, MembersEqualThoseOfTheJmodsForEveryPublicClassOfJavaBase)
{
    const std::vector<std::string> classes = publicClassesOfJavaBase();
    ASSERT_GT(classes.size(), 2000u);
    std::map<std::string, std::vector<std::string>> fromJmods;
    resetClassPath(MODEL_JAVA_HOME);
    for (const std::string& name : classes)
        fromJmods[name] = membersOf(name);
    EXPECT_EQ(fromJmods["java/lang/String"].front(), "java/lang/String v61 natives");

    // The image uncompressed, and one whose resources jlink compressed with zip.
    for (const std::string& home : {imageHome, zipImageHome}) {
        SCOPED_TRACE(home);
        resetClassPath(home);
        std::size_t differing = 0;
        for (const std::string& name : classes) {
            if (membersOf(name) != fromJmods[name] && ++differing <= 3)
                ADD_FAILURE() << name << " differs";
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST(RuntimeImage, AJdkWithoutJmodsHasItsImageOnTheClassPath)
{
    resetClassPath(imageHome);
    const std::vector<std::string> entries = classPathEntries();
    EXPECT_TRUE(std::count(entries.begin(), entries.end(), image)) << "image not on the class path";
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "java.util.ArrayList", "", Unheard());
    ASSERT_TRUE(tree);
    EXPECT_EQ(loader.getModulePath(), image);
    EXPECT_TRUE(isClassCached("java/lang/Object"));
    EXPECT_TRUE(unreadableImages().empty());
    // Its lib/jrt-fs.jar holds older copies of some of the image's classes: it is left out.
    EXPECT_FALSE(std::count(entries.begin(), entries.end(), imageHome + "/lib/jrt-fs.jar"));

    // Where jmods are there, they are read and the image is not (the same classes, and the output
    // stays what it was).
    resetClassPath(MODEL_JAVA_HOME);
    for (const std::string& entry : classPathEntries())
        EXPECT_EQ(entry.find("lib/modules"), std::string::npos) << entry;
}

TEST(RuntimeImage, ModulesAreListedAndSearchedOneByOne)
{
    std::vector<std::string> modules;
    std::string error;
    ASSERT_TRUE(runtimeimage::listModules(image, modules, error)) << error;
    EXPECT_EQ(modules, std::vector<std::string>{"java.base"});

    std::vector<std::string> whole, base;
    ASSERT_GT(listClassEntries(image, whole), 5000);
    ASSERT_EQ(listClassEntries(image + "/java.base", base), static_cast<int>(whole.size()));
    EXPECT_TRUE(std::count(base.begin(), base.end(), "java/lang/Object.class"));
    std::vector<std::string> untouched = {"kept"};
    EXPECT_EQ(listClassEntries(image + "/java.sql", untouched), 0);
    EXPECT_EQ(untouched, std::vector<std::string>{"kept"});

    // A module named as the place of a class is searched before the class path, like an archive.
    classPathOf({});
    // (A module hint joins the class path for good: the one that finds nothing comes first.)
    for (const auto& [module, found] : {std::pair<std::string, bool>{image + "/java.sql", false},
                                        {image + "/java.base", true},
                                        {image, true}}) {
        SCOPED_TRACE(module);
        removeCachedClass("java.lang.Object");
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, "java.lang.Object", module, Unheard());
        EXPECT_EQ(static_cast<bool>(tree), found);
    }
    // Names are compared without regard to case, as archive entries are.
    std::vector<unsigned char> bytes;
    EXPECT_EQ(archive::readEntry(image, "JAVA/LANG/OBJECT.CLASS", bytes, error), archive::ReadResult::Ok);
    EXPECT_EQ(archive::readEntry(image, "java/lang/NoSuch.class", bytes, error), archive::ReadResult::NoEntry);
}

TEST(RuntimeImage, AFolderNamedLikeAnImageIsStillAFolder)
{
    const std::string dir = makeTempDir();
    const std::string folder = dir + "/lib/modules";
    ::mkdir((dir + "/lib").c_str(), 0755);
    ::mkdir(folder.c_str(), 0755);
    ::mkdir((folder + "/lookup").c_str(), 0755);
    writeFile(folder + "/lookup/Beta.class", readFile(fixtureClasses() + "/lookup/Beta.class"));
    classPathOf({folder});
    ClassFileLoader loader;
    antlr::RefAST tree;
    loader.loadClass(tree, "lookup.Beta", "", Unheard());
    EXPECT_TRUE(tree);
}

// The image's file is kept open as archives' are: given back by releaseOpenArchives (its index
// stays, and the file is opened again at the next read), and when no descriptor is left the read
// says so and the image is tried again once there are, whether or not it was read before.
TEST(RuntimeImage, ItsFileIsKeptAndGivenBackAsArchivesAre)
{
    const std::string base = image + "/java.base";
    std::vector<unsigned char> first, bytes;
    std::string error;
    for (const bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "read before" : "not read before");
        archive::clearIndexCache();
        if (readBefore) {
            ASSERT_EQ(archive::readEntry(base, "java/lang/Object.class", first, error), archive::ReadResult::Ok)
                << error;
            EXPECT_EQ(archive::releaseOpenArchives(), 1u);
            EXPECT_EQ(archive::releaseOpenArchives(), 0u);
            ASSERT_EQ(archive::readEntry(base, "java/lang/Object.class", bytes, error), archive::ReadResult::Ok)
                << error;
            EXPECT_EQ(bytes, first);
            EXPECT_EQ(archive::releaseOpenArchives(), 1u);
        }
        if (!NoDescriptorsLeft::unavailable().empty())
            continue;
        NoDescriptorsLeft none;
        const archive::ReadResult read = archive::readEntry(base, "java/lang/Object.class", bytes, error);
        const std::string readError = error;
        none.giveBack();
        EXPECT_EQ(read, archive::ReadResult::Unopened);
        EXPECT_EQ(readError.rfind(std::string("the runtime image cannot be opened: ") + std::strerror(EMFILE), 0), 0u)
            << readError;
        EXPECT_EQ(archive::readEntry(base, "java/lang/Object.class", bytes, error), archive::ReadResult::Ok) << error;
    }
    if (const std::string why = NoDescriptorsLeft::unavailable(); !why.empty())
        GTEST_SKIP() << "the read with no descriptor left was not tried: " << why;
}

// Each damaged image is one reason naming what is wrong; nothing is read out of it, and the
// process goes on.
TEST(RuntimeImage, DamagedImagesAreToldByName)
{
    const std::vector<unsigned char> sound = readFile(image);
    ASSERT_GT(sound.size(), 1000000u);
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(sound[at] | sound[at + 1] << 8 | sound[at + 2] << 16 | sound[at + 3] << 24);
    };
    const std::size_t slots = le32(16);
    const std::size_t indexSize = 28 + 8 * slots + le32(20) + le32(24);
    const auto withWord = [&](std::size_t at, std::uint32_t value) {
        std::vector<unsigned char> b = sound;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<unsigned char>(value >> (8 * i));
        return b;
    };
    // java.lang.Object's name with one letter changed in the strings: the index no longer
    // leads to it, and it would otherwise only be "not found".
    const std::size_t strings = indexSize - le32(24);
    const std::string object = std::string(1, '\0') + "Object" + std::string(1, '\0');
    const auto named = std::search(sound.begin() + static_cast<long>(strings), sound.begin() + static_cast<long>(indexSize),
                                   object.begin(), object.end());
    ASSERT_NE(named, sound.begin() + static_cast<long>(indexSize));
    std::vector<unsigned char> renamed = sound, garbled = sound;
    renamed[static_cast<std::size_t>(named - sound.begin()) + 1] = 'X';
    garbled[static_cast<std::size_t>(named - sound.begin()) + 6] = 0x90;
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    } const cases[] = {
        {"empty", {}, "not a runtime image (shorter than an image's header)"},
        {"no image", std::vector<unsigned char>(4096, 'x'), "not a runtime image (no image header)"},
        {"other byte order", withWord(0, 0xDADAFECA), "a runtime image of the other byte order"},
        {"format 2", withWord(4, 0x20000), "a runtime image of format 2.0, which is not read here"},
        {"index longer than the file", withWord(24, 0x7fffffff), "damaged runtime image: its index"},
        {"location outside", withWord(28 + 4 * slots, 0xfffffff0), "damaged runtime image: location 0 runs past"},
        {"cut short", std::vector<unsigned char>(sound.begin(), sound.begin() + indexSize + 1000),
         "ends past the end of the file (cut short?)"},
        {"index cut short", std::vector<unsigned char>(sound.begin(), sound.begin() + indexSize / 2),
         "damaged runtime image: its index"},
        {"a name changed", renamed, "Xbject.class) is not where its index leads"},
        {"a name garbled", garbled, "names a text that is not UTF-8"},
        {"every slot at one location", withWord(28 + 4 * slots + 4, le32(28 + 4 * slots)),
         "damaged runtime image: location 1 ("},
    };
    const std::string dir = makeTempDir();
    ::mkdir((dir + "/lib").c_str(), 0755);
    ::mkdir((dir + "/lib/server").c_str(), 0755);
    const std::string damaged = dir + "/lib/modules";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(damaged, c.bytes);
        archive::clearIndexCache();
        std::vector<std::string> names;
        std::string error;
        EXPECT_FALSE(archive::listEntries(damaged, names, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::vector<unsigned char> bytes;
        EXPECT_EQ(archive::readEntry(damaged, "java/lang/Object.class", bytes, error), archive::ReadResult::NoArchive);
        EXPECT_TRUE(bytes.empty());

        resetClassPath(dir);
        ClassFileLoader loader;
        antlr::RefAST tree;
        loader.loadClass(tree, "java.lang.Object", "", Unheard());
        EXPECT_FALSE(tree);
        const std::vector<std::string> unreadable = unreadableImages();
        ASSERT_EQ(unreadable.size(), 1u);
        EXPECT_EQ(unreadable[0].rfind(damaged + ": ", 0), 0u) << unreadable[0];
    }
}

// A resource whose compression is damaged is one unreadable entry; the others still read.
TEST(RuntimeImage, DamagedCompressedResourcesAreUnreadableEntries)
{
    std::vector<unsigned char> bytes = readFile(zipImageHome + "/lib/modules");
    const std::string dir = makeTempDir();
    ::mkdir((dir + "/lib").c_str(), 0755);
    const std::string copy = dir + "/lib/modules";
    writeFile(copy, bytes);
    std::string error;
    std::vector<unsigned char> object, string;
    ASSERT_EQ(archive::readEntry(copy, "java/lang/Object.class", object, error), archive::ReadResult::Ok) << error;
    // Every byte of the compressed data after the resource headers, flipped.
    for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] == 0xFA && bytes[at + 1] == 0xFA && bytes[at + 2] == 0xFE && bytes[at + 3] == 0xCA) {
            for (std::size_t i = at + 29; i < at + 29 + 16 && i < bytes.size(); ++i)
                bytes[i] ^= 0x5A;
            at += 29 + 16;
        }
    }
    writeFile(copy, bytes);
    archive::clearIndexCache();
    std::vector<unsigned char> read;
    EXPECT_EQ(archive::readEntry(copy, "java/lang/Object.class", read, error), archive::ReadResult::Corrupt);
    EXPECT_NE(error.find("damaged compressed resource"), std::string::npos) << error;
    EXPECT_TRUE(read.empty());
}

// Where this machine has a JDK that ships without jmods, its image is read as it comes.
TEST(RuntimeImage, AJdkOfTodayWithoutJmods)
{
    const std::string home = MODEL_JDK25_HOME;
    if (!exists(home + "/lib/modules"))
        GTEST_SKIP() << "no JDK without jmods at " << home << " (it is not installed on this machine)";
    if (exists(home + "/jmods"))
        GTEST_SKIP() << home << " has jmods: it is not the road under test";
    resetClassPath(home);
    std::vector<std::string> modules;
    std::string error;
    ASSERT_TRUE(runtimeimage::listModules(home + "/lib/modules", modules, error)) << error;
    EXPECT_GT(modules.size(), 50u);
    const std::vector<std::string> string = membersOf("java.lang.String");
    ASSERT_GT(string.size(), 100u);
    for (const char* inherited : {"getClass()Ljava/lang/Class;", "notifyAll()V", "wait(J)V"})
        EXPECT_TRUE(std::any_of(string.begin(), string.end(),
                                [&](const std::string& m) { return m.find(inherited) != std::string::npos; }))
            << inherited;
    std::vector<std::string> sql;
    EXPECT_GT(listClassEntries(home + "/lib/modules/java.sql", sql), 50);
}

// Images made anew from the jlink image's resources, each damaged in one way that only a
// reader that bounds what it holds, or follows compressions only so deep, tells: what is
// refused says why, and what is sound still reads.
TEST(RuntimeImage, ImagesThatWouldMakeTheReaderHoldMuchAreRefused)
{
    std::vector<imageforge::Resource> sound, zipped;
    std::string error;
    ASSERT_TRUE(imageforge::readSmallImage(image, sound, error)) << error;
    ASSERT_TRUE(imageforge::readSmallImage(zipImageHome + "/lib/modules", zipped, error)) << error;
    const auto objectOf = [](std::vector<imageforge::Resource>& rs) -> imageforge::Resource& {
        for (imageforge::Resource& r : rs)
            if (r.base == "Object")
                return r;
        return rs.front();
    };
    std::vector<imageforge::Resource> deep = zipped, two = zipped, shared = sound;
    for (int i = 0; i < 12; ++i)
        imageforge::compressOnce(objectOf(deep), "zip");
    imageforge::compressOnce(objectOf(two), "zip");
    imageforge::compressOnce(objectOf(shared), "compact-cp");
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* indexProblem; // empty: the index reads
        const char* objectProblem; // empty: Object reads
    } const cases[] = {
        // 4,000 locations that name one 40,000-byte package: 160 MB of names from a file of 150 KB.
        {"names far longer than the file", imageforge::sharedParentImage(4000, 40000),
         "damaged runtime image: the names of its locations come to more than", ""},
        {"compressed twelve times over", imageforge::writeImage(deep), "",
         "damaged compressed resource (compressed more than 4 times over)"},
        {"compressed twice", imageforge::writeImage(two), "", ""},
        {"compressed by string sharing", imageforge::writeImage(shared), "", "compressed by \"compact-cp\""},
    };
    std::vector<unsigned char> object;
    ASSERT_EQ(archive::readEntry(image, "java/lang/Object.class", object, error), archive::ReadResult::Ok) << error;
    const std::string dir = makeTempDir();
    ::mkdir((dir + "/lib").c_str(), 0755);
    const std::string made = dir + "/lib/modules";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(made, c.bytes);
        archive::clearIndexCache();
        std::vector<std::string> names;
        const bool listed = archive::listEntries(made, names, error);
        EXPECT_EQ(listed, *c.indexProblem == '\0');
        if (!listed) {
            EXPECT_NE(error.find(c.indexProblem), std::string::npos) << error;
            continue;
        }
        std::vector<unsigned char> bytes;
        const archive::ReadResult read = archive::readEntry(made, "java/lang/Object.class", bytes, error);
        if (*c.objectProblem == '\0') {
            EXPECT_EQ(read, archive::ReadResult::Ok) << error;
            EXPECT_EQ(bytes, object);
        } else {
            EXPECT_EQ(read, archive::ReadResult::Corrupt);
            EXPECT_NE(error.find(c.objectProblem), std::string::npos) << error;
        }
    }
}

} // namespace

