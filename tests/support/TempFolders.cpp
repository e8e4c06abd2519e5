// Folders made for a test go when it ends: a listener of the test program removes them.
#include "TempFolders.hpp"

#include <gtest/gtest.h>

#include <mutex>

namespace testsupport {
namespace {

struct Made {
    std::string path;
    bool forTest; // made while a test ran: removed when it ends
};

class Registry {
public:
    static Registry& instance()
    {
        static Registry* registry = new Registry; // outlives every static destructor that may still sweep
        return *registry;
    }

    void add(const std::string& path, bool forTest)
    {
        std::lock_guard<std::mutex> hold(lock_);
        made_.push_back({path, forTest && inTest_});
    }

    void testRuns(bool runs)
    {
        std::lock_guard<std::mutex> hold(lock_);
        inTest_ = runs;
    }

    // Removes the folders made for the test that ended, or (all) every one left.
    void sweep(bool all)
    {
        std::vector<Made> gone;
        {
            std::lock_guard<std::mutex> hold(lock_);
            // A forked child that ends by exit() leaves its parent's folders alone.
            if (::getpid() != owner_)
                return;
            std::vector<Made> kept;
            for (Made& m : made_)
                (all || m.forTest ? gone : kept).push_back(std::move(m));
            made_.swap(kept);
        }
        for (const Made& m : gone)
            removeTree(m.path);
    }

private:
    std::mutex lock_;
    std::vector<Made> made_;
    bool inTest_ = false;
    pid_t owner_ = ::getpid();
};

class Sweeper : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Registry::instance().testRuns(true); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        Registry::instance().testRuns(false);
        Registry::instance().sweep(false);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { Registry::instance().sweep(true); }
};

// Installed before main runs, so that every test of a program that links this is swept; a
// program that ends without the test program's end (exit() in a test) sweeps at exit.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Sweeper);
    std::atexit([] { Registry::instance().sweep(true); });
    return true;
}();

} // namespace

std::string makeTempFolder(const std::string& stem)
{
    const std::string path = makeFolderIn(tempRoot(), stem);
    Registry::instance().add(path, true);
    return path;
}

const std::string& programTempFolder()
{
    static const std::string path = [] {
        const std::string made = makeFolderIn(tempRoot(), "tests");
        Registry::instance().add(made, false);
        return made;
    }();
    return path;
}

} // namespace testsupport
