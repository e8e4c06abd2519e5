/*
 * Helpers for the model tests. RecordingReceiver stores each member the walker hands it, in
 * arrival order, and its queries filter that list by name or fold it by depth. classPathOf
 * rebuilds the class path, and walk then loads a class through it and walks the class's members
 * into a fresh receiver, so a test sets the class path before it walks. NoDescriptorsLeft lowers
 * the soft limit of open files and holds every free descriptor until giveBack or its destructor
 * closes them and restores the saved soft limit.
 */
#include "TestSupport.hpp"
#include "TempFolders.hpp"

#include "ClassFileLoader.hpp"
#include "MemberWalk.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <fstream>
#include <stdexcept>
#include "Unheard.hpp"

std::vector<Delivered> RecordingReceiver::named(const std::string& name) const
{
    std::vector<Delivered> out;
    for (const Delivered& d : members)
        if (d.name == name)
            out.push_back(d);
    return out;
}

// Only changes of depth are recorded: arrivals at depths 0, 0, 1, 1, 0 give 0, 1, 0.
std::vector<int> RecordingReceiver::depthRuns() const
{
    std::vector<int> runs;
    for (const Delivered& d : members)
        if (runs.empty() || runs.back() != d.depth)
            runs.push_back(d.depth);
    return runs;
}

std::string fixtures() { return MODEL_FIXTURES; }
std::string fixtureClasses() { return std::string(MODEL_FIXTURES) + "/classes"; }

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // The stream is in binary mode, so the bytes come back unchanged, and the whole file is read
    // through stream iterators.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The check comes after the write, so a file that failed to open and a failed write both
    // throw.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string makeTempDir()
{
    return testsupport::makeTempFolder("model_test_");
}

void classPathOf(const std::vector<std::string>& entries)
{
    // The path is emptied first, so only the given entries are on it, added in the given order.
    resetClassPath(std::string());
    for (const std::string& e : entries)
        addClassPathEntry(e);
}

RecordingReceiver walk(const std::string& className, bool filtersOn, const MemberFilterOptions& filters)
{
    RecordingReceiver receiver;
    ClassFileLoader loader;
    antlr::RefAST tree;
    // The tree passed to loadClass is the one walked next, so the walk sees whatever the load left
    // in it.
    loader.loadClass(tree, className, std::string(), Unheard());
    walkClassMembers(receiver, tree, filtersOn, Unheard(), filters);
    return receiver;
}

NoDescriptorsLeft::NoDescriptorsLeft()
{
    rlimit old{};
    if (::getrlimit(RLIMIT_NOFILE, &old) != 0)
        throw std::runtime_error("no limit of open files to lower");
    rlimit low = old;
    // The soft limit is capped at 512 so the loop below ends after a bounded number of opens: a
    // limit of 1024 becomes 512, and a limit of 256 stays 256.
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 512);
    if (::setrlimit(RLIMIT_NOFILE, &low) != 0)
        throw std::runtime_error("the limit of open files cannot be lowered");
    oldLimit_ = old.rlim_cur;
    lowLimit_ = low.rlim_cur;
    // Opens go on until open fails because no descriptor under the limit is free, and each
    // descriptor is kept so that giveBack can close it.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        held_.push_back(fd);
}

void NoDescriptorsLeft::giveBack()
{
    // The flag makes a second call a no-op, such as the destructor's call after an explicit
    // giveBack.
    if (given_)
        return;
    given_ = true;
    for (int fd : held_)
        ::close(fd);
    // The current limits are read first so that only the soft limit changes and the hard limit
    // stays as it is.
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    old.rlim_cur = oldLimit_;
    ::setrlimit(RLIMIT_NOFILE, &old);
}

unsigned long NoDescriptorsLeft::limit() const
{
    return lowLimit_;
}

std::string NoDescriptorsLeft::unavailable()
{
#if defined(NUVIX_UNDEFINED_SANITIZER)
    return "under UndefinedBehaviorSanitizer every check of an object's dynamic type probes memory through a pipe, "
           "which needs two free descriptors: with none left it reports objects falsely";
#else
    return std::string();
#endif
}
