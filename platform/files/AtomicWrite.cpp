// Replacing files whole or not at all (see files/atomic_write.h).
#include "files/atomic_write.h"
#include "files/descriptors.h"
#include "files/file_kind.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <random>
#include <iterator>
#include <set>

namespace nuvix::files {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other writer uses: the process, a counter and a random part; O_EXCL settles the rest.
// The target's name is cut to leave room for them where the whole would pass the longest name a
// folder takes: a target whose own name just fits can still be written.
std::string temporaryName(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned long> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string folder = folderOf(target);
    const std::string tail = "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + "." +
                             std::to_string(random() % 1000000007u + attempt) + ".tmp";
    std::string name = nameOf(target);
    const std::size_t room = NAME_MAX - 1 - tail.size();
    if (name.size() > room) {
        // Cut at the start of a character, so that the name stays readable text.
        std::size_t cut = room;
        while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return (folder == "/" ? std::string() : folder) + "/." + name + tail;
}

bool fail(WriteError& error, const std::string& path, const std::string& reason, int code = 0) {
    error.path = path;
    error.reason = reason;
    error.code = code;
    return false;
}

// The system's reason for code, kept with its number so that callers can tell a full disk
// from a refusal.
bool failWith(WriteError& error, const std::string& path, int code) {
    return fail(error, path, systemReason(code), code);
}

} // namespace

std::string WriteError::text() const { return path + ": " + reason; }

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    // As many steps as the system follows before it gives up with ELOOP.
    for (int step = 0; step < 40; ++step) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), &buffer[0], buffer.size());
        if (n <= 0) return current;
        buffer.resize(static_cast<std::size_t>(n));
        if (buffer[0] == '/') {
            current = buffer;
        } else {
            const std::string folder = folderOf(current);
            current = (folder == "/" ? std::string() : folder) + "/" + buffer;
        }
    }
    return current;
}

Replacement::Replacement(std::string target, Sync sync, Links links)
    : given(std::move(target)), sync(sync), links(links) {}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temp.empty() && !committed) ::unlink(temp.c_str());
    temp.clear();
}

bool Replacement::create(WriteError& error) {
    discard();
    finished = committed = keepMode = false;
    if (given.empty()) return fail(error, given, "no file name");
    // A target that is no link (the common case) is known by the one lstat.
    struct stat st;
    int found = ::lstat(given.c_str(), &st);
    resolved = given;
    const bool link = found == 0 && S_ISLNK(st.st_mode);
    if (link && links == Links::Follow) {
        resolved = resolveLinks(given);
        found = ::stat(resolved.c_str(), &st);
    }
    // A link that is replaced is no file we keep anything of: the new file is made afresh.
    if (found == 0 && !(link && links == Links::Replace)) {
        if (S_ISDIR(st.st_mode)) return fail(error, given, "a folder of that name is in the way");
        if (!S_ISREG(st.st_mode)) return fail(error, given, notRegularFile(st.st_mode));
        // Read-only is read-only also for a user whom the system would let write anyway. A
        // link's target is never made writable here: the user is told which file refuses.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            if (resolved == given) return fail(error, given, "the file is read-only");
            // Named without the "..", "." and further links that a link's text may hold.
            std::unique_ptr<char, void (*)(void*)> real(::realpath(resolved.c_str(), nullptr), std::free);
            return fail(error, given, "the file it links to, " + (real ? std::string(real.get()) : resolved) +
                                          ", is read-only");
        }
        if (::access(resolved.c_str(), W_OK) != 0) return failWith(error, given, errno);
        keepMode = true;
        mode = st.st_mode & 07777u;
        owner = st.st_uid;
        group = st.st_gid;
    } else if (found != 0 && errno != ENOENT) {
        return failWith(error, given, errno);
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(resolved, attempt);
        fd = openRelieved(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp = name;
            // Held while the file is open, so that a sweep in another process (or another pid
            // namespace) sees a live writer whatever the process id in the name tells.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            break;
        }
        if (errno != EEXIST) {
            const int code = errno;
            return fail(error, given, "cannot create a file in " + folderOf(resolved) + ": " + systemReason(code),
                        code);
        }
    }
    if (fd < 0) return fail(error, given, "no free temporary name in " + folderOf(resolved));
    if (keepMode) {
        // Owner and group first: changing them may clear set-id bits that the mode then restores.
        // Only a privileged user may give a file away; otherwise the group alone is kept where
        // we belong to it, and else the file becomes ours, as any new file would.
        struct stat made;
        if (::fstat(fd, &made) == 0 && (made.st_uid != owner || made.st_gid != group) &&
            ::fchown(fd, owner, group) != 0 && made.st_gid != group) {
            (void)::fchown(fd, static_cast<uid_t>(-1), group);
        }
        if (::fchmod(fd, mode) != 0) {
            const int code = errno;
            discard();
            return failWith(error, given, code);
        }
    }
    return true;
}

bool Replacement::write(const void* data, std::size_t size, WriteError& error) {
    if (fd < 0 || finished) return fail(error, given, "the file is not open for writing");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            discard();
            return failWith(error, given, code);
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Replacement::finish(WriteError& error) {
    if (finished) return true;
    if (fd < 0) return fail(error, given, "the file is not open for writing");
    // Synced before the rename, so that the new name never points at data still in flight.
    if (sync == Sync::PerFile && ::fsync(fd) != 0) {
        const int code = errno;
        discard();
        return failWith(error, given, code);
    }
    const int rc = ::close(fd);
    fd = -1;
    if (rc != 0) {
        const int code = errno;
        discard();
        return failWith(error, given, code);
    }
    finished = true;
    return true;
}

bool Replacement::commit(WriteError& error) {
    if (committed) return true;
    if (!finish(error)) return false;
    if (::rename(temp.c_str(), resolved.c_str()) != 0) {
        const int code = errno;
        discard();
        return failWith(error, given, code);
    }
    committed = true;
    temp.clear();
    return true;
}

namespace {

// Whether path is a regular file (not a link, which a generated name replaces) that holds
// exactly text. Opened without blocking: a FIFO at that name would wait for a writer.
bool holdsText(const std::string& path, const std::string& text) {
    const int fd = openRelieved(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == text.size();
    char buffer[65536];
    std::size_t at = 0;
    while (same && at < text.size()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        same = n > 0 && at + static_cast<std::size_t>(n) <= text.size() &&
               std::memcmp(buffer, text.data() + at, static_cast<std::size_t>(n)) == 0;
        if (same) at += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return same;
}

// Every file written and finished into its own temporary file: an error for every target that
// refuses at the start (each checked before anything is written), or the one that stopped the
// writing. Nothing is renamed yet; dropping the result removes the temporary files.
// Generated files: a link under a generated name is replaced, so that output stays in its folder.
bool prepare(const std::vector<FileText>& files, Replacement::Sync sync,
             std::vector<std::unique_ptr<Replacement>>& group, std::vector<WriteError>& errors) {
    errors.clear();
    // A file that holds the new text already is left alone: its time stamp then still tells
    // a build that nothing changed.
    std::vector<const FileText*> changed;
    for (const FileText& f : files)
        if (!holdsText(f.path, f.text)) changed.push_back(&f);
    for (const FileText* f : changed) {
        group.push_back(std::make_unique<Replacement>(f->path, sync, Replacement::Links::Replace));
        WriteError error;
        if (!group.back()->create(error)) errors.push_back(error);
    }
    if (!errors.empty()) return false;
    WriteError error;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // finish closes the file here, so that a long batch holds no descriptor per pending file.
        if (!group[i]->write(changed[i]->text, error) || !group[i]->finish(error)) {
            errors.push_back(error);
            return false;
        }
    }
    return true;
}

} // namespace

bool writeFiles(const std::vector<FileText>& files, std::vector<WriteError>& errors) {
    std::vector<std::unique_ptr<Replacement>> pending;
    if (!prepare(files, Replacement::Sync::PerFile, pending, errors)) return false;
    WriteError error;
    for (auto& r : pending) {
        if (!r->commit(error)) {
            errors.push_back(error);
            return false;
        }
    }
    return true;
}

WriteBatch::WriteBatch() = default;

WriteBatch::~WriteBatch() = default;

namespace {

// Room for `more` further entries, so that moving them in cannot fail half way.
template <class Entry>
void makeRoom(std::vector<Entry>& list, std::size_t more) {
    const std::size_t needed = list.size() + more;
    if (needed > list.capacity()) list.reserve(std::max(needed, list.capacity() + list.capacity() / 2));
}

}  // namespace

bool WriteBatch::add(const std::vector<FileText>& files, std::vector<WriteError>& errors) {
    std::vector<std::unique_ptr<Replacement>> group;
    if (!prepare(files, Replacement::Sync::Deferred, group, errors)) return false;
    // Room first: a group joins whole or, should memory run out, not at all.
    makeRoom(waiting, group.size());
    for (std::size_t i = 0; i < group.size(); ++i) waiting.push_back(Pending{std::move(group[i]), i == 0});
    return true;
}

void WriteBatch::dependOnEarlier() { dependentFrom = waiting.size(); }

void WriteBatch::take(WriteBatch& other) {
    // A run takes its jobs' batches one by one: room grows by half at least, not by each batch.
    makeRoom(waiting, other.waiting.size());
    for (auto& p : other.waiting) waiting.push_back(std::move(p));
    other.waiting.clear();
}

bool WriteBatch::commit(std::vector<WriteError>& errors) {
    errors.clear();
    std::vector<Pending> batch;
    batch.swap(waiting);
    const std::size_t dependent = dependentFrom;
    dependentFrom = static_cast<std::size_t>(-1);
    // Nothing is renamed: every target is named, each with the reason.
    const auto noneReplaced = [&](const std::string& reason, int code) {
        for (const Pending& p : batch) errors.push_back(WriteError{p.file->target(), reason, code});
        return false;
    };
    // One sync per file system: syncfs reports the write-back errors of every file written there.
    std::set<dev_t> synced;
    std::set<std::string> seenFolders;
    for (const Pending& p : batch) {
        const std::string folder = folderOf(p.file->resolvedTarget());
        // Most of a batch goes to one folder: each is looked at once.
        if (seenFolders.count(folder) != 0) continue;
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0) {
            const int code = errno;
            return noneReplaced(systemReason(code), code);
        }
        seenFolders.insert(folder);
        if (synced.count(st.st_dev) != 0) continue;
        const int dir = openRelieved(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::syncfs(dir) != 0) {
            const int code = errno;
            if (dir >= 0) ::close(dir);
            return noneReplaced("cannot sync: " + systemReason(code), code);
        }
        ::close(dir);
        synced.insert(st.st_dev);
    }
    // A file held back by an earlier failure keeps its target as it was; its temporary file goes
    // with the batch.
    std::string firstFailed, groupFailed;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Replacement& r = *batch[i].file;
        if (batch[i].startsGroup) groupFailed.clear();
        const std::string& heldBy = !groupFailed.empty() ? groupFailed : i >= dependent ? firstFailed : groupFailed;
        if (!heldBy.empty()) {
            errors.push_back(WriteError{r.target(), "left as it was, as " + heldBy + " could not be replaced"});
            continue;
        }
        WriteError error;
        if (!r.commit(error)) {
            errors.push_back(error);
            groupFailed = r.target();
            if (firstFailed.empty()) firstFailed = r.target();
        }
    }
    // What earlier runs that were killed before their renames left in the same folders.
    for (const std::string& folder : sweepAlso) seenFolders.insert(folder);
    for (const std::string& folder : seenFolders) removeLeftovers(folder);
    return errors.empty();
}

void WriteBatch::sweep(const std::string& folder) {
    if (!folder.empty()) sweepAlso.insert(folder);
}

bool writeFiles(const std::vector<FileText>& files, WriteError& error) {
    std::vector<WriteError> errors;
    const bool ok = writeFiles(files, errors);
    error = errors.empty() ? WriteError() : errors.front();
    return ok;
}

bool writeFile(const std::string& path, const std::string& text, WriteError& error) {
    return writeFiles({FileText{path, text}}, error);
}

namespace {

bool allDigits(const std::string& s, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The process id in a name of temporaryName's pattern ("." name "." pid "." counter "."
// random ".tmp"), or 0 when the name is not of that pattern; the target's name, as far as the
// temporary name holds it, in target.
pid_t writerOf(const std::string& name, std::string* target = nullptr) {
    const std::string suffix = ".tmp";
    if (name.size() < 1 + 1 + 3 * 2 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::size_t end = name.size() - suffix.size();
    const std::size_t randomDot = name.rfind('.', end - 1);
    if (randomDot == std::string::npos || randomDot < 1 || !allDigits(name, randomDot + 1, end)) return 0;
    const std::size_t counterDot = name.rfind('.', randomDot - 1);
    if (counterDot == std::string::npos || counterDot < 1 || !allDigits(name, counterDot + 1, randomDot)) return 0;
    const std::size_t pidDot = name.rfind('.', counterDot - 1);
    // The target's own name, between the leading dot and the process id, is never empty.
    if (pidDot == std::string::npos || pidDot < 2 || !allDigits(name, pidDot + 1, counterDot)) return 0;
    if (counterDot - pidDot - 1 > 9) return 0;
    if (target != nullptr) *target = name.substr(1, pidDot - 1);
    const long pid = std::stol(name.substr(pidDot + 1, counterDot - pidDot - 1));
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// When a live process started, in seconds since the epoch; negative when that cannot be told.
// The kernel counts a process's start in clock ticks since boot; boot time is a whole second.
double processStart(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The command name, in parentheses, may hold blanks: fields are counted after its end.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long ticks = 0;
    // Field 3 (the state) comes first after the name; the start time is field 22.
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) ticks = std::strtoull(field.c_str(), nullptr, 10);
    if (ticks == 0) return -1;
    std::ifstream boot("/proc/stat");
    long long bootTime = -1;
    while (std::getline(boot, line))
        if (line.rfind("btime ", 0) == 0) bootTime = std::atoll(line.c_str() + 6);
    const long hertz = ::sysconf(_SC_CLK_TCK);
    if (bootTime <= 0 || hertz <= 0) return -1;
    return static_cast<double>(bootTime) + static_cast<double>(ticks) / static_cast<double>(hertz);
}

// Whether the process named in a temporary file's name is gone: none has that id now, or the
// one that has it started after the file was last written, so that it is not the writer (ids
// are reused). Boot time is known to the second and clocks drift: a start that close to the
// file's time counts as the writer's.
bool writerGone(pid_t writer, const struct stat& file) {
    if (::kill(writer, 0) != 0 && errno == ESRCH) return true;
    const double started = processStart(writer);
    if (started < 0) return false;
    const double written = static_cast<double>(file.st_mtim.tv_sec) + file.st_mtim.tv_nsec / 1e9;
    return written + 2.0 < started;
}

// Removes name from the folder when it is a leftover of ours whose writer is gone. Opened and
// locked first: a writer holds a lock on its temporary file while it writes, so a file locked
// by another is in use whatever its name says; the lock is held until the name is gone.
bool removeIfLeftover(int dirFd, const std::string& name) {
    const pid_t writer = writerOf(name);
    if (writer == 0 || writer == ::getpid()) return false;
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat held;
        // The lock taken on the file that is at that name now, which is the one looked at.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || held.st_ino != st.st_ino ||
            held.st_dev != st.st_dev) {
            ::close(fd);
            return false;
        }
        st = held;
    }
    // A file we may not open (its mode says so) is judged by its writer's id alone.
    const bool removed = writerGone(writer, st) && ::unlinkat(dirFd, name.c_str(), 0) == 0;
    if (fd >= 0) ::close(fd);
    return removed;
}

} // namespace

std::size_t removeLeftovers(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return 0;
    const int dirFd = ::dirfd(dir.get());
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(dir.get()))
        if (removeIfLeftover(dirFd, entry->d_name)) ++removed;
    return removed;
}

std::size_t removeLeftoversOf(const std::string& target) {
    const std::string own = nameOf(target);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folderOf(target).c_str()), ::closedir);
    if (!dir) return 0;
    const int dirFd = ::dirfd(dir.get());
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        std::string held;
        if (writerOf(name, &held) == 0) continue;
        // The target's name whole, or cut to fit a temporary name of the longest length (less
        // the bytes of a character the cut did not split).
        const bool ours = held == own || (held.size() < own.size() && own.compare(0, held.size(), held) == 0 &&
                                          name.size() + 3 >= NAME_MAX);
        if (ours && removeIfLeftover(dirFd, name)) ++removed;
    }
    return removed;
}

} // namespace nuvix::files
