// archive_seeds DIR: writes the seeds of the archive fuzzer that a ZIP library does not write:
// a count below its records (as one wrapped at 65,536 is), sizes and offsets in the 64-bit
// extra field, names that differ only in case, a name given twice (the later record listed
// first), end records of another disk (also the 64-bit one), a comment full of end-record
// signatures, a local header whose name differs from the directory's, and entries compressed
// by a method not read or encrypted.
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
        ZipShape laterFirst;
        laterFirst.order = {2, 1, 0};
        writeZip(dir + "/twice.jar",
                 {{"a/B.class", emptyClass("a/B"), true}, {"a/C.txt", {'w'}}, {"a/B.class", emptyClass("a/B", true)}},
                 laterFirst);
        ZipShape disks;
        disks.disk = 1;
        disks.entriesOnDisk = 1;
        writeZip(dir + "/disks.jar", {{"a/B.class", emptyClass("a/B"), true}, {"a/C.txt", {'w'}}}, disks);
        disks.end64 = true;
        writeZip(dir + "/end64.jar", {{"a/B.class", emptyClass("a/B"), true}, {"a/C.txt", {'w'}}}, disks);
        ZipShape comment;
        for (int i = 0; i < 512; ++i)
            comment.comment += std::string("PK\x05\x06", 4);
        writeZip(dir + "/comment.jar", {{"a/B.class", emptyClass("a/B"), true}}, comment);
        ZipItem renamed{"a/B.class", emptyClass("a/B"), true};
        renamed.localName = "a/Bee.class";
        ZipItem method{"a/C.class", emptyClass("a/C"), false};
        method.method = 12;
        ZipItem encrypted{"a/D.class", emptyClass("a/D"), false};
        encrypted.flags = 1;
        writeZip(dir + "/local.jar", {renamed, method, encrypted});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "archive_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
