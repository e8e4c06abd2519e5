// A class's flags read from its file's head without a parse: every class of java.base answers
// what its parse answers, and a head cut short anywhere before the flags is refused.
#include "ArchiveReader.hpp"
#include "ClassFileHead.hpp"
#include "ClassFileLoader.hpp"
#include "ParseClass.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ClassFileHead, EveryClassOfJavaBaseAnswersWhatItsParseAnswers)
{
    const std::string jmod = MODEL_JAVA_HOME "/jmods/java.base.jmod";
    std::vector<std::string> entries;
    ASSERT_GT(listClassEntries(jmod, entries), 1000);
    std::vector<unsigned char> bytes;
    std::string error;
    for (const std::string& entry : entries) {
        ASSERT_EQ(archive::readEntry(jmod, "classes/" + entry, bytes, error), archive::ReadResult::Ok) << entry;
        unsigned fromHead = 0;
        ASSERT_TRUE(headAccessFlags(bytes.data(), bytes.size(), fromHead)) << entry;
        const ParsedClass parsed = parseClassBytes(bytes.data(), bytes.size());
        EXPECT_EQ(fromHead, classAccessFlags(parsed.tree)) << entry;
    }
}

TEST(ClassFileHead, AHeadCutShortIsRefused)
{
    // A class whose pool holds every kind of entry that java.base's String and Long have.
    const std::string jmod = MODEL_JAVA_HOME "/jmods/java.base.jmod";
    for (const char* entry : {"classes/java/lang/String.class", "classes/java/lang/Long.class"}) {
        std::vector<unsigned char> bytes;
        std::string error;
        ASSERT_EQ(archive::readEntry(jmod, entry, bytes, error), archive::ReadResult::Ok) << entry;
        unsigned flags = 0;
        ASSERT_TRUE(headAccessFlags(bytes.data(), bytes.size(), flags)) << entry;
        // The shortest head that still answers: one byte less is refused, whatever the length.
        std::size_t whole = 10;
        while (!headAccessFlags(bytes.data(), whole, flags))
            ++whole;
        // Cut short, it asks for more of the file (which --archive then reads); no class file's
        // head never does.
        for (std::size_t size = 0; size < whole; ++size) {
            EXPECT_FALSE(headAccessFlags(bytes.data(), size, flags)) << entry << " cut at " << size;
            EXPECT_EQ(readHeadAccessFlags(bytes.data(), size, flags), HeadRead::Short) << entry << " cut at " << size;
        }
        std::vector<unsigned char> notAClass = bytes;
        notAClass[0] = 0xCB;
        EXPECT_FALSE(headAccessFlags(notAClass.data(), notAClass.size(), flags)) << entry;
        EXPECT_EQ(readHeadAccessFlags(notAClass.data(), 3, flags), HeadRead::Malformed) << entry;
    }
}
