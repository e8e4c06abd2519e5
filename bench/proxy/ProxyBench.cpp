// proxy_bench [rounds]: proxy generation speed, class loading included, each round starting
// from an empty parse cache.
//  1. The public classes of java.util and java.io (packages only, nested classes included).
//  2. Every public class of java.base, with the JDK's module folder as the class path (as the
//     wizard sets it up), against `javap -p -s` over the same classes in one process; the two
//     run in turn, and the medians and the median of the per-round ratios are printed. The
//     files go to a folder in memory (/dev/shm) where there is one, so that the figure is the
//     generator's own; one more round writes to the disk under /tmp, where the run's files
//     are synced together (one sync of the file system) before they replace the old ones.
#include "ClassFileLoader.hpp"
#include "GeneratedFiles.hpp"
#include "ProxyGenerator.hpp"
#include "PublicClasses.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "WholeProcess.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A fresh folder below `parent`.
std::string makeFolder(const std::string& parent)
{
    std::string pattern = parent + "/proxybenchXXXXXX";
    const char* dir = mkdtemp(pattern.data());
    return dir ? std::string(dir) + "/" : std::string();
}

bool isFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void removeFolder(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Generates every class into a fresh folder below `parent`: the seconds it took, or a
// negative number on failure.
double generate(const std::vector<std::string>& classes, const std::string& javaHome, const std::string& archive,
                const std::string& parent)
{
    const std::string out = makeFolder(parent);
    if (out.empty())
        return -1;
    const auto start = Clock::now();
    resetClassPath(javaHome);
    if (!archive.empty())
        addClassPathEntry(archive);
    bool ok = true;
    // As nuvix_generate does: one sync for the run instead of one per file.
    GenerationContext run;
    run.beginBatch(out);
    for (const std::string& name : classes) {
        ProxyGenerator generator(run, name);
        ok = generator.writeProxy(out, true) && ok;
    }
    ok = generateDefProxies(run, out, true) && ok;
    ok = run.commitBatch() && ok;
    const double s = seconds(start);
    removeFolder(out);
    return ok ? s : -1;
}

// Runs javap -p -s over the classes in one process, its output thrown away: wall seconds.
double javap(const std::vector<std::string>& classes)
{
    std::vector<std::string> args = {JAVAP, "-p", "-s"};
    args.insert(args.end(), classes.begin(), classes.end());
    return bench::runProcess(std::move(args)).wall;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string jmod = PROXY_JAVA_BASE;

    const std::string memory = isFolder("/dev/shm") ? "/dev/shm" : "/tmp";
    std::vector<std::string> some = publicClasses(jmod, {"java/util/", "java/io/"}, false);
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r)
        times.push_back(generate(some, std::string(), jmod, memory));
    if (*std::min_element(times.begin(), times.end()) < 0) {
        std::printf("java.util and java.io: generation failed\n");
        return 1;
    }
    std::printf("files written to %s\n", memory.c_str());
    std::printf("java.util and java.io: %zu classes, median %.3f s, %.0f classes/s\n", some.size(), median(times),
                some.size() / median(times));

    std::vector<std::string> all = publicClasses(jmod, {}, true);
    std::vector<double> ours, peer, ratios;
    for (int r = 0; r < rounds; ++r) {
        const double a = generate(all, PROXY_JAVA_HOME, std::string(), memory);
        const double b = javap(all);
        if (a < 0 || b < 0) {
            std::printf("java.base: %s failed\n", a < 0 ? "generation" : "javap");
            return 1;
        }
        ours.push_back(a);
        peer.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("java.base: %zu public classes, generation median %.3f s (%.0f classes/s)\n", all.size(), median(ours),
                all.size() / median(ours));
    std::printf("javap -p -s over the same classes: median %.3f s (%.0f classes/s)\n", median(peer),
                all.size() / median(peer));
    std::printf("ratio (generation time / javap time), median of %d paired rounds: %.2f\n", rounds, median(ratios));

    if (memory != "/tmp") {
        const double disk = generate(all, PROXY_JAVA_HOME, std::string(), "/tmp");
        if (disk < 0) {
            std::printf("java.base to disk: generation failed\n");
            return 1;
        }
        std::printf("java.base written to the disk under /tmp, one round: %.3f s (%.2f of the javap median)\n", disk,
                    disk / median(peer));
    }
    return 0;
}
