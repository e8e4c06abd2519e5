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
#include "ArchiveReader.hpp"
#include "WholeProcess.hpp"
#include "ZipWriter.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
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
    std::system(("rm -rf '" + out + "'").c_str());
}

} // namespace

BENCHMARK(BM_QuotedRecordsRead)->Args({100, 60})->Args({100, 15})->Args({4000, 15})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotedRecordsGenerate)->Args({100, 60})->Args({100, 15})->Args({4000, 15})->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSound)->Arg(1)->Arg(1000);
BENCHMARK(BM_ListClaimingAMissingExtraField)->Arg(1);
BENCHMARK(BM_ReadEveryEntry)->Arg(1000);
BENCHMARK_MAIN();
