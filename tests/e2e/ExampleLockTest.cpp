// Two runs of an example script into one folder at once (a second terminal, a second CI job):
// the second waits for the first, saying so, and touches nothing of the folder meanwhile; once
// the first has ended it goes on. The test stands for the first run by holding the folder's lock,
// and gives the second a run that ends early once it goes on (an example that does not exist, a
// JDK that is not there), so that what it did while it waited shows alone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FileText.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed also when the test fails.
struct TempFolder {
    fs::path path;
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/exlockXXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

// Holds an exclusive lock on a file while it lives, as a run of the example does.
struct HeldLock {
    int fd = -1;
    explicit HeldLock(const fs::path& file) {
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) release();
    }
    void release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~HeldLock() { release(); }
};

pid_t spawnBash(std::vector<std::string> args, const std::vector<std::string>& extraEnv, const std::string& log) {
    args.insert(args.begin(), "/bin/bash");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(ExampleFolders, ASecondRunIntoOneFolderWaitsForTheFirstAndSpoilsNothing) {
    const TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    struct Case {
        const char* who;
        std::vector<std::string> args;   // the folder is @OUT@
        bool folderInEnvironment;        // named by EXAMPLE_WORK instead
        int status;                      // how the run ends early once it goes on
    };
    const Case cases[] = {
        {"run-example.sh", {ROAD_CALC_SCRIPT, "no-such-example", ROAD_BUILD_DIR, ROAD_JAVA_HOME}, true, 2},
        {"run-addin-example.sh", {ROAD_SCRIPT, ROAD_BUILD_DIR, "/no/such/jdk", "@OUT@"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const fs::path folder = temp.path / c.who / "out";
        fs::create_directories(folder);
        std::ofstream(folder / "first-run.txt") << "the first run's file\n";
        HeldLock first(folder.string() + ".lock");
        ASSERT_GE(first.fd, 0);

        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "@OUT@") a = folder.string();
        std::vector<std::string> env;
        if (c.folderInEnvironment) env.push_back("EXAMPLE_WORK=" + folder.string());
        const std::string log = (temp.path / c.who / "second.log").string();
        const pid_t second = spawnBash(args, env, log);
        ASSERT_GT(second, 0);

        const std::string waiting = std::string(c.who) + ": another run is using " + folder.string() + " (it holds " +
                                    folder.string() + ".lock): waiting for it to end";
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int status = 0;
        bool ended = false;
        while (!contains(testsupport::readFile(log), waiting) && std::chrono::steady_clock::now() < giveUp) {
            if (waitpid(second, &status, WNOHANG) == second) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(ended) << "the second run did not wait\n" << testsupport::readFile(log);
        EXPECT_TRUE(contains(testsupport::readFile(log), waiting)) << testsupport::readFile(log);
        // Waiting, it leaves the first run's folder as it is.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!ended) EXPECT_EQ(waitpid(second, &status, WNOHANG), 0) << "it went on while the first ran";
        EXPECT_EQ(testsupport::readFile((folder / "first-run.txt").string()), "the first run's file\n");

        first.release();
        if (!ended) ASSERT_EQ(waitpid(second, &status, 0), second);
        const std::string said = testsupport::readFile(log);
        ASSERT_TRUE(WIFEXITED(status)) << said;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << said;
        EXPECT_TRUE(contains(said, std::string(c.who) + ": the other run has ended; this one goes on")) << said;
    }
}
