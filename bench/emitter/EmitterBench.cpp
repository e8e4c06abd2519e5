// Writes every class of java.base back from its parsed tree and prints the writing speed.
// Usage: emitter_bench [jmod-or-jar] [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <minizip/unzip.h>

#include "ClassFileWriter.hpp"
#include "ParseClass.hpp"

namespace {

// One class taken from the archive: its entry name, its raw bytes, and the tree that main parses
// from them before any timing.
struct Input {
    std::string name;
    std::string bytes;
    antlr::RefAST tree;
};

// A tail longer than s fails the size test first, so s.size() - t.size() never wraps around.
bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Keeps each entry whose name ends in .class. At the first entry whose info, open, read or close
// fails, it stops and keeps what it has already read. It returns true only when at least one class
// was read.
bool readClasses(const char* path, std::vector<Input>& out) {
    unzFile zip = unzOpen(path);
    if (zip == nullptr)
        return false;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info info;
        char name[1024];
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        if (!endsWith(name, ".class"))
            continue;
        Input in{name, std::string(info.uncompressed_size, '\0'), antlr::nullAST};
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        // An empty entry is not read, so got is 0 and matches its size of 0.
        const int got = in.bytes.empty() ? 0 : unzReadCurrentFile(zip, &in.bytes[0], static_cast<unsigned>(in.bytes.size()));
        // A short read counts as a failure, the same as a failed close.
        if (unzCloseCurrentFile(zip) != UNZ_OK || got != static_cast<int>(in.bytes.size()))
            break;
        out.push_back(std::move(in));
    }
    unzClose(zip);
    return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : EMITTER_BENCH_JMOD;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<Input> inputs;
    if (!readClasses(path, inputs)) {
        std::fprintf(stderr, "cannot read classes from %s\n", path);
        return 1;
    }

    size_t total = 0;
    for (Input& in : inputs) {
        // Parsing happens once, outside the timed rounds, so each round times only the writing.
        ParsedClass parsed = parseClassBytes(reinterpret_cast<const unsigned char*>(in.bytes.data()), in.bytes.size());
        in.tree = parsed.tree;
        total += in.bytes.size();
    }

    size_t mismatches = 0;
    int errors = 0;
    double best = 0;
    // A rounds value of 0 or less runs no round, so best stays 0 and no class is compared.
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const Input& in : inputs) {
            std::ostringstream out(std::ios::out | std::ios::binary);
            ClassFileWriter writer(&out);
            writer.classFile(in.tree);
            errors += writer.getErrorCount();
            // Only round 0 compares output with input, so each class counts at most once.
            if (round == 0 && out.str() != in.bytes)
                ++mismatches;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // For example, 20,000,000 bytes written in 0.5 s gives 20 / 0.5 = 40 MB/s.
        const double mbPerSecond = total / 1e6 / seconds;
        if (mbPerSecond > best)
            best = mbPerSecond;
        std::printf("round %d: %zu classes, %.1f MB in %.3f s: %.1f MB/s\n", round + 1, inputs.size(), total / 1e6,
                    seconds, mbPerSecond);
    }
    std::printf("writing: best %.1f MB/s; %zu classes differ from their input; %d writer errors\n", best, mismatches,
                errors);
    // The exit status is 1 when any class differs or any writer error was counted.
    return mismatches == 0 && errors == 0 ? 0 : 1;
}
