// Parse and write back: every class of the platform's base module, of an archive of a
// real library and of javac-compiled fixtures must come out byte for byte as it went in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <minizip/unzip.h>

#include "ParseClass.hpp"
#include "WriteClass.hpp"

namespace {

// Totals for one run; a run passes only if failures stays empty.
struct Outcome {
    size_t classes = 0;
    size_t bytes = 0;
    std::vector<std::string> failures;
};

// Any std::exception from parsing or writing is recorded as a parse failure, so one bad class does
// not end the run.
void roundTrip(const std::string& name, const std::string& data, Outcome& outcome) {
    ++outcome.classes;
    outcome.bytes += data.size();
    try {
        ParsedClass parsed = parseClassBytes(reinterpret_cast<const unsigned char*>(data.data()), data.size());
        std::string written;
        const bool clean = writeClassBytes(parsed.tree, written);
        if (!clean || written != data) {
            // `at` is the first byte that differs, or the shorter length when one output is a
            // prefix of the other; 10 equal bytes out of 12 read "differs at byte 10 of 12
            // (written 10)".
            size_t at = 0;
            while (at < written.size() && at < data.size() && written[at] == data[at])
                ++at;
            std::ostringstream why;
            why << name << ": " << (clean ? "" : "writer errors, ") << "differs at byte " << at << " of "
                << data.size() << " (written " << written.size() << ")";
            outcome.failures.push_back(why.str());
        }
    } catch (const std::exception& e) {
        outcome.failures.push_back(name + ": parse failed: " + e.what());
    }
}

// Every entry of a ZIP archive (a jmod is a ZIP after a 4-byte header) that passes `want`.
bool forEachArchiveEntry(const std::string& path, const std::function<bool(const std::string&)>& want,
                         const std::function<void(const std::string&, const std::string&)>& use) {
    // Answers false if the archive cannot be opened or an entry reads short or fails its CRC
    // check. Entries `want` rejects are never decompressed.
    unzFile zip = unzOpen(path.c_str());
    if (zip == nullptr)
        return false;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info info;
        char name[1024];
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        if (!want(name))
            continue;
        // The buffer is sized to the entry's uncompressed size, so a single read fills it; empty
        // entries skip the read.
        std::string data(info.uncompressed_size, '\0');
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        const int got = data.empty() ? 0 : unzReadCurrentFile(zip, &data[0], static_cast<unsigned>(data.size()));
        // In minizip, closing the current entry reports a CRC mismatch once all its bytes have
        // been read.
        const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
        if (got != static_cast<int>(data.size()) || !crcOk) {
            unzClose(zip);
            return false;
        }
        use(name, data);
    }
    unzClose(zip);
    return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // Compares only the last tail.size() characters; a tail longer than s gives false.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string failureList(const Outcome& o) {
    std::string text;
    // At most 20 failures are listed, so a broad regression gives a bounded message.
    for (size_t i = 0; i < o.failures.size() && i < 20; ++i)
        text += o.failures[i] + "\n";
    return text;
}

TEST(RoundTripTest, EveryClassOfTheBaseModule) {
    Outcome outcome;
    // rfind with position 0 only matches at the start, so this keeps the .class entries under
    // "classes/".
    ASSERT_TRUE(forEachArchiveEntry(
        NUVIX_JAVA_HOME "/jmods/java.base.jmod",
        [](const std::string& n) { return n.rfind("classes/", 0) == 0 && endsWith(n, ".class"); },
        [&](const std::string& n, const std::string& d) { roundTrip(n, d, outcome); }));
    // The lower bounds show that the archive was really walked; an empty walk would otherwise pass
    // with no failures.
    EXPECT_GT(outcome.classes, 5000u);
    EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.size() << " of " << outcome.classes << " classes\n"
                                          << failureList(outcome);
}

TEST(RoundTripTest, EveryClassOfALibraryArchive) {
    Outcome outcome;
    ASSERT_TRUE(forEachArchiveEntry(
        "/usr/share/java/junit4.jar", [](const std::string& n) { return endsWith(n, ".class"); },
        [&](const std::string& n, const std::string& d) { roundTrip(n, d, outcome); }));
    EXPECT_GT(outcome.classes, 100u);
    EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.size() << " of " << outcome.classes << " classes\n"
                                          << failureList(outcome);
}

// Walks the folder recursively and reads every regular .class file whole in binary mode; atLeast
// catches a missing or empty fixture folder.
void roundTripFolder(const std::string& folder, size_t atLeast) {
    Outcome outcome;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".class")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        roundTrip(entry.path().string(), data, outcome);
    }
    EXPECT_GE(outcome.classes, atLeast);
    EXPECT_TRUE(outcome.failures.empty()) << failureList(outcome);
}

TEST(RoundTripTest, CompiledFixturesForOldAndNewClassFiles) {
    // Inner, local and anonymous classes, generics, throws clauses, annotations, long and
    // double constants, stack-map tables, lambdas, switches and string concatenation.
    roundTripFolder(FIXTURE_CLASSES_8, 10);
    // The same at the newest class-file version, with records, sealed types, nest mates
    // and indified string concatenation.
    roundTripFolder(FIXTURE_CLASSES_17, 12);
}

}  // namespace
