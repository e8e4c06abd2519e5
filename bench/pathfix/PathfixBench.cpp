// pathfix_bench [rounds] [program]: how the setup program's cost grows with the versions its
// JDK key lists, 300 and 3,000 (each with its home, all on this disk): the first run, which
// writes the mirror (a key and two values per version), and a run on its result, which changes
// nothing. Each as a whole process (the median of the rounds, 5; `program` times another build
// of pathfix, to compare), then in instructions under callgrind (valgrind must be installed).
//
// Goals: 3,000 versions in well under a second, at most 0.5 s a run; and a cost that grows with
// the versions, not with their square: 3,000 versions at most 1.5 times the linear growth from
// 300 (10 times), in time and in instructions. A run that replaced the whole file (and synced
// it) for each change took 12 s for 3,000 versions in memory here, a minute on a disk.
//
// pathfix_bench --instructions FOLDER: runs each session once in this process, counting each.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Instructions.hpp"
#include "Pathfix.hpp"
#include "WholeProcess.hpp"
#include "win32/registry.h"

namespace fs = std::filesystem;

namespace {

const int sizes[] = {300, 3000};
constexpr double goalSeconds = 0.5;
constexpr double goalOverLinear = 1.5;

// A JDK key listing `versions` versions, each with its home: a folder with the JVM's library.
std::string jdkOnly(const std::string& home, int versions) {
    std::string text = "Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit]\n\"CurrentVersion\"=\"17.0.0\"\n";
    for (int i = 0; i < versions; ++i)
        text += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\17.0." + std::to_string(i) +
                "]\n\"JavaHome\"=\"" + home + "\"\n";
    return text;
}

std::string registryFile(const std::string& dir, int versions) { return dir + "/jdk-" + std::to_string(versions) + ".reg"; }

void copyFile(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

std::string label(int versions, bool first) {
    return std::to_string(versions) + (first ? " first" : " again");
}

// Both sessions of each size in this process, counted: each as a new process starts, nothing read.
int countSessions(const std::string& dir) {
    for (int versions : sizes) {
        const std::string file = dir + "/counted.reg";
        copyFile(registryFile(dir, versions), file);
        for (bool first : {true, false}) {
            win32::registry::useFileStore(file);
            bench::startCounting();
            runPathfix();
            bench::stopCounting(label(versions, first));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--instructions") return countSessions(argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string program = argc > 2 ? argv[2] : PATHFIX_PROGRAM;
    struct stat st;
    const std::string memory = ::stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp";
    const std::string dir = bench::makeFolder(memory, "pathfix-bench-");
    if (dir.empty()) return 1;
    const std::string home = dir + "/jdk";
    fs::create_directories(home + "/lib/server");
    std::ofstream(home + "/lib/server/libjvm.so") << "";
    for (int versions : sizes) std::ofstream(registryFile(dir, versions), std::ios::binary) << jdkOnly(home, versions);

    std::map<std::string, double> walls;
    for (int versions : sizes) {
        std::vector<double> first, again;
        const std::string file = dir + "/run.reg";
        for (int round = 0; round < rounds; ++round) {
            copyFile(registryFile(dir, versions), file);
            for (std::vector<double>* times : {&first, &again}) {
                const bench::ProcessRun run = bench::runProcess({"/usr/bin/env", "NUVIX_REGISTRY=" + file, program});
                if (run.wall >= 0) times->push_back(run.wall);
            }
        }
        if (first.empty() || again.empty()) {
            std::printf("pathfix failed on %d versions\n", versions);
            fs::remove_all(dir);
            return 1;
        }
        walls[label(versions, true)] = bench::median(first);
        walls[label(versions, false)] = bench::median(again);
    }
    const std::map<std::string, double> counts =
        argc > 2 ? std::map<std::string, double>() : bench::countInstructions(argv[0], {dir});

    int status = 0;
    const double linear = double(sizes[1]) / sizes[0];
    std::printf("%-22s %12s %10s %18s %10s\n", "pathfix", "median (s)", "/ linear", "instructions (M)", "/ linear");
    for (bool first : {true, false}) {
        for (int versions : sizes) {
            const std::string name = label(versions, first);
            const double wall = walls[name];
            const double overLinear = versions == sizes[0] ? 1.0 : wall / walls[label(sizes[0], first)] / linear;
            std::printf("%5d versions, %-6s %12.3f %10.2f", versions, first ? "first" : "again", wall, overLinear);
            const auto count = counts.find(name), base = counts.find(label(sizes[0], first));
            if (count != counts.end() && base != counts.end()) {
                const double countOverLinear = versions == sizes[0] ? 1.0 : count->second / base->second / linear;
                std::printf(" %18.2f %10.2f", count->second / 1e6, countOverLinear);
                if (countOverLinear > goalOverLinear) status = 1;
            }
            std::printf("\n");
            if (wall > goalSeconds || overLinear > goalOverLinear) status = 1;
        }
    }
    std::printf("goals: each run at most %.1f s; 3,000 versions at most %.1f times linear from 300 -> %s\n",
                goalSeconds, goalOverLinear, status == 0 ? "ok" : "over goal");
    fs::remove_all(dir);
    return status;
}
