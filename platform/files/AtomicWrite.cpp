// Replacing files whole or not at all (see files/atomic_write.h).
#include "files/atomic_write.h"
#include "files/descriptors.h"
#include "files/file_kind.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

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

// The temporary name for a target: the anchor's digits and a number of its own; O_EXCL settles
// the rest. The target's name is cut to leave room for them where the whole would pass the
// longest name a folder takes: a target whose own name just fits can still be written.
std::string temporaryName(const std::string& target, const std::string& hex, unsigned long number) {
    const std::string folder = folderOf(target);
    const std::string tail = ".nuvix-" + hex + "-" + std::to_string(number) + ".tmp";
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
    error.lockRefused = false;
    return false;
}

// The system's reason for code, kept with its number so that callers can tell a full disk
// from a refusal.
bool failWith(WriteError& error, const std::string& path, int code) {
    return fail(error, path, systemReason(code), code);
}

} // namespace

std::string WriteError::text() const { return path + ": " + reason; }

namespace {

const std::string anchorPrefix = ".nuvix-";
const std::string anchorSuffix = ".lock";
constexpr std::size_t hexDigits = 16;

std::string anchorName(const std::string& hex) { return anchorPrefix + hex + anchorSuffix; }

// What an anchor holds: proof that the file is ours, not a user's of the same name. Made in
// place: each write of a file makes an anchor.
constexpr std::string_view anchorTextStart = "nuvix writer ";
constexpr std::size_t anchorTextSize = anchorTextStart.size() + hexDigits + 1;

void anchorText(std::string_view hex, char (&text)[anchorTextSize]) {
    std::memcpy(text, anchorTextStart.data(), anchorTextStart.size());
    std::memcpy(text + anchorTextStart.size(), hex.data(), hexDigits);
    text[anchorTextSize - 1] = '\n';
}

// Sixteen random hex digits, from the system's source: a process and its forked child never
// draw the same.
std::string randomHex() {
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
        std::random_device device;
        value = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                (static_cast<std::uint64_t>(::getpid()) << 17) ^ static_cast<std::uint64_t>(::time(nullptr));
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex(hexDigits, '0');
    for (std::size_t i = 0; i < hexDigits; ++i) hex[i] = digits[(value >> (4 * i)) & 0xF];
    return hex;
}

} // namespace

namespace {

// Takes a gone anchor out of what the process knows of it (see anchorFor).
void forget(const Replacement::Anchor& anchor);

// Why no anchor could be made: the system's error number, and the step that met it. A lock the
// file system refuses is told apart from a file it cannot make: nothing can be written safely
// where locks fail (a network file system whose lock service is down), and the caller says so.
struct AnchorFailure {
    enum class Step { Create, Lock };
    Step step = Step::Create;
    int code = 0;
};

} // namespace

// One per process and folder while the process has temporary files there (see make for how it
// comes to its name).
class Replacement::Anchor {
public:
    Anchor(std::string in, std::string digits, int file)
        : folder(std::move(in)), hex(std::move(digits)), fd(file), madeBy(::getpid()) {}
    ~Anchor() {
        // The name goes before the lock: a sweep that locks the file after that finds no file at
        // its name and proves nothing. A forked child leaves its parent's anchor alone.
        if (madeBy == ::getpid()) ::unlink(path().c_str());
        ::close(fd);
        forget(*this);
    }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    // An anchor appears at its name already locked and holding its text: made unnamed
    // (O_TMPFILE) and linked in, so that a writer killed at any step leaves either nothing or a
    // proven anchor. Where the file system makes no unnamed file, it is made at its name with
    // O_EXCL and then locked and given its text there: a sweep that comes in between finds it
    // empty or unlocked but textless, which proves nothing, and keeps everything (should a sweep
    // hold it that very moment, another name is drawn); a writer killed in between leaves an
    // anchor that proves nothing, which stays. A refused lock is said as such (see AnchorFailure).
    static std::shared_ptr<Anchor> make(const std::string& folder, AnchorFailure& failure) {
        bool unnamed = true;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string hex = randomHex();
            const std::string path = pathIn(folder, hex);
            int fd = -1;
            if (unnamed) {
                fd = openRelieved(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
                if (fd < 0) unnamed = false;
            }
            if (fd < 0) {
                fd = openRelieved(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                if (fd < 0) {
                    if (errno == EEXIST) continue;
                    failure = AnchorFailure{AnchorFailure::Step::Create, errno};
                    return nullptr;
                }
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int refused = errno;
                if (!unnamed) ::unlink(path.c_str());
                ::close(fd);
                // Held: a sweep has this very file open, so another name is drawn.
                if (refused == EWOULDBLOCK || refused == EINTR) continue;
                failure = AnchorFailure{AnchorFailure::Step::Lock, refused};
                return nullptr;
            }
            // Without its text (a full disk) the anchor still keeps a live writer's files, but
            // proves nothing once the writer is gone: its files are then kept, never lost.
            char text[anchorTextSize];
            anchorText(hex, text);
            std::size_t at = 0;
            while (at < anchorTextSize) {
                const ssize_t n = ::write(fd, text + at, anchorTextSize - at);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            if (unnamed && !linkIn(fd, path)) {
                const int refused = errno;
                ::close(fd);
                if (refused == EEXIST) continue;
                // No way to name it (no /proc): made at its name from the next attempt on.
                unnamed = false;
                --attempt;
                continue;
            }
            return std::make_shared<Anchor>(folder, hex, fd);
        }
        failure = AnchorFailure{AnchorFailure::Step::Create, EEXIST};
        return nullptr;
    }

    std::string temporaryFor(const std::string& target) { return temporaryName(target, hex, next++); }
    pid_t owner() const { return madeBy; }

    const std::string folder;
    const std::string hex;

private:
    // Gives the unnamed file fd the name path; fails with EEXIST where that name is taken.
    static bool linkIn(int fd, const std::string& path) {
        // The descriptor's name under /proc, spelt by hand: a printf here would cost a write.
        char self[32] = "/proc/self/fd/";
        char digits[12];
        std::size_t count = 0;
        for (unsigned value = static_cast<unsigned>(fd); count == 0 || value != 0; value /= 10)
            digits[count++] = static_cast<char>('0' + value % 10);
        std::size_t at = std::strlen(self);
        while (count > 0) self[at++] = digits[--count];
        self[at] = '\0';
        return ::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    static std::string pathIn(const std::string& folder, const std::string& hex) {
        return (folder == "/" ? std::string() : folder) + "/" + anchorName(hex);
    }
    std::string path() const { return pathIn(folder, hex); }
    const int fd;
    const pid_t madeBy;
    std::atomic<unsigned long> next{0};
};

namespace {

// The folders this process swept whole, and the targets it swept the leftovers of, for
// removeLeftoversOfOnce: each by what it is and where (a folder made afresh where another was
// is another folder).
using FolderKey = std::tuple<dev_t, ino_t, std::string>;

struct Swept {
    std::mutex lock;
    std::set<FolderKey> folders;
    std::set<std::pair<FolderKey, std::string>> targets;
};

// An anchor the process holds: its digits and the process that made it.
struct LiveAnchor {
    std::string hex;
    pid_t owner;
};

// What this layer knows of the process's writers. This library is the one copy of the layer in
// a process and stays loaded to its end (see its CMakeLists.txt), so the process's every writer
// is known here, whichever library or program started it. Never destroyed: a batch that a
// static destructor drops still finds it.
struct ProcessState {
    std::mutex lock;
    // The anchor of each folder while some temporary file holds it; its entry goes with it.
    std::map<std::string, std::weak_ptr<Replacement::Anchor>> byFolder;
    // Every anchor the process holds, by its digits, for the sweeps.
    std::vector<LiveAnchor> anchors;
    Swept swept;
};

ProcessState& processState() {
    static ProcessState* const state = new ProcessState;
    return *state;
}

std::shared_ptr<Replacement::Anchor> anchorFor(const std::string& folder, AnchorFailure& failure) {
    // Declared before the lock, so that a last hold given up here ends its anchor (which takes
    // the lock) after it is released.
    std::shared_ptr<Replacement::Anchor> found, made;
    ProcessState& state = processState();
    const std::lock_guard<std::mutex> hold(state.lock);
    std::weak_ptr<Replacement::Anchor>& slot = state.byFolder[folder];
    found = slot.lock();
    // A child forked with the parent's anchors makes its own: the parent removes its anchor
    // when its own files are done, whatever the child still writes.
    if (found != nullptr && found->owner() == ::getpid()) return found;
    // Made under the lock: known to every sweep before it can look at it.
    made = Replacement::Anchor::make(folder, failure);
    if (made == nullptr) {
        state.byFolder.erase(folder);
        return nullptr;
    }
    state.anchors.push_back(LiveAnchor{made->hex, made->owner()});
    slot = made;
    return made;
}

void forget(const Replacement::Anchor& anchor) {
    ProcessState& state = processState();
    const std::lock_guard<std::mutex> hold(state.lock);
    // The folder's entry goes with its last anchor: a process that writes into ever new folders
    // keeps no record of those it is done with.
    const auto slot = state.byFolder.find(anchor.folder);
    if (slot != state.byFolder.end() && slot->second.expired()) state.byFolder.erase(slot);
    for (LiveAnchor& live : state.anchors) {
        if (live.owner == anchor.owner() && live.hex == anchor.hex) {
            live = std::move(state.anchors.back());
            state.anchors.pop_back();
            return;
        }
    }
}

// Whether these digits name an anchor this process holds: never opened by its own sweeps, so that no lock of its own is looked at (where a lock is a
// process's, as over a network file system, closing another descriptor of the file would give
// it up).
bool ownAnchor(std::string_view hex) {
    ProcessState& state = processState();
    const pid_t self = ::getpid();
    const std::lock_guard<std::mutex> hold(state.lock);
    return std::any_of(state.anchors.begin(), state.anchors.end(), [hex, self](const LiveAnchor& live) {
        return live.owner == self && hex == live.hex;
    });
}

} // namespace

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
    // A child that forked without exec drops its copy; the file stays its parent's. After a
    // commit that kept the old target, temp names that old file.
    if (!temp.empty() && (!committed || kept != Kept::Nothing) && creator == ::getpid()) ::unlink(temp.c_str());
    temp.clear();
    kept = Kept::Nothing;
    // Last: the anchor stands while the file does.
    anchor.reset();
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
    existed = found == 0;
    const std::string folder = folderOf(resolved);
    AnchorFailure failure;
    anchor = anchorFor(folder, failure);
    if (anchor == nullptr && failure.step == AnchorFailure::Step::Lock) {
        fail(error, given, "cannot lock a file in " + folder + ": " + systemReason(failure.code), failure.code);
        error.lockRefused = true;
        return false;
    }
    if (anchor == nullptr)
        return fail(error, given, "cannot create a file in " + folder + ": " + systemReason(failure.code),
                    failure.code);
    creator = ::getpid();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string name = anchor->temporaryFor(resolved);
        fd = openRelieved(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Moved, not copied: a copy may run out of memory with the file made and unnamed
            // here, and the anchor that proves it would go without it.
            temp = std::move(name);
            break;
        }
        if (errno != EEXIST) {
            const int code = errno;
            anchor.reset();
            return fail(error, given, "cannot create a file in " + folder + ": " + systemReason(code), code);
        }
    }
    if (fd < 0) {
        anchor.reset();
        return fail(error, given, "no free temporary name in " + folder);
    }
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
    anchor.reset();
    return true;
}

bool Replacement::commitKeepingOld(WriteError& error) {
    if (committed) return true;
    if (!finish(error)) return false;
    bool none = !existed;
    if (existed) {
        // The new file takes the target's name and the old one the temporary name, at once.
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, resolved.c_str(), RENAME_EXCHANGE) == 0) {
            // A folder put at the name meanwhile is the user's: rename would refuse it, so do we.
            struct stat st;
            if (::lstat(temp.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, resolved.c_str(), RENAME_EXCHANGE) != 0) {
                    const int code = errno;
                    // The folder stays where the exchange put it: the user is told where.
                    const std::string kept = temp;
                    temp.clear();
                    return fail(error, given,
                                "a folder came to its name and could not be put back at it, so it is now " +
                                    kept + ": " + systemReason(code),
                                code);
                }
                discard();
                return failWith(error, given, EISDIR);
            }
            committed = true;
            kept = Kept::Aside;
            return true;
        }
        // No exchange on this file system: a second name keeps the old file.
        none = errno == ENOENT;
        std::string aside = none ? std::string() : anchor->temporaryFor(resolved);
        if (!none && ::link(resolved.c_str(), aside.c_str()) == 0) {
            if (::rename(temp.c_str(), resolved.c_str()) != 0) {
                const int code = errno;
                ::unlink(aside.c_str());
                discard();
                return failWith(error, given, code);
            }
            temp = std::move(aside); // no allocation once the old file is aside
            committed = true;
            kept = Kept::Aside;
            return true;
        }
        // Nor hard links (a FAT file system): the old file is moved aside first, and the new one
        // renamed in after it, so that either can be undone. In between, for as long as two
        // renames take, the name holds no file.
        if (!none && ::rename(resolved.c_str(), aside.c_str()) == 0) {
            struct stat st;
            if (::lstat(aside.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                // A folder put at the name meanwhile is the user's: it goes back, and the file
                // is not written.
                const bool back = ::rename(aside.c_str(), resolved.c_str()) == 0;
                const int code = errno;
                discard();
                if (!back)
                    return fail(error, given,
                                "a folder came to its name and could not be put back at it, so it is now " + aside +
                                    ": " + systemReason(code),
                                code);
                return failWith(error, given, EISDIR);
            }
            if (::rename(temp.c_str(), resolved.c_str()) != 0) {
                const int code = errno;
                if (::rename(aside.c_str(), resolved.c_str()) != 0) {
                    const int lost = errno;
                    discard();
                    return fail(error, given,
                                systemReason(code) + ", and the old file could not be put back from " + aside + ": " +
                                    systemReason(lost),
                                code);
                }
                discard();
                return failWith(error, given, code);
            }
            temp = std::move(aside); // no allocation once the old file is aside
            committed = true;
            kept = Kept::Aside;
            return true;
        }
        none = none || errno == ENOENT;
    }
    if (!commit(error)) return false;
    if (none) kept = Kept::NoFile;
    return true;
}

bool Replacement::revert(WriteError& error) {
    if (!committed) return true;
    int done = -1;
    switch (kept) {
    case Kept::Aside:
        // Exchanged: temp names the old file, which takes its name back over the new one (an
        // exchange would do as well, but a rename does it on every file system).
        done = ::rename(temp.c_str(), resolved.c_str());
        if (done == 0) temp.clear();
        break;
    case Kept::NoFile:
        done = ::unlink(resolved.c_str());
        break;
    case Kept::Nothing:
        return fail(error, given, "the old file could not be kept aside");
    }
    if (done != 0) return failWith(error, given, errno);
    committed = false;
    kept = Kept::Nothing;
    discard();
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

// Renames the files of one group (at(0) .. at(count - 1)) over their targets, all or none:
// should one fail, those renamed before it are put back and the later ones are not renamed.
// Appends an error for each file not replaced, in order, and answers the target that failed
// (empty when every one was replaced). Each file is dropped when its group is done, and with it
// the old file kept aside.
template <typename At>
std::string commitGroup(std::size_t count, At at, std::vector<WriteError>& errors) {
    std::size_t failed = count;
    WriteError failure;
    for (std::size_t i = 0; i < count && failed == count; ++i) {
        const bool last = i + 1 == count;
        if (!(last ? at(i)->commit(failure) : at(i)->commitKeepingOld(failure))) failed = i;
    }
    std::string cause;
    if (failed != count) {
        cause = at(failed)->target();
        for (std::size_t i = 0; i < count; ++i) {
            WriteError error;
            if (i == failed)
                errors.push_back(failure);
            else if (i > failed || at(i)->revert(error))
                errors.push_back(WriteError{at(i)->target(), "left as it was, as " + cause + " could not be replaced"});
            else
                errors.push_back(WriteError{at(i)->target(),
                                            "replaced, but " + cause + " could not be, and the old file could not "
                                            "be put back: " + error.reason,
                                            error.code});
        }
    }
    for (std::size_t i = 0; i < count; ++i) at(i).reset();
    return cause;
}

} // namespace

bool writeFiles(const std::vector<FileText>& files, std::vector<WriteError>& errors) {
    std::vector<std::unique_ptr<Replacement>> pending;
    if (!prepare(files, Replacement::Sync::PerFile, pending, errors)) return false;
    const auto at = [&pending](std::size_t i) -> std::unique_ptr<Replacement>& { return pending[i]; };
    return commitGroup(pending.size(), at, errors).empty();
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
    // The folders to sweep by what they are, not how they are spelled ("out", "out/", "./out").
    std::map<std::pair<dev_t, ino_t>, std::string> toSweep;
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
        toSweep.emplace(std::make_pair(st.st_dev, st.st_ino), folder);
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
    // A file held back by an earlier failure keeps its target as it was; its temporary file goes.
    std::string firstFailed;
    for (std::size_t start = 0; start < batch.size();) {
        std::size_t end = start + 1;
        while (end < batch.size() && !batch[end].startsGroup) ++end;
        const auto at = [&batch, start](std::size_t k) -> std::unique_ptr<Replacement>& {
            return batch[start + k].file;
        };
        if (start >= dependent && !firstFailed.empty()) {
            for (std::size_t k = 0; k < end - start; ++k) {
                const std::string& target = at(k)->target();
                errors.push_back(WriteError{target, "left as it was, as " + firstFailed + " could not be replaced"});
                at(k).reset();
            }
        } else {
            const std::string failed = commitGroup(end - start, at, errors);
            if (firstFailed.empty()) firstFailed = failed;
        }
        start = end;
    }
    // What earlier runs that were killed before their renames left in the same folders.
    for (const std::string& folder : sweepAlso) {
        struct stat st;
        if (seenFolders.count(folder) == 0 && ::stat(folder.c_str(), &st) == 0)
            toSweep.emplace(std::make_pair(st.st_dev, st.st_ino), folder);
    }
    for (const auto& entry : toSweep) removeLeftovers(entry.second);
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

bool isHex(std::string_view digits) {
    if (digits.size() != hexDigits) return false;
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The digits of an anchor's name, or an empty text for any other name.
std::string_view anchorDigits(std::string_view name) {
    if (name.size() != anchorPrefix.size() + hexDigits + anchorSuffix.size() ||
        name.compare(0, anchorPrefix.size(), anchorPrefix) != 0 ||
        name.compare(name.size() - anchorSuffix.size(), anchorSuffix.size(), anchorSuffix) != 0) {
        return std::string_view();
    }
    const std::string_view digits = name.substr(anchorPrefix.size(), hexDigits);
    return isHex(digits) ? digits : std::string_view();
}

// Whether name is one temporaryName makes: then the target's name as far as it holds it, and
// its anchor's digits.
bool splitTemporary(std::string_view name, std::string_view& target, std::string_view& hex) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 2 + anchorPrefix.size() + hexDigits + 2 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::size_t end = name.size() - suffix.size();
    std::size_t dash = end;
    while (dash > 0 && name[dash - 1] >= '0' && name[dash - 1] <= '9') --dash;
    if (dash == end || end - dash > 20 || name[dash - 1] != '-') return false;
    --dash;
    // The target's own name, between the leading dot and the anchor's mark, is never empty.
    if (dash < 2 + anchorPrefix.size() + hexDigits) return false;
    const std::size_t mark = dash - hexDigits - anchorPrefix.size();
    hex = name.substr(dash - hexDigits, hexDigits);
    if (!isHex(hex) || name.compare(mark, anchorPrefix.size(), anchorPrefix) != 0) return false;
    target = name.substr(1, mark - 1);
    return true;
}

// The anchor of these digits, opened and locked, when it proves its writer gone: a regular file
// of this user, still at its name, holding the anchor's text, that no one else has locked (its
// writer, or a child that writer forked, holds the lock for as long as it lives). -1 when it
// proves nothing.
int goneWritersAnchor(int dirFd, std::string_view hex) {
    const std::string name = anchorName(std::string(hex));
    char text[anchorTextSize];
    anchorText(hex, text);
    // Open for writing: a lock over a network file system is a write lock.
    const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held, named;
    char buffer[anchorTextSize];
    const bool gone = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
                      static_cast<std::size_t>(held.st_size) == anchorTextSize &&
                      ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
                      ::pread(fd, buffer, anchorTextSize, 0) == static_cast<ssize_t>(anchorTextSize) &&
                      std::memcmp(buffer, text, anchorTextSize) == 0;
    if (gone) return fd;
    ::close(fd);
    return -1;
}

// The temporary files of one anchor found in a folder, each with whether the sweep asks for it.
struct Writer {
    bool anchored = false;
    std::vector<std::pair<std::string, bool>> temporaries;
};

// What became of a temporary file of a writer proven gone.
enum class Fate { Removed, Gone, Left };

// Removes such a file when the sweep asks for it and it is what the writer made: a regular file
// of this user; anything else there is not ours.
Fate removeTemporary(int dirFd, const std::string& name, bool wanted) {
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Fate::Gone;
    return wanted && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::unlinkat(dirFd, name.c_str(), 0) == 0
               ? Fate::Removed
               : Fate::Left;
}

// An anchor proven gone whose listed temporary files all went, held locked until the folder is
// read again: a temporary file its writer made after the first look, before it died, shows then.
struct GoneAnchor {
    std::string hex;
    int fd;
    std::size_t left = 0;
};

// Reads the folder again for the temporary files of the gone anchors, removes those wanted(target
// name, file name) asks for, then each anchor that has none left, and gives up the locks. The
// temporary files removed are added to removed.
template <typename Wanted>
void settle(DIR* dir, std::vector<GoneAnchor>& gone, Wanted& wanted, std::size_t& removed) {
    if (gone.empty()) return;
    const int dirFd = ::dirfd(dir);
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') continue;
        const std::string_view name(entry->d_name);
        std::string_view target, hex;
        if (!splitTemporary(name, target, hex)) continue;
        for (GoneAnchor& anchor : gone) {
            if (anchor.hex != hex) continue;
            const Fate fate = removeTemporary(dirFd, std::string(name), wanted(target, name));
            removed += fate == Fate::Removed;
            anchor.left += fate == Fate::Left;
            break;
        }
    }
    for (const GoneAnchor& anchor : gone) {
        // The anchor last, while it is still locked: its files are gone, no writer can come back.
        if (anchor.left == 0) ::unlinkat(dirFd, anchorName(anchor.hex).c_str(), 0);
        ::close(anchor.fd);
    }
    gone.clear();
}

// Looks through the folder and removes the temporary files that wanted(target name, file name)
// asks for of writers proven gone, then each such anchor that has none left (the folder read
// once more first, only when some writer is proven gone). Answers how many temporary files were
// removed.
template <typename Wanted>
std::size_t sweep(DIR* dir, Wanted wanted) {
    const int dirFd = ::dirfd(dir);
    std::map<std::string, Writer> writers;
    while (const dirent* entry = ::readdir(dir)) {
        // Most names are no hidden files: one byte tells.
        if (entry->d_name[0] != '.') continue;
        const std::string_view name(entry->d_name);
        std::string_view target, hex;
        if (splitTemporary(name, target, hex))
            writers[std::string(hex)].temporaries.emplace_back(std::string(name), wanted(target, name));
        else if (!(hex = anchorDigits(name)).empty())
            writers[std::string(hex)].anchored = true;
    }
    std::size_t removed = 0;
    std::vector<GoneAnchor> gone;
    for (const auto& [hex, writer] : writers) {
        // A temporary file without its anchor proves nothing; nor does one of another target.
        if (!writer.anchored) continue;
        const bool asked = std::any_of(writer.temporaries.begin(), writer.temporaries.end(),
                                       [](const auto& t) { return t.second; });
        if (!asked && !writer.temporaries.empty()) continue;
        if (ownAnchor(hex)) continue;
        const int anchor = goneWritersAnchor(dirFd, hex);
        if (anchor < 0) continue;
        std::size_t left = 0;
        for (const auto& [name, wantedHere] : writer.temporaries) {
            const Fate fate = removeTemporary(dirFd, name, wantedHere);
            removed += fate == Fate::Removed;
            left += fate == Fate::Left;
        }
        if (left != 0) {
            ::close(anchor);
            continue;
        }
        gone.push_back(GoneAnchor{hex, anchor});
        // A few locks held at a time, however many writers were killed there.
        if (gone.size() == 64) settle(dir, gone, wanted, removed);
    }
    settle(dir, gone, wanted, removed);
    return removed;
}

Swept& swept() { return processState().swept; }

bool keyOf(const std::string& folder, FolderKey& key) {
    struct stat st;
    std::unique_ptr<char, void (*)(void*)> real(::realpath(folder.c_str(), nullptr), std::free);
    if (real == nullptr || ::stat(real.get(), &st) != 0) return false;
    key = FolderKey(st.st_dev, st.st_ino, real.get());
    return true;
}

} // namespace

std::size_t removeLeftovers(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return 0;
    const std::size_t removed = sweep(dir.get(), [](std::string_view, std::string_view) { return true; });
    FolderKey key;
    if (keyOf(folder, key)) {
        Swept& all = swept();
        const std::lock_guard<std::mutex> hold(all.lock);
        all.folders.insert(std::move(key));
    }
    return removed;
}

std::size_t removeLeftoversOf(const std::string& target) {
    const std::string own = nameOf(target);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folderOf(target).c_str()), ::closedir);
    if (!dir) return 0;
    return sweep(dir.get(), [&own](std::string_view held, std::string_view name) {
        // The target's name whole, or cut to fit a temporary name of the longest length (less
        // the bytes of a character the cut did not split).
        return held == own || (held.size() < own.size() && own.compare(0, held.size(), held) == 0 &&
                               name.size() + 3 >= NAME_MAX);
    });
}

std::size_t removeLeftoversOfOnce(const std::string& target) {
    FolderKey key;
    if (!keyOf(folderOf(target), key)) return 0;
    {
        Swept& all = swept();
        const std::lock_guard<std::mutex> hold(all.lock);
        if (all.folders.count(key) != 0 || !all.targets.emplace(key, nameOf(target)).second) return 0;
    }
    return removeLeftoversOf(target);
}

} // namespace nuvix::files
