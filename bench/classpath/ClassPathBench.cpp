// classpath_bench [rounds] [jar]: generating every public class of a library (guava by
// default) with nuvix_generate, as whole processes run in turn in each round:
//  - "JDK home": --jre this machine's JDK, whose seventy module archives are on the class path,
//    on every core (the default) and on one thread (--jobs 1);
//  - "one module": --jre a home whose only module archive is java.base's;
//  - "runtime image": --jre a home of the same JDK without jmods, its classes (all its modules)
//    only in its runtime image lib/modules, as most JDKs of today ship;
//  - javap -p -s over the same classes, the library on its class path.
// Then java.base's public classes (--archive java.base.jmod, the JDK home) on every core and on
// one thread, against javap -p -s over the same classes.
// Prints the medians of the wall times with their spread, the median of the per-round ratios
// with the goals (guava: JDK home at most 0.5 of javap, at most 1.5 of one module, and so the
// runtime-image home too; java.base:
// every core at most 0.3 of javap), and the CPU seconds of each.
// The files go to a folder in memory (/dev/shm) where there is one.
//
// classpath_bench --instructions [jar]: the instructions of the same generation (--jobs 1) with
// the JDK home and with the one-module home, each a whole process under callgrind (valgrind
// must be installed), and their ratio against the goal: at most 1.05, as a class is looked up
// once across the class path, not in each of the JDK's seventy archives in turn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "WholeProcess.hpp"

namespace {

using Times = bench::ProcessRun;
using bench::makeFolder;
using bench::median;

// nuvix_generate answers 1 when a class could not be written whole (guava names classes that
// are not on the machine); only a command line it cannot run (2) or a crash fails.
Times run(std::vector<std::string> args, const std::string& output = "/dev/null")
{
    return bench::runProcess(std::move(args), output, 1);
}

// Every public class of the archive, on `jobs` threads (empty: the default, every core).
Times generate(const std::string& jre, const std::string& jar, const std::string& parent,
               const std::string& listing = "/dev/null", const std::string& jobs = std::string())
{
    const std::string out = makeFolder(parent, "cpbench");
    if (out.empty())
        return Times();
    std::vector<std::string> args = {GENERATE, "--jre", jre, "--out", out, "--archive", jar};
    if (!jobs.empty())
        args.insert(args.end(), {"--jobs", jobs});
    Times t = run(args, listing);
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    return t;
}

// The classes the generator names as generated in its listing.
std::vector<std::string> generatedClasses(const std::string& listing)
{
    std::vector<std::string> classes;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 10, "generated ") == 0)
            classes.push_back(line.substr(10));
    return classes;
}

std::string spread(const std::vector<double>& v) { return bench::spread(v, 3); }

// The commands of one comparison, their times round by round.
struct Series {
    const char* name;
    std::function<Times()> command;
    std::vector<double> wall, cpu;
};

// Runs every command once a round, the order turned each round so that none always runs first
// on a warm cache. False when one failed.
bool measure(std::vector<Series>& series, int rounds)
{
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t k = 0; k < series.size(); ++k) {
            Series& s = series[(k + r) % series.size()];
            const Times t = s.command();
            if (t.wall < 0) {
                std::printf("round %d: %s failed\n", r, s.name);
                return false;
            }
            s.wall.push_back(t.wall), s.cpu.push_back(t.cpu);
        }
    }
    return true;
}

void printTimes(const std::vector<Series>& series)
{
    std::printf("%-34s %8s %14s %8s\n", "", "wall s", "spread", "CPU s");
    for (const Series& s : series)
        std::printf("%-34s %8.3f %14s %8.3f\n", s.name, median(s.wall), spread(s.wall).c_str(), median(s.cpu));
}

// The median and spread of the per-round ratios a/b of the wall times, against the goal.
void printRatio(const char* text, const Series& a, const Series& b, double goal)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.wall.size(); ++i)
        ratios.push_back(a.wall[i] / b.wall[i]);
    const double m = median(ratios);
    std::printf("%s (wall), median of per-round ratios: %.2f (%s)  [goal %.2f] %s\n", text, m, spread(ratios).c_str(),
                goal, m <= goal ? "ok" : "over goal");
}

// A JDK home in scratch whose only module archive is java.base's.
std::string makeOneModuleHome(const std::string& scratch, const std::string& javaBase)
{
    const std::string oneHome = scratch + "/jdk";
    std::filesystem::create_directories(oneHome + "/jmods");
    std::filesystem::create_directories(oneHome + "/lib");
    std::filesystem::create_symlink(javaBase, oneHome + "/jmods/java.base.jmod");
    std::filesystem::create_symlink(std::string(JAVA_HOME_DIR) + "/lib/server", oneHome + "/lib/server");
    return oneHome;
}

// The instructions of a whole nuvix_generate run of the archive's public classes on one thread
// with the home, counted by callgrind; negative when it could not run.
double generationInstructions(const std::string& jre, const std::string& jar, const std::string& parent)
{
    const std::string dir = makeFolder(parent, "cpcount");
    if (dir.empty())
        return -1;
    const std::string counts = dir + "/cg.out";
    std::filesystem::create_directories(dir + "/out");
    const Times t = run({"/usr/bin/env", "valgrind", "--tool=callgrind", "--callgrind-out-file=" + counts, GENERATE,
                         "--jre", jre, "--out", dir + "/out", "--archive", jar, "--jobs", "1"});
    double total = -1;
    std::ifstream in(counts);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("summary: ", 0) == 0)
            total = std::atof(line.c_str() + 9);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return t.wall < 0 ? -1 : total;
}

int countInstructions(const std::string& jar, const std::string& javaBase, const std::string& memory)
{
    const std::string scratch = makeFolder(memory, "cphome");
    const std::string oneHome = makeOneModuleHome(scratch, javaBase);
    const double jdk = generationInstructions(JAVA_HOME_DIR, jar, memory);
    const double one = generationInstructions(oneHome, jar, memory);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (jdk < 0 || one < 0) {
        std::printf("nuvix_generate under callgrind failed (is valgrind installed?)\n");
        return 1;
    }
    const double ratio = jdk / one;
    std::printf("%s, --jobs 1, instructions under callgrind\n", jar.c_str());
    std::printf("%-34s %10.1f M\n", "generate, JDK home", jdk / 1e6);
    std::printf("%-34s %10.1f M\n", "generate, one module", one / 1e6);
    std::printf("JDK home / one module (instructions): %.3f  [goal 1.05] %s\n", ratio, ratio <= 1.05 ? "ok" : "over goal");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool instructions = argc > 1 && std::string(argv[1]) == "--instructions";
    const int rounds = argc > 1 && !instructions ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string jar = argc > 2 ? argv[2] : GUAVA_JAR;
    const std::string javaBase = std::string(JAVA_HOME_DIR) + "/jmods/java.base.jmod";
    struct stat st;
    if (::stat(jar.c_str(), &st) != 0) {
        std::printf("%s is not there (Debian package libguava-java)\n", jar.c_str());
        return 1;
    }
    const std::string memory = ::stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp";
    if (instructions)
        return countInstructions(jar, javaBase, memory);
    const std::string scratch = makeFolder(memory, "cphome");
    const std::string oneHome = makeOneModuleHome(scratch, javaBase);
    // The same JDK without jmods: its runtime image alone holds the platform classes.
    const std::string imageHome = scratch + "/image";
    std::filesystem::create_directories(imageHome + "/lib");
    std::filesystem::create_symlink(std::string(JAVA_HOME_DIR) + "/lib/modules", imageHome + "/lib/modules");
    std::filesystem::create_symlink(std::string(JAVA_HOME_DIR) + "/lib/server", imageHome + "/lib/server");

    // The classes generated, as the generator names them, are the ones javap is given.
    const std::string listing = scratch + "/generated.txt";
    const std::string baseListing = scratch + "/java.base.txt";
    if (generate(JAVA_HOME_DIR, jar, memory, listing).wall < 0 ||
        generate(JAVA_HOME_DIR, javaBase, memory, baseListing).wall < 0) {
        std::printf("nuvix_generate failed\n");
        return 1;
    }
    const std::vector<std::string> classes = generatedClasses(listing);
    std::vector<std::string> javap = {JAVAP, "-p", "-s", "-cp", jar};
    javap.insert(javap.end(), classes.begin(), classes.end());
    const std::vector<std::string> baseClasses = generatedClasses(baseListing);
    std::vector<std::string> baseJavap = {JAVAP, "-p", "-s"};
    baseJavap.insert(baseJavap.end(), baseClasses.begin(), baseClasses.end());

    std::vector<Series> library = {
        {"generate, JDK home", [&] { return generate(JAVA_HOME_DIR, jar, memory); }, {}, {}},
        {"generate, one module", [&] { return generate(oneHome, jar, memory); }, {}, {}},
        {"generate, JDK home, --jobs 1", [&] { return generate(JAVA_HOME_DIR, jar, memory, "/dev/null", "1"); }, {}, {}},
        {"javap -p -s", [&] { return run(javap); }, {}, {}},
        {"generate, runtime image home", [&] { return generate(imageHome, jar, memory); }, {}, {}},
    };
    std::vector<Series> base = {
        {"generate, every core", [&] { return generate(JAVA_HOME_DIR, javaBase, memory); }, {}, {}},
        {"generate, --jobs 1", [&] { return generate(JAVA_HOME_DIR, javaBase, memory, "/dev/null", "1"); }, {}, {}},
        {"javap -p -s", [&] { return run(baseJavap); }, {}, {}},
    };
    const bool ok = measure(library, rounds) && measure(base, rounds);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (!ok)
        return 1;

    std::printf("%s: %zu public classes generated, whole processes on %u cores, medians of %d rounds (min-max)\n",
                jar.c_str(), classes.size(), std::thread::hardware_concurrency(), rounds);
    printTimes(library);
    printRatio("JDK home / javap", library[0], library[3], 0.5);
    printRatio("JDK home / one module", library[0], library[1], 1.5);
    printRatio("JDK home, --jobs 1 / javap", library[2], library[3], 0.5);
    printRatio("runtime image home / one module", library[4], library[1], 1.5);
    std::printf("\n%s: %zu public classes generated to disk, whole processes, medians of %d rounds (min-max)\n",
                javaBase.c_str(), baseClasses.size(), rounds);
    printTimes(base);
    printRatio("every core / javap", base[0], base[2], 0.3);
    printRatio("--jobs 1 / javap", base[1], base[2], 0.3);
    return 0;
}
