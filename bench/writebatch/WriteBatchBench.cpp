// How the cost of a generation run taking its jobs' files grows with its classes: each class is
// a job with a context of its own whose batch holds the class's header and source, and the run
// takes the jobs in order, as it does after its worker threads (the jobs' names and held log
// lines come along). Only the taking is measured; the files are written before and dropped
// after, never committed. Linear growth gives ratios of 2 and 4 against 700 classes.
//
// writebatch_bench [rounds]: prints the median time of each size over the rounds (9), then its
// instructions, counted under callgrind in a run of its own (valgrind must be installed), and
// both ratios against linear.
//
// writebatch_bench --instructions FOLDER: takes each size once, counting each.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GenerationContext.hpp"
#include "Instructions.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const int sizes[] = {700, 1400, 2800};

// The jobs of a run of `classes` classes, each with its files pending in its batch.
bool makeJobs(const GenerationContext& run, const std::string& folder, int classes,
              std::vector<std::unique_ptr<GenerationContext>>& jobs) {
    jobs.clear();
    for (int i = 0; i < classes; ++i) {
        auto job = GenerationContext::forJobOf(run);
        const std::string name = "Class" + std::to_string(i);
        if (!job->writeFiles(folder, {{folder + name + ".h", "// " + name + " header\n"},
                                      {folder + name + ".cpp", "// " + name + " source\n"}}))
            return false;
        job->names.proxiedClassNames.insert("org.example." + name);
        job->names.referencedClassNames.insert("org.example." + name);
        jobs.push_back(std::move(job));
    }
    return true;
}

// Seconds the run takes to take every job; with a label, its instructions are counted under it.
double takeAll(const std::string& folder, int classes, const std::string& label = "") {
    GenerationContext run;
    run.beginBatch(folder);
    std::vector<std::unique_ptr<GenerationContext>> jobs;
    if (!makeJobs(run, folder, classes, jobs)) {
        std::fprintf(stderr, "cannot write the files of %d classes into %s\n", classes, folder.c_str());
        std::exit(1);
    }
    if (!label.empty())
        bench::startCounting();
    const Clock::time_point start = Clock::now();
    for (auto& job : jobs) run.take(*job);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!label.empty())
        bench::stopCounting(label);
    return seconds;
}

std::string label(int classes) { return std::to_string(classes) + " classes"; }

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--instructions") {
        for (int classes : sizes) takeAll(std::string(argv[2]) + "/", classes, label(classes));
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string dir = bench::makeFolder(fs::temp_directory_path().string(), "writebatch-bench-");
    if (dir.empty())
        return 1;
    std::map<int, double> times;
    for (int classes : sizes) {
        std::vector<double> runs;
        for (int r = 0; r < rounds; ++r) runs.push_back(takeAll(dir + "/", classes));
        times[classes] = bench::median(runs);
    }
    const std::map<std::string, double> instructions =
        bench::countInstructions(fs::canonical("/proc/self/exe").string(), {dir});
    const double baseTime = times[sizes[0]];
    const auto baseCount = instructions.find(label(sizes[0]));
    std::printf("%-14s %12s %10s %16s %10s\n", "taking", "time (us)", "/ linear", "instructions (M)", "/ linear");
    for (int classes : sizes) {
        const double linear = double(classes) / sizes[0];
        std::printf("%-14s %12.1f %10.2f", label(classes).c_str(), times[classes] * 1e6, times[classes] / baseTime / linear);
        const auto count = instructions.find(label(classes));
        if (count != instructions.end() && baseCount != instructions.end())
            std::printf(" %16.2f %10.2f", count->second / 1e6, count->second / baseCount->second / linear);
        std::printf("\n");
    }
    std::printf("goal: linear, each ratio against linear near 1 (quadratic: 2 for 1,400, 4 for 2,800)\n");
    fs::remove_all(dir);
    return 0;
}
