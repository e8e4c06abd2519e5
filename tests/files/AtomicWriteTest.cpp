// Replacing files whole or not at all: new files, replaced files keeping their mode, targets
// that refuse, links written through (the user's files) or replaced (generated files), pairs
// that fail together, and write errors of a full disk (a file-size limit in a child process);
// batches of many files synced once at commit, and what killed writers leave behind (removed
// once the writer is gone, never while it is at work).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/atomic_write.h"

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

// The files of a group go together: once one cannot be renamed, the group's later files keep
// their old text. Files added after dependOnEarlier (a header that includes the others) are
// renamed only when every earlier file was; each file held back says which failure held it,
// and no temporary file stays. Groups taken from another batch keep their bounds.
TEST_F(AtomicWrite, BatchHoldsBackTheRestOfAGroupAndWhatDependsOnIt) {
    const struct {
        const char* what;
        const char* blocked; // where a folder appears before the commit
        std::set<std::string> replaced;
    } cases[] = {
        {"a group's first file", "a.h", {"b.h", "b.cpp"}},
        {"a group's second file", "a.cpp", {"a.h", "b.h", "b.cpp"}},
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
                EXPECT_EQ(0, std::system(("rm -r '" + path(name) + "'").c_str()));
                EXPECT_EQ(notReplaced.count(name), 1u);
                continue;
            }
            const bool replaced = c.replaced.count(name) != 0;
            EXPECT_EQ(read(path(name)), (replaced ? "new " : "old ") + name + "\n") << name;
            EXPECT_EQ(notReplaced.count(name), replaced ? 0u : 1u) << name;
        }
        for (const WriteError& e : errors)
            if (e.path != path(c.blocked))
                EXPECT_EQ(e.reason, "left as it was, as " + path(c.blocked) + " could not be replaced") << e.path;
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
    ASSERT_EQ(2u, errors.size());
    EXPECT_EQ(path("g.h"), errors[0].path);
    EXPECT_EQ(path("h.cpp"), errors[1].path);
    EXPECT_EQ("new h\n", read(path("h.h")));
    EXPECT_EQ((std::set<std::string>{"g.h", "h.h", "h.cpp"}), names());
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

// A writer killed before its renames (a child that leaves without running any destructor, as
// kill -9 does) leaves its temporary files; the next batch to commit in that folder removes
// them, and nothing else: not another name, not a live writer's file, not a link, a folder or
// another user's file.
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

TEST_F(AtomicWrite, ABatchRemovesWhatKilledWritersLeft) {
    put(path("a.h"), "old\n");
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        static WriteBatch batch;  // never destroyed: the process ends as if killed
        std::vector<WriteError> errors;
        const bool added = batch.add({{path("a.h"), "half\n"}, {path("a.cpp"), "half\n"}}, errors);
        ::_exit(added ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(killed, ::waitpid(killed, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::set<std::string> debris = [&] {
        std::set<std::string> out;
        for (const std::string& n : names())
            if (n[0] == '.') out.insert(n);
        return out;
    }();
    ASSERT_EQ(2u, debris.size());

    // Names that look alike but are not certainly leftovers of ours.
    const std::string dead = std::to_string(killed);
    const std::string live = std::to_string(::getppid());
    const std::vector<std::string> kept{
        ".a.h." + std::to_string(::getpid()) + ".1.2.tmp",  // this process: a write in progress
        ".a.h." + live + ".1.2.tmp",                         // a live process
        "a.h." + dead + ".1.2.tmp",                          // no leading dot
        ".a.h." + dead + ".x.2.tmp",                         // not a number
        ".a.h." + dead + ".1.2.tmp.bak",                     // another ending
        "." + dead + ".1.2.tmp",                             // no target name
        ".mine.h",                                           // the user's own hidden file
    };
    for (const std::string& n : kept) put(path(n), "keep\n");
    ASSERT_EQ(0, ::mkdir(path(".d.h." + dead + ".1.2.tmp").c_str(), 0755));
    ASSERT_EQ(0, ::symlink("a.h", path(".l.h." + dead + ".1.2.tmp").c_str()));
    std::vector<std::string> alsoKept{".d.h." + dead + ".1.2.tmp", ".l.h." + dead + ".1.2.tmp"};
    if (::geteuid() == 0) {
        put(path(".o.h." + dead + ".1.2.tmp"), "another user's\n");
        ASSERT_EQ(0, ::chown(path(".o.h." + dead + ".1.2.tmp").c_str(), 65534, 65534));
        alsoKept.push_back(".o.h." + dead + ".1.2.tmp");
    }

    WriteBatch batch;
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("b.h"), "b\n"}}, errors));
    ASSERT_TRUE(batch.commit(errors)) << errors.front().text();
    std::set<std::string> expected{"a.h", "b.h"};
    expected.insert(kept.begin(), kept.end());
    expected.insert(alsoKept.begin(), alsoKept.end());
    EXPECT_EQ(expected, names());
    EXPECT_EQ("old\n", read(path("a.h")));
    EXPECT_EQ(0u, removeLeftovers(dir));
}

namespace {

// A child that starts replacing target, says so on a pipe once its temporary file holds the
// first half, and waits there (its temporary file open and locked) until it is killed.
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

// A writer killed at any point leaves its temporary file; the sweep removes it once the writer is
// gone, and never the file of a writer still at work: one that holds it open (locked), one whose
// process is alive and older than the file (a batch keeps its files closed until commit), or one
// that is locked by a process of another id (another pid namespace). A process id that names a
// process started after the file was last written names no writer of it (ids are reused).
TEST_F(AtomicWrite, LeftoversOfWritersThatAreGoneAreRemovedThoseOfLiveWritersKept) {
    put(path("a.h"), "old\n");
    const pid_t killed = writerStoppedHalfWay(path("a.h"));
    ASSERT_GT(killed, 0);
    killAndReap(killed);
    const pid_t live = writerStoppedHalfWay(path("b.h"));
    ASSERT_GT(live, 0);
    const auto leftoverOf = [&](const std::string& target, pid_t writer) {
        const std::string prefix = "." + target + "." + std::to_string(writer) + ".";
        for (const std::string& n : names())
            if (n.rfind(prefix, 0) == 0) return n;
        return std::string();
    };
    const std::string killedTemp = leftoverOf("a.h", killed), liveTemp = leftoverOf("b.h", live);
    ASSERT_FALSE(killedTemp.empty());
    ASSERT_FALSE(liveTemp.empty());

    // Names made by hand, as writers of those ids would have left them.
    const std::string dead = std::to_string(killed), alive = std::to_string(live);
    const std::string reused = ".c.h." + alive + ".1.2.tmp";   // written an hour before that process began
    const std::string pending = ".d.h." + alive + ".1.2.tmp";  // written by that process, closed for a batch
    const std::string lockedElsewhere = ".e.h." + dead + ".1.2.tmp";
    for (const std::string& n : {reused, pending, lockedElsewhere}) put(path(n), "x\n");
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, path(reused).c_str(), anHourAgo, 0));
    const int held = ::open(path(lockedElsewhere).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, ::flock(held, LOCK_EX));

    EXPECT_EQ(2u, removeLeftovers(dir));
    EXPECT_EQ((std::set<std::string>{"a.h", liveTemp, pending, lockedElsewhere}), names());
    EXPECT_EQ("old\n", read(path("a.h")));

    // Once the writers are gone, so are their files.
    killAndReap(live);
    ::close(held);
    EXPECT_EQ(3u, removeLeftovers(dir));
    EXPECT_EQ(std::set<std::string>{"a.h"}, names());
}

// Beside a file of the user's own only that file's leftovers go, also under a name cut to fit.
TEST_F(AtomicWrite, TheLeftoversOfOneTargetAreThoseOfItsNameOnly) {
    const std::string longName(250, 'r');
    std::vector<pid_t> killed;
    for (const std::string& target : {std::string("registry.reg"), std::string("other.reg"), longName}) {
        killed.push_back(writerStoppedHalfWay(path(target)));
        ASSERT_GT(killed.back(), 0);
        killAndReap(killed.back());
    }
    const std::string similar = ".registry.reg.bak." + std::to_string(killed[0]) + ".1.2.tmp";
    put(path(similar), "x\n");
    ASSERT_EQ(4u, names().size());   // three leftovers (one under a cut name), one that only looks like one
    EXPECT_EQ(1u, removeLeftoversOf(path("registry.reg")));
    EXPECT_EQ(1u, removeLeftoversOf(path(longName)));
    EXPECT_EQ(0u, removeLeftoversOf(path("registry.reg")));
    const std::set<std::string> left = names();
    EXPECT_EQ(2u, left.size());
    EXPECT_EQ(1u, left.count(similar));
    EXPECT_EQ(1u, std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.rfind(".other.reg.", 0) == 0; }));
}

// A run whose files all hold their text already writes nothing, yet clears its folder of what
// killed runs left there.
TEST_F(AtomicWrite, ABatchWithNothingToWriteStillSweepsItsFolder) {
    put(path("a.h"), "same\n");
    const pid_t killed = writerStoppedHalfWay(path("a.h"));
    ASSERT_GT(killed, 0);
    killAndReap(killed);
    ASSERT_EQ(2u, names().size());
    WriteBatch batch;
    batch.sweep(dir);
    std::vector<WriteError> errors;
    ASSERT_TRUE(batch.add({{path("a.h"), "same\n"}}, errors));
    EXPECT_EQ(0u, batch.pending());
    ASSERT_TRUE(batch.commit(errors));
    EXPECT_EQ(std::set<std::string>{"a.h"}, names());
}
