// The tests' temporary folders: made in TMPDIR, and gone when the test that made them ends,
// also when it failed; a forked child that exits leaves its parent's folders alone.
#include "TempFolders.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Where the disabled tests below, run by the first test in a program of their own, note what
// they saw.
std::string notes() { return std::getenv("TEMP_FOLDERS_NOTES") != nullptr ? std::getenv("TEMP_FOLDERS_NOTES") : ""; }

} // namespace

TEST(TempFolders, GoWhenTheirTestEndsAlsoWhenItFailed)
{
    const std::string folder = testsupport::makeTempFolder("notes");
    const std::string noted = folder + "/notes";
    const std::string command = "TEMP_FOLDERS_NOTES='" + noted +
                                "' /proc/" + std::to_string(::getpid()) +
                                "/exe --gtest_also_run_disabled_tests --gtest_filter='TempFolders.DISABLED_*' "
                                "> /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << "the first of them fails";
    std::ifstream in(noted);
    std::string made, seen;
    std::getline(in, made);
    std::getline(in, seen);
    EXPECT_EQ(made.rfind(testsupport::tempRoot() + "/failing", 0), 0u) << made;
    EXPECT_EQ(seen, "gone") << "after the test that failed";
    EXPECT_FALSE(exists(made));
}

TEST(TempFolders, DISABLED_AFailingTestMakesAFolder)
{
    const std::string folder = testsupport::makeTempFolder("failing");
    std::ofstream(notes()) << folder << "\n";
    // A folder the test made unreadable, with a file and a link out of it.
    ASSERT_EQ(::mkdir((folder + "/closed").c_str(), 0700), 0);
    std::ofstream(folder + "/closed/file") << "x";
    ASSERT_EQ(::symlink(notes().c_str(), (folder + "/closed/out").c_str()), 0);
    ASSERT_EQ(::chmod((folder + "/closed").c_str(), 0), 0);
    FAIL() << "returns at once, past any removal written after it";
}

TEST(TempFolders, DISABLED_TheNextTestSeesItGone)
{
    std::ifstream in(notes());
    std::string made;
    std::getline(in, made);
    in.close();
    std::ofstream(notes(), std::ios::app) << (exists(made) ? "there" : "gone") << "\n";
}

TEST(TempFolders, ForkedChildsExitLeavesThemAlone)
{
    const std::string folder = testsupport::makeTempFolder("parent");
    const pid_t child = ::fork();
    if (child == 0)
        std::exit(0); // runs the program's exit handlers, as a child that ends by exit() does
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(exists(folder));
}
