// Instructions of chosen parts of a benchmark, counted by callgrind: the repeatable figure where
// timings are noisy and this machine's hardware counters are not to be had.
//
// The benchmark runs itself again under valgrind with `--instructions` as its first argument;
// that run counts each part from startCounting to stopCounting, which dumps the count under
// the part's label. The first run reads the dumps back.
#pragma once
#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAVE_CALLGRIND 1
#else
#define BENCH_HAVE_CALLGRIND 0
#endif

#include "WholeProcess.hpp"

namespace bench {

// Counts what runs from startCounting to stopCounting, under the label, when the program runs
// under callgrind; does nothing otherwise.
inline void startCounting()
{
#if BENCH_HAVE_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

inline void stopCounting(const std::string& label)
{
#if BENCH_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(label.c_str());
#else
    (void)label;
#endif
}

// Runs `program --instructions args...` under callgrind and answers the instructions counted in
// each section by its label; empty (with the reason on standard error) when valgrind cannot run
// it or the program was built without callgrind's header.
inline std::map<std::string, double> countInstructions(const std::string& program, const std::vector<std::string>& args)
{
    std::map<std::string, double> counts;
    if (!BENCH_HAVE_CALLGRIND) {
        std::fprintf(stderr, "built without valgrind/callgrind.h: no instruction counts\n");
        return counts;
    }
    const std::string dir = makeFolder("/tmp", "bench-callgrind-");
    if (dir.empty())
        return counts;
    std::vector<std::string> command{"/usr/bin/env", "valgrind", "--tool=callgrind", "--collect-atstart=no",
                                     "--callgrind-out-file=" + dir + "/cg.%p", program, "--instructions"};
    command.insert(command.end(), args.begin(), args.end());
    const ProcessRun run = runProcess(command, "/dev/null");
    if (run.wall < 0)
        std::fprintf(stderr, "valgrind --tool=callgrind %s failed (is valgrind installed?)\n", program.c_str());
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.rfind("cg.", 0) != 0)
                continue;
            std::ifstream in(dir + "/" + name);
            std::string line, label;
            double total = -1;
            const std::string trigger = "desc: Trigger: Client Request: ";
            while (std::getline(in, line)) {
                if (line.rfind(trigger, 0) == 0)
                    label = line.substr(trigger.size());
                else if (line.rfind("summary: ", 0) == 0)
                    total = std::atof(line.c_str() + 9);
            }
            if (!label.empty() && total >= 0)
                counts[label] = total;
            std::remove((dir + "/" + name).c_str());
        }
        closedir(d);
    }
    std::remove(dir.c_str());
    return counts;
}

} // namespace bench
