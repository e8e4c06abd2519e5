// A file system of the tests' making, without mounting one: this library, linked into a test or
// preloaded into a program it starts (LD_PRELOAD), stands between the program and the C
// library's file calls. Armed for a folder, it lets only so many more bytes be written into
// files there and then fails every write with ENOSPC, as a full disk does; or it refuses to
// create, open for writing, remove or rename anything there with EROFS, as a read-only file
// system does (also for root, whom permission bits do not stop). Files elsewhere, and files
// whose names are spared, are left alone. It also makes a folder like a network file system's
// (no unnamed files, no exchange of names, locks refused) or a FAT one's (no hard links either),
// refuses a chosen rename, kills the process at a chosen call, and lets a test step in when a
// listing of a folder ends. See FakeFileSystem.hpp for how to arm it.
#include "FakeFileSystem.hpp"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

enum class Mode { Off, Full, ReadOnly };

struct State {
    std::mutex lock; // folder and spared names; set while no other thread writes
    std::string folder; // real path, without a trailing '/'
    std::vector<std::string> spared;
    std::vector<std::string> unplaced; // names a rename cannot give a file there
    std::string networkFolder; // real path, without a trailing '/'
    std::string turnsReadOnly; // the real path of a name a rename onto turns folder read-only
    std::string refusedRename; // the path a rename onto fails, with refusedRenameCode
    int refusedRenameCode = 0;
    int renamesBeforeRefusal = 0; // renames onto it that still go through first
};

std::atomic<int> armed{static_cast<int>(Mode::Off)};
std::atomic<long long> bytesLeft{0};
// A folder like a network file system's, and the error its locks meet (0: they work).
std::atomic<bool> networkLike{false};
std::atomic<int> lockError{0};
// The network-like folder makes no hard links either (a FAT file system).
std::atomic<bool> noHardLinks{false};
// The call at which the process dies (0: none), and the calls counted towards it.
std::atomic<long> dieAt{0};
std::atomic<long> callsMade{0};
std::atomic<void (*)()> listingEnd{nullptr};

State& state() {
    static State s;
    return s;
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::string realFolder(const std::string& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) != nullptr)
        return buffer;
    return path;
}

// A folder to arm for: its real path, without a trailing '/'.
std::string armedFolder(const std::string& path) {
    std::string folder = realFolder(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The names of a list "a,b,c".
std::vector<std::string> namesOf(const char* list) {
    std::vector<std::string> out;
    const std::string names = list != nullptr ? list : "";
    for (std::size_t at = 0; at <= names.size();) {
        const std::size_t comma = names.find(',', at);
        const std::string name = names.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!name.empty())
            out.push_back(name);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

void armWith(Mode mode, const char* folder, long long bytes, const char* spared, const char* unplaced = nullptr) {
    State& s = state();
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        s.folder = armedFolder(folder);
        s.spared = namesOf(spared);
        s.unplaced = namesOf(unplaced);
    }
    bytesLeft = bytes;
    armed = static_cast<int>(mode);
}

// Armed from the environment of a program it is preloaded into.
struct FromEnvironment {
    FromEnvironment() {
        if (const char* folder = std::getenv("NUVIX_TEST_FULL_DISK")) {
            const char* bytes = std::getenv("NUVIX_TEST_FULL_DISK_BYTES");
            armWith(Mode::Full, folder, bytes != nullptr ? std::atoll(bytes) : 0, std::getenv("NUVIX_TEST_FULL_DISK_SPARE"),
                    std::getenv("NUVIX_TEST_FULL_DISK_NO_ROOM_FOR"));
        } else if (const char* folder = std::getenv("NUVIX_TEST_READ_ONLY")) {
            armWith(Mode::ReadOnly, folder, 0, std::getenv("NUVIX_TEST_FULL_DISK_SPARE"));
        }
    }
} fromEnvironment;

// Whether a path (absolute, as the system names it) lies in the armed folder under a name
// that is not spared. A temporary file of a spared target (".name." ...) is spared with it.
bool concerned(const std::string& path) {
    State& s = state();
    const std::lock_guard<std::mutex> hold(s.lock);
    if (path.size() <= s.folder.size() + 1 || path.compare(0, s.folder.size(), s.folder) != 0 ||
        path[s.folder.size()] != '/')
        return false;
    const std::string name = path.substr(path.rfind('/') + 1);
    for (const std::string& spared : s.spared)
        if (name == spared || name.rfind("." + spared + ".", 0) == 0)
            return false;
    return true;
}

std::string linkText(const std::string& link) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// The absolute path of a name given to a call: relative names are taken from dirfd (or the
// working folder), and the folder part is resolved as the system would.
std::string absolute(int dirfd, const char* path) {
    if (path == nullptr)
        return std::string();
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        std::string base;
        if (dirfd == AT_FDCWD) {
            char buffer[PATH_MAX];
            base = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
        } else {
            base = linkText("/proc/self/fd/" + std::to_string(dirfd));
        }
        full = base + "/" + full;
    }
    const std::size_t slash = full.rfind('/');
    const std::string folder = slash == 0 ? "/" : full.substr(0, slash);
    return realFolder(folder) + full.substr(slash);
}

bool fullFile(int fd) {
    if (armed.load() != static_cast<int>(Mode::Full))
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return concerned(linkText("/proc/self/fd/" + std::to_string(fd)));
}

// Whether a rename onto path finds no room for the name: a full disk refuses a new name that
// needs another block of its folder, after the file itself was written.
bool unplacedName(int dirfd, const char* path) {
    if (armed.load() != static_cast<int>(Mode::Full) || path == nullptr)
        return false;
    const std::string full = absolute(dirfd, path);
    if (!concerned(full))
        return false;
    State& s = state();
    const std::lock_guard<std::mutex> hold(s.lock);
    const std::string name = full.substr(full.rfind('/') + 1);
    return std::find(s.unplaced.begin(), s.unplaced.end(), name) != s.unplaced.end();
}

bool readOnlyPath(int dirfd, const char* path) {
    return armed.load() == static_cast<int>(Mode::ReadOnly) && concerned(absolute(dirfd, path));
}

// Counts a call towards dieAtCall, and dies at the one chosen.
void counted() {
    const long at = dieAt.load();
    if (at > 0 && callsMade.fetch_add(1) + 1 == at)
        ::kill(::getpid(), SIGKILL);
}

// Whether a path, or a file's own name (for an fd: "/proc/self/fd/N"), is the network-like
// folder or lies in it.
bool networkPath(const std::string& path) {
    if (!networkLike.load())
        return false;
    State& s = state();
    const std::lock_guard<std::mutex> hold(s.lock);
    const std::string& folder = s.networkFolder;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

// A rename onto path turns the folder read-only when it is the name chosen.
void renamingOnto(int dirfd, const char* path) {
    State& s = state();
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        if (s.turnsReadOnly.empty())
            return;
    }
    const std::string full = absolute(dirfd, path);
    const std::lock_guard<std::mutex> hold(s.lock);
    if (full != s.turnsReadOnly)
        return;
    s.turnsReadOnly.clear();
    armed = static_cast<int>(Mode::ReadOnly);
}

// Whether a rename onto path is the one chosen to fail: then errno is its code.
bool refusedRename(int dirfd, const char* path) {
    State& s = state();
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        if (s.refusedRename.empty())
            return false;
    }
    const std::string full = absolute(dirfd, path);
    const std::lock_guard<std::mutex> hold(s.lock);
    if (full != s.refusedRename || s.renamesBeforeRefusal-- > 0)
        return false;
    s.refusedRename.clear();
    errno = s.refusedRenameCode;
    return true;
}

bool writing(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// How many of `size` bytes may go to a file that the disk's fullness concerns; 0 sets ENOSPC.
std::size_t room(std::size_t size) {
    long long left = bytesLeft.load();
    for (;;) {
        if (left <= 0 || size == 0) {
            if (size != 0)
                errno = ENOSPC;
            return 0;
        }
        const long long take = std::min<long long>(left, static_cast<long long>(size));
        if (bytesLeft.compare_exchange_weak(left, left - take))
            return static_cast<std::size_t>(take);
    }
}

void giveBack(std::size_t taken, ssize_t written) {
    if (written < 0)
        bytesLeft += static_cast<long long>(taken);
    else if (static_cast<std::size_t>(written) < taken)
        bytesLeft += static_cast<long long>(taken - static_cast<std::size_t>(written));
}

} // namespace

void fakefs::fill(const std::string& folder, long long bytes, const std::string& spared, const std::string& noRoomFor) {
    armWith(Mode::Full, folder.c_str(), bytes, spared.c_str(), noRoomFor.c_str());
}

void fakefs::makeReadOnly(const std::string& folder, const std::string& spared) {
    armWith(Mode::ReadOnly, folder.c_str(), 0, spared.c_str());
}

void fakefs::likeANetworkFileSystem(const std::string& folder, int lockFailure) {
    State& s = state();
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        s.networkFolder = armedFolder(folder);
    }
    lockError = lockFailure;
    noHardLinks = false;
    networkLike = true;
}

void fakefs::likeAFatFileSystem(const std::string& folder) {
    likeANetworkFileSystem(folder);
    noHardLinks = true;
}

void fakefs::refuseRenameOnto(const std::string& path, int code, int nth) {
    const std::string full = absolute(AT_FDCWD, path.c_str());
    State& s = state();
    const std::lock_guard<std::mutex> hold(s.lock);
    s.refusedRename = full;
    s.refusedRenameCode = code;
    s.renamesBeforeRefusal = nth - 1;
}

void fakefs::turnReadOnlyAtRenameOnto(const std::string& folder, const std::string& name) {
    State& s = state();
    const std::lock_guard<std::mutex> hold(s.lock);
    s.folder = armedFolder(folder);
    s.spared.clear();
    s.turnsReadOnly = s.folder + "/" + name;
}

void fakefs::dieAtCall(long n) {
    callsMade = 0;
    dieAt = n;
}

void fakefs::onListingEnd(void (*hook)()) { listingEnd = hook; }

void fakefs::clear() {
    armed = static_cast<int>(Mode::Off);
    {
        State& s = state();
        const std::lock_guard<std::mutex> hold(s.lock);
        s.turnsReadOnly.clear();
        s.refusedRename.clear();
    }
    networkLike = false;
    lockError = 0;
    noHardLinks = false;
    dieAt = 0;
    listingEnd = nullptr;
}

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    counted();
    if (!fullFile(fd))
        return next(fd, data, size);
    const std::size_t taken = room(size);
    if (taken == 0 && size != 0)
        return -1;
    const ssize_t n = next(fd, data, taken);
    giveBack(taken, n);
    return n;
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    counted();
    if (!fullFile(fd))
        return next(fd, data, size, offset);
    const std::size_t taken = room(size);
    if (taken == 0 && size != 0)
        return -1;
    const ssize_t n = next(fd, data, taken, offset);
    giveBack(taken, n);
    return n;
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) { return pwrite(fd, data, size, offset); }

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static const auto next = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (!fullFile(fd))
        return next(fd, parts, count);
    // One part at a time: what fits is written, then the disk is full.
    ssize_t total = 0;
    for (int i = 0; i < count; ++i) {
        const ssize_t n = write(fd, parts[i].iov_base, parts[i].iov_len);
        if (n < 0)
            return total > 0 ? total : -1;
        total += n;
        if (static_cast<std::size_t>(n) < parts[i].iov_len)
            break;
    }
    return total;
}

// The mode argument, which an open passes only when it may create a file.
static mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int openat(int dirfd, const char* path, int flags, ...) {
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    counted();
    if (writing(flags) && readOnlyPath(dirfd, path)) {
        errno = EROFS;
        return -1;
    }
    if ((flags & O_TMPFILE) == O_TMPFILE && networkPath(absolute(dirfd, path))) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(dirfd, path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openat(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openat(AT_FDCWD, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openat(dirfd, path, flags, mode);
}

int unlinkat(int dirfd, const char* path, int flags) {
    static const auto next = real<int (*)(int, const char*, int)>("unlinkat");
    counted();
    if (readOnlyPath(dirfd, path)) {
        errno = EROFS;
        return -1;
    }
    return next(dirfd, path, flags);
}

int unlink(const char* path) { return unlinkat(AT_FDCWD, path, 0); }

int renameat(int fromfd, const char* from, int tofd, const char* to) {
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    counted();
    renamingOnto(tofd, to);
    if (readOnlyPath(fromfd, from) || readOnlyPath(tofd, to)) {
        errno = EROFS;
        return -1;
    }
    if (unplacedName(tofd, to)) {
        errno = ENOSPC;
        return -1;
    }
    if (refusedRename(tofd, to))
        return -1;
    return next(fromfd, from, tofd, to);
}

int rename(const char* from, const char* to) { return renameat(AT_FDCWD, from, AT_FDCWD, to); }

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    counted();
    renamingOnto(tofd, to);
    if (readOnlyPath(fromfd, from) || readOnlyPath(tofd, to)) {
        errno = EROFS;
        return -1;
    }
    if ((flags & RENAME_EXCHANGE) != 0 && networkPath(absolute(tofd, to))) {
        errno = EINVAL;
        return -1;
    }
    // A name a rename cannot give a file is refused to an exchange too: what the test means is
    // that the file cannot be put at that name.
    if (unplacedName(tofd, to)) {
        errno = ENOSPC;
        return -1;
    }
    if (refusedRename(tofd, to))
        return -1;
    return next(fromfd, from, tofd, to, flags);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
    static const auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    counted();
    if (readOnlyPath(tofd, to)) {
        errno = EROFS;
        return -1;
    }
    if (unplacedName(tofd, to)) {
        errno = ENOSPC;
        return -1;
    }
    if (noHardLinks.load() && networkPath(absolute(tofd, to))) {
        errno = EPERM;
        return -1;
    }
    return next(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }

int flock(int fd, int operation) {
    static const auto next = real<int (*)(int, int)>("flock");
    counted();
    const int refused = lockError.load();
    if (refused != 0 && (operation & LOCK_UN) == 0 && networkPath(linkText("/proc/self/fd/" + std::to_string(fd)))) {
        errno = refused;
        return -1;
    }
    return next(fd, operation);
}

struct dirent* readdir(DIR* dir) {
    static const auto next = real<struct dirent* (*)(DIR*)>("readdir");
    struct dirent* entry = next(dir);
    if (entry == nullptr) {
        const int code = errno;
        if (void (*hook)() = listingEnd.exchange(nullptr))
            hook();
        errno = code;
    }
    return entry;
}

int mkdir(const char* path, mode_t mode) {
    static const auto next = real<int (*)(const char*, mode_t)>("mkdir");
    counted();
    if (readOnlyPath(AT_FDCWD, path)) {
        errno = EROFS;
        return -1;
    }
    return next(path, mode);
}

int chmod(const char* path, mode_t mode) {
    static const auto next = real<int (*)(const char*, mode_t)>("chmod");
    if (readOnlyPath(AT_FDCWD, path)) {
        errno = EROFS;
        return -1;
    }
    return next(path, mode);
}

} // extern "C"
