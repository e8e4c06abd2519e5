/*
 * Shared helpers for both readers: ASCII lower-casing, a positioned read retried on EINTR, a
 * regular file's size and nanosecond modification time, and the bound on kept files. OpenFiles
 * keeps its reader's files in a most-recently-used list, with each KeptFile holding its own list
 * position and kept flag. `opened` puts a file first and closes files from the back while the
 * process-wide count exceeds openFileLimit. `open` retries once after closeAll when the system is
 * out of descriptors.
 */
#include "ArchiveTypes.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace archive {

std::string asciiLower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

ssize_t readAt(int fd, void* to, std::size_t size, off_t at)
{
    for (;;) {
        const ssize_t n = ::pread(fd, to, size, at);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}
namespace {

constexpr std::size_t maxKeptFiles = 64;

// Files kept open by every reader together.
std::atomic<std::size_t> keptFiles{0};

} // namespace

bool statFile(const std::string& path, off_t& size, long long& mtimeNs)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

std::size_t openFileLimit()
{
    struct rlimit files;
    // With no limit, or when the limit cannot be read, the cap of 64 applies.
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return maxKeptFiles;
    // For example, a limit of 1024 gives (1024-3)/4 = 255, clamped to 64; a limit of 20 gives 4; a
    // limit of 3 or less gives 0, raised to 1.
    const rlim_t room = files.rlim_cur > 3 ? (files.rlim_cur - 3) / 4 : 0;
    return static_cast<std::size_t>(std::clamp<rlim_t>(room, 1, maxKeptFiles));
}

void OpenFiles::opened(KeptFile* file)
{
    if (file->kept_) {
        used(file);
        return;
    }
    order_.push_front(file);
    file->place_ = order_.begin();
    file->kept_ = true;
    ++keptFiles;
    // The file just opened stays, whatever other readers keep.
    const std::size_t limit = openFileLimit();
    // The count covers every reader, but only this reader's files are closed. The size check
    // spares the front file, so the loop may end still over the limit.
    while (keptFiles > limit && order_.size() > 1) {
        KeptFile* last = order_.back();
        closed(last);
        last->closeKept();
    }
}

void OpenFiles::used(KeptFile* file)
{
    if (file->kept_)
        order_.splice(order_.begin(), order_, file->place_);
}

void OpenFiles::closed(KeptFile* file)
{
    if (!file->kept_)
        return;
    order_.erase(file->place_);
    file->kept_ = false;
    --keptFiles;
}

std::size_t OpenFiles::closeAll()
{
    const std::size_t count = order_.size();
    while (!order_.empty()) {
        KeptFile* file = order_.front();
        closed(file);
        file->closeKept();
    }
    return count;
}

int OpenFiles::open(const std::string& path, bool locked, int extraFlags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    // Only a shortage of descriptors is retried; any other failure returns with errno as open set
    // it.
    if (fd >= 0 || (errno != EMFILE && errno != ENFILE))
        return fd;
    const int shortage = errno;
    std::size_t given = 0;
    if (locked) {
        given = closeAll();
    } else {
        const std::lock_guard<std::mutex> hold(lock_);
        given = closeAll();
    }
    // errno is restored because the closes may have changed it; with nothing closed, a retry could
    // not succeed.
    if (given == 0) {
        errno = shortage;
        return -1;
    }
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
}

} // namespace archive
