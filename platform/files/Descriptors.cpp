// File descriptors as a resource a process may run short of.
#include "files/descriptors.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>

namespace nuvix::files {
namespace {
// The relief function, shared by every thread; atomic so that installing one while another thread
// opens a file is no data race.
std::atomic<DescriptorRelief> installed{nullptr};
}

void setDescriptorRelief(DescriptorRelief relief) { installed = relief; }

int openRelieved(const char* path, int flags, unsigned mode) {
    int fd = ::open(path, flags, mode);
    // Only a want of descriptors, of the process (EMFILE) or of the system (ENFILE), earns a
    // second try; success and every other error return as ::open left them.
    if (fd >= 0 || (errno != EMFILE && errno != ENFILE)) return fd;
    const int shortage = errno;
    // Loaded once, so the null test and the call see the same function.
    const DescriptorRelief relief = installed;
    // errno was saved because the relief may change it; with no relief, or nothing given back,
    // there is no retry and the first failure's errno is restored.
    if (relief == nullptr || relief() == 0) {
        errno = shortage;
        return -1;
    }
    return ::open(path, flags, mode);
}

std::string systemReason(int code) {
    std::string text = std::strerror(code);
    if (code == EMFILE) {
        struct rlimit files;
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
            text += " (at most " + std::to_string(files.rlim_cur) + " files may be open: raise the limit, ulimit -n)";
        else
            text += " (raise the limit of open files, ulimit -n)";
    } else if (code == ENFILE) {
        text += " (the system's table of open files is full)";
    }
    return text;
}

} // namespace nuvix::files
