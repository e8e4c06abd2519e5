// archive_seeds DIR: writes the seeds of the archive fuzzer that a ZIP library does not write:
// a count below its records (as one wrapped at 65,536 is), sizes and offsets in the 64-bit
// extra field, and names that differ only in case.
#include "ZipWriter.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: archive_seeds DIR\n");
        return 2;
    }
    using namespace testsupport;
    const std::string dir = argv[1];
    try {
        // The fuzzer's inputs are cut at 1 MiB, too short for the 65,537 records of a true wrap:
        // three records stated as one stand for them.
        writeZip(dir + "/wrapped.jar",
                 {{"a/A.txt", {'w'}}, {"a/C.txt", {'w'}, true}, {"a/B.class", emptyClass("a/B"), true}},
                 ZipShape{WideFields::None, "", "", 1});
        writeZip(dir + "/wide.jar",
                 {{"a/B.class", emptyClass("a/B"), true}, {"a/C.class", emptyClass("a/C", true), false}},
                 ZipShape{WideFields::All, "", ""});
        writeZip(dir + "/twins.jar",
                 {{"a/B.class", emptyClass("a/B"), true}, {"a/b.class", emptyClass("a/b", true), true}});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "archive_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
