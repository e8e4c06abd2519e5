// Replacing files whole or not at all: new files, replaced files keeping their mode, targets
// that refuse, links written through (the user's files) or replaced (generated files), pairs
// that fail together, and write errors of a full disk (a file-size limit in a child process);
// batches of many files synced once at commit, and what killed writers leave behind (removed
// once the writer is gone, never while it is at work, and never a name no writer of ours made).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Shell.hpp"
#include "files/atomic_write.h"
#include "FakeFileSystem.hpp"
#include "Leftovers.hpp"

using namespace nuvix::files;

// Allocations made while a test counts them (this binary's operator new counts, when asked).
namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<std::size_t> allocationsCounted{0};
} // namespace

// g++ sees free() given what operator new answered, once both are inlined: they are this pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countingAllocations) ++allocationsCounted;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/atomicwriteXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        dir = pattern;
    }
    void TearDown() override {
        const std::string command = "chmod -R u+w " + shellQuoted(dir) + " && rm -rf " + shellQuoted(dir);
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
    ASSERT_EQ(0, ::mkfifo(path("fifo").c_str(), 0644));
    struct Case {
        std::string target;
        std::string reasonPart;
    } const cases[] = {
        {path("readonly.txt"), "read-only"},
        {path("folder"), "folder"},
        {path("fifo"), "not a regular file (a FIFO)"},
        {path("missing/file.txt"), "No such file or directory"},
        {"/dev/full", "not a regular file (a device)"},
        {"", "no file name"},
    };
    // A FIFO waited on would hang the test: the alarm ends it instead.
    ::alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        WriteError error;
        EXPECT_FALSE(writeFile(c.target, "new\n", error));
        EXPECT_EQ(c.target, error.path);
        EXPECT_NE(std::string::npos, error.reason.find(c.reasonPart)) << error.reason;
    }
    ::alarm(0);
    EXPECT_EQ("keep me\n", read(path("readonly.txt")));
    EXPECT_EQ(0444u, modeOf(path("readonly.txt")));
    EXPECT_EQ((std::set<std::string>{"fifo", "folder", "readonly.txt"}), names());
}

// The user's own files: a link stays a link, and the file it points to is replaced with its
// owner, group and mode.
TEST_F(AtomicWrite, LinksAreWrittenThroughToTheirTarget) {
    ASSERT_EQ(0, ::mkdir(path("real").c_str(), 0755));
    put(path("real/data.txt"), "old\n");
    ASSERT_EQ(0, ::chmod(path("real/data.txt").c_str(), 0640));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(0, ::chown(path("real/data.txt").c_str(), 65534, 4));
    }
    ASSERT_EQ(0, ::symlink("real/data.txt", path("relative").c_str()));
    ASSERT_EQ(0, ::symlink(path("relative").c_str(), path("absolute").c_str()));
    // A link whose target does not exist yet: the target is created.
    ASSERT_EQ(0, ::symlink("real/later.txt", path("dangling").c_str()));

    const auto writeThrough = [](const std::string& target, const std::string& text, WriteError& error) {
        Replacement r(target, Replacement::Sync::PerFile, Replacement::Links::Follow);
        return r.create(error) && r.write(text, error) && r.commit(error);
    };
    WriteError error;
    ASSERT_TRUE(writeThrough(path("absolute"), "through two links\n", error)) << error.text();
    ASSERT_TRUE(writeThrough(path("dangling"), "created\n", error)) << error.text();
    EXPECT_EQ(path("real/data.txt"), resolveLinks(path("absolute")));
    EXPECT_EQ("through two links\n", read(path("real/data.txt")));
    EXPECT_EQ("created\n", read(path("real/later.txt")));
    struct stat st;
    for (const char* link : {"relative", "absolute", "dangling"}) {
        ASSERT_EQ(0, ::lstat(path(link).c_str(), &st));
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    ASSERT_EQ(0, ::stat(path("real/data.txt").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777u);
    if (root) {
        EXPECT_EQ(65534u, st.st_uid);
        EXPECT_EQ(4u, st.st_gid);
    }
    EXPECT_EQ((std::set<std::string>{"absolute", "dangling", "real", "relative"}), names());
}

// A read-only file reached through a link is refused, named, and never made writable.
TEST_F(AtomicWrite, AReadOnlyTargetBehindALinkIsRefused) {
    ASSERT_EQ(0, ::mkdir(path("elsewhere").c_str(), 0755));
    put(path("elsewhere/locked.xml"), "<old/>");
    ASSERT_EQ(0, ::chmod(path("elsewhere/locked.xml").c_str(), 0444));
    ASSERT_EQ(0, ::symlink("elsewhere/locked.xml", path("App.jniprj").c_str()));
    Replacement r(path("App.jniprj"));
    WriteError error;
    EXPECT_FALSE(r.create(error));
    EXPECT_EQ(path("App.jniprj"), error.path);
    EXPECT_NE(std::string::npos, error.reason.find("links to, " + path("elsewhere/locked.xml") + ", is read-only"))
        << error.reason;
    EXPECT_EQ("<old/>", read(path("elsewhere/locked.xml")));
    EXPECT_EQ(0444u, modeOf(path("elsewhere/locked.xml")));
}

// Generated files never leave their folder: a link planted under a generated name is replaced
// by the new file, and the file it pointed to (outside, read-only or not) keeps its text.
TEST_F(AtomicWrite, GeneratedFilesReplaceALinkNotWhatItPointsTo) {
    ASSERT_EQ(0, ::mkdir(path("outside").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(path("project").c_str(), 0755));
    put(path("outside/victim"), "precious\n");
    put(path("outside/locked"), "locked\n");
    ASSERT_EQ(0, ::chmod(path("outside/locked").c_str(), 0444));
    const std::string victim = path("outside/victim");
    ASSERT_EQ(0, ::symlink(victim.c_str(), path("project/a_BJNIProxy.h").c_str()));
    ASSERT_EQ(0, ::symlink("../outside/locked", path("project/a_BJNIProxy.cpp").c_str()));
    ASSERT_EQ(0, ::symlink(victim.c_str(), path("project/defproxies.h").c_str()));

    std::vector<WriteError> errors;
    ASSERT_TRUE(writeFiles({{path("project/a_BJNIProxy.h"), "header\n"}, {path("project/a_BJNIProxy.cpp"), "source\n"}},
                           errors))
        << errors.front().text();
    WriteBatch batch;
    ASSERT_TRUE(batch.add({{path("project/defproxies.h"), "shared\n"}}, errors)) << errors.front().text();
    ASSERT_TRUE(batch.commit(errors)) << errors.front().text();

    EXPECT_EQ("precious\n", read(victim));
    EXPECT_EQ("locked\n", read(path("outside/locked")));
    EXPECT_EQ(0444u, modeOf(path("outside/locked")));
    struct Expected {
        const char* name;
        const char* text;
    } const written[] = {{"a_BJNIProxy.h", "header\n"}, {"a_BJNIProxy.cpp", "source\n"}, {"defproxies.h", "shared\n"}};
    for (const Expected& e : written) {
        SCOPED_TRACE(e.name);
        struct stat st;
        ASSERT_EQ(0, ::lstat(path(std::string("project/") + e.name).c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(e.text, read(path(std::string("project/") + e.name)));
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
    EXPECT_EQ(2u, names().size()) << "the temporary file and its writer's anchor";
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
            EXPECT_EQ(5u, names().size()) << "the old file, three temporary files and their writer's anchor";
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
// does not stop the renames of other groups.
TEST_F(AtomicWrite, BatchCommitGoesOnPastAFailedRename) {
    WriteBatch batch;
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("e.h"), "new e\n"}}, errors));
    ASSERT_TRUE(batch.add({{path("f.h"), "new f\n"}}, errors));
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

// The files of a group go together: once one cannot be renamed, the group's earlier files are
// put back and its later files keep their old text. Files added after dependOnEarlier (a
// header that includes the others) are renamed only when every earlier file was; each file
// held back says which failure held it, and no temporary file stays. Groups taken from another batch keep their bounds.
TEST_F(AtomicWrite, BatchHoldsBackTheRestOfAGroupAndWhatDependsOnIt) {
    const struct {
        const char* what;
        const char* blocked; // where a folder appears before the commit
        std::set<std::string> replaced;
    } cases[] = {
        {"a group's first file", "a.h", {"b.h", "b.cpp"}},
        {"a group's second file", "a.cpp", {"b.h", "b.cpp"}},
        {"the dependent group's first file", "index.h", {"a.h", "a.cpp", "b.h", "b.cpp"}},
        {"nothing", "", {"a.h", "a.cpp", "b.h", "b.cpp", "index.h", "index.cpp"}},
    };
    const std::vector<std::string> files{"a.h", "a.cpp", "b.h", "b.cpp", "index.h", "index.cpp"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : files) put(path(name), "old " + name + "\n");
        std::vector<WriteError> errors;
        WriteBatch run;
        {
            WriteBatch job;
            ASSERT_TRUE(job.add({{path("a.h"), "new a.h\n"}, {path("a.cpp"), "new a.cpp\n"}}, errors));
            ASSERT_TRUE(job.add({{path("b.h"), "new b.h\n"}, {path("b.cpp"), "new b.cpp\n"}}, errors));
            run.take(job);
        }
        run.dependOnEarlier();
        ASSERT_TRUE(run.add({{path("index.h"), "new index.h\n"}, {path("index.cpp"), "new index.cpp\n"}}, errors));
        if (*c.blocked != '\0') {
            ASSERT_EQ(0, ::unlink(path(c.blocked).c_str()));
            ASSERT_EQ(0, ::mkdir(path(c.blocked).c_str(), 0755));
            put(path(std::string(c.blocked) + "/inside"), "kept\n");
        }
        EXPECT_EQ(run.commit(errors), *c.blocked == '\0');
        std::set<std::string> notReplaced;
        for (const WriteError& e : errors) notReplaced.insert(e.path.substr(e.path.rfind('/') + 1));
        for (const std::string& name : files) {
            if (name == c.blocked) {
                EXPECT_EQ("kept\n", read(path(name + "/inside")));
                EXPECT_EQ(0, std::system(("rm -r " + shellQuoted(path(name))).c_str()));
                EXPECT_EQ(notReplaced.count(name), 1u);
                continue;
            }
            const bool replaced = c.replaced.count(name) != 0;
            EXPECT_EQ(read(path(name)), (replaced ? "new " : "old ") + name + "\n") << name;
            EXPECT_EQ(notReplaced.count(name), replaced ? 0u : 1u) << name;
        }
        for (const WriteError& e : errors) {
            if (e.path != path(c.blocked)) {
                EXPECT_EQ(e.reason, "left as it was, as " + path(c.blocked) + " could not be replaced") << e.path;
            }
        }
        std::set<std::string> left = names();
        for (const std::string& name : files) left.erase(name);
        EXPECT_TRUE(left.empty()) << *left.begin();
    }
}

// A batch that takes another's pending files commits them in its own order after its own, and
// the one taken from is left empty: dropping it removes nothing that was moved.
TEST_F(AtomicWrite, BatchTakesAnothersPendingFiles) {
    std::vector<WriteError> errors;
    WriteBatch run;
    ASSERT_TRUE(run.add({{path("g.h"), "new g\n"}}, errors));
    {
        WriteBatch job;
        ASSERT_TRUE(job.add({{path("h.h"), "new h\n"}, {path("h.cpp"), "new h source\n"}}, errors));
        run.take(job);
        EXPECT_EQ(0u, job.pending());
    }
    EXPECT_EQ(3u, run.pending());
    // The first to be renamed fails; the order of the errors is the order taken.
    ASSERT_EQ(0, ::mkdir(path("g.h").c_str(), 0755));
    put(path("g.h/inside"), "kept\n");
    ASSERT_EQ(0, ::mkdir(path("h.cpp").c_str(), 0755));
    put(path("h.cpp/inside"), "kept\n");
    EXPECT_FALSE(run.commit(errors));
    ASSERT_EQ(3u, errors.size());
    EXPECT_EQ(path("g.h"), errors[0].path);
    EXPECT_EQ(path("h.h"), errors[1].path);
    EXPECT_EQ(path("h.cpp"), errors[2].path);
    // h.h was new: put back, its group has no file.
    EXPECT_EQ((std::set<std::string>{"g.h", "h.cpp"}), names());
}

// A run takes its jobs' files one job at a time: its list of pending files grows by geometric
// steps, so the allocations (each a copy of every file taken so far) are a handful for hundreds
// of jobs, not one per job, which made taking a run's files quadratic in its classes.
TEST_F(AtomicWrite, TakingJobsOneByOneGrowsTheBatchGeometrically) {
    constexpr int jobCount = 300;
    std::vector<WriteError> errors;
    std::vector<std::unique_ptr<WriteBatch>> jobs;
    for (int i = 0; i < jobCount; ++i) {
        jobs.push_back(std::make_unique<WriteBatch>());
        ASSERT_TRUE(jobs.back()->add({{path("c" + std::to_string(i) + ".h"), "job " + std::to_string(i) + "\n"}}, errors));
    }
    WriteBatch run;
    allocationsCounted = 0;
    countingAllocations = true;
    for (auto& job : jobs) run.take(*job);
    countingAllocations = false;
    EXPECT_LE(allocationsCounted.load(), 20u);
    ASSERT_EQ(static_cast<std::size_t>(jobCount), run.pending());
    ASSERT_TRUE(run.commit(errors));
    EXPECT_EQ("job 0\n", read(path("c0.h")));
    EXPECT_EQ("job 299\n", read(path("c299.h")));
    EXPECT_EQ(static_cast<std::size_t>(jobCount), names().size());
}

// The temporary name beside a target is no longer than the longest a folder takes, however long
// the target's own name: a name that fits is written, alone and in a batch, and leaves nothing.
TEST_F(AtomicWrite, NamesUpToTheLongestAFolderTakes) {
    for (const std::size_t length : {200u, 232u, 240u, 254u, 255u}) {
        SCOPED_TRACE(length);
        // Two-byte characters up to the end, so that a cut can fall inside one.
        std::string name = "x";
        while (name.size() + 2 <= length - 2) name += "\xC3\x9C";
        name.resize(length - 2, 'y');
        name += ".h";
        ASSERT_EQ(length, name.size());
        WriteError error;
        EXPECT_TRUE(writeFile(path(name), "one\n", error)) << error.text();
        EXPECT_EQ("one\n", read(path(name)));
        std::string source = name;
        source.back() = 'c';
        EXPECT_TRUE(writeFiles({{path(name), "two\n"}, {path(source), "three\n"}}, error)) << error.text();
        EXPECT_EQ("two\n", read(path(name)));
        EXPECT_EQ("three\n", read(path(source)));
        EXPECT_EQ((std::set<std::string>{name, source}), names());
        ASSERT_EQ(0, ::unlink(path(name).c_str()));
        ASSERT_EQ(0, ::unlink(path(source).c_str()));
    }
}

namespace {

// Hidden names in the folder: pending temporary files and their writers' anchors.
std::set<std::string> hidden(const std::set<std::string>& names) {
    std::set<std::string> out;
    for (const std::string& n : names)
        if (n[0] == '.') out.insert(n);
    return out;
}

bool isAnchor(const std::string& name) {
    return name.rfind(".nuvix-", 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0;
}

// The digits of the one anchor among names that are not in `before`.
std::string newAnchorDigits(const std::set<std::string>& names, const std::set<std::string>& before = {}) {
    std::string digits;
    for (const std::string& n : names)
        if (isAnchor(n) && before.count(n) == 0) digits = n.substr(7, 16);
    return digits;
}

// Runs sweep in a child process and answers its exit status (the count it removed, or 77 when
// it could not be placed where asked). With newNamespace, the child sweeps from a pid
// namespace of its own, where it is process 1 and no process has the writer's id.
int sweepElsewhere(const std::function<std::size_t()>& sweep, bool newNamespace) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!newNamespace) ::_exit(static_cast<int>(std::min<std::size_t>(sweep(), 76)));
        if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
        const pid_t first = ::fork();
        if (first == 0) ::_exit(::getpid() == 1 ? static_cast<int>(std::min<std::size_t>(sweep(), 76)) : 78);
        int status = 0;
        if (first < 0 || ::waitpid(first, &status, 0) != first || !WIFEXITED(status)) ::_exit(79);
        ::_exit(WEXITSTATUS(status));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

// A writer killed with files pending (written, closed and waiting for their renames, as a
// run's are) leaves them and its anchor; the next batch to commit in that folder removes them,
// the anchor last. Under a killed writer's anchor only regular files of this user go: a folder,
// a link or another user's file of its names stays, and so does the anchor then.
TEST_F(AtomicWrite, ABatchRemovesWhatKilledWritersLeft) {
    put(path("a.h"), "old\n");
    ASSERT_TRUE(leftovers::killedWithFilesPending({path("a.h"), path("a.cpp")}));
    const std::set<std::string> first = hidden(names());
    ASSERT_EQ(3u, first.size()) << "two temporary files and their anchor";
    ASSERT_TRUE(leftovers::killedWithFilesPending({path("x.h")}));
    const std::string digits = newAnchorDigits(names(), first);
    ASSERT_EQ(16u, digits.size());
    ASSERT_EQ(5u, hidden(names()).size());

    const std::string mark = ".nuvix-" + digits + "-";
    std::set<std::string> kept{".nuvix-" + digits + ".lock", ".d.h" + mark + "90.tmp", ".l.h" + mark + "91.tmp"};
    ASSERT_EQ(0, ::mkdir(path(".d.h" + mark + "90.tmp").c_str(), 0755));
    ASSERT_EQ(0, ::symlink("a.h", path(".l.h" + mark + "91.tmp").c_str()));
    if (::geteuid() == 0) {
        put(path(".o.h" + mark + "92.tmp"), "another user's\n");
        ASSERT_EQ(0, ::chown(path(".o.h" + mark + "92.tmp").c_str(), 65534, 65534));
        kept.insert(".o.h" + mark + "92.tmp");
    }

    WriteBatch batch;
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("b.h"), "b\n"}}, errors));
    ASSERT_TRUE(batch.commit(errors)) << errors.front().text();
    std::set<std::string> expected{"a.h", "b.h"};
    expected.insert(kept.begin(), kept.end());
    EXPECT_EQ(expected, names());
    EXPECT_EQ("old\n", read(path("a.h")));
    EXPECT_EQ(0u, removeLeftovers(dir));
}

// Names of the temporary files' shape that no writer of ours made, or that nothing proves a
// killed writer's, stay through every sweep: a user's, an old one of a live process id, one
// written before the machine booted, one without its anchor, one under a file that has an
// anchor's name but not its text. (Older versions judged such names by the process id and time
// stamp in them, and removed all of these but the last two.)
TEST_F(AtomicWrite, EverySweepKeepsWhatItCannotProveALeftover) {
    const std::vector<std::string> planted = leftovers::plantLookalikes(dir);
    const std::vector<std::pair<std::string, std::function<void()>>> sweeps{
        {"the folder", [&] { EXPECT_EQ(0u, removeLeftovers(dir)); }},
        {"each target",
         [&] {
             for (const char* target : {"notes", "data.txt", "old.txt", "boot.h", "b.h", "c.h"}) {
                 EXPECT_EQ(0u, removeLeftoversOf(path(target))) << target;
                 EXPECT_EQ(0u, removeLeftoversOfOnce(path(target))) << target;
             }
         }},
        {"a batch's commit",
         [&] {
             WriteBatch batch;
             std::vector<WriteError> errors;
             EXPECT_TRUE(batch.add({{path("b.h"), "b\n"}, {path("c.h"), "c\n"}}, errors));
             EXPECT_TRUE(batch.commit(errors));
         }},
        {"a batch that writes nothing, its folder named with a slash",
         [&] {
             WriteBatch batch;
             batch.sweep(dir + "/");
             std::vector<WriteError> errors;
             EXPECT_TRUE(batch.commit(errors));
         }},
        {"another process", [&] { EXPECT_EQ(0, sweepElsewhere([&] { return removeLeftovers(dir); }, false)); }},
    };
    for (const auto& [what, sweep] : sweeps) {
        SCOPED_TRACE(what);
        sweep();
        EXPECT_EQ(std::vector<std::string>{}, leftovers::lookalikesLost(dir, planted));
    }
}

// A live writer's pending files are its own until renamed, whoever sweeps and whatever the
// clocks say: their time stamps far in the past (a file server's clock behind ours) and the
// sweep in another process, or in another pid namespace (where no process has the writer's id,
// as in a container); the writer's commit then replaces every target whole.
TEST_F(AtomicWrite, ALiveWritersPendingFilesStayWhateverTheClocksAndNamespaces) {
    struct Case {
        const char* what;
        bool newNamespace;
    };
    const Case cases[] = {{"another process, time stamps of 1990", false}, {"another pid namespace", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string header(100000, 'h'), source(200000, 's');
        put(path("p.h"), "old\n");
        WriteBatch batch;
        std::vector<WriteError> errors;
        ASSERT_TRUE(batch.add({{path("p.h"), header}, {path("p.cpp"), source}}, errors));
        const std::set<std::string> pending = hidden(names());
        ASSERT_EQ(3u, pending.size()) << "two temporary files and their anchor";
        const timespec old[2] = {{631152000, 0}, {631152000, 0}};
        for (const std::string& n : pending) ASSERT_EQ(0, ::utimensat(AT_FDCWD, path(n).c_str(), old, AT_SYMLINK_NOFOLLOW));

        const int swept = sweepElsewhere([&] { return removeLeftovers(dir) + removeLeftoversOf(path("p.h")); },
                                         c.newNamespace);
        if (swept == 77) {
            std::vector<WriteError> ignored;
            EXPECT_TRUE(batch.commit(ignored));
            GTEST_SKIP() << "no pid namespace of its own for the sweeper: " << std::strerror(EPERM)
                         << " (needs root or a user namespace)";
        }
        EXPECT_EQ(0, swept);
        EXPECT_EQ(pending, hidden(names()));
        ASSERT_TRUE(batch.commit(errors)) << errors.front().text();
        EXPECT_EQ(header, read(path("p.h")));
        EXPECT_EQ(source, read(path("p.cpp")));
        EXPECT_EQ((std::set<std::string>{"p.h", "p.cpp"}), names());
        ASSERT_EQ(0, ::unlink(path("p.h").c_str()));
        ASSERT_EQ(0, ::unlink(path("p.cpp").c_str()));
    }
}

// A writer that forks: the child's copy of its pending files is not the child's. Dropping it (a
// child that ends through its destructors) removes nothing; the child's own writes make an
// anchor of their own; the parent commits every file whole.
TEST_F(AtomicWrite, AForkedChildLeavesItsParentsPendingFilesAlone) {
    auto batch = std::make_unique<WriteBatch>();
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch->add({{path("a.h"), "parent's a\n"}, {path("a.cpp"), "parent's source\n"}}, errors));
    const std::set<std::string> pending = hidden(names());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        batch.reset();
        WriteError error;
        ::_exit(writeFile(path("child.h"), "child's\n", error) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(pending, hidden(names()));
    ASSERT_TRUE(batch->commit(errors)) << errors.front().text();
    EXPECT_EQ("parent's a\n", read(path("a.h")));
    EXPECT_EQ("parent's source\n", read(path("a.cpp")));
    EXPECT_EQ("child's\n", read(path("child.h")));
    EXPECT_EQ((std::set<std::string>{"a.h", "a.cpp", "child.h"}), names());
}

namespace {

// A child that starts replacing target, says so on a pipe once its temporary file holds the
// first half, and waits there (its temporary file open) until it is killed.
pid_t writerStoppedHalfWay(const std::string& target) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        static Replacement replacement(target);  // never destroyed: the process ends as if killed
        WriteError error;
        if (!replacement.create(error) || !replacement.write("half\n", error)) ::_exit(1);
        if (::write(ready[1], "w", 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

void killAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace

// A writer at work in another process keeps its file while it lives, however long; once it is
// killed, the file and its anchor go.
TEST_F(AtomicWrite, AWriterKilledMidWayLeavesWhatTheNextSweepRemoves) {
    put(path("a.h"), "old\n");
    const pid_t writer = writerStoppedHalfWay(path("a.h"));
    ASSERT_GT(writer, 0);
    const std::set<std::string> pending = hidden(names());
    const std::size_t sweptWhileAlive = removeLeftovers(dir);
    const std::set<std::string> afterSweep = hidden(names());
    killAndReap(writer);
    EXPECT_EQ(2u, pending.size()) << "a temporary file and its anchor";
    EXPECT_EQ(0u, sweptWhileAlive);
    EXPECT_EQ(pending, afterSweep);
    EXPECT_EQ(1u, removeLeftovers(dir));
    EXPECT_EQ(std::set<std::string>{"a.h"}, names());
    EXPECT_EQ("old\n", read(path("a.h")));
}

// Beside a file of the user's own only that file's leftovers go, also under a name cut to fit;
// an anchor stays while it has temporary files of other targets.
TEST_F(AtomicWrite, TheLeftoversOfOneTargetAreThoseOfItsNameOnly) {
    const std::string longName(250, 'r');
    ASSERT_TRUE(leftovers::killedWithFilesPending({path("registry.reg"), path("other.reg"), path(longName)}));
    ASSERT_EQ(4u, names().size());   // three leftovers (one under a cut name) and their anchor
    const std::string digits = newAnchorDigits(names());
    const std::string similar = ".registry.reg.bak.nuvix-" + digits + "-7.tmp";
    put(path(similar), "x\n");
    EXPECT_EQ(1u, removeLeftoversOf(path("registry.reg")));
    EXPECT_EQ(1u, removeLeftoversOf(path(longName)));
    EXPECT_EQ(0u, removeLeftoversOf(path("registry.reg")));
    const std::set<std::string> left = names();
    EXPECT_EQ(3u, left.size());
    EXPECT_EQ(1u, left.count(similar));
    EXPECT_EQ(1u, left.count(".nuvix-" + digits + ".lock"));
    EXPECT_EQ(1u, std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.rfind(".other.reg.", 0) == 0; }));
}

// A writer of one file again and again looks for its leftovers once per process, and not at all
// in a folder that this process swept whole (a run's batch): each write does not read the folder.
TEST_F(AtomicWrite, AFileWrittenAgainAndAgainIsSweptOnce) {
    ASSERT_EQ(0, ::mkdir(path("own").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(path("run").c_str(), 0755));
    const auto leaveOne = [&](const std::string& target) { return leftovers::killedWithFilesPending({target}); };
    ASSERT_TRUE(leaveOne(path("own/settings.xml")));
    EXPECT_EQ(1u, removeLeftoversOfOnce(path("own/settings.xml")));
    ASSERT_TRUE(leaveOne(path("own/settings.xml")));
    EXPECT_EQ(0u, removeLeftoversOfOnce(path("own/settings.xml")));
    EXPECT_EQ(0u, removeLeftoversOfOnce(dir + "/./own/settings.xml"));
    EXPECT_EQ(1u, removeLeftoversOfOnce(path("own/other.xml")) + removeLeftoversOf(path("own/settings.xml")));

    WriteBatch batch;
    batch.sweep(path("run/"));
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.commit(errors));
    ASSERT_TRUE(leaveOne(path("run/App.vcproj")));
    EXPECT_EQ(0u, removeLeftoversOfOnce(path("run/App.vcproj")));
    EXPECT_EQ(1u, removeLeftovers(path("run")));
}

// A run whose files all hold their text already writes nothing, yet clears its folder of what
// killed runs left there.
TEST_F(AtomicWrite, ABatchWithNothingToWriteStillSweepsItsFolder) {
    put(path("a.h"), "same\n");
    ASSERT_TRUE(leftovers::killedWithFilesPending({path("a.h")}));
    ASSERT_EQ(3u, names().size());
    WriteBatch batch;
    batch.sweep(dir);
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("a.h"), "same\n"}}, errors));
    EXPECT_EQ(0u, batch.pending());
    ASSERT_TRUE(batch.commit(errors));
    EXPECT_EQ(std::set<std::string>{"a.h"}, names());
}

namespace {

// What the hook of a sweep's listing does once the listing has ended: puts a temporary file
// back at its name (as if its writer had made it just then) and kills its writer.
std::string hiddenFrom, hiddenTo;
pid_t writerToKill = 0;

void fileComesAndWriterDies() {
    ::rename(hiddenFrom.c_str(), hiddenTo.c_str());
    killAndReap(writerToKill);
}

} // namespace

// A writer whose anchor a sweep saw, but whose temporary file came after the sweep looked
// through the folder, and who died before the sweep proved its anchor gone: the sweep looks
// again before it drops the anchor, so the file never stays without it. A sweep that asks for
// the file takes it and the anchor; one for another target leaves both for the next run.
TEST_F(AtomicWrite, AFileMadeAfterASweepsLookGoesWithItsAnchor) {
    struct Case {
        const char* what;
        std::function<std::size_t()> sweep;
        std::size_t removed;
    };
    const Case cases[] = {
        {"the folder", [&] { return removeLeftovers(dir); }, 1},
        {"the target's own", [&] { return removeLeftoversOf(path("a.h")); }, 1},
        {"another target's", [&] { return removeLeftoversOf(path("b.h")); }, 0},
    };
    ASSERT_EQ(0, ::mkdir(path("aside").c_str(), 0755));
    put(path("a.h"), "old\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t writer = writerStoppedHalfWay(path("a.h"));
        ASSERT_GT(writer, 0);
        const std::set<std::string> pending = hidden(names());
        ASSERT_EQ(2u, pending.size()) << "a temporary file and its anchor";
        const std::string anchor = ".nuvix-" + newAnchorDigits(pending) + ".lock";
        std::string temporary;
        for (const std::string& n : pending)
            if (n != anchor) temporary = n;
        // The sweep's listing shows the anchor alone.
        hiddenTo = path(temporary);
        hiddenFrom = path("aside/" + temporary);
        writerToKill = writer;
        ASSERT_EQ(0, ::rename(hiddenTo.c_str(), hiddenFrom.c_str()));
        fakefs::onListingEnd(fileComesAndWriterDies);
        EXPECT_EQ(c.removed, c.sweep());
        fakefs::clear();
        if (c.removed == 0) {
            EXPECT_EQ(pending, hidden(names())) << "the file and its anchor stay together";
            EXPECT_EQ(1u, removeLeftovers(dir));
        }
        EXPECT_EQ((std::set<std::string>{"a.h", "aside"}), names());
        EXPECT_EQ("old\n", read(path("a.h")));
    }
}

// A writer killed at any of its calls (making its anchor, locking it, giving it its text,
// writing, renaming) leaves nothing that the next run does not remove: every target whole,
// old or new, and no other name.
TEST_F(AtomicWrite, AWriterKilledAtAnyCallLeavesNothingAfterTheNextRun) {
    struct Case {
        const char* what;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"one file",
         [&] {
             WriteError error;
             return writeFile(path("a.h"), "new a.h\n", error);
         }},
        {"a class's two files in a batch",
         [&] {
             WriteBatch batch;
             std::vector<WriteError> errors;
             return batch.add({{path("a.h"), "new a.h\n"}, {path("a.cpp"), "new a.cpp\n"}}, errors) &&
                    batch.commit(errors);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int kills = 0;
        for (long call = 1;; ++call) {
            SCOPED_TRACE(call);
            put(path("a.h"), "old a.h\n");
            put(path("a.cpp"), "old a.cpp\n");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                fakefs::dieAtCall(call);
                ::_exit(c.write() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(child, ::waitpid(child, &status, 0));
            if (WIFEXITED(status)) {
                EXPECT_EQ(0, WEXITSTATUS(status));
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
            WriteBatch next;
            next.sweep(dir);
            std::vector<WriteError> errors;
            ASSERT_TRUE(next.commit(errors));
            EXPECT_EQ((std::set<std::string>{"a.h", "a.cpp"}), names());
            for (const char* name : {"a.h", "a.cpp"}) {
                const std::string text = read(path(name));
                EXPECT_TRUE(text == std::string("old ") + name + "\n" || text == std::string("new ") + name + "\n")
                    << name << ": " << text;
            }
            ASSERT_LT(call, 200);
        }
        EXPECT_GE(kills, 4) << "killed at the anchor's making, locking, text and naming at least";
    }
}

// Where the file system refuses locks (a network file system whose lock service is down),
// nothing can be written safely: the write fails saying that the lock was refused and why, and
// leaves nothing behind.
TEST_F(AtomicWrite, ALockTheFileSystemRefusesIsSaidAsSuch) {
    put(path("a.h"), "old\n");
    for (const int code : {ENOLCK, EOPNOTSUPP, EIO}) {
        SCOPED_TRACE(code);
        fakefs::likeANetworkFileSystem(dir, code);
        WriteError error;
        EXPECT_FALSE(writeFile(path("a.h"), "new\n", error));
        WriteBatch batch;
        std::vector<WriteError> errors;
        EXPECT_FALSE(batch.add({{path("b.h"), "b\n"}}, errors));
        fakefs::clear();
        EXPECT_EQ(path("a.h"), error.path);
        EXPECT_EQ("cannot lock a file in " + dir + ": " + std::strerror(code), error.reason);
        EXPECT_EQ(code, error.code);
        EXPECT_TRUE(error.lockRefused);
        ASSERT_EQ(1u, errors.size());
        EXPECT_EQ("cannot lock a file in " + dir + ": " + std::strerror(code), errors[0].reason);
        EXPECT_TRUE(errors[0].lockRefused);
        EXPECT_EQ("old\n", read(path("a.h")));
        EXPECT_EQ(std::set<std::string>{"a.h"}, names());
    }
    WriteError error;
    ASSERT_TRUE(writeFile(path("a.h"), "new\n", error)) << error.text();
    EXPECT_EQ("new\n", read(path("a.h")));
}

// A class's header and source are both old or both new after a failure: when the header is
// replaced and the source then cannot be (no room for its name, an I/O error, a folder put at it
// meanwhile), the header is put back, or removed where there was none, and each file's error
// says why it is as it was. The same on a file system that cannot exchange two names (the old
// header kept under a second name) and on one that has no hard links either (FAT: the old header
// moved aside before the new one comes), for a group in a batch and one written alone; a folder
// that comes to the header's own name stays the user's.
TEST_F(AtomicWrite, AGroupIsAllOldOrAllNewWhenALaterFileCannotBeReplaced) {
    enum class Fs { Local, Network, Fat };
    struct Case {
        const char* what;
        Fs fs;             // Network: no exchange of names; Fat: no hard links either
        bool headerThere;  // the header exists before
        bool batch;        // a batch, else writeFiles
        const char* blocked;  // "room": no room for the name; "io": an I/O error; "folder": a folder put there
        bool atHeader;        // the header is blocked, not the source
    };
    const Case cases[] = {
        {"batch, no room for the source", Fs::Local, true, true, "room", false},
        {"batch, a folder at the source", Fs::Local, true, true, "folder", false},
        {"batch, a new header", Fs::Local, false, true, "folder", false},
        {"batch, no exchange", Fs::Network, true, true, "folder", false},
        {"batch, no exchange, a new header", Fs::Network, false, true, "room", false},
        {"writeFiles, no room for the source", Fs::Local, true, false, "room", false},
        {"writeFiles, no exchange", Fs::Network, true, false, "room", false},
        {"batch, a folder at the header", Fs::Local, true, true, "folder", true},
        {"batch, a folder at the header, no exchange", Fs::Network, true, true, "folder", true},
        {"batch, FAT, an I/O error at the source", Fs::Fat, true, true, "io", false},
        {"batch, FAT, a folder at the source", Fs::Fat, true, true, "folder", false},
        {"batch, FAT, a new header", Fs::Fat, false, true, "io", false},
        {"writeFiles, FAT, no room for the source", Fs::Fat, true, false, "room", false},
        {"batch, FAT, a folder at the header", Fs::Fat, true, true, "folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(path("a.h").c_str());
        put(path("a.cpp"), "old a.cpp\n");
        if (c.headerThere) put(path("a.h"), "old a.h\n");
        const std::string blocked = path(c.atHeader ? "a.h" : "a.cpp");
        const std::vector<FileText> files{{path("a.h"), "new a.h\n"}, {path("a.cpp"), "new a.cpp\n"}};
        const auto block = [&] {
            if (std::string(c.blocked) == "room") {
                fakefs::fill(dir, 1 << 30, "", c.atHeader ? "a.h" : "a.cpp");
            } else if (std::string(c.blocked) == "io") {
                fakefs::refuseRenameOnto(blocked, EIO);
            } else {
                ASSERT_EQ(0, ::unlink(blocked.c_str()));
                ASSERT_EQ(0, ::mkdir(blocked.c_str(), 0755));
                put(blocked + "/inside", "kept\n");
            }
        };
        if (c.fs == Fs::Network) fakefs::likeANetworkFileSystem(dir);
        if (c.fs == Fs::Fat) fakefs::likeAFatFileSystem(dir);
        std::vector<WriteError> errors;
        bool ok = true;
        if (c.batch) {
            WriteBatch batch;
            ASSERT_TRUE(batch.add(files, errors));
            block();
            ok = batch.commit(errors);
        } else {
            block();
            ok = writeFiles(files, errors);
        }
        fakefs::clear();
        EXPECT_FALSE(ok);
        ASSERT_EQ(2u, errors.size());
        const WriteError& failed = errors[c.atHeader ? 0 : 1];
        const WriteError& held = errors[c.atHeader ? 1 : 0];
        EXPECT_EQ(path("a.h"), errors[0].path);
        EXPECT_EQ(path("a.cpp"), errors[1].path);
        EXPECT_EQ(blocked, failed.path);
        const std::string kind = c.blocked;
        EXPECT_EQ(std::strerror(kind == "room" ? ENOSPC : kind == "io" ? EIO : EISDIR), failed.reason);
        EXPECT_EQ("left as it was, as " + blocked + " could not be replaced", held.reason);
        if (std::string(c.blocked) == "folder") {
            EXPECT_EQ("kept\n", read(blocked + "/inside"));
            EXPECT_EQ(0, std::system(("rm -r " + shellQuoted(blocked)).c_str()));
        }
        const bool folderAtHeader = c.atHeader && std::string(c.blocked) == "folder";
        const bool folderAtSource = !c.atHeader && std::string(c.blocked) == "folder";
        std::set<std::string> expected;
        if (c.headerThere && !folderAtHeader) {
            EXPECT_EQ("old a.h\n", read(path("a.h")));
            expected.insert("a.h");
        }
        if (!folderAtSource) {
            EXPECT_EQ("old a.cpp\n", read(path("a.cpp")));
            expected.insert("a.cpp");
        }
        EXPECT_EQ(expected, names()) << "no other file: the header new, kept aside or put back";
    }
}

// A file system that turns read-only between a class's two renames: the source is refused, and
// so is putting the old header back. The header's error says that it is the new one and why
// the old could not come back; nothing of the writer's stays once the folder is writable again.
TEST_F(AtomicWrite, AHeaderThatCannotBePutBackIsSaidAsSuch) {
    put(path("a.h"), "old a.h\n");
    put(path("a.cpp"), "old a.cpp\n");
    WriteBatch batch;
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("a.h"), "new a.h\n"}, {path("a.cpp"), "new a.cpp\n"}}, errors));
    fakefs::turnReadOnlyAtRenameOnto(dir, "a.cpp");
    EXPECT_FALSE(batch.commit(errors));
    fakefs::clear();
    ASSERT_EQ(2u, errors.size());
    const std::string readOnly = std::strerror(EROFS);
    EXPECT_EQ(path("a.h"), errors[0].path);
    EXPECT_EQ("replaced, but " + path("a.cpp") + " could not be, and the old file could not be put back: " + readOnly,
              errors[0].reason);
    EXPECT_EQ(EROFS, errors[0].code);
    EXPECT_EQ(path("a.cpp"), errors[1].path);
    EXPECT_EQ(readOnly, errors[1].reason);
    EXPECT_EQ("new a.h\n", read(path("a.h")));
    EXPECT_EQ("old a.cpp\n", read(path("a.cpp")));
    removeLeftovers(dir);
    EXPECT_EQ((std::set<std::string>{"a.h", "a.cpp"}), names());
}

// A folder that comes to a header's name while the header is replaced is the user's: should it
// not go back to its name (an I/O error), the error says where it is now, under a temporary name
// of the writer, where it stays whole for the user to move back. Both where the folder was
// exchanged with the new file and where, on a FAT file system, it was moved aside.
TEST_F(AtomicWrite, AFolderThatCannotBePutBackIsNamedWhereItIs) {
    const struct {
        const char* what;
        bool fat;
        int nth;  // the rename onto the header's name that fails: the one that puts the folder back
    } cases[] = {{"exchanged, not exchanged back", false, 2}, {"moved aside on FAT, not moved back", true, 1}};
    const std::string prefix = "a folder came to its name and could not be put back at it, so it is now ";
    const std::string suffix = std::string(": ") + std::strerror(EIO);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(path("a.h"), "old a.h\n");
        put(path("a.cpp"), "old a.cpp\n");
        WriteBatch batch;
        std::vector<WriteError> errors;
        ASSERT_TRUE(batch.add({{path("a.h"), "new a.h\n"}, {path("a.cpp"), "new a.cpp\n"}}, errors));
        ASSERT_EQ(0, ::unlink(path("a.h").c_str()));
        ASSERT_EQ(0, ::mkdir(path("a.h").c_str(), 0755));
        put(path("a.h/inside"), "kept\n");
        if (c.fat) fakefs::likeAFatFileSystem(dir);
        fakefs::refuseRenameOnto(path("a.h"), EIO, c.nth);
        EXPECT_FALSE(batch.commit(errors));
        fakefs::clear();
        ASSERT_EQ(2u, errors.size());
        const std::string& reason = errors[0].reason;
        ASSERT_EQ(0u, reason.find(prefix)) << reason;
        ASSERT_GT(reason.size(), prefix.size() + suffix.size()) << reason;
        ASSERT_EQ(suffix, reason.substr(reason.size() - suffix.size())) << reason;
        const std::string now = reason.substr(prefix.size(), reason.size() - prefix.size() - suffix.size());
        EXPECT_EQ(0u, now.find(dir + "/.a.h.nuvix-")) << now;
        EXPECT_EQ(EIO, errors[0].code);
        EXPECT_EQ("kept\n", read(now + "/inside"));
        EXPECT_EQ("left as it was, as " + path("a.h") + " could not be replaced", errors[1].reason);
        EXPECT_EQ("old a.cpp\n", read(path("a.cpp")));
        ASSERT_EQ(0, std::system(("rm -rf " + shellQuoted(now) + " " + shellQuoted(path("a.h"))).c_str()));
    }
}
