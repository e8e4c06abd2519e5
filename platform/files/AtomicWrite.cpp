// Replacing files whole or not at all (see files/atomic_write.h).
#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <set>

namespace nuvix::files {
namespace {

std::string systemReason(int code) { return std::strerror(code); }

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
std::string temporaryName(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned long> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string folder = folderOf(target);
    return (folder == "/" ? std::string() : folder) + "/." + nameOf(target) + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter++) + "." + std::to_string(random() % 1000000007u + attempt) + ".tmp";
}

bool fail(WriteError& error, const std::string& path, const std::string& reason) {
    error.path = path;
    error.reason = reason;
    return false;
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

Replacement::Replacement(std::string target, Sync sync) : given(std::move(target)), sync(sync) {}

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
    if (found == 0 && S_ISLNK(st.st_mode)) {
        resolved = resolveLinks(given);
        found = ::stat(resolved.c_str(), &st);
    } else {
        resolved = given;
    }
    if (found == 0) {
        if (S_ISDIR(st.st_mode)) return fail(error, given, "a folder of that name is in the way");
        if (!S_ISREG(st.st_mode)) return fail(error, given, "not a regular file");
        // Read-only is read-only also for a user whom the system would let write anyway.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return fail(error, given, "the file is read-only");
        if (::access(resolved.c_str(), W_OK) != 0) return fail(error, given, systemReason(errno));
        keepMode = true;
        mode = st.st_mode & 07777u;
    } else if (errno != ENOENT) {
        return fail(error, given, systemReason(errno));
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(resolved, attempt);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp = name;
            break;
        }
        if (errno != EEXIST) {
            return fail(error, given,
                        "cannot create a file in " + folderOf(resolved) + ": " + systemReason(errno));
        }
    }
    if (fd < 0) return fail(error, given, "no free temporary name in " + folderOf(resolved));
    if (keepMode && ::fchmod(fd, mode) != 0) {
        const int code = errno;
        discard();
        return fail(error, given, systemReason(code));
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
            return fail(error, given, systemReason(code));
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
        return fail(error, given, systemReason(code));
    }
    const int rc = ::close(fd);
    fd = -1;
    if (rc != 0) {
        const int code = errno;
        discard();
        return fail(error, given, systemReason(code));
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
        return fail(error, given, systemReason(code));
    }
    committed = true;
    temp.clear();
    return true;
}

namespace {

// Whether the file at path (links followed) is a regular file that holds exactly text.
bool holdsText(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
bool prepare(const std::vector<FileText>& files, Replacement::Sync sync,
             std::vector<std::unique_ptr<Replacement>>& group, std::vector<WriteError>& errors) {
    errors.clear();
    // A file that holds the new text already is left alone: its time stamp then still tells
    // a build that nothing changed.
    std::vector<const FileText*> changed;
    for (const FileText& f : files)
        if (!holdsText(f.path, f.text)) changed.push_back(&f);
    for (const FileText* f : changed) {
        group.push_back(std::make_unique<Replacement>(f->path, sync));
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

bool WriteBatch::add(const std::vector<FileText>& files, std::vector<WriteError>& errors) {
    std::vector<std::unique_ptr<Replacement>> group;
    if (!prepare(files, Replacement::Sync::Deferred, group, errors)) return false;
    for (auto& r : group) waiting.push_back(std::move(r));
    return true;
}

bool WriteBatch::commit(std::vector<WriteError>& errors) {
    errors.clear();
    std::vector<std::unique_ptr<Replacement>> batch;
    batch.swap(waiting);
    // One sync per file system: syncfs reports the write-back errors of every file written there.
    std::set<dev_t> synced;
    std::set<std::string> seenFolders;
    for (const auto& r : batch) {
        const std::string folder = folderOf(r->resolvedTarget());
        // Most of a batch goes to one folder: each is looked at once.
        if (seenFolders.count(folder) != 0) continue;
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0) {
            errors.push_back(WriteError{r->target(), systemReason(errno)});
            return false;
        }
        seenFolders.insert(folder);
        if (synced.count(st.st_dev) != 0) continue;
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::syncfs(dir) != 0) {
            const int code = errno;
            if (dir >= 0) ::close(dir);
            errors.push_back(WriteError{r->target(), "cannot sync: " + systemReason(code)});
            return false;
        }
        ::close(dir);
        synced.insert(st.st_dev);
    }
    for (auto& r : batch) {
        WriteError error;
        if (!r->commit(error)) errors.push_back(error);
    }
    return errors.empty();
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

} // namespace nuvix::files
