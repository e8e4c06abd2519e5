// Parses every class of java.base (bytes read into memory first) and compares with ASM's
// ClassReader building a full ClassNode over the same classes in the same run.
#include "ParseClass.hpp"
#include "ZipEntries.hpp"

#include <antlr/ANTLRException.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    std::string module = testsupport::javaBaseModule();
    std::vector<testsupport::ZipEntry> classes = testsupport::readZipEntries(module);
    std::size_t bytes = 0;
    for (const auto& c : classes)
        bytes += c.bytes.size();

    double best = 1e300;
    std::size_t failures = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& c : classes) {
            try {
                ParsedClass parsed = parseClassBytes(c.bytes.data(), c.bytes.size());
            } catch (const antlr::ANTLRException&) {
                ++failures;
            }
        }
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = s < best ? s : best;
    }
    std::printf("parser: %zu classes, %.1f MB, best of %d rounds %.3f s: %.0f classes/s, %.1f MB/s%s\n", classes.size(),
                bytes / 1e6, rounds, best, classes.size() / best, bytes / 1e6 / best, failures ? " (FAILURES)" : "");

    std::string cmd = std::string(NUVIX_JAVA) + " -cp " ASM_CLASSPATH " AsmParseBench " + module + " " + std::to_string(rounds * 2);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    char line[256] = {0};
    if (!pipe || !std::fgets(line, sizeof line, pipe.get())) {
        std::printf("asm: could not run %s\n", cmd.c_str());
        return 1;
    }
    std::size_t asmClasses = 0, asmBytes = 0;
    double asmBest = 0;
    if (std::sscanf(line, "asm %zu %zu %lf", &asmClasses, &asmBytes, &asmBest) != 3 || asmBest <= 0) {
        std::printf("asm: unexpected output: %s\n", line);
        return 1;
    }
    std::printf("asm ClassReader -> ClassNode: %zu classes, best %.3f s: %.0f classes/s, %.1f MB/s\n", asmClasses, asmBest,
                asmClasses / asmBest, asmBytes / 1e6 / asmBest);
    std::printf("ratio (parser time / asm time): %.2f\n", best / asmBest);
    return failures ? 1 : 0;
}
