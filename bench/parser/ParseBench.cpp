// bench_parser [rounds]: parses every class of java.base (bytes read into memory first) and
// compares with ASM's ClassReader over the same classes. ASM runs in a JVM of its own that this
// program drives one pass at a time, so that every pass of ours is paired with one of ASM's taken
// right beside it: a ratio is taken per round, and each is printed as the median of the rounds'
// ratios with their spread (the machine is shared; its speed drifts). The rows, and what each
// compares:
//  - lazy parse against ASM's full decode (goal: at most 1.0): the tree as the parser leaves it
//    (Code bodies checked but kept compact until asked for, as the generator uses it), then
//    dropped, against ClassReader building a full ClassNode (Code decoded into instruction
//    lists). Ours does less: not like for like;
//  - lazy parse against ASM without Code (SKIP_CODE): ours still checks every Code body, ASM
//    skips them: not like for like either, but the nearer peer from the other side;
//  - full tree against ASM's full decode (goal: at most 1.5): every node of our tree read as
//    well, so that every kept part is built, then dropped (what a reader of whole trees, the
//    class-file writer, pays), against the full ClassNode: like for like;
//  - trees kept: the heap that the trees of all classes hold when kept as the parse cache keeps
//    them, per class, against the heap that ASM's full ClassNodes of the same classes hold.
//
// bench_parser --only lazy|full [passes]: our side alone, without ASM, for profiles and for
// timing whole processes.
#include "ClassFileAST.hpp"
#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/ANTLRException.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Classes = std::vector<testsupport::ZipEntry>;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::size_t readAll(antlr::RefAST node)
{
    std::size_t n = 0;
    for (; node; node = node->getNextSibling())
        n += 1 + readAll(node->getFirstChild());
    return n;
}

// Seconds for one pass over all classes; failures counted.
template <class Each>
double pass(const Classes& classes, std::size_t& failures, Each each)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& c : classes) {
        try {
            ParsedClass parsed = parseClassBytes(c.bytes.data(), c.bytes.size());
            each(parsed);
        } catch (const antlr::ANTLRException&) {
            ++failures;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Not inlined, so that a profiler can time each pass by its name.
__attribute__((noinline)) double lazyPass(const Classes& classes, std::size_t& failures)
{
    return pass(classes, failures, [](ParsedClass&) {});
}

__attribute__((noinline)) double fullPass(const Classes& classes, std::size_t& failures, std::size_t& nodes)
{
    return pass(classes, failures, [&](ParsedClass& p) { nodes += readAll(p.tree); });
}

// Bytes the allocator has handed out and not taken back.
std::size_t heapInUse() { return mallinfo2().uordblks; }

// Heap bytes per class that the trees of all classes hold while kept.
double keptBytesPerClass(const Classes& classes)
{
    std::vector<antlr::RefAST> kept;
    kept.reserve(classes.size());
    const std::size_t before = heapInUse();
    std::size_t failures = 0;
    pass(classes, failures, [&](ParsedClass& p) { kept.push_back(p.tree); });
    return static_cast<double>(heapInUse() - before) / classes.size();
}

// ASM's side: a JVM running AsmParseBench, one pass per command.
class AsmPeer {
public:
    explicit AsmPeer(const std::string& module)
    {
        int toPeer[2], fromPeer[2];
        if (pipe(toPeer) != 0 || pipe(fromPeer) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toPeer[0], 0);
            dup2(fromPeer[1], 1);
            close(toPeer[0]);
            close(toPeer[1]);
            close(fromPeer[0]);
            close(fromPeer[1]);
            execl(NUVIX_JAVA, NUVIX_JAVA, "-cp", ASM_CLASSPATH, "AsmParseBench", module.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toPeer[0]);
        close(fromPeer[1]);
        m_to = fdopen(toPeer[1], "w");
        m_from = fdopen(fromPeer[0], "r");
    }
    ~AsmPeer()
    {
        if (m_to) {
            std::fputs("quit\n", m_to);
            std::fclose(m_to);
        }
        if (m_from)
            std::fclose(m_from);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }
    AsmPeer(const AsmPeer&) = delete;
    AsmPeer& operator=(const AsmPeer&) = delete;

    // The first line, "ready CLASSES BYTES"; false when the peer did not start.
    bool ready(std::size_t& classes, std::size_t& bytes)
    {
        char line[256];
        return m_from && std::fgets(line, sizeof line, m_from) &&
               std::sscanf(line, "ready %zu %zu", &classes, &bytes) == 2;
    }
    // One command's answer as a number; a negative number when there was none.
    double ask(const char* command)
    {
        if (!m_to || !m_from)
            return -1;
        std::fprintf(m_to, "%s\n", command);
        std::fflush(m_to);
        char line[256];
        double value = -1;
        if (!std::fgets(line, sizeof line, m_from) || std::sscanf(line, "%lf", &value) != 1)
            return -1;
        return value;
    }

private:
    pid_t m_pid = -1;
    FILE* m_to = nullptr;
    FILE* m_from = nullptr;
};

struct Spread {
    double median, min, max;
};

Spread spread(const std::vector<double>& v)
{
    return {median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

void printRatio(const char* what, const std::vector<double>& ratios, double goal)
{
    const Spread s = spread(ratios);
    std::printf("ratio, %s: median %.2f (min %.2f, max %.2f, %zu rounds)", what, s.median, s.min, s.max, ratios.size());
    if (goal > 0)
        std::printf("; goal at most %.1f: %s", goal, s.median <= goal ? "met" : "NOT met");
    std::printf("\n");
}

int onlyOurs(const Classes& classes, const std::string& what, int passes)
{
    std::size_t failures = 0, nodes = 0;
    std::vector<double> times;
    for (int i = 0; i < passes; ++i)
        times.push_back(what == "full" ? fullPass(classes, failures, nodes) : lazyPass(classes, failures));
    const Spread s = spread(times);
    std::printf("parser, %s: %zu classes, %d passes: median %.3f s (min %.3f, max %.3f)%s\n", what.c_str(),
                classes.size(), passes, s.median, s.min, s.max, failures ? " (FAILURES)" : "");
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string module = testsupport::javaBaseModule();
    const Classes classes = testsupport::readZipEntries(module);
    if (argc > 2 && std::strcmp(argv[1], "--only") == 0) {
        const std::string what = argv[2];
        if (what != "lazy" && what != "full") {
            std::fprintf(stderr, "usage: bench_parser [rounds] | --only lazy|full [passes]\n");
            return 2;
        }
        return onlyOurs(classes, what, argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::size_t bytes = 0;
    for (const auto& c : classes)
        bytes += c.bytes.size();

    std::signal(SIGPIPE, SIG_IGN);
    AsmPeer asmPeer(module);
    std::size_t asmClasses = 0, asmBytes = 0;
    if (!asmPeer.ready(asmClasses, asmBytes)) {
        std::printf("asm: could not start %s with AsmParseBench\n", NUVIX_JAVA);
        return 1;
    }

    // Warm-up: the JIT compiles ASM's reader within a few passes; ours warms the caches.
    std::size_t failures = 0, nodes = 0;
    lazyPass(classes, failures);
    for (int i = 0; i < 10; ++i)
        if (asmPeer.ask("full") < 0 || asmPeer.ask("skip") < 0) {
            std::printf("asm: no answer\n");
            return 1;
        }

    // A B A B: each of our passes next to the ASM pass it is compared with.
    std::vector<double> lazyTimes, fullTimes, asmFullTimes, asmSkipTimes;
    std::vector<double> lazyToFull, lazyToSkip, fullToFull;
    for (int r = 0; r < rounds; ++r) {
        const double lazy = lazyPass(classes, failures);
        const double asmFull = asmPeer.ask("full");
        const double full = fullPass(classes, failures, nodes);
        const double asmSkip = asmPeer.ask("skip");
        if (asmFull <= 0 || asmSkip <= 0) {
            std::printf("asm: no answer\n");
            return 1;
        }
        lazyTimes.push_back(lazy);
        fullTimes.push_back(full);
        asmFullTimes.push_back(asmFull);
        asmSkipTimes.push_back(asmSkip);
        lazyToFull.push_back(lazy / asmFull);
        lazyToSkip.push_back(lazy / asmSkip);
        fullToFull.push_back(full / asmFull);
    }
    const double keptBytes = keptBytesPerClass(classes);
    const double asmKept = asmPeer.ask("kept");

    const Spread lazy = spread(lazyTimes), full = spread(fullTimes);
    const Spread asmFull = spread(asmFullTimes), asmSkip = spread(asmSkipTimes);
    std::printf("parser, lazy parse: %zu classes, %.1f MB, median of %d rounds %.3f s (min %.3f, max %.3f): "
                "%.0f classes/s, %.1f MB/s%s\n",
                classes.size(), bytes / 1e6, rounds, lazy.median, lazy.min, lazy.max, classes.size() / lazy.median,
                bytes / 1e6 / lazy.median, failures ? " (FAILURES)" : "");
    std::printf("parser, full tree (every node read): median %.3f s (min %.3f, max %.3f): %.0f classes/s "
                "(%.0f nodes per class)\n",
                full.median, full.min, full.max, classes.size() / full.median,
                static_cast<double>(nodes) / rounds / classes.size());
    std::printf("asm ClassReader -> ClassNode, full decode: %zu classes, median %.3f s (min %.3f, max %.3f): "
                "%.0f classes/s, %.1f MB/s\n",
                asmClasses, asmFull.median, asmFull.min, asmFull.max, asmClasses / asmFull.median,
                asmBytes / 1e6 / asmFull.median);
    std::printf("asm ClassReader -> ClassNode, Code skipped (SKIP_CODE): median %.3f s (min %.3f, max %.3f): "
                "%.0f classes/s\n",
                asmSkip.median, asmSkip.min, asmSkip.max, asmClasses / asmSkip.median);
    printRatio("lazy parse / asm full decode (ours does less; not like for like)", lazyToFull, 1.0);
    printRatio("lazy parse / asm without Code (ours checks Code, asm skips it; not like for like)", lazyToSkip, 0);
    printRatio("full tree (every node built and read) / asm full decode (like for like)", fullToFull, 1.5);
    if (asmKept > 0)
        std::printf("trees kept: %.1f KiB per class; asm ClassNodes kept: %.1f KiB per class; ratio %.2f\n",
                    keptBytes / 1024, asmKept / 1024, keptBytes / asmKept);
    return failures ? 1 : 0;
}
