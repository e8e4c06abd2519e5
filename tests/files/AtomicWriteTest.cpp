// Replacing files whole or not at all: new files, replaced files keeping their mode, targets
// that refuse, links written through, pairs that fail together, and write errors of a full
// disk (a file-size limit in a child process); batches of many files synced once at commit.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "files/atomic_write.h"

using namespace nuvix::files;

namespace {

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/atomicwriteXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        const std::string command = "chmod -R u+w '" + dir + "' && rm -rf '" + dir + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void put(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static unsigned modeOf(const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777u : 0u;
    }
    // Every name in the folder: a temporary file left behind shows here.
    std::set<std::string> names() const {
        std::set<std::string> out;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.insert(e->d_name);
            ::closedir(d);
        }
        return out;
    }
    // Runs `body` in a child whose file-size limit fails writes past 4 KiB as a full disk does;
    // the child's exit code, or -1 when it did not exit.
    template <typename Body> static int withFullDisk(Body body) {
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(body());
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    std::string dir;
};

} // namespace

TEST_F(AtomicWrite, NewFileGetsTheModeOfANewFile) {
    const mode_t old = ::umask(027);
    WriteError error;
    const bool ok = writeFile(path("new.txt"), "hello\n", error);
    ::umask(old);
    ASSERT_TRUE(ok) << error.text();
    EXPECT_FALSE(error.failed());
    EXPECT_EQ("hello\n", read(path("new.txt")));
    EXPECT_EQ(0640u, modeOf(path("new.txt")));
    EXPECT_EQ(std::set<std::string>{"new.txt"}, names());
}

TEST_F(AtomicWrite, ReplacedFileKeepsItsMode) {
    put(path("kept.txt"), "old text that is longer than the new\n");
    ASSERT_EQ(0, ::chmod(path("kept.txt").c_str(), 0604));
    WriteError error;
    ASSERT_TRUE(writeFile(path("kept.txt"), "new\n", error)) << error.text();
    EXPECT_EQ("new\n", read(path("kept.txt")));
    EXPECT_EQ(0604u, modeOf(path("kept.txt")));
    EXPECT_EQ(std::set<std::string>{"kept.txt"}, names());
}

TEST_F(AtomicWrite, TargetsThatRefuseAreLeftAsTheyWere) {
    put(path("readonly.txt"), "keep me\n");
    ASSERT_EQ(0, ::chmod(path("readonly.txt").c_str(), 0444));
    ASSERT_EQ(0, ::mkdir(path("folder").c_str(), 0755));
    struct Case {
        std::string target;
        std::string reasonPart;
    } const cases[] = {
        {path("readonly.txt"), "read-only"},
        {path("folder"), "folder"},
        {path("missing/file.txt"), "No such file or directory"},
        {"/dev/full", "not a regular file"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        WriteError error;
        EXPECT_FALSE(writeFile(c.target, "new\n", error));
        EXPECT_EQ(c.target, error.path);
        EXPECT_NE(std::string::npos, error.reason.find(c.reasonPart)) << error.reason;
    }
    EXPECT_EQ("keep me\n", read(path("readonly.txt")));
    EXPECT_EQ(0444u, modeOf(path("readonly.txt")));
    EXPECT_EQ((std::set<std::string>{"folder", "readonly.txt"}), names());
}

TEST_F(AtomicWrite, LinksAreWrittenThroughToTheirTarget) {
    ASSERT_EQ(0, ::mkdir(path("real").c_str(), 0755));
    put(path("real/data.txt"), "old\n");
    ASSERT_EQ(0, ::symlink("real/data.txt", path("relative").c_str()));
    ASSERT_EQ(0, ::symlink(path("relative").c_str(), path("absolute").c_str()));
    // A link whose target does not exist yet: the target is created.
    ASSERT_EQ(0, ::symlink("real/later.txt", path("dangling").c_str()));

    WriteError error;
    ASSERT_TRUE(writeFile(path("absolute"), "through two links\n", error)) << error.text();
    ASSERT_TRUE(writeFile(path("dangling"), "created\n", error)) << error.text();
    EXPECT_EQ(path("real/data.txt"), resolveLinks(path("absolute")));
    EXPECT_EQ("through two links\n", read(path("real/data.txt")));
    EXPECT_EQ("created\n", read(path("real/later.txt")));
    struct stat st;
    for (const char* link : {"relative", "absolute", "dangling"}) {
        ASSERT_EQ(0, ::lstat(path(link).c_str(), &st));
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
}

TEST_F(AtomicWrite, APairIsReplacedOnlyWhenBothCanBeWritten) {
    put(path("a.h"), "old header\n");
    put(path("a.cpp"), "old source\n");
    ASSERT_EQ(0, ::chmod(path("a.cpp").c_str(), 0444));
    WriteError error;
    EXPECT_FALSE(writeFiles({{path("a.h"), "new header\n"}, {path("a.cpp"), "new source\n"}}, error));
    EXPECT_EQ(path("a.cpp"), error.path);
    EXPECT_EQ("old header\n", read(path("a.h")));
    EXPECT_EQ("old source\n", read(path("a.cpp")));
    EXPECT_EQ((std::set<std::string>{"a.cpp", "a.h"}), names());

    ASSERT_EQ(0, ::chmod(path("a.cpp").c_str(), 0644));
    ASSERT_TRUE(writeFiles({{path("a.h"), "new header\n"}, {path("a.cpp"), "new source\n"}}, error)) << error.text();
    EXPECT_EQ("new header\n", read(path("a.h")));
    EXPECT_EQ("new source\n", read(path("a.cpp")));
}

TEST_F(AtomicWrite, AFullDiskLeavesTheOldFileWhole) {
    const std::string target = path("big.txt");
    put(target, "the old contents\n");
    const int status = withFullDisk([&] {
        WriteError error;
        const bool ok = writeFile(target, std::string(64 * 1024, 'x'), error);
        return ok ? 1 : (error.reason.find("large") != std::string::npos ? 0 : 2);
    });
    EXPECT_EQ(0, status) << "1: the write was reported as done; 2: another reason";
    EXPECT_EQ("the old contents\n", read(target));
    EXPECT_EQ(std::set<std::string>{"big.txt"}, names());
}

TEST_F(AtomicWrite, ReplacementInPieces) {
    Replacement r(path("pieces.txt"));
    WriteError error;
    ASSERT_TRUE(r.create(error)) << error.text();
    ASSERT_TRUE(r.write("one ", error));
    ASSERT_TRUE(r.write("two\n", error));
    // Not there until committed: only the temporary file is.
    EXPECT_EQ(0u, names().count("pieces.txt"));
    EXPECT_EQ(1u, names().size());
    ASSERT_TRUE(r.commit(error)) << error.text();
    EXPECT_EQ("one two\n", read(path("pieces.txt")));

    {
        Replacement dropped(path("pieces.txt"));
        ASSERT_TRUE(dropped.create(error));
        ASSERT_TRUE(dropped.write("never\n", error));
    }
    EXPECT_EQ("one two\n", read(path("pieces.txt")));
    EXPECT_EQ(std::set<std::string>{"pieces.txt"}, names());
}

// A batch replaces nothing until commit; dropped before it, it leaves no trace.
TEST_F(AtomicWrite, BatchReplacesOnlyAtCommit) {
    put(path("a.h"), "old a\n");
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "dropped");
        {
            WriteBatch batch;
            std::vector<WriteError> errors;
            ASSERT_TRUE(batch.add({{path("a.h"), "new a\n"}, {path("a.cpp"), "new a source\n"}}, errors));
            ASSERT_TRUE(batch.add({{path("b.h"), "new b\n"}}, errors));
            EXPECT_EQ(3u, batch.pending());
            EXPECT_EQ("old a\n", read(path("a.h")));
            EXPECT_EQ(4u, names().size()) << "the old file and three temporary files";
            if (commit) {
                ASSERT_TRUE(batch.commit(errors)) << errors.front().text();
                EXPECT_EQ(0u, batch.pending());
            }
        }
        if (commit) {
            EXPECT_EQ("new a\n", read(path("a.h")));
            EXPECT_EQ("new a source\n", read(path("a.cpp")));
            EXPECT_EQ("new b\n", read(path("b.h")));
            EXPECT_EQ((std::set<std::string>{"a.h", "a.cpp", "b.h"}), names());
        } else {
            EXPECT_EQ("old a\n", read(path("a.h")));
            EXPECT_EQ(std::set<std::string>{"a.h"}, names());
        }
    }
}

// A group whose write fails midway is dropped whole; the groups before it are still committed.
TEST_F(AtomicWrite, BatchGroupThatFailsMidwayIsDroppedWhole) {
    put(path("c.h"), "old c\n");
    put(path("c.cpp"), "old c source\n");
    const int status = withFullDisk([&] {
        WriteBatch batch;
        std::vector<WriteError> errors;
        if (!batch.add({{path("b.h"), "new b\n"}}, errors)) return 3;
        const bool added = batch.add({{path("c.h"), "new c\n"}, {path("c.cpp"), std::string(64 * 1024, 'x')}}, errors);
        if (added || errors.size() != 1 || errors[0].path != path("c.cpp")) return 1;
        if (batch.pending() != 1 || !batch.commit(errors)) return 2;
        return 0;
    });
    EXPECT_EQ(0, status) << "1: the failed group was taken; 2: the good group was not committed; 3: a good group failed";
    EXPECT_EQ("new b\n", read(path("b.h")));
    EXPECT_EQ("old c\n", read(path("c.h")));
    EXPECT_EQ("old c source\n", read(path("c.cpp")));
    EXPECT_EQ((std::set<std::string>{"b.h", "c.h", "c.cpp"}), names());
}

// A target that refuses at the start fails its group before anything of it is written.
TEST_F(AtomicWrite, BatchGroupWithARefusingTargetIsNotWritten) {
    put(path("ro.h"), "read-only\n");
    ASSERT_EQ(0, ::chmod(path("ro.h").c_str(), 0444));
    WriteBatch batch;
    std::vector<WriteError> errors;
    EXPECT_FALSE(batch.add({{path("d.h"), "new d\n"}, {path("ro.h"), "new\n"}}, errors));
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(path("ro.h"), errors[0].path);
    EXPECT_EQ(0u, batch.pending());
    EXPECT_EQ(std::set<std::string>{"ro.h"}, names());
}

// A rename that fails at commit names its target, leaves it and its temporary file gone, and
// does not stop the other renames.
TEST_F(AtomicWrite, BatchCommitGoesOnPastAFailedRename) {
    WriteBatch batch;
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("e.h"), "new e\n"}, {path("f.h"), "new f\n"}}, errors));
    // A folder that is not empty appears where e.h is to go: rename cannot replace it.
    ASSERT_EQ(0, ::mkdir(path("e.h").c_str(), 0755));
    put(path("e.h/inside"), "kept\n");
    EXPECT_FALSE(batch.commit(errors));
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(path("e.h"), errors[0].path);
    EXPECT_EQ("kept\n", read(path("e.h/inside")));
    EXPECT_EQ("new f\n", read(path("f.h")));
    EXPECT_EQ((std::set<std::string>{"e.h", "f.h"}), names());
}
