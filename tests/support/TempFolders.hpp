// Temporary folders of the tests: all under TMPDIR (else /tmp), and none left behind, also
// when a test fails (an assertion that fails returns from the test at once, before any removal
// written at its end).
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Where temporary files go: TMPDIR, else /tmp.
inline std::string tempRoot()
{
    const char* base = std::getenv("TMPDIR");
    return base != nullptr && *base != '\0' ? std::string(base) : std::string("/tmp");
}

// A fresh empty folder in parent whose name starts with stem, mode 0700. Throws when none can
// be made, naming where.
inline std::string makeFolderIn(const std::string& parent, const std::string& stem)
{
    std::string pattern = parent + "/" + stem + "XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr)
        throw std::runtime_error("cannot make a temporary folder in " + parent + ": " + std::strerror(errno));
    return pattern;
}

// Removes path and everything under it, whatever their modes (a test may leave a folder it
// made unreadable); symbolic links are removed, never followed. True when nothing is left.
inline bool removeTree(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0;
    ::chmod(path.c_str(), 0700);
    if (DIR* d = ::opendir(path.c_str())) {
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        ::closedir(d);
        for (const std::string& name : names)
            removeTree(path + "/" + name);
    }
    return ::rmdir(path.c_str()) == 0;
}

// A temporary folder that its owner removes with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem) : path_(makeFolderIn(tempRoot(), stem)), owner_(::getpid()) {}
    ~TempFolder()
    {
        // A forked child that ends by exit() leaves its parent's folder alone.
        if (::getpid() == owner_)
            removeTree(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    pid_t owner_;
};

// A fresh empty folder in tempRoot() whose name starts with stem, removed with everything in it
// when the test that made it ends, passed or failed; one made outside a test (in a suite's or
// the program's set-up) goes when the program ends. Throws when none can be made. Defined in
// TempFolders.cpp (library test_temp, which brings GoogleTest).
std::string makeTempFolder(const std::string& stem);

// One fresh folder in tempRoot() for the whole test program, made at its first use and removed
// with everything in it when the program ends: for files whose names hold the process id.
const std::string& programTempFolder();

} // namespace testsupport
