// genmemory_bench [rounds] [--baseline GENERATOR]: the peak memory (maximum resident set, as the
// kernel accounts the finished child) and the wall time of nuvix_generate over java.base's public
// classes, as whole processes run in turn in each round:
//  - "named": --jre this machine's JDK and the classes named on the command line;
//  - "--archive": --jre the same JDK and --archive its java.base.jmod, which reads every class
//    of the module to pick the public ones.
// Prints the medians (min-max) and each peak against the goal of 100 MiB.
//
// Then a run of many failures: --archive of a JAR of 50,000 public classes that the benchmark
// makes, 25,000 of them cut short after their head, so that each fails with a line of the log
// of its own. Its peak is printed beside that of the 25,000 sound classes alone, with what each
// failed class adds (the difference over 25,000) next to its line of the log. With --baseline,
// the same run of another build's generator (the commit before a change) runs in turn with it,
// and the ratio of the peaks is held against the goal of 1.05.
// The files go to a folder in memory (/dev/shm) where there is one.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <minizip/zip.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "WholeProcess.hpp"

namespace {

constexpr double goalMiB = 100;

using Run = bench::ProcessRun;
using bench::makeFolder;
using bench::median;

std::string spread(const std::vector<double>& v) { return bench::spread(v, 1); }

// 1: some class could not be written whole (java.base names a few classes of other modules);
// only a command line it cannot run (2) or a crash fails.
Run run(std::vector<std::string> args, const std::string& output)
{
    return bench::runProcess(std::move(args), output, 1);
}

Run generate(std::vector<std::string> args, const std::string& parent, const std::string& listing = "/dev/null",
             const std::string& generator = GENERATE, std::uintmax_t* logBytes = nullptr)
{
    const std::string out = makeFolder(parent, "genmem");
    if (out.empty())
        return Run();
    std::vector<std::string> command = {generator, "--jre", JAVA_HOME_DIR, "--out", out};
    command.insert(command.end(), args.begin(), args.end());
    const Run r = run(command, listing);
    std::error_code ec;
    if (logBytes != nullptr)
        *logBytes = std::filesystem::file_size(out + "/NUVIX.LOG", ec);
    std::filesystem::remove_all(out, ec);
    return r;
}

constexpr double goalRatio = 1.05;
constexpr int soundClasses = 25000;
constexpr int failingClasses = 25000;

void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xff);
}

// A public class of that internal name extending java.lang.Object, with no members; cut short
// after its this_class, where the file ends though its head (and so its public flag) is whole.
std::string classBytes(const std::string& name, bool cutShort)
{
    std::string b("\xca\xfe\xba\xbe", 4);
    put16(b, 0), put16(b, 52), put16(b, 5);
    // #1 and #3 the names, #2 and #4 the classes they name.
    unsigned index = 1;
    for (const std::string& text : {name, std::string("java/lang/Object")}) {
        b += '\x01';
        put16(b, static_cast<unsigned>(text.size()));
        b += text;
        b += '\x07';
        put16(b, index);
        index += 2;
    }
    put16(b, 0x21), put16(b, 2);
    if (cutShort)
        return b;
    put16(b, 4);
    for (int i = 0; i < 4; ++i)
        put16(b, 0); // no interfaces, fields, methods or attributes
    return b;
}

// The JAR of the run of failures: the failing classes first, then the sound ones, in packages
// of 500; with `soundOnly`, the sound ones alone.
bool makeFailingArchive(const std::string& path, bool soundOnly)
{
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (z == nullptr)
        return false;
    bool ok = true;
    for (int i = soundOnly ? failingClasses : 0; ok && i < failingClasses + soundClasses; ++i) {
        const bool cut = i < failingClasses;
        char name[96];
        std::snprintf(name, sizeof name, "org/example/genfail%03d/%s%05d", i / 500, cut ? "CutShort" : "Sound", i);
        const std::string bytes = classBytes(name, cut);
        const std::string entry = std::string(name) + ".class";
        zip_fileinfo info{};
        ok = zipOpenNewFileInZip64(z, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) == ZIP_OK &&
             zipWriteInFileInZip(z, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
             zipCloseFileInZip(z) == ZIP_OK;
    }
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

// The run of failures, against the sound classes alone and, when given, the baseline generator.
int failures(int rounds, const std::string& memory, const std::string& baseline)
{
    const std::string scratch = makeFolder(memory, "genfail");
    const std::string failing = scratch + "/failing.jar", sound = scratch + "/sound.jar";
    if (scratch.empty() || !makeFailingArchive(failing, false) || !makeFailingArchive(sound, true)) {
        std::printf("cannot make the archives of the run of failures\n");
        return 1;
    }
    std::vector<double> failingPeak, soundPeak, basePeak, ratio;
    std::uintmax_t logBytes = 0;
    for (int r = 0; r < rounds; ++r) {
        Run f, s, b;
        auto ours = [&] { f = generate({"--archive", failing}, memory, "/dev/null", GENERATE, &logBytes); };
        auto theirs = [&] {
            if (!baseline.empty())
                b = generate({"--archive", failing}, memory, "/dev/null", baseline);
        };
        if (r % 2 == 0)
            ours(), theirs();
        else
            theirs(), ours();
        s = generate({"--archive", sound}, memory);
        if (f.wall < 0 || s.wall < 0 || (!baseline.empty() && b.wall < 0)) {
            std::printf("round %d of the run of failures: nuvix_generate failed\n", r);
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
            return 1;
        }
        failingPeak.push_back(f.peakMiB), soundPeak.push_back(s.peakMiB);
        if (!baseline.empty())
            basePeak.push_back(b.peakMiB), ratio.push_back(f.peakMiB / b.peakMiB);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    const double perFailure = (median(failingPeak) - median(soundPeak)) * 1024 * 1024 / failingClasses;
    std::printf("\n%d classes of which %d fail, --archive, medians of %d rounds (min-max)\n",
                soundClasses + failingClasses, failingClasses, rounds);
    std::printf("%-22s %10s %14s\n", "", "peak MiB", "spread");
    std::printf("%-22s %10.1f %14s\n", "with the failures", median(failingPeak), spread(failingPeak).c_str());
    std::printf("%-22s %10.1f %14s\n", "the sound ones alone", median(soundPeak), spread(soundPeak).c_str());
    if (!baseline.empty())
        std::printf("%-22s %10.1f %14s\n", "baseline, failures", median(basePeak), spread(basePeak).c_str());
    std::printf("each failed class adds %.0f bytes (a whole job's), its line of the log %.0f bytes\n", perFailure,
                static_cast<double>(logBytes) / failingClasses);
    if (baseline.empty()) {
        std::printf("peak memory of the failures against the baseline: not measured (no --baseline given)\n");
        return 0;
    }
    std::printf("peak memory of the failures against the baseline: %.3f (%s)  [goal %.2f] %s\n", median(ratio),
                bench::spread(ratio, 3).c_str(), goalRatio, median(ratio) <= goalRatio ? "ok" : "over goal");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::string baseline;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--baseline" && i + 1 < argc)
            baseline = argv[++i];
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    const std::string jmod = std::string(JAVA_HOME_DIR) + "/jmods/java.base.jmod";
    struct stat st;
    if (::stat(jmod.c_str(), &st) != 0) {
        std::printf("%s is not there\n", jmod.c_str());
        return 1;
    }
    const std::string memory = ::stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp";
    const std::string scratch = makeFolder(memory, "genmemlist");
    const std::string listing = scratch + "/generated.txt";
    // The public classes, as the generator names them, are the ones the other run is given.
    if (generate({"--archive", jmod}, memory, listing).wall < 0) {
        std::printf("nuvix_generate failed\n");
        return 1;
    }
    std::vector<std::string> classes;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 10, "generated ") == 0)
            classes.push_back(line.substr(10));
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);

    std::vector<double> namedPeak, namedWall, archivePeak, archiveWall;
    for (int r = 0; r < rounds; ++r) {
        // The order turns each round, so that neither always runs first.
        Run a, b;
        if (r % 2 == 0)
            a = generate(classes, memory), b = generate({"--archive", jmod}, memory);
        else
            b = generate({"--archive", jmod}, memory), a = generate(classes, memory);
        if (a.wall < 0 || b.wall < 0) {
            std::printf("round %d: nuvix_generate failed\n", r);
            return 1;
        }
        namedPeak.push_back(a.peakMiB), namedWall.push_back(a.wall);
        archivePeak.push_back(b.peakMiB), archiveWall.push_back(b.wall);
    }
    std::printf("java.base: %zu public classes generated, whole processes, medians of %d rounds (min-max)\n",
                classes.size(), rounds);
    std::printf("%-22s %10s %14s %8s %14s\n", "", "peak MiB", "spread", "wall s", "spread");
    std::printf("%-22s %10.1f %14s %8.2f %14s\n", "named, JDK home", median(namedPeak), spread(namedPeak).c_str(),
                median(namedWall), spread(namedWall).c_str());
    std::printf("%-22s %10.1f %14s %8.2f %14s\n", "--archive java.base", median(archivePeak),
                spread(archivePeak).c_str(), median(archiveWall), spread(archiveWall).c_str());
    for (const auto& [what, peak] : {std::pair<const char*, double>{"named", median(namedPeak)},
                                     std::pair<const char*, double>{"--archive", median(archivePeak)}})
        std::printf("peak memory, %s: %.1f MiB  [goal %.0f MiB] %s\n", what, peak, goalMiB,
                    peak <= goalMiB ? "ok" : "over goal");
    return failures(rounds, memory, baseline);
}
