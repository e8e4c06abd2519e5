// The archive reader on small archives, sound and damaged. A directory entry that claims a long
// extra field running past the end of the file must cost no more than a sound one.
//
// Archives whose records state far more than the file holds: records that all name one
// deflated stream of a class's head and zeros (60 MiB of them, 60 KiB deflated, past what an
// entry may hold; or 15 MiB, within it), 100 records (a 67 KB JAR) or 4,000 (some 300 KB). What
// they cost must grow with the file, not with what the records say: the goal is at most 2 s for
// the whole archive, both through the reader (listed, each entry's head read, then each read
// whole, as the command-line generator's --archive does) and through nuvix_generate --archive
// as a whole process (on every core). The label says whether the goal is met.
//
// What dropping repeated names costs a listing of an archive that has none, the common case:
// each archive listed as the reader lists it, against the same listing without looking for
// repeats (every record's name as it stands), in instructions under callgrind (counted in a run
// of this program of its own, `archive_bench --instructions ARCHIVE...`) and in time. The
// archives: a JAR of 70,000 entries named as a library's classes are, and the build JDK's
// java.base.jmod. The goal: at most 1.05.
#include "ArchiveReader.hpp"
#include "Instructions.hpp"
#include "RecordNames.hpp"
#include "Shell.hpp"
#include "WholeProcess.hpp"
#include "ZipArchive.hpp"
#include "ZipWriter.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The fields that a local header and a directory entry share, from "version needed" to the
// extra field's length: a stored entry of `size` bytes.
void putEntryFields(std::string& out, std::uint32_t crc, std::uint32_t size, std::size_t nameLength, unsigned extra)
{
    put16(out, 10);
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    put32(out, crc);
    put32(out, size);
    put32(out, size);
    put16(out, static_cast<unsigned>(nameLength));
    put16(out, extra);
}

// A ZIP of stored entries; the directory entries claim `directoryExtra` bytes of extra field
// that are not there.
std::string storedZip(int entries, unsigned directoryExtra)
{
    const std::string data = "\xCA\xFE\xBA\xBE";
    const std::uint32_t crc = 0xB51D571D; // of the four bytes above
    std::string zip, directory;
    for (int i = 0; i < entries; ++i) {
        const std::string name = "a/C" + std::to_string(i) + ".class";
        const auto offset = static_cast<std::uint32_t>(zip.size());
        put32(zip, 0x04034b50);
        putEntryFields(zip, crc, data.size(), name.size(), 0);
        zip += name + data;
        put32(directory, 0x02014b50);
        put16(directory, 10); // made by
        putEntryFields(directory, crc, data.size(), name.size(), directoryExtra);
        put16(directory, 0);  // comment length
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, entries);
    put16(zip, entries);
    put32(zip, directory.size());
    put32(zip, directoryOffset);
    put16(zip, 0);
    return zip;
}

std::string writeScratch(const std::string& bytes, const char* tag)
{
    const std::string path = "/tmp/archive_bench_" + std::to_string(::getpid()) + tag + ".jar";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

void listArchive(benchmark::State& state, unsigned directoryExtra)
{
    const std::string path = writeScratch(storedZip(static_cast<int>(state.range(0)), directoryExtra),
                                          directoryExtra != 0 ? "_damaged" : "_sound");
    std::vector<std::string> names;
    std::string error;
    // The names are all there, the extra fields are not; the listing stops at the count.
    if (!archive::listEntries(path, names, error) || names.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError(("the archive does not list as it should: " + error).c_str());
    for (auto _ : state) {
        archive::listEntries(path, names, error);
        benchmark::DoNotOptimize(names.data());
    }
    std::remove(path.c_str());
}

void BM_ListSound(benchmark::State& state) { listArchive(state, 0); }
void BM_ListClaimingAMissingExtraField(benchmark::State& state) { listArchive(state, 0xFFFC); }

// Every entry of a sound archive, read through the kept index and handle.
void BM_ReadEveryEntry(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::string path = writeScratch(storedZip(entries, 0), "_read");
    std::vector<unsigned char> bytes;
    std::string error;
    if (archive::readEntry(path, "a/C0.class", bytes, error) != archive::ReadResult::Ok || bytes.size() != 4)
        state.SkipWithError(("the entry cannot be read: " + error).c_str());
    for (auto _ : state)
        for (int i = 0; i < entries; ++i)
            archive::readEntry(path, "a/C" + std::to_string(i) + ".class", bytes, error);
    std::remove(path.c_str());
    archive::clearIndexCache();
}

constexpr double goalSeconds = 2;

// Records that name one stream of a class's head and `zeros` MiB of zeros; its path.
std::string quotedRecords(int records, int zeros)
{
    std::vector<unsigned char> bytes = testsupport::emptyClass("y/C10000");
    bytes.resize(static_cast<std::size_t>(zeros) << 20);
    std::vector<testsupport::ZipItem> items = {{"y/C10000.class", bytes, true}};
    for (int i = 1; i < records; ++i) {
        testsupport::ZipItem quoted;
        quoted.name = "y/C" + std::to_string(10000 + i) + ".class";
        quoted.dataOf = 0;
        items.push_back(quoted);
    }
    const std::vector<unsigned char> zip = testsupport::zipBytes(items);
    return writeScratch(std::string(zip.begin(), zip.end()),
                        ("_quoted" + std::to_string(records) + "x" + std::to_string(zeros)).c_str());
}

void labelGoal(benchmark::State& state, double worst, std::size_t fileBytes)
{
    state.counters["archive_KB"] = static_cast<double>(fileBytes) / 1000;
    state.counters["worst_s"] = worst;
    state.SetLabel(std::string("goal at most 2 s: ") + (worst <= goalSeconds ? "met" : "NOT MET"));
}

std::size_t fileSize(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

// Through the reader: listed, each head read, each read whole (refused).
void BM_QuotedRecordsRead(benchmark::State& state)
{
    const std::string path = quotedRecords(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        archive::clearIndexCache();
        std::vector<std::string> names;
        std::string error;
        archive::listEntries(path, names, error);
        std::vector<unsigned char> bytes;
        for (const std::string& name : names) {
            archive::readEntryHead(path, name, 4096, bytes, error);
            archive::readEntry(path, name, bytes, error);
        }
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    labelGoal(state, worst, fileSize(path));
    std::remove(path.c_str());
    archive::clearIndexCache();
}

// nuvix_generate --archive over them, a whole process on every core.
void BM_QuotedRecordsGenerate(benchmark::State& state)
{
    const std::string path = quotedRecords(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string out = "/tmp/archive_bench_" + std::to_string(::getpid()) + "_out";
    double worst = 0;
    for (auto _ : state) {
        const bench::ProcessRun run = bench::runProcess({GENERATE, "--out", out, "--archive", path}, "/dev/null", 1);
        if (run.wall < 0) {
            state.SkipWithError("nuvix_generate failed");
            break;
        }
        state.SetIterationTime(run.wall);
        worst = std::max(worst, run.wall);
    }
    labelGoal(state, worst, fileSize(path));
    std::remove(path.c_str());
    std::system(("rm -rf " + shellQuoted(out)).c_str());
}

// The listing with and without looking for repeated names (see the top).
constexpr double repeatCheckGoal = 1.05;
std::string self;

// A JAR of `entries` stored entries of one byte, named as classes of a library's packages (every
// tenth a nested class), in the scattered order of a directory written as the classes were
// compiled.
std::string libraryJar(int entries)
{
    std::vector<testsupport::ZipItem> items(static_cast<std::size_t>(entries));
    const int packages = std::max(1, entries / 100);
    for (int i = 0; i < entries; ++i) {
        char name[96];
        const int package = (i * 7919) % packages;
        std::snprintf(name, sizeof name,
                      i % 10 == 9 ? "org/example/lib%02d/part%03d/Outer%05d$Inner.class"
                                  : "org/example/lib%02d/part%03d/Class%05d.class",
                      package % 7, package, i);
        items[static_cast<std::size_t>(i)].name = name;
        items[static_cast<std::size_t>(i)].bytes = {static_cast<unsigned char>(i)};
    }
    testsupport::ZipShape shape;
    shape.end64 = entries > 0xFFFF;
    const std::vector<unsigned char> zip = testsupport::zipBytes(items, shape);
    return writeScratch(std::string(zip.begin(), zip.end()), ("_library" + std::to_string(entries)).c_str());
}

std::string javaBase() { return std::string(JAVA_HOME_DIR) + "/jmods/java.base.jmod"; }

constexpr int countedListings = 3;

// Under callgrind: each archive's listings counted, with the check and without.
int countListings(int argc, char** argv)
{
    std::vector<std::string> names;
    std::string error;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        // The first listing sets up what later ones reuse (the list's room, the allocator's).
        archive::listEntries(path, names, error);
        ziparchive::listRecordNames(path, names, error);
        bench::startCounting();
        for (int n = 0; n < countedListings; ++n)
            archive::listEntries(path, names, error);
        bench::stopCounting("checked " + path);
        bench::startCounting();
        for (int n = 0; n < countedListings; ++n)
            ziparchive::listRecordNames(path, names, error);
        bench::stopCounting("unchecked " + path);
    }
    return 0;
}

// The instructions of both listings of each archive, and their ratio against the goal.
void BM_RepeatCheckInstructions(benchmark::State& state)
{
    const std::string jar = libraryJar(70000);
    std::vector<std::string> archives = {jar};
    if (::access(javaBase().c_str(), R_OK) == 0)
        archives.push_back(javaBase());
    std::map<std::string, double> counts;
    for (auto _ : state)
        counts = bench::countInstructions(self, archives);
    double worst = 0;
    for (const std::string& path : archives) {
        const std::string name = path == jar ? "jar70000" : "java.base";
        const auto checked = counts.find("checked " + path), unchecked = counts.find("unchecked " + path);
        if (checked == counts.end() || unchecked == counts.end() || unchecked->second <= 0) {
            state.SkipWithError("no instruction counts (is valgrind installed?)");
            break;
        }
        const double ratio = checked->second / unchecked->second;
        state.counters[name + "_checked_Minstr"] = checked->second / countedListings / 1e6;
        state.counters[name + "_unchecked_Minstr"] = unchecked->second / countedListings / 1e6;
        state.counters[name + "_ratio"] = ratio;
        worst = std::max(worst, ratio);
    }
    char label[64];
    std::snprintf(label, sizeof label, "goal at most %.2f: %s", repeatCheckGoal,
                  worst <= repeatCheckGoal ? "met" : "NOT MET");
    state.SetLabel(label);
    std::remove(jar.c_str());
}

// The same listings of the JAR in time.
void listLibrary(benchmark::State& state, bool checked)
{
    const std::string jar = libraryJar(static_cast<int>(state.range(0)));
    std::vector<std::string> names;
    std::string error;
    for (auto _ : state) {
        if (checked)
            archive::listEntries(jar, names, error);
        else
            ziparchive::listRecordNames(jar, names, error);
        benchmark::DoNotOptimize(names.data());
    }
    std::remove(jar.c_str());
}

void BM_ListLibraryJar(benchmark::State& state) { listLibrary(state, true); }
void BM_ListLibraryJarWithoutRepeatCheck(benchmark::State& state) { listLibrary(state, false); }

} // namespace

BENCHMARK(BM_QuotedRecordsRead)->Args({100, 60})->Args({100, 15})->Args({4000, 15})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotedRecordsGenerate)->Args({100, 60})->Args({100, 15})->Args({4000, 15})->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSound)->Arg(1)->Arg(1000);
BENCHMARK(BM_ListClaimingAMissingExtraField)->Arg(1);
BENCHMARK(BM_ReadEveryEntry)->Arg(1000);
BENCHMARK(BM_RepeatCheckInstructions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLibraryJar)->Arg(70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLibraryJarWithoutRepeatCheck)->Arg(70000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--instructions")
        return countListings(argc, argv);
    char resolved[4096];
    const ssize_t length = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    self = length > 0 ? std::string(resolved, static_cast<std::size_t>(length)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
