// What compiling one generated proxy costs against a hand-written JNI wrapper of the same class:
// the proxy of java.util.StringJoiner, generated here, and StringJoinerByHand.cpp, each compiled
// as one translation unit with the same flags, counted in instructions under callgrind (the
// compiler and what it runs), which a busy machine does not change. With --peer, a proxy source
// of another generator (an earlier commit's) is counted in the same run, with its own runtime
// headers (--peer-include). Prints each count and its ratio to the hand-written wrapper's against
// the goal: the proxy at most 1.6 of the wrapper.
//
// proxycompile_bench [--flags "COMPILER FLAGS"] [--peer FILE.cpp [--peer-include DIR]]
#include "ClassFileLoader.hpp"
#include "ProxyGenerator.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WholeProcess.hpp"

namespace {

constexpr double goal = 1.6;

std::vector<std::string> split(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Instructions of compiling source (with stdafx.h and its own headers beside it), or -1.
double compileInstructions(const std::string& source, const std::string& runtimeInclude,
                           const std::vector<std::string>& flags, const std::string& scratch)
{
    const std::string profiles = bench::makeFolder(scratch, "cg");
    std::vector<std::string> command = {"/usr/bin/env", "valgrind", "--tool=callgrind", "--trace-children=yes",
                                        "--callgrind-out-file=" + profiles + "/cg.%p", NUVIX_CXX};
    command.insert(command.end(), flags.begin(), flags.end());
    const std::string folder = std::filesystem::path(source).parent_path().string();
    for (const std::string& dir :
         {folder, runtimeInclude, std::string(JNI_INCLUDE), std::string(JNI_INCLUDE) + "/linux"})
        command.push_back("-I" + dir);
    command.insert(command.end(), {"-c", source, "-o", "/dev/null"});
    const bench::ProcessRun run = bench::runProcess(command);
    double total = -1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(profiles, ec)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("summary: ", 0) == 0)
                total = (total < 0 ? 0 : total) + std::atof(line.c_str() + 9);
    }
    std::filesystem::remove_all(profiles, ec);
    return run.wall < 0 ? -1 : total;
}

} // namespace

int main(int argc, char** argv)
{
    std::string flagText = "-std=c++17 -Wall -O1", peer, peerInclude = RUNTIME_INCLUDE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--flags" && !value.empty())
            flagText = value, ++i;
        else if (a == "--peer" && !value.empty())
            peer = value, ++i;
        else if (a == "--peer-include" && !value.empty())
            peerInclude = value, ++i;
        else {
            std::fprintf(stderr, "usage: proxycompile_bench [--flags \"FLAGS\"] [--peer FILE.cpp [--peer-include DIR]]\n");
            return 2;
        }
    }
    const std::string scratch = bench::makeFolder("/tmp", "proxycompile");
    if (scratch.empty())
        return 1;
    resetClassPath(std::string());
    addClassPathEntry(PROXY_JAVA_BASE);
    GenerationContext run;
    ProxyGenerator generator(run, "java.util.StringJoiner");
    if (!generator.writeProxy(scratch + "/", true)) {
        std::fprintf(stderr, "cannot write the proxy of java.util.StringJoiner\n");
        return 1;
    }
    std::ofstream{scratch + "/stdafx.h"};
    if (!peer.empty()) {
        const std::string stdafx = std::filesystem::path(peer).parent_path().string() + "/stdafx.h";
        if (!std::filesystem::exists(stdafx))
            std::ofstream{stdafx};
    }

    const std::vector<std::string> flags = split(flagText);
    std::printf("compiler instructions under callgrind: %s %s\n", NUVIX_CXX, flagText.c_str());
    const double byHand = compileInstructions(BY_HAND, RUNTIME_INCLUDE, flags, scratch);
    const double ours = compileInstructions(scratch + "/java_util_StringJoinerJNIProxy.cpp", RUNTIME_INCLUDE, flags,
                                            scratch);
    const double theirs = peer.empty() ? 0 : compileInstructions(peer, peerInclude, flags, scratch);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (byHand <= 0 || ours <= 0 || (!peer.empty() && theirs <= 0)) {
        std::fprintf(stderr, "a compilation failed, or valgrind is not installed\n");
        return 1;
    }
    std::printf("%-34s %16.0f\n", "hand-written wrapper", byHand);
    std::printf("%-34s %16.0f  %.3f of the wrapper  [goal at most %.1f] %s\n", "java.util.StringJoiner proxy", ours,
                ours / byHand, goal, ours / byHand <= goal ? "ok" : "over goal");
    if (!peer.empty())
        std::printf("%-34s %16.0f  %.3f of the wrapper; ours/peer %.3f\n", "peer proxy", theirs, theirs / byHand,
                    ours / theirs);
    return 0;
}
