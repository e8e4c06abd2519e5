// Whole trees of real classes: every class of java.base and of the parser's fixtures, parsed
// and written out node by node, against the same text made by a plain reader of the format.
#include "TreeDump.hpp"

#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/ANTLRException.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Sample {
    std::string name;
    std::vector<unsigned char> bytes;
};

void collectClassFiles(const std::string& dir, std::vector<Sample>& out)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".class")
            out.push_back({entry.path().string(), testsupport::readFileBytes(entry.path().string())});
}

// The entries of the java.base module come first, then each .class file found anywhere under the
// fixtures directory, named by its path.
std::vector<Sample> realClasses()
{
    std::vector<Sample> out;
    for (testsupport::ZipEntry& e : testsupport::readZipEntries(testsupport::javaBaseModule()))
        out.push_back({e.name, std::move(e.bytes)});
    collectClassFiles(FIXTURES_DIR, out);
    return out;
}

} // namespace

TEST(WholeTrees, RealClassesMatchTheReferenceReader)
{
    const std::vector<Sample> classes = realClasses();
    // Guards against a module that could not be read: with too few classes the loop below would
    // pass without checking anything.
    ASSERT_GT(classes.size(), 5000u);
    std::size_t mismatches = 0;
    for (const Sample& c : classes) {
        std::string expected;
        try {
            // If the reference reader fails, that is reported and the parser is not run for this
            // class, so the class never counts as a mismatch.
            expected = referenceDump(c.bytes.data(), c.bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": reference reader: " << e.what();
            continue;
        }
        std::string actual;
        try {
            actual = dumpTree(parseClassBytes(c.bytes.data(), c.bytes.size()).tree);
        } catch (const antlr::ANTLRException& e) {
            ADD_FAILURE() << c.name << ": " << e.toString();
            continue;
        }
        // Every difference is counted, but only the first five print their context, which keeps
        // the log short.
        if (actual != expected && ++mismatches <= 5) {
            std::size_t at = 0;
            while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
                ++at;
            // The printed slice starts up to 80 characters before the first difference. With at
            // 300, both strings print 200 characters from position 220.
            const std::size_t from = at > 80 ? at - 80 : 0;
            ADD_FAILURE() << c.name << ": trees differ at " << at << "\n parser:    " << actual.substr(from, 200)
                          << "\n reference: " << expected.substr(from, 200);
        }
    }
    EXPECT_EQ(mismatches, 0u);
}
