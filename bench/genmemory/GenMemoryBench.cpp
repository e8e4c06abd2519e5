// genmemory_bench [rounds]: the peak memory (maximum resident set, as the kernel accounts the
// finished child) and the wall time of nuvix_generate over java.base's public classes, as whole
// processes run in turn in each round:
//  - "named": --jre this machine's JDK and the classes named on the command line;
//  - "--archive": --jre the same JDK and --archive its java.base.jmod, which reads every class
//    of the module to pick the public ones.
// Prints the medians (min-max) and each peak against the goal of 100 MiB.
// The files go to a folder in memory (/dev/shm) where there is one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

Run generate(std::vector<std::string> args, const std::string& parent, const std::string& listing = "/dev/null")
{
    const std::string out = makeFolder(parent, "genmem");
    if (out.empty())
        return Run();
    std::vector<std::string> command = {GENERATE, "--jre", JAVA_HOME_DIR, "--out", out};
    command.insert(command.end(), args.begin(), args.end());
    const Run r = run(command, listing);
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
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
    return 0;
}
