// classpath_bench [rounds] [jar]: generating every public class of a library (guava by
// default) with nuvix_generate, as whole processes run in turn in each round:
//  - "JDK home": --jre this machine's JDK, whose seventy module archives are on the class path;
//  - "one module": --jre a home whose only module archive is java.base's;
//  - javap -p -s over the same classes, the library on its class path.
// Prints the medians of the wall times, the median of the per-round ratios with the goals
// (JDK home at most 0.5 of javap, at most 1.5 of one module), and the CPU seconds of each.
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
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
    double wall = -1;
    double cpu = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double cpuOf(const struct rusage& r)
{
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Runs the command with its standard output to `output` (or thrown away): wall and CPU
// seconds, wall negative when it failed.
Times run(std::vector<std::string> args, const std::string& output = "/dev/null")
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Times t;
    const auto start = Clock::now();
    pid_t pid;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return t;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    t.cpu = cpuOf(usage);
    // nuvix_generate answers 1 when a class could not be written whole (guava names classes
    // that are not on the machine); only a command line it cannot run (2) or a crash fails.
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        t.wall = wall;
    return t;
}

std::string makeFolder(const std::string& parent, const char* stem)
{
    std::string pattern = parent + "/" + stem + "XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    return dir ? std::string(dir) : std::string();
}

Times generate(const std::string& jre, const std::string& jar, const std::string& parent,
               const std::string& listing = "/dev/null")
{
    const std::string out = makeFolder(parent, "cpbench");
    if (out.empty())
        return Times();
    Times t = run({GENERATE, "--jre", jre, "--out", out, "--archive", jar}, listing);
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string jar = argc > 2 ? argv[2] : GUAVA_JAR;
    struct stat st;
    if (::stat(jar.c_str(), &st) != 0) {
        std::printf("%s is not there (Debian package libguava-java)\n", jar.c_str());
        return 1;
    }
    const std::string memory = ::stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp";
    const std::string scratch = makeFolder(memory, "cphome");
    // A JDK home whose only module archive is java.base's.
    const std::string oneHome = scratch + "/jdk";
    std::filesystem::create_directories(oneHome + "/jmods");
    std::filesystem::create_directories(oneHome + "/lib");
    std::filesystem::create_symlink(std::string(JAVA_HOME_DIR) + "/jmods/java.base.jmod",
                                    oneHome + "/jmods/java.base.jmod");
    std::filesystem::create_symlink(std::string(JAVA_HOME_DIR) + "/lib/server", oneHome + "/lib/server");

    // The classes generated, as the generator names them, are the ones javap is given.
    const std::string listing = scratch + "/generated.txt";
    if (generate(JAVA_HOME_DIR, jar, memory, listing).wall < 0) {
        std::printf("nuvix_generate failed\n");
        return 1;
    }
    std::vector<std::string> classes;
    std::ifstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 10, "generated ") == 0)
            classes.push_back(line.substr(10));
    std::vector<std::string> javap = {JAVAP, "-p", "-s", "-cp", jar};
    javap.insert(javap.end(), classes.begin(), classes.end());

    std::vector<double> home, one, peer, homeCpu, oneCpu, peerCpu, toPeer, toOne;
    for (int r = 0; r < rounds; ++r) {
        // The order turns each round, so that none always runs first on a warm cache.
        Times a, b, c;
        switch (r % 3) {
        case 0:
            a = generate(JAVA_HOME_DIR, jar, memory), b = generate(oneHome, jar, memory), c = run(javap);
            break;
        case 1:
            c = run(javap), a = generate(JAVA_HOME_DIR, jar, memory), b = generate(oneHome, jar, memory);
            break;
        default:
            b = generate(oneHome, jar, memory), c = run(javap), a = generate(JAVA_HOME_DIR, jar, memory);
            break;
        }
        if (a.wall < 0 || b.wall < 0 || c.wall < 0) {
            std::printf("round %d: %s failed\n", r, c.wall < 0 ? "javap" : "nuvix_generate");
            return 1;
        }
        home.push_back(a.wall), one.push_back(b.wall), peer.push_back(c.wall);
        homeCpu.push_back(a.cpu), oneCpu.push_back(b.cpu), peerCpu.push_back(c.cpu);
        toPeer.push_back(a.wall / c.wall), toOne.push_back(a.wall / b.wall);
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);

    const auto spread = [](const std::vector<double>& v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f-%.3f", *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(text);
    };
    std::printf("%s: %zu public classes generated, whole processes, medians of %d rounds (min-max)\n", jar.c_str(),
                classes.size(), rounds);
    std::printf("%-28s %8s %14s %8s\n", "", "wall s", "spread", "CPU s");
    std::printf("%-28s %8.3f %14s %8.3f\n", "generate, JDK home", median(home), spread(home).c_str(),
                median(homeCpu));
    std::printf("%-28s %8.3f %14s %8.3f\n", "generate, one module", median(one), spread(one).c_str(),
                median(oneCpu));
    std::printf("%-28s %8.3f %14s %8.3f\n", "javap -p -s", median(peer), spread(peer).c_str(), median(peerCpu));
    const double p = median(toPeer), o = median(toOne);
    std::printf("JDK home / javap (wall), median of per-round ratios: %.2f (%s)  [goal 0.50] %s\n", p,
                spread(toPeer).c_str(), p <= 0.5 ? "ok" : "over goal");
    std::printf("JDK home / one module (wall), median of per-round ratios: %.2f (%s)  [goal 1.50] %s\n", o,
                spread(toOne).c_str(), o <= 1.5 ? "ok" : "over goal");
    return 0;
}
