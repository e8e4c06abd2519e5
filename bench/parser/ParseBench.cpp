// bench_parser [rounds]: parses every class of java.base (bytes read into memory first) and
// compares with ASM's ClassReader over the same classes, run in the same call. Prints the
// median of the rounds for each, and their ratios. The two sides do not do the same work in
// every row; each row says what it compares:
//  - lazy parse against ASM's full decode: the tree as the parser leaves it (Code bodies
//    checked but kept compact until asked for, as the generator uses it), then dropped,
//    against ClassReader building a full ClassNode (Code decoded into instruction lists).
//    Ours does less: not like for like;
//  - lazy parse against ASM without Code (SKIP_CODE): ours still checks every Code body,
//    ASM skips them: not like for like either, but the nearer peer from the other side;
//  - full tree against ASM's full decode: every node of our tree read as well, so that every
//    kept part is built, then dropped (what a reader of whole trees, the class-file writer,
//    pays), against the full ClassNode: like for like;
//  - trees kept: the heap that the trees of all classes hold when kept as the parse cache keeps
//    them, per class, against the heap that ASM's full ClassNodes of the same classes hold.
#include "ClassFileAST.hpp"
#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/ANTLRException.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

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
double pass(const std::vector<testsupport::ZipEntry>& classes, std::size_t& failures, Each each)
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

// Bytes the allocator has handed out and not taken back.
std::size_t heapInUse() { return mallinfo2().uordblks; }

// Heap bytes per class that the trees of all classes hold while kept.
double keptBytesPerClass(const std::vector<testsupport::ZipEntry>& classes)
{
    std::vector<antlr::RefAST> kept;
    kept.reserve(classes.size());
    const std::size_t before = heapInUse();
    std::size_t failures = 0;
    pass(classes, failures, [&](ParsedClass& p) { kept.push_back(p.tree); });
    return static_cast<double>(heapInUse() - before) / classes.size();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string module = testsupport::javaBaseModule();
    const std::vector<testsupport::ZipEntry> classes = testsupport::readZipEntries(module);
    std::size_t bytes = 0;
    for (const auto& c : classes)
        bytes += c.bytes.size();

    std::vector<double> parseTimes, readTimes;
    std::size_t failures = 0, nodes = 0;
    pass(classes, failures, [](ParsedClass&) {});  // warm-up
    for (int r = 0; r < rounds; ++r) {
        parseTimes.push_back(pass(classes, failures, [](ParsedClass&) {}));
        readTimes.push_back(pass(classes, failures, [&](ParsedClass& p) { nodes += readAll(p.tree); }));
    }
    const double parse = median(parseTimes), read = median(readTimes);
    const double keptBytes = keptBytesPerClass(classes);
    std::printf("parser, lazy parse: %zu classes, %.1f MB, median of %d rounds %.3f s: %.0f classes/s, %.1f MB/s%s\n",
                classes.size(), bytes / 1e6, rounds, parse, classes.size() / parse, bytes / 1e6 / parse,
                failures ? " (FAILURES)" : "");
    std::printf("parser, full tree (every node read): median %.3f s: %.0f classes/s (%.0f nodes per class)\n", read,
                classes.size() / read, static_cast<double>(nodes) / rounds / classes.size());

    const std::string cmd = std::string(NUVIX_JAVA) + " -cp " ASM_CLASSPATH " AsmParseBench " + module + " " +
                            std::to_string(rounds * 2);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    char line[256] = {0};
    if (!pipe || !std::fgets(line, sizeof line, pipe.get())) {
        std::printf("asm: could not run %s\n", cmd.c_str());
        return 1;
    }
    std::size_t asmClasses = 0, asmBytes = 0;
    double asmTime = 0, asmKept = 0, asmSkipCode = 0;
    char asmCheck[16] = {0};
    if (std::sscanf(line, "asm %zu %zu %lf %15s %lf %lf", &asmClasses, &asmBytes, &asmTime, asmCheck, &asmKept,
                    &asmSkipCode) != 6 ||
        asmTime <= 0 || asmKept <= 0 || asmSkipCode <= 0) {
        std::printf("asm: unexpected output: %s\n", line);
        return 1;
    }
    std::printf("asm ClassReader -> ClassNode, full decode: %zu classes, median %.3f s: %.0f classes/s, %.1f MB/s\n",
                asmClasses, asmTime, asmClasses / asmTime, asmBytes / 1e6 / asmTime);
    std::printf("asm ClassReader -> ClassNode, Code skipped (SKIP_CODE): median %.3f s: %.0f classes/s\n",
                asmSkipCode, asmClasses / asmSkipCode);
    std::printf("ratio, lazy parse / asm full decode (ours does less; not like for like): %.2f\n", parse / asmTime);
    std::printf("ratio, lazy parse / asm without Code (ours checks Code, asm skips it; not like for like): %.2f\n",
                parse / asmSkipCode);
    std::printf("ratio, full tree (every node built and read) / asm full decode (like for like): %.2f\n",
                read / asmTime);
    std::printf("trees kept: %.1f KiB per class; asm ClassNodes kept: %.1f KiB per class; ratio %.2f\n",
                keptBytes / 1024, asmKept / 1024, keptBytes / asmKept);
    return failures ? 1 : 0;
}
