#include "win32/registry.h"
#include "text/utf8.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "files/atomic_write.h"
#include "files/file_kind.h"

namespace win32 {
namespace {

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Transparent, so that a name read from a file is looked up without being copied first.
struct CaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            if (a[i] == b[i]) continue;
            const unsigned char x = static_cast<unsigned char>(foldCase(a[i]));
            const unsigned char y = static_cast<unsigned char>(foldCase(b[i]));
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

// A key path ("HKEY_CURRENT_USER\\Software\\A") as a text that sorts byte by byte in the order
// the store writes its keys: names folded to lower case, each backslash a NUL byte, which no name
// holds and which sorts before every character: a key before its subkeys, and names compared one
// after another. Empty names (doubled backslashes) are left out, as reading a section does.
void sortKeyInto(std::string& key, std::string_view path) {
    key.clear();
    key.reserve(path.size());
    for (char c : path) {
        if (c != '\\') {
            key += foldCase(c);
        } else if (!key.empty() && key.back() != '\0') {
            key += '\0';
        }
    }
    if (!key.empty() && key.back() == '\0') key.pop_back();
}

std::string sortKey(std::string_view path) {
    std::string key;
    sortKeyInto(key, path);
    return key;
}

struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key {
    // The name as first spelt: the key of its node in its parent's map (a root's: its constant
    // name), which stays where it is for as long as the key does.
    std::string_view name;
    std::map<std::string, std::unique_ptr<Key>, CaseLess> subkeys;
    std::map<std::string, Value, CaseLess> values;
    // Where the key stands in the store's text once that was written whole (see Store::TextIndex::laidOut):
    // the length of its own section, and of the text of its whole tree (its section and every
    // key below). Kept up to date by the change that moves them.
    mutable size_t ownLength = 0;
    mutable size_t treeLength = 0;
    // How many subkeys were added to it: an enumeration's place among them stays good until then.
    unsigned long subkeysAdded = 0;
    // Its sections in a text not laid out (see Store::TextIndex::sections): the first of a list linked
    // through Section::next, good while sectionsOf is the store's index generation.
    mutable uint32_t firstSection = UINT32_MAX;   // none
    mutable unsigned long sectionsOf = 0;

    Key() = default;
    Key(Key&&) = default;
    Key& operator=(Key&&) = default;
    // Nested keys are let go one after another, not by a recursion as deep as the tree.
    ~Key() {
        std::vector<std::unique_ptr<Key>> pending;
        auto detach = [&](Key& k) {
            for (auto& sub : k.subkeys) pending.push_back(std::move(sub.second));
            k.subkeys.clear();
        };
        detach(*this);
        while (!pending.empty()) {
            std::unique_ptr<Key> k = std::move(pending.back());
            pending.pop_back();
            detach(*k);
        }
    }
};

// One section of a text that is not as the store writes it (a file of the user's own, or one
// another process wrote), at byte offsets of the text held: from the comments and blank lines
// just above its key line to where the next section's begin, or the text's end.
constexpr uint32_t noSection = UINT32_MAX;
struct Section {
    size_t begin = 0;
    size_t header = 0;
    size_t end = 0;
    uint32_t next = noSection;   // the next section of the same key
    bool live = true;
};

// What one file or one call may make the store hold, as Windows bounds its registry; past a
// bound a file is not understood in full and a call is refused, so that neither the memory held
// nor the time of a walk, a read or a rewrite grows with what a file or a caller asks for.
// Key depth below a root.
constexpr size_t maxKeyDepth = 512;
// Name lengths in characters (UTF-16 units, as Windows counts them).
constexpr size_t maxKeyNameLength = 255;
constexpr size_t maxValueNameLength = 16383;
// Bytes of one value's data: the bound of the standard hive format.
constexpr size_t maxValueSize = 1024 * 1024;
// Bytes of the file: room for the largest value in the widest form a file writes it (hex bytes
// as UTF-16), and small enough that reading it whole on every call stays quick.
constexpr size_t maxFileSize = 8 * 1024 * 1024;

// The characters of a UTF-8 name as Windows counts them: UTF-16 units.
size_t characterCount(std::string_view name) {
    size_t n = 0;
    for (char c : name) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) ++n;   // each sequence once, at its first byte
        if (b >= 0xF0) ++n;            // beyond the basic plane: a surrogate pair
    }
    return n;
}

// Whether a name has more characters than limit. A name never has more characters than bytes,
// so most names need no count.
bool longerThan(std::string_view name, size_t limit) { return name.size() > limit && characterCount(name) > limit; }

// Whether text is well-formed UTF-8. A file in UTF-16 can hold nothing else: other bytes would
// be written as characters that every other reader reads as other bytes.
bool isUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // decode wants a string; a sequence has at most four bytes.
        char32_t c;
        const size_t n = utf8::decode(std::string(text.substr(i, 4)), 0, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string notUtf8(const char* what) {
    return std::string(what) + " that is not UTF-8, which a registry file in UTF-16 cannot hold";
}

std::string tooLongKeyName() { return "a key name longer than " + std::to_string(maxKeyNameLength) + " characters"; }
std::string tooLongValueName() {
    return "a value name longer than " + std::to_string(maxValueNameLength) + " characters";
}
std::string tooLargeFile() {
    return "is larger than " + std::to_string(maxFileSize) + " bytes (" + std::to_string(maxFileSize >> 20) +
           " MiB), the most a registry file may hold, so it is neither read nor written";
}
std::string tooLargeValue() { return "a value larger than " + std::to_string(maxValueSize) + " bytes"; }

// The first line of every file written, as exports begin.
const char fileHeader[] = "Windows Registry Editor Version 5.00\n";

const char* const rootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                 "HKEY_USERS"};
constexpr int rootCount = 4;
constexpr int machineRoot = 2;

struct Handle {
    int root;
    std::vector<std::string> path;
    REGSAM access;
};

constexpr REGSAM writeRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE_ACCESS |
                               0x00040000 /* WRITE_DAC */ | 0x00080000 /* WRITE_OWNER */;

// How the file was written, so that a rewrite keeps it so.
struct FileForm {
    bool utf16 = false;   // UTF-16LE with a byte order mark, as exports are
    bool utf8Bom = false;
    bool crlf = false;
};

// The lock a call holds on the file from its read to its write.
struct FileLock {
    int fd = -1;
    bool createdHere = false;   // the file did not exist; a writer made it to lock it
    ~FileLock() { release(); }
    void release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        createdHere = false;
    }
};

timespec clockNow() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Time stamps are only as fine as the file system's clock: a tick of the kernel's clock (at
// most 10 ms) where they carry nanoseconds, up to two seconds where they do not (FAT keeps
// even seconds). A file changed again within the tick of a change seen when it was read keeps
// its stamps; a read that began later than a grain after the file's last change cannot have
// been followed by such a change.
constexpr long long fineStampGrainNs = 20'000'000;
constexpr long long coarseStampGrainNs = 2'000'000'000;

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; }

// The file as last read or written, and what tells whether it changed since: the device and
// inode (a writer replaces it by a new file), its size, and the times of its last change of
// content and of its inode to the nanosecond. The bytes are kept for files whose last change
// is too close to that read for the time stamps to tell (see stampsMayHide): such a file is read
// again and compared, and parsed again only when its bytes differ.
struct FileSnapshot {
    bool valid = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec statusChanged{};
    timespec readAt{};   // when the read (or write) began
    std::string bytes;

    void take(const struct stat& st, std::string content, const timespec& at) {
        valid = true;
        device = st.st_dev;
        inode = st.st_ino;
        size = st.st_size;
        modified = st.st_mtim;
        statusChanged = st.st_ctim;
        readAt = at;
        bytes = std::move(content);
    }
    // The same bytes, seen again: only what tells a change is new.
    void retake(const struct stat& st, const timespec& at) {
        std::string kept = std::move(bytes);
        take(st, std::move(kept), at);
    }
    bool sameFile(const struct stat& st) const {
        return valid && st.st_dev == device && st.st_ino == inode && st.st_size == size &&
               sameTime(st.st_mtim, modified) && sameTime(st.st_ctim, statusChanged);
    }
    // Whether a change after the read could have left the time stamps as they were.
    bool stampsMayHide() const {
        const bool fine = modified.tv_nsec != 0 && statusChanged.tv_nsec != 0;
        const long long latest = std::max(nanoseconds(modified), nanoseconds(statusChanged));
        return latest + (fine ? fineStampGrainNs : coarseStampGrainNs) >= nanoseconds(readAt);
    }
};

// A rewrite that failed, as Windows answers it: a lock the file system refused is a lock
// violation; no room (the disk, the user's quota, the largest file allowed) is a full disk;
// anything else (a read-only file system, no permission, a read-only file) a refusal.
LONG writeFailure(const nuvix::files::WriteError& error) {
    if (error.lockRefused) return ERROR_LOCK_VIOLATION;
    if (error.code == ENOSPC || error.code == EDQUOT || error.code == EFBIG) return ERROR_DISK_FULL;
    return ERROR_ACCESS_DENIED;
}

// Text as UTF-16LE bytes (defined with the ".reg" text below).
std::string utf16Bytes(const std::string& text);

// "which is not a regular file (a FIFO)", in the words every message of a file that is none uses.
std::string notRegular(mode_t mode) { return "which is " + nuvix::files::notRegularFile(mode); }

// Why a file cannot be read in full or rewritten, as it follows the file's path: where in it
// ("line 3: a key without a name", after a comma), or what is wrong with the whole file ("is not
// a regular file (a FIFO), ..."), so that each message is a sentence of its own.
std::string fileProblem(const std::string& path, const std::string& problem) {
    return path + (problem.compare(0, 5, "line ") == 0 ? ", " : " ") + problem;
}
std::string notRegularDamage(mode_t mode) {
    return "is " + nuvix::files::notRegularFile(mode) + ", so it is neither read nor written";
}

class Store {
public:
    std::mutex mutex;

    // What the store holds, and the handles open to it (see also generation and enumCursor).
    Key roots[rootCount];
    std::map<std::uintptr_t, Handle> handles;
    std::uintptr_t nextHandle = 0x1000;
    bool machineReadOnly = false;
    // Whether the call that runs now changed what the store holds.
    bool changed = false;
    // Why the last call that was refused could not do its work, naming the file (see whyRefused).
    static std::string& refusal() { return whyRefused; }

    // The file behind the store, and what was read from it.
    struct File {
        bool configured = false;   // chosen; until then the first call looks at NUVIX_REGISTRY
        bool backed = false;       // a file, not memory
        std::string path;
        // Whether the leftovers beside the file were looked for since it was named.
        bool swept = false;
        // What the store holds was read from the file: its form, and why it cannot be rewritten
        // (see fileProblem).
        FileForm form;
        std::string damage;
        // The file as it was when the store was last read from it or written to it.
        FileSnapshot snapshot;
        registry::FileReads reads;
        FileLock lock;
    } file;

    // An open transaction (see registry::Transaction): the thread it belongs to, how deep, and
    // whether its calls changed the store. The calls of other threads wait for its end (`ended`):
    // the store then holds changes that are not yet written, which no other caller may see or be
    // told are. Each transaction has a serial number; one whose changes were let go unwritten (its
    // store given up) is remembered as `lost`, so that its end says so.
    struct TransactionState {
        int depth = 0;
        bool changed = false;
        std::thread::id owner;
        std::condition_variable ended;
        unsigned long serial = 0;
        unsigned long lost = 0;
    } transaction;
    // The temporary file a change goes to, made before anything is written (a transaction's at its
    // first change), with what the file was then, so that the new one keeps its owner and mode.
    struct PendingWrite {
        std::unique_ptr<nuvix::files::Replacement> replacement;
        bool existed = false;
        struct stat before {};
    } pending;

    // Where each key's text stands in the file's text held (in file.snapshot.bytes, or `decoded`),
    // and what changed since it was read or written.
    struct TextIndex {
        // Whether the text (from textStart on, after a byte order mark) is the store written
        // whole, so that every key's lengths tell where its text stands. A change then splices
        // only the sections it changed into that text, and a rewrite writes it as it is: a large
        // file is not written out again key by key for every change. Only for files in UTF-8
        // with "\n" line ends, the form this store writes.
        bool laidOut = false;
        size_t textStart = 0;
        // For a text not laid out (a file of the user's own, or one another process wrote):
        // where each key's sections stand in it, found as the file is parsed (each key holds a
        // list of its own, good while `generation` is its own), and what changed since the text
        // was last read or written: the keys whose sections a rewrite writes anew, by path, and
        // the sections of keys that went. A rewrite replaces only those sections in the text held
        // (see spliceChanges): every other one stays byte for byte, and a change costs what it
        // changes, not the file's size. An import replaces the whole store, which is then written
        // whole (rewriteAll). The text of a file in UTF-16 is held as UTF-8 in `decoded`; a file
        // in UTF-8 is its own text.
        std::vector<Section> sections;
        unsigned long generation = 0;
        bool indexed = false;
        std::vector<uint32_t> dropped;
        // Sections whose key line spells a key otherwise than the store, which took its name
        // from the section that named it first: the next rewrite writes their key lines as the
        // store spells them, so that no later change (the first section gone) makes the file
        // name a key otherwise than the store does.
        std::vector<uint32_t> respell;
        std::string decoded;
        std::set<std::string> touched;   // sort keys (see sortKey)
        bool rewriteAll = false;
    } index;

private:
    void clearChanges() {
        index.touched.clear();
        index.dropped.clear();
        index.rewriteAll = false;
    }
    void dropIndex() {
        static unsigned long generations = 0;
        index.generation = ++generations;
        index.indexed = false;
        index.sections.clear();
        index.dropped.clear();
        index.respell.clear();
        index.decoded.clear();
    }
    std::string& workText() { return file.form.utf16 ? index.decoded : file.snapshot.bytes; }
    size_t workStart() const { return file.form.utf16 ? 0 : index.textStart; }
    uint32_t firstOf(const Key& key) const { return key.sectionsOf == index.generation ? key.firstSection : noSection; }
    void attach(const Key& key, uint32_t id) {
        index.sections[id].next = firstOf(key);
        key.firstSection = id;
        key.sectionsOf = index.generation;
    }
    // The sections of a tree's keys, which went from the store: dropped at the next rewrite,
    // unless a key of the same path is made again meanwhile.
    void dropTree(const Key& top);
    // The change of the text held, when it is not laid out, and its steps.
    void spliceChanges();
    struct Splice;
    void dropGoneSections(Splice& splice);
    void rewriteTouchedKeys(Splice& splice);
    void respellKeyLines(Splice& splice);
    void insertNewSections(Splice& splice);
    void placeEdits(Splice& splice);
    void writeEdits(Splice& splice);
    void moveSections(const Splice& splice);
    // In a debug build, that the first `count` sections that stay stand in text as read.
    void checkSections(const std::string& text, uint32_t count) const;
    uint32_t sectionBefore(const std::string& path);
    uint32_t lastIn(const Key& top) const;
    uint32_t lastOf(const Key& key) const;
    std::string sectionText(const Key& key, const std::string& spelt, bool isRoot);
    static std::string pathText(int root, const std::vector<std::string>& names) {
        std::string path = sortKey(rootNames[root]);
        for (const auto& name : names) {
            path += '\0';
            for (char c : name) path += foldCase(c);
        }
        return path;
    }
    void touch(int root, const std::vector<std::string>& names) {
        if (file.backed) index.touched.insert(pathText(root, names));
    }
public:
    // A key added under parent (at parentPath): it needs a section, and a parent that had
    // neither values nor subkeys loses its empty one.
    void noteAdded(int root, std::vector<std::string> parentPath, const Key& parent, const std::string& name) {
        if (!file.backed) return;
        if (!parentPath.empty() && parent.values.empty() && parent.subkeys.size() == 1) touch(root, parentPath);
        parentPath.push_back(name);
        touch(root, parentPath);
    }
private:
    // The key at a sort key, and its path as the store spells it; null when there is none.
    const Key* findByPath(const std::string& path, std::string& spelt) const;

public:
    // A key and where it stands in the text: the keys from its root down to it, the offset of
    // its text, and its path as its section line writes it.
    struct Place {
        std::vector<const Key*> chain;
        size_t start = 0;
        std::string path;
    };
    Place locate(int root, const std::vector<std::string>& names);
    void descend(Place& place, const std::string& name);

private:
    // The text of place's key from `from` on, `length` bytes, replaced by `with`.
    void splice(const Place& place, size_t from, size_t length, const std::string& with);
    // The key's own section written again, after its values or its having subkeys changed.
    void rewriteOwn(Place& place);
public:
    // What a change did to the text; each only when laidOut.
    void valuesChanged(int root, const std::vector<std::string>& path) {
        if (!index.laidOut) return touch(root, path);
        Place place = locate(root, path);
        rewriteOwn(place);
    }
    // A key just added under place's key, with no subkeys or values: place then stands for it.
    void keyAdded(Place& place, const std::string& name) {
        if (!index.laidOut) return;
        rewriteOwn(place);   // a parent that had no subkeys loses its empty section
        descend(place, name);
        rewriteOwn(place);
    }
    // Before the key at path is taken from its parent.
    void keyRemoving(int root, const std::vector<std::string>& path) {
        if (!index.laidOut) {
            if (index.indexed) dropTree(*find(root, path));
            return;
        }
        const Place place = locate(root, path);
        splice(place, place.start, place.chain.back()->treeLength, std::string());
    }
    // After a key's subkeys or values went: a parent left with no subkeys gains its section.
    void keyRemoved(int root, const std::vector<std::string>& parentPath) {
        if (index.laidOut) return valuesChanged(root, parentPath);
        // Without values and now without subkeys, a key that is no root gains an empty section.
        const Key* parent = find(root, parentPath);
        if (parent && !parentPath.empty() && parent->values.empty() && parent->subkeys.empty()) touch(root, parentPath);
    }
    // Before a key's subkeys and values are all taken.
    void keyEmptying(int root, const std::vector<std::string>& path) {
        if (!index.laidOut) {
            if (!file.backed) return;
            touch(root, path);
            if (index.indexed)
                for (const auto& entry : find(root, path)->subkeys) dropTree(*entry.second);
            return;
        }
        const Place place = locate(root, path);
        const Key& key = *place.chain.back();
        splice(place, place.start + key.ownLength, key.treeLength - key.ownLength, std::string());
    }

    // Where the last enumeration of subkeys stood: good while no key went and the store was not
    // read or replaced (generation counts those) and no subkey was added to that key.
    unsigned long generation = 0;
    struct EnumCursor {
        const Key* key = nullptr;
        DWORD index = 0;
        std::map<std::string, std::unique_ptr<Key>, CaseLess>::const_iterator at;
        unsigned long generation = 0;
        unsigned long added = 0;
    } enumCursor;

    Store() { reset(); }

private:
    void reset() {
        ++generation;
        index.laidOut = false;
        for (int i = 0; i < rootCount; ++i) {
            roots[i].subkeys.clear();
            roots[i].values.clear();
            roots[i].name = rootNames[i];
        }
    }

public:
    void configureDefault() {
        handles.clear();
        forget();
        const char* env = std::getenv("NUVIX_REGISTRY");
        file.backed = env && *env;
        file.path = file.backed ? env : "";
        file.swept = false;
        file.configured = true;
    }

    // What was read no longer stands for the file: the next call reads it again.
    void forget() {
        clearChanges();
        dropIndex();
        file.snapshot = FileSnapshot();
        reset();
        file.form = FileForm();
        file.damage.clear();
    }

    // Before every call: the file is the truth when the store is file-backed. Takes the file's
    // lock (exclusive for a call that may change it) and, under the lock, reads the file again
    // when it is not the one last read.
    LONG begin(bool modifies) {
        if (!file.configured) configureDefault();
        changed = false;
        if (!file.backed) {
            file.damage.clear();
            file.form = FileForm();
            return ERROR_SUCCESS;
        }
        std::string problem;
        const LONG rc = lockFile(modifies, problem);
        if (file.lock.fd < 0) {
            // No file (an empty store), or one that is not read: nothing of an earlier read stays.
            forget();
            file.damage = problem;
            return rc;
        }
        refresh();
        // Once a file is first read, what killed writers of it left beside it goes.
        if (!file.swept) {
            file.swept = true;
            nuvix::files::removeLeftoversOf(nuvix::files::resolveLinks(file.path));
        }
        return rc;
    }

    // Before a call inside a transaction: the file is locked and was read when it began; only
    // a call that failed since makes it read again.
    LONG resume() {
        changed = false;
        if (!file.snapshot.valid) refresh();
        return ERROR_SUCCESS;
    }

    // After a call inside a transaction that changed the store: nothing is written yet, but a
    // file that cannot take the change refuses it now, as commit would.
    LONG hold() {
        if (!changed) return ERROR_SUCCESS;
        const LONG rc = prepareWrite();
        if (rc == ERROR_SUCCESS) transaction.changed = true;
        return rc;
    }

    bool inTransaction() const { return transaction.depth > 0; }
    // Waits, with the store's lock held by `lock`, until no other thread's transaction is open.
    void awaitOthers(std::unique_lock<std::mutex>& lock) {
        const std::thread::id self = std::this_thread::get_id();
        transaction.ended.wait(lock, [&] { return !inTransaction() || transaction.owner == self; });
    }

    // After every call: lets the file go; a file made only to be locked goes too.
    void end() {
        if (file.lock.fd >= 0 && file.lock.createdHere) {
            struct stat st;
            if (::fstat(file.lock.fd, &st) == 0 && st.st_size == 0) {
                ::unlink(nuvix::files::resolveLinks(file.path).c_str());
                forget();
            }
        }
        file.lock.release();
    }

private:
    // Whether the file can take a change, told before anything is written: the temporary file
    // the change goes to is made (a read-only file or folder refuses here), and kept until
    // commit writes it. A file that was not understood in full is not rewritten.
    LONG prepareWrite() {
        if (pending.replacement) return ERROR_SUCCESS;
        if (!file.damage.empty()) return ERROR_BADDB;
        const std::string target = nuvix::files::resolveLinks(file.path);
        const bool found = ::stat(target.c_str(), &pending.before) == 0;
        // What is no regular file is refused whatever the call made of the store (an import
        // replaces it whole): it is never replaced by one.
        if (found && !S_ISREG(pending.before.st_mode)) {
            whyRefused = fileProblem(file.path, notRegularDamage(pending.before.st_mode));
            return ERROR_BADDB;
        }
        pending.existed = !file.lock.createdHere && found;
        nuvix::files::WriteError error;
        pending.replacement = std::make_unique<nuvix::files::Replacement>(target, nuvix::files::Replacement::Sync::PerFile,
                                                              nuvix::files::Replacement::Links::Replace);
        if (!pending.replacement->create(error)) {
            pending.replacement.reset();
            file.damage.clear();
            whyRefused = error.text();
            return writeFailure(error);
        }
        return ERROR_SUCCESS;
    }

public:
    // After a call (or a transaction) that changed the store: the file replaced whole. Nothing
    // is written when the store is as it was read.
    LONG commit() {
        if (!file.backed) return ERROR_SUCCESS;
        if (!changed && !file.lock.createdHere) return ERROR_SUCCESS;
        const LONG prepared = prepareWrite();
        if (prepared != ERROR_SUCCESS) return prepared;
        const std::unique_ptr<nuvix::files::Replacement> replacement = std::move(pending.replacement);
        const std::string target = replacement->resolvedTarget();
        // A text laid out already has had the change spliced in; a text read has the changed
        // keys' sections spliced in now (see spliceChanges); a new file, or an import, is the
        // store written whole.
        const bool spliced = !index.laidOut && index.indexed && file.snapshot.valid && !file.snapshot.bytes.empty() && !index.rewriteAll;
        std::string whole;
        if (spliced) {
            spliceChanges();
            if (file.form.utf16) whole = "\xFF\xFE" + utf16Bytes(index.decoded);
        } else if (!index.laidOut) {
            whole = encode(formatForFile());
        }
        const std::string& bytes = index.laidOut || (spliced && !file.form.utf16) ? file.snapshot.bytes : whole;
        if (bytes.size() > maxFileSize) {
            whyRefused = file.path + ": the change would make the file larger than " + std::to_string(maxFileSize) +
                      " bytes, the most a registry file may hold";
            return ERROR_NO_SYSTEM_RESOURCES;
        }
        const timespec writtenAt = clockNow();
        nuvix::files::WriteError error;
        if (!replacement->write(bytes, error) || !replacement->commit(error)) {
            file.damage.clear();
            whyRefused = error.text();
            return writeFailure(error);
        }
        ++file.reads.writes;
        clearChanges();
        if (pending.existed) keepOwnership(target, pending.before);
        file.lock.createdHere = false;
        // The store is what was just written. The file is looked at as it is now: should another
        // writer have replaced it since the rename, its time stamps are no older than writtenAt,
        // so the next call compares its text with ours before trusting the store.
        struct stat now;
        if (::stat(target.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) {
            file.snapshot = FileSnapshot();
            index.laidOut = false;
            dropIndex();
        } else if (index.laidOut || (spliced && !file.form.utf16)) {
            file.snapshot.retake(now, writtenAt);
        } else if (spliced) {
            file.snapshot.take(now, std::move(whole), writtenAt);
        } else if (!file.form.utf16 && !file.form.crlf) {
            // A text just as the store writes it is laid out: formatting it recorded every key's
            // lengths.
            index.textStart = file.form.utf8Bom ? 3 : 0;
            index.laidOut = true;
            file.snapshot.take(now, std::move(whole), writtenAt);
        } else {
            // An import written in the form of the file read (UTF-16, CRLF line ends): its
            // sections are found as a file read is, for the changes that follow.
            forget();
            ++file.reads.parses;
            parseFile(whole);
            file.snapshot.take(now, std::move(whole), writtenAt);
        }
        return ERROR_SUCCESS;
    }

    // The file replaced by a new one keeps the owner, group and mode of the one it replaced (an
    // administrator's "nobody:adm 0640" stays so). Without the right to give it away, the new
    // file keeps at least the group, as far as we may set it.
private:
    static void keepOwnership(const std::string& target, const struct stat& before) {
        struct stat now;
        if (::stat(target.c_str(), &now) != 0) return;
        if (now.st_uid != before.st_uid || now.st_gid != before.st_gid) {
            if (::chown(target.c_str(), before.st_uid, before.st_gid) != 0)
                (void)::chown(target.c_str(), static_cast<uid_t>(-1), before.st_gid);
            if (::stat(target.c_str(), &now) != 0) return;
        }
        if ((now.st_mode & 07777u) != (before.st_mode & 07777u)) (void)::chmod(target.c_str(), before.st_mode & 07777u);
    }

public:
    bool resolveHandle(HKEY key, Handle& h) const {
        const auto v = reinterpret_cast<std::uintptr_t>(key);
        if (v >= 0x80000000u && v < 0x80000000u + rootCount) {
            h.root = int(v - 0x80000000u);
            h.path.clear();
            h.access = KEY_ALL_ACCESS;
            if (h.root == machineRoot && machineReadOnly) h.access = KEY_READ;
            return true;
        }
        auto it = handles.find(v);
        if (it == handles.end()) return false;
        h = it->second;
        return true;
    }

    Key* find(int root, const std::vector<std::string>& path) {
        Key* k = &roots[root];
        for (const auto& part : path) {
            auto it = k->subkeys.find(part);
            if (it == k->subkeys.end()) return nullptr;
            k = it->second.get();
        }
        return k;
    }

    // Refuses a call with its reason, for lastRefusal.
    LONG refuse(LONG code, const std::string& why) {
        whyRefused = (file.backed ? file.path : std::string("the in-memory registry")) + ": " + why;
        return code;
    }

    HKEY newHandle(const Handle& h) {
        const std::uintptr_t id = nextHandle++;
        handles[id] = h;
        return reinterpret_cast<HKEY>(id);
    }

    // The store as UTF-8 text with "\n" line ends; string data in hex form as UTF-16 when
    // forUtf16 (the form of exports in UTF-16).
    std::string format(bool forUtf16 = false);
    std::string formatForFile() { return format(file.form.utf16); }
    // Reads text into the store; what it does not understand is named in `problem` (the first
    // such thing) and skipped. With indexAt, where each key's sections stand is recorded too,
    // as offsets from indexAt (see sections).
    void parse(const std::string& text, bool utf16Data, std::string& problem, size_t indexAt = std::string::npos);

private:
    // Why the last call that was refused could not do its work: one for each thread, as the last
    // error is, so that another thread's call does not take it away before the refused caller
    // asks. Its destructor keeps this library loaded while a thread that called the registry
    // lives (the main thread's: to the end of the process), so that the store, never destroyed,
    // is never left behind by an unload: an add-in that links this library unloads, and loaded
    // again finds the same store.
    static thread_local std::string whyRefused;
    LONG lockFile(bool modifies, std::string& problem);
    void refresh();
    void parseFile(const std::string& bytes);
    std::string encode(std::string text) const;
};

// Never destroyed: letting a large file's keys go one by one as the process ends is work for
// nothing, and a call from another object's destructor still finds the store.
Store& store() {
    static Store* const s = new Store;
    return *s;
}

thread_local std::string Store::whyRefused;

std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> splitPath(const char* subKey) {
    return subKey ? splitPath(std::string_view(subKey)) : std::vector<std::string>();
}

// ---- ".reg" text ---------------------------------------------------------------------

// A name that the text file cannot hold: a line break would split its line.
bool breaksLine(const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; }

// The text in quotes, its backslashes and quotes escaped; runs without either copied whole,
// as a rewrite formats every name and string of the file.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    size_t from = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' && text[at] != '"') continue;
        out.append(text.data() + from, at - from);
        out += '\\';
        from = at;   // the character itself goes with the next run
    }
    out.append(text.data() + from, text.size() - from);
    out += '"';
}

// Bytes as two lower-case hex digits each, separated by commas.
void appendHex(std::string& out, const BYTE* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    out.reserve(out.size() + 3 * size);
    for (size_t i = 0; i < size; ++i) {
        if (i) out += ',';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
}

// Text as UTF-16LE bytes; a byte that starts no UTF-8 sequence stands for itself.
std::string utf16Bytes(const std::string& text) {
    std::string out;
    auto unit = [&](unsigned u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        size_t n = utf8::decode(text, i, c);
        if (n == 0) {
            c = static_cast<unsigned char>(text[i]);
            n = 1;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(c);
        }
        i += n;
    }
    return out;
}

// UTF-16LE bytes as UTF-8; false for an odd count or a lone surrogate.
bool utf8FromUtf16(const std::string& bytes, std::string& out) {
    out.clear();
    if (bytes.size() % 2 != 0) return false;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        unsigned c = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return false;
            const unsigned low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        utf8::append(c, out);
    }
    return true;
}

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// What of a value is not UTF-8 (see isUtf8): "a value name", "string data"; null when none is.
const char* notUtf8In(const Value& v) {
    if (!isUtf8(v.name)) return "a value name";
    if (isStringType(v.type) && !isUtf8(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size())))
        return "string data";
    return nullptr;
}

void appendValue(std::string& out, const Value& v, bool utf16Strings) {
    if (v.name.empty())
        out += '@';
    else
        appendQuoted(out, v.name);
    out += '=';
    const auto& d = v.data;
    // An empty value's data() may be null, which memchr must not be given.
    const bool terminated = !d.empty() && d.back() == 0 &&
                            std::memchr(d.data(), 0, d.size() - 1) == nullptr;
    // A line break inside a quoted string would end the line: such text goes as hex(1) bytes,
    // which read back the same, instead of leaving its tail to be read as keys and values.
    const bool singleLine = terminated && std::memchr(d.data(), '\n', d.size()) == nullptr &&
                            std::memchr(d.data(), '\r', d.size()) == nullptr;
    if (v.type == REG_SZ && singleLine) {
        appendQuoted(out, std::string_view(reinterpret_cast<const char*>(d.data()), d.size() - 1));
    } else if (v.type == REG_DWORD && d.size() == 4) {
        char buf[16];
        const DWORD x = DWORD(d[0]) | DWORD(d[1]) << 8 | DWORD(d[2]) << 16 | DWORD(d[3]) << 24;
        std::snprintf(buf, sizeof buf, "dword:%08x", x);
        out += buf;
    } else if (v.type == REG_BINARY) {
        out += "hex:";
        appendHex(out, d.data(), d.size());
    } else {
        char buf[24];
        std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
        out += buf;
        // In a file exported as UTF-16, string data in hex form is UTF-16 too.
        if (utf16Strings && isStringType(v.type)) {
            const std::string wide = utf16Bytes(std::string(d.begin(), d.end()));
            appendHex(out, reinterpret_cast<const BYTE*>(wide.data()), wide.size());
        } else {
            appendHex(out, d.data(), d.size());
        }
    }
    out += '\n';
}

// Whether a key is written as a section of its own (see formatKey).
bool hasSection(const Key& key, bool isRoot) {
    return !key.values.empty() || (!isRoot && key.subkeys.empty());
}

void formatSection(const Key& key, const std::string& path, bool utf16Strings, std::string& out) {
    out += "\n[";
    out += path;
    out += "]\n";
    for (const auto& v : key.values) appendValue(out, v.second, utf16Strings);
}

// Every key below a root, parents before their subkeys, subkeys in order; a stack of its own
// instead of the call stack, and one path that grows and shrinks as the walk goes.
//
// A key gets a section of its own only for its values, or when it has no subkeys: reading a
// section makes every key on its path, so the section of a deep key stands for its ancestors.
// Writing each ancestor's full path as well would make a chain of keys grow the file with the
// square of its depth; this way the text written is no longer than the sections it was read
// from.
void formatKey(const Key& root, const std::string& rootName, bool utf16Strings, std::string& out) {
    using Position = std::map<std::string, std::unique_ptr<Key>, CaseLess>::const_iterator;
    struct Level {
        const Key* key;
        Position next;
        size_t pathLength;
        size_t textStart;
    };
    std::string path = rootName;
    const size_t rootStart = out.size();
    if (!root.values.empty()) formatSection(root, path, utf16Strings, out);
    root.ownLength = out.size() - rootStart;
    std::vector<Level> stack{{&root, root.subkeys.begin(), path.size(), rootStart}};
    while (!stack.empty()) {
        Level& at = stack.back();
        if (at.next == at.key->subkeys.end()) {
            at.key->treeLength = out.size() - at.textStart;
            stack.pop_back();
            continue;
        }
        const Key& sub = *at.next->second;
        ++at.next;
        path.resize(at.pathLength);
        path += '\\';
        path += sub.name;
        const size_t subStart = out.size();
        if (hasSection(sub, false)) formatSection(sub, path, utf16Strings, out);
        sub.ownLength = out.size() - subStart;
        stack.push_back({&sub, sub.subkeys.begin(), path.size(), subStart});
    }
}

std::string Store::format(bool forUtf16) {
    std::string out = fileHeader;
    // About the size of the file last read or written: no growing by halves through megabytes.
    out.reserve(file.snapshot.bytes.size() + 4096);
    for (int i = 0; i < rootCount; ++i) formatKey(roots[i], rootNames[i], forUtf16, out);
    return out;
}

Store::Place Store::locate(int root, const std::vector<std::string>& names) {
    Place place;
    place.start = index.textStart + sizeof fileHeader - 1;
    for (int i = 0; i < root; ++i) place.start += roots[i].treeLength;
    place.chain.push_back(&roots[root]);
    place.path = rootNames[root];
    for (const auto& name : names) descend(place, name);
    return place;
}

void Store::descend(Place& place, const std::string& name) {
    const Key& key = *place.chain.back();
    size_t at = place.start + key.ownLength;
    const auto it = key.subkeys.find(name);
    for (auto sibling = key.subkeys.begin(); sibling != it; ++sibling) at += sibling->second->treeLength;
    place.chain.push_back(it->second.get());
    place.start = at;
    place.path += '\\';
    place.path += it->second->name;
}

void Store::splice(const Place& place, size_t from, size_t length, const std::string& with) {
    // The span replaced lies within the text of every key of the chain, from the root down.
    assert(from >= place.start && from + length <= file.snapshot.bytes.size());
    file.snapshot.bytes.replace(from, length, with);
    for (const Key* key : place.chain) {
        assert(length <= key->treeLength);
        key->treeLength = key->treeLength - length + with.size();
    }
}

void Store::rewriteOwn(Place& place) {
    const Key& key = *place.chain.back();
    std::string own;
    if (hasSection(key, place.chain.size() == 1)) formatSection(key, place.path, false, own);
    splice(place, place.start, key.ownLength, own);
    key.ownLength = own.size();
}

const Key* Store::findByPath(const std::string& path, std::string& spelt) const {
    size_t from = 0;
    const Key* key = nullptr;
    while (from <= path.size()) {
        size_t to = path.find('\0', from);
        if (to == std::string::npos) to = path.size();
        const std::string_view part(path.data() + from, to - from);
        from = to + 1;
        if (part.empty()) continue;
        if (!key) {
            for (int i = 0; i < rootCount && !key; ++i)
                if (sameName(part, rootNames[i])) key = &roots[i];
            if (!key) return nullptr;
            spelt = key->name;
            continue;
        }
        const auto it = key->subkeys.find(part);
        if (it == key->subkeys.end()) return nullptr;
        key = it->second.get();
        spelt += '\\';
        spelt += key->name;
    }
    return key;
}

namespace {

// A line of a registry text (without its line break), as parse reads one that does not go on
// a hex list from the line above. Asked of every line of a file read: inlined.
enum class LineKind { Section, Blank, Comment, Other };
[[gnu::always_inline]] inline LineKind kindOf(std::string_view l) {
    // Its first character tells, but for a line that begins with a blank.
    const char first = l.empty() ? ' ' : l[0];
    if (first == '[') return LineKind::Section;
    if (first == ';') return LineKind::Comment;
    if (first != ' ' && first != '\t') return LineKind::Other;
    return l.find_first_not_of(" \t") == std::string_view::npos ? LineKind::Blank : LineKind::Other;
}

// Whether a line (without its line break) goes on on the next: a hex list ending in a
// backslash, on the line that begins it or on one that goes on already (`continuing`).
bool goesOn(std::string_view l, bool continuing) {
    return !l.empty() && l.back() == '\\' && (continuing || l.find("=hex") != std::string_view::npos);
}

// Where the comments and blank lines that end a text begin, its lines read as parse reads them
// (a hex list continued on further lines makes them part of its value, whatever they begin
// with); npos when its last line is neither.
size_t trailingRun(std::string_view text) {
    size_t run = std::string_view::npos;
    bool continuing = false;
    for (size_t start = 0; start < text.size();) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        std::string_view l(text.data() + start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        const LineKind kind = continuing ? LineKind::Other : kindOf(l);
        if (kind != LineKind::Blank && kind != LineKind::Comment)
            run = std::string_view::npos;
        else if (run == std::string_view::npos)
            run = start;
        continuing = goesOn(l, continuing);
        start = end + 1;
    }
    return run;
}

// The sort key of the path a section line names.
std::string sectionPath(std::string_view line) {
    const size_t last = line.find_last_not_of(" \t\r\n");
    line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    if (line.size() >= 2 && line.back() == ']') line = line.substr(1, line.size() - 2);
    return sortKey(line);
}

} // namespace

void Store::dropTree(const Key& top) {
    std::vector<const Key*> pending{&top};
    while (!pending.empty()) {
        const Key* key = pending.back();
        pending.pop_back();
        for (uint32_t id = firstOf(*key); id != noSection; id = index.sections[id].next) index.dropped.push_back(id);
        key->firstSection = noSection;
        for (const auto& sub : key->subkeys) pending.push_back(sub.second.get());
    }
}

uint32_t Store::lastOf(const Key& key) const {
    uint32_t last = noSection;
    for (uint32_t id = firstOf(key); id != noSection; id = index.sections[id].next)
        if (last == noSection || index.sections[id].begin > index.sections[last].begin) last = id;
    return last;
}

// The last key of a tree in the store's order (subkeys after their parent, in order) that has a
// section, walked from the end: the last key of a tree without sections is a key with no
// subkeys, which has one, so that the walk ends after a few steps.
uint32_t Store::lastIn(const Key& top) const {
    using Position = std::map<std::string, std::unique_ptr<Key>, CaseLess>::const_reverse_iterator;
    std::vector<std::pair<const Key*, Position>> stack{{&top, top.subkeys.rbegin()}};
    while (!stack.empty()) {
        auto& [key, next] = stack.back();
        if (next != key->subkeys.rend()) {
            const Key* sub = next->second.get();
            ++next;
            stack.emplace_back(sub, sub->subkeys.rbegin());
            continue;
        }
        const uint32_t last = lastOf(*key);
        if (last != noSection) return last;
        stack.pop_back();
    }
    return noSection;
}

// The section a new key's goes after: the last one, in the text, of the key that comes last
// before it in the store's order among those that have one.
uint32_t Store::sectionBefore(const std::string& path) {
    std::vector<const Key*> chain;
    std::vector<std::string_view> names;
    for (size_t from = 0; from <= path.size();) {
        size_t to = path.find('\0', from);
        if (to == std::string::npos) to = path.size();
        if (to > from) names.emplace_back(path.data() + from, to - from);
        from = to + 1;
    }
    int root = 0;
    while (root < rootCount && !sameName(names[0], rootNames[root])) ++root;
    chain.push_back(&roots[root]);
    for (size_t i = 1; i < names.size(); ++i) chain.push_back(chain.back()->subkeys.find(names[i])->second.get());
    for (size_t level = chain.size() - 1; level > 0; --level) {
        const Key& parent = *chain[level - 1];
        auto at = parent.subkeys.find(names[level]);
        while (at != parent.subkeys.begin()) {
            --at;
            const uint32_t found = lastIn(*at->second);
            if (found != noSection) return found;
        }
        const uint32_t own = lastOf(parent);
        if (own != noSection) return own;
    }
    for (int i = root - 1; i >= 0; --i) {
        const uint32_t found = lastIn(roots[i]);
        if (found != noSection) return found;
    }
    return noSection;
}

// The key's section as the store writes it, without the blank line format puts above it.
std::string Store::sectionText(const Key& key, const std::string& spelt, bool isRoot) {
    std::string own;
    if (!hasSection(key, isRoot)) return own;
    formatSection(key, spelt, file.form.utf16, own);
    own.erase(0, 1);
    if (file.form.crlf) {
        std::string crlf;
        crlf.reserve(own.size() + own.size() / 16);
        for (char c : own) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        own.swap(crlf);
    }
    return own;
}

// The text held, with the sections of the keys that changed written anew: a section of a key
// that went (or that now has none) leaves with the comments and blank lines just above it; one
// whose values changed keeps those and gets its values as the store writes them (a key written
// in several sections, in the first of them); a key that needs a section and has none gets one
// after the section of the key that comes before it in the store's order, below a blank line.
// Every other section, and whatever stands before the first, stays byte for byte. On a text as
// the store writes it, this is the text the store would write whole.
//
// Each change is first decided at offsets of the text as read (the first four steps), then all
// are placed in one pass that writes the new text and one that moves every section's offsets: a
// transaction that adds thousands of keys costs the file's size once, not once for each key.
//
// What the steps rely on, checked by a debug build: the sections read are in the text, each
// from its comments to its end with its key line ('[') between; the changes decided do not
// overlap, so that in the text's order each begins where the one before ended or later.
struct Store::Splice {
    // A span of the text as read replaced (removed: `with` empty), or an insertion (from == to)
    // of a new section, `section`, after the section `anchor` (or, with none, before the first).
    struct Edit {
        size_t from = 0, to = 0;
        std::string with;
        bool insertion = false;
        uint32_t section = noSection;   // the section rewritten, or the one inserted
        uint32_t anchor = noSection;
        size_t anchorEdit = SIZE_MAX;   // the edit that wrote the anchor's text anew, if one did
        size_t ownSize = 0;             // the section's own text, which ends `with`
        size_t newFrom = 0, newTo = 0;  // where `with` stands in the new text
        size_t addedBegin = 0;          // where an inserted section begins there
        // How much the change moves what follows it.
        std::ptrdiff_t growth() const {
            return static_cast<std::ptrdiff_t>(newTo - newFrom) - static_cast<std::ptrdiff_t>(to - from);
        }
    };
    // A key that needs a section and has none.
    struct Fresh {
        const std::string* path;
        const Key* key;
        std::string spelt;
    };

    Splice(const std::string& text, size_t start, uint32_t readCount) : text(text), start(start), readCount(readCount) {}
    const std::string& text;   // as read, until writeEdits makes the new one
    const size_t start;        // where the text after a byte order mark begins
    const uint32_t readCount;  // the sections read; those after are new
    std::vector<Edit> edits;
    std::vector<size_t> editOfNew;   // the insertion of each new section, by id - readCount
    std::vector<std::pair<uint32_t, size_t>> editOfRewritten;   // sorted once all are known
    std::vector<Fresh> fresh;
    std::vector<size_t> order;   // the edits in the text's order
    std::string spelt;           // scratch: a path as the store spells it

    void remove(std::vector<Section>& all, uint32_t id) {
        all[id].live = false;
        Edit edit;
        edit.from = all[id].begin;
        edit.to = all[id].end;
        edits.push_back(std::move(edit));
    }
    // The edit that wrote a section read anew; SIZE_MAX when none did.
    size_t rewriting(uint32_t id) const {
        const auto at = std::lower_bound(editOfRewritten.begin(), editOfRewritten.end(), std::make_pair(id, size_t{0}));
        return at != editOfRewritten.end() && at->first == id ? at->second : SIZE_MAX;
    }
    // The key line a section read begins with, without its line break.
    std::string_view keyLine(const Section& section) const {
        const std::string_view own = std::string_view(text).substr(section.header, section.end - section.header);
        return own.substr(0, own.find('\n'));
    }
};

namespace {
// An offset moved by a change before it; a change that shrinks the text moves it back, never past
// the text's start.
size_t shifted(size_t at, std::ptrdiff_t by) {
    assert(by >= 0 || at >= static_cast<size_t>(-by));
    return static_cast<size_t>(static_cast<std::ptrdiff_t>(at) + by);
}
} // namespace

void Store::checkSections(const std::string& text, uint32_t count) const {
#ifndef NDEBUG
    for (uint32_t id = 0; id < count; ++id) {
        const Section& section = index.sections[id];
        if (!section.live) continue;
        assert(section.begin <= section.header && section.header < section.end && section.end <= text.size());
        assert(text[section.header] == '[');
    }
#else
    (void)text;
    (void)count;
#endif
}

// The sections of keys that went are taken by a key of the same path made since, which is then
// written anew; the others go.
void Store::dropGoneSections(Splice& splice) {
    for (const uint32_t id : index.dropped) {
        if (!index.sections[id].live) continue;
        const std::string path = sectionPath(splice.keyLine(index.sections[id]));
        if (const Key* key = findByPath(path, splice.spelt)) {
            attach(*key, id);
            index.touched.insert(path);
        } else {
            splice.remove(index.sections, id);
        }
    }
    index.dropped.clear();
}

// A key that changed keeps its first section, written anew, and loses the others; one that needs
// a section and has none is left for insertNewSections; one that went, or needs none, loses all.
void Store::rewriteTouchedKeys(Splice& splice) {
    std::vector<uint32_t> own;
    for (const std::string& path : index.touched) {
        const Key* key = findByPath(path, splice.spelt);
        own.clear();
        if (key) {
            for (uint32_t id = firstOf(*key); id != noSection; id = index.sections[id].next) own.push_back(id);
            key->firstSection = noSection;
        }
        const bool isRoot = path.find('\0') == std::string::npos;
        const bool needed = key && hasSection(*key, isRoot);
        if (own.empty()) {
            if (needed) splice.fresh.push_back({&path, key, splice.spelt});
            continue;
        }
        std::sort(own.begin(), own.end(), [&](uint32_t a, uint32_t b) { return index.sections[a].begin < index.sections[b].begin; });
        size_t from = 0;
        if (needed) {
            Splice::Edit edit;
            edit.from = index.sections[own[0]].header;
            edit.to = index.sections[own[0]].end;
            edit.with = sectionText(*key, splice.spelt, isRoot);
            edit.ownSize = edit.with.size();
            edit.section = own[0];
            splice.editOfRewritten.emplace_back(own[0], splice.edits.size());
            splice.edits.push_back(std::move(edit));
            attach(*key, own[0]);
            from = 1;
        }
        for (size_t i = from; i < own.size(); ++i) splice.remove(index.sections, own[i]);
    }
    std::sort(splice.editOfRewritten.begin(), splice.editOfRewritten.end());
}

// A key line that spells its key otherwise than the store gets the store's spelling between its
// brackets (a section written anew has it already).
void Store::respellKeyLines(Splice& splice) {
    for (const uint32_t id : index.respell) {
        const Section& section = index.sections[id];
        if (!section.live || splice.rewriting(id) != SIZE_MAX) continue;
        const std::string_view line = splice.keyLine(section);
        if (!findByPath(sectionPath(line), splice.spelt)) continue;
        Splice::Edit edit;   // the name between the brackets (which it may hold too)
        edit.from = section.header + 1;
        edit.to = section.header + line.find_last_not_of(" \t\r");
        assert(edit.from <= edit.to && splice.text[edit.to] == ']');
        edit.with = splice.spelt;
        splice.edits.push_back(std::move(edit));
    }
    index.respell.clear();
}

// New sections, in the store's order, so that each finds those before it: each goes after the
// section of the key before it (read, written anew, or new itself), or, with none, before the
// first section that stays.
void Store::insertNewSections(Splice& splice) {
    size_t firstLive = SIZE_MAX;
    for (const Splice::Fresh& entry : splice.fresh) {
        Splice::Edit edit;
        edit.insertion = true;
        edit.with = sectionText(*entry.key, entry.spelt, entry.path->find('\0') == std::string::npos);
        edit.anchor = sectionBefore(*entry.path);
        if (edit.anchor == noSection) {
            if (firstLive == SIZE_MAX) {
                firstLive = splice.text.size();
                for (uint32_t id = 0; id < splice.readCount; ++id)
                    if (index.sections[id].live) firstLive = std::min(firstLive, index.sections[id].begin);
            }
            edit.from = firstLive;
        } else if (edit.anchor >= splice.readCount) {
            edit.anchorEdit = splice.editOfNew[edit.anchor - splice.readCount];
            edit.from = splice.edits[edit.anchorEdit].from;
        } else {
            assert(index.sections[edit.anchor].live);
            edit.from = index.sections[edit.anchor].end;
            edit.anchorEdit = splice.rewriting(edit.anchor);
        }
        edit.to = edit.from;
        edit.section = static_cast<uint32_t>(index.sections.size());
        index.sections.emplace_back();
        splice.editOfNew.push_back(splice.edits.size());
        attach(*entry.key, edit.section);
        splice.edits.push_back(std::move(edit));
    }
}

// The edits in the text's order; at one offset, new sections (in the order they were made, each
// after the one it follows) before the change of the section that begins there. Then where each
// stands in the new text, and each new section's text: a new section takes the comments and blank
// lines that end the text above it (only at the end of the text), as they would go with a section
// read there; the text above ends its last line where a file of the user's own does not.
void Store::placeEdits(Splice& splice) {
    auto& edits = splice.edits;
    const std::string& text = splice.text;
    splice.order.resize(edits.size());
    for (size_t i = 0; i < edits.size(); ++i) splice.order[i] = i;
    std::stable_sort(splice.order.begin(), splice.order.end(), [&](size_t a, size_t b) {
        if (edits[a].from != edits[b].from) return edits[a].from < edits[b].from;
        return edits[a].insertion && !edits[b].insertion;
    });

    const std::string lineEnd = file.form.crlf ? "\r\n" : "\n";
    size_t copied = 0, newAt = 0;
    char last = 0;   // the new text's character before newAt
    for (size_t k = 0; k < splice.order.size(); ++k) {
        Splice::Edit& edit = edits[splice.order[k]];
        assert(copied <= edit.from && edit.from <= edit.to && edit.to <= text.size());
        if (edit.from > copied) last = text[edit.from - 1];
        newAt += edit.from - copied;
        copied = edit.to;
        edit.newFrom = newAt;
        if (edit.insertion) {
            // The text from the key line of the section above on (its own text, read or new),
            // or, with none above, all that stands above the first section in the new text.
            std::string_view above;
            std::string preamble;
            if (edit.anchorEdit != SIZE_MAX) {
                const Splice::Edit& anchor = edits[edit.anchorEdit];
                above = std::string_view(anchor.with).substr(anchor.with.size() - anchor.ownSize);
            } else if (edit.anchor != noSection) {
                above = std::string_view(text).substr(index.sections[edit.anchor].header, edit.from - index.sections[edit.anchor].header);
            } else {
                size_t from = splice.start;
                for (size_t j = 0; j < k; ++j) {
                    const Splice::Edit& before = edits[splice.order[j]];
                    if (before.from > from) preamble.append(text, from, before.from - from);
                    preamble += before.with;
                    from = std::max(from, before.to);
                }
                assert(from <= edit.from);
                preamble.append(text, from, edit.from - from);
                above = preamble;
            }
            // The text above ends where this section goes in.
            assert(above.size() <= newAt);
            const size_t run = trailingRun(above);
            const bool open = newAt > splice.start && last != '\n';
            edit.ownSize = edit.with.size();
            edit.with.insert(0, open ? lineEnd + lineEnd : lineEnd);
            edit.addedBegin = run != std::string::npos ? newAt - above.size() + run : newAt + (open ? lineEnd.size() : 0);
        }
        newAt += edit.with.size();
        edit.newTo = newAt;
        if (!edit.with.empty()) last = edit.with.back();
    }
}

// The new text: a single change in place, as most calls make; more in one pass.
void Store::writeEdits(Splice& splice) {
    const auto& edits = splice.edits;
    std::string& held = workText();
    if (edits.size() == 1) {
        held.replace(edits[0].from, edits[0].to - edits[0].from, edits[0].with);
        return;
    }
    const Splice::Edit& final = edits[splice.order.back()];
    std::string out;
    out.reserve(final.newTo + (held.size() - final.to));
    size_t copied = 0;
    for (const size_t i : splice.order) {
        out.append(held, copied, edits[i].from - copied);
        out += edits[i].with;
        copied = edits[i].to;
    }
    out.append(held, copied, std::string::npos);
    held.swap(out);
}

// Every section read moves by what the changes before it added or took; one that begins (or
// whose key line stands) where a new section went in begins after it. The only one that ends
// there is the new section's anchor, whose end is set here too, with the offsets of the sections
// written anew and of the new ones.
void Store::moveSections(const Splice& splice) {
    const auto& edits = splice.edits;
    const auto& order = splice.order;
    // The end of each edit in the text's order, and what the edits up to each moved the text by.
    std::vector<size_t> ends(order.size());
    std::vector<std::ptrdiff_t> moved(order.size() + 1, 0);
    for (size_t k = 0; k < order.size(); ++k) {
        const Splice::Edit& edit = edits[order[k]];
        ends[k] = edit.to;
        moved[k + 1] = moved[k] + edit.growth();
    }
    assert(std::is_sorted(ends.begin(), ends.end()));
    // Most sections stand wholly before the first change or after the last: only those between
    // look for the changes before them.
    const size_t firstFrom = edits[order[0]].from, lastTo = ends.back();
    const std::ptrdiff_t total = moved.back();
    const auto after = [&](size_t at) {
        return shifted(at, moved[std::upper_bound(ends.begin(), ends.end(), at) - ends.begin()]);
    };
    for (uint32_t id = 0; id < splice.readCount; ++id) {
        Section& section = index.sections[id];
        if (!section.live || section.end < firstFrom) continue;
        if (section.begin >= lastTo) {
            section.begin = shifted(section.begin, total);
            section.header = shifted(section.header, total);
            section.end = shifted(section.end, total);
            continue;
        }
        section.end = after(section.end);
        section.header = after(section.header);
        section.begin = after(section.begin);
    }
    for (const size_t i : order) {
        const Splice::Edit& edit = edits[i];
        if (!edit.insertion) {
            if (edit.section != noSection) {
                index.sections[edit.section].header = edit.newFrom;
                index.sections[edit.section].end = edit.newTo;
            }
            continue;
        }
        Section& added = index.sections[edit.section];
        added.begin = edit.addedBegin;
        added.header = edit.newTo - edit.ownSize;
        added.end = edit.newTo;
        if (edit.anchor != noSection) index.sections[edit.anchor].end = edit.addedBegin;
    }
}

void Store::spliceChanges() {
    Splice splice(workText(), workStart(), static_cast<uint32_t>(index.sections.size()));
    checkSections(splice.text, splice.readCount);
    dropGoneSections(splice);
    rewriteTouchedKeys(splice);
    respellKeyLines(splice);
    insertNewSections(splice);
    if (splice.edits.empty()) return;
    placeEdits(splice);
    writeEdits(splice);
    moveSections(splice);
    checkSections(workText(), static_cast<uint32_t>(index.sections.size()));
}

// Reads a quoted string at text[pos] (pos at the opening quote); pos ends after the closing one.
// Runs without a backslash are copied whole.
bool readQuoted(std::string_view text, size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    out.clear();
    const char* p = text.data() + pos + 1;
    const char* const end = text.data() + text.size();
    const char* run = p;
    while (p < end) {
        if (*p == '"') {
            out.append(run, static_cast<size_t>(p - run));
            pos = static_cast<size_t>(p + 1 - text.data());
            return true;
        }
        if (*p == '\\' && p + 1 < end) {
            // The backslash goes; the character it escapes begins the next run.
            out.append(run, static_cast<size_t>(p - run));
            run = p + 1;
            p += 2;
            continue;
        }
        ++p;
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes as hex pairs separated by commas and blanks; false for anything else, or a run of more
// than two digits. One pass, no text made per byte: a value may hold a megabyte.
bool readHex(std::string_view s, std::vector<BYTE>& out) {
    out.clear();
    out.reserve(s.size() / 3 + 1);
    unsigned value = 0;
    int digits = 0;
    for (char c : s) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\\' || c == '\r' || c == '\n') {
            if (digits) out.push_back(BYTE(value));
            value = 0;
            digits = 0;
            continue;
        }
        const int d = hexDigit(c);
        if (d < 0 || ++digits > 2) return false;
        value = value * 16 + unsigned(d);
    }
    if (digits) out.push_back(BYTE(value));
    return true;
}

void Store::parse(const std::string& text, bool utf16Data, std::string& problem, size_t indexAt) {
    auto fail = [&](size_t at, const std::string& what) {
        if (problem.empty()) problem = "line " + std::to_string(at) + ": " + what;
    };
    bool first = true;
    Key* current = nullptr;
    // The path of the section read last. A file lists its keys in order, so that a section
    // mostly shares its start with the one before: those keys are not looked up again, and a
    // key that sorts after its last sibling is added at the end without a search.
    int lastRoot = -1;
    std::string lastRootName;             // as written
    std::vector<std::string> lastNames;   // below the root, as written
    std::vector<Key*> lastKeys;
    // The first level at which the section read last spells a key otherwise than the store,
    // which took its name from the section that named it first; none when it spells them alike.
    size_t lastApartFrom = std::string::npos;
    std::vector<std::string_view> parts;
    std::string quoted;

    const auto section = [&](std::string_view l, size_t at) {
        current = nullptr;
        if (l.back() != ']') {
            fail(at, "a key line without its closing bracket");
            return;
        }
        const std::string_view inner = l.substr(1, l.size() - 2);
        if (!inner.empty() && inner[0] == '-') {
            fail(at, "the deletion of a key, which the store does not hold");
            return;
        }
        // No call could name such a key: its name would end at the NUL.
        if (inner.find('\0') != std::string_view::npos) {
            fail(at, "a key name holding a NUL byte");
            return;
        }
        parts.clear();
        for (size_t from = 0; from < inner.size();) {
            size_t to = inner.find('\\', from);
            if (to == std::string_view::npos) to = inner.size();
            if (to > from) parts.push_back(inner.substr(from, to - from));
            from = to + 1;
        }
        if (parts.empty()) {
            fail(at, "a key without a name");
            return;
        }
        if (parts.size() - 1 > maxKeyDepth) {
            fail(at, "a key nested deeper than " + std::to_string(maxKeyDepth) + " levels");
            return;
        }
        if (std::any_of(parts.begin() + 1, parts.end(),
                        [](std::string_view p) { return longerThan(p, maxKeyNameLength); })) {
            fail(at, tooLongKeyName());
            return;
        }
        // Most sections name their root as the one before did, spelt alike.
        int root = -1;
        if (lastRoot >= 0 && parts[0] == lastRootName)
            root = lastRoot;
        else
            for (int i = 0; i < rootCount; ++i)
                if (sameName(parts[0], rootNames[i])) root = i;
        if (root < 0) {
            fail(at, "the unknown root key " + std::string(parts[0]));
            return;
        }
        Key* k = &roots[root];
        size_t shared = 0;
        if (root == lastRoot)
            while (shared + 1 < parts.size() && shared < lastNames.size() && parts[shared + 1] == lastNames[shared]) {
                k = lastKeys[shared];
                ++shared;
            }
        lastRoot = root;
        if (lastRootName != parts[0]) lastRootName.assign(parts[0].data(), parts[0].size());
        lastNames.resize(parts.size() - 1);
        lastKeys.resize(parts.size() - 1);
        if (lastApartFrom >= shared) lastApartFrom = std::string::npos;   // the levels kept are alike
        for (size_t i = shared + 1; i < parts.size(); ++i) {
            auto& subs = k->subkeys;
            auto it = subs.end();
            if (!subs.empty() && !CaseLess()(subs.rbegin()->first, parts[i])) it = subs.find(parts[i]);
            if (it == subs.end()) {
                it = subs.emplace_hint(subs.end(), std::string(parts[i]), std::make_unique<Key>());
                it->second->name = it->first;
            } else if (it->first != parts[i] && lastApartFrom == std::string::npos) {
                lastApartFrom = i - 1;
            }
            k = it->second.get();
            lastNames[i - 1].assign(parts[i].data(), parts[i].size());
            lastKeys[i - 1] = k;
        }
        current = k;
    };

    const auto line = [&](std::string_view raw, size_t at) {
        const size_t last = raw.find_last_not_of(" \t");
        if (last == std::string_view::npos) return;
        const std::string_view l = raw.substr(0, last + 1);
        if (first) {
            first = false;
            if (l == "Windows Registry Editor Version 5.00" || l == "REGEDIT4") return;
        }
        if (l[0] == ';') return;
        if (l[0] == '[') {
            section(l, at);
            return;
        }
        Value v;
        size_t pos = 0;
        if (l[0] == '@') {
            pos = 1;
        } else if (l[0] != '"' || !readQuoted(l, pos, v.name)) {
            fail(at, "a line that is neither a key nor a value");
            return;
        }
        if (!current) {
            fail(at, "a value outside of any key");
            return;
        }
        if (v.name.find('\0') != std::string::npos) {
            fail(at, "a value name holding a NUL byte");
            return;
        }
        if (longerThan(v.name, maxValueNameLength)) {
            fail(at, tooLongValueName());
            return;
        }
        if (pos >= l.size() || l[pos] != '=') {
            fail(at, "a value name without \"=\"");
            return;
        }
        const std::string_view rest = l.substr(pos + 1);
        bool hexForm = false;
        if (!rest.empty() && rest[0] == '"') {
            size_t p = 0;
            if (!readQuoted(rest, p, quoted) || p != rest.size()) {
                fail(at, "a malformed quoted value");
                return;
            }
            v.type = REG_SZ;
            v.data.reserve(quoted.size() + 1);
            v.data.assign(quoted.begin(), quoted.end());
            v.data.push_back(0);
        } else if (rest.compare(0, 6, "dword:") == 0) {
            const std::string digits(rest.substr(6));
            if (digits.empty() || digits.size() > 8 ||
                digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                fail(at, "a malformed dword value");
                return;
            }
            const DWORD x = DWORD(std::strtoul(digits.c_str(), nullptr, 16));
            v.type = REG_DWORD;
            v.data = {BYTE(x), BYTE(x >> 8), BYTE(x >> 16), BYTE(x >> 24)};
        } else if (rest.compare(0, 4, "hex:") == 0) {
            v.type = REG_BINARY;
            if (!readHex(rest.substr(4), v.data)) {
                fail(at, "malformed hex bytes");
                return;
            }
        } else if (rest.compare(0, 4, "hex(") == 0) {
            const size_t close = rest.find("):");
            const std::string digits = close == std::string_view::npos ? std::string() : std::string(rest.substr(4, close - 4));
            if (digits.empty() || digits.size() > 8 ||
                digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                fail(at, "a malformed value type");
                return;
            }
            v.type = DWORD(std::strtoul(digits.c_str(), nullptr, 16));
            if (!readHex(rest.substr(close + 2), v.data)) {
                fail(at, "malformed hex bytes");
                return;
            }
            hexForm = true;
        } else if (rest == "-") {
            fail(at, "the deletion of a value, which the store does not hold");
            return;
        } else {
            fail(at, "a value of unknown form");
            return;
        }
        if (hexForm && utf16Data && isStringType(v.type)) {
            std::string narrow;
            if (!utf8FromUtf16(std::string(v.data.begin(), v.data.end()), narrow)) {
                fail(at, "string data that is no UTF-16");
                return;
            }
            v.data.assign(narrow.begin(), narrow.end());
        }
        if (v.data.size() > maxValueSize) {
            fail(at, tooLargeValue());
            return;
        }
        // In a file's order a value sorts after those read before it.
        auto& values = current->values;
        if (values.empty() || CaseLess()(values.rbegin()->first, v.name))
            values.emplace_hint(values.end(), v.name, std::move(v));
        else
            values[v.name] = std::move(v);
    };

    // Where each section stands: from the comments and blank lines
    // just above its key line (a run that any other line breaks) to where the next one's begin.
    // A key line is recorded once it was read (a continued one, once its last part was), with
    // the key it names.
    const bool indexing = indexAt != std::string::npos;
    if (indexing) {
        dropIndex();
        index.indexed = true;
    }
    constexpr size_t none = std::string::npos;
    size_t run = none, sectionAt = none;
    const auto readLine = [&](std::string_view l, size_t at) {
        line(l, at);
        if (sectionAt == none) return;
        if (current) {
            const size_t begin = indexAt + (run == none ? sectionAt : run);
            if (!index.sections.empty()) index.sections.back().end = begin;
            index.sections.push_back({begin, indexAt + sectionAt, indexAt + text.size(), noSection, true});
            attach(*current, static_cast<uint32_t>(index.sections.size() - 1));
            if (lastApartFrom != std::string::npos) index.respell.push_back(static_cast<uint32_t>(index.sections.size() - 1));
        }
        run = sectionAt = none;
    };

    // Continuation lines (a hex list ending in a backslash goes on on the next line) are joined;
    // each joined line keeps the number of its first line. Other lines are views of the text:
    // a file may hold megabytes, and nothing here copies it.
    std::string cur;
    size_t curStart = 0;
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        std::string_view l(text.data() + start, end - start);
        const size_t lineStart = start;
        start = end + 1;
        ++number;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (indexing) {
            const LineKind kind = cur.empty() ? kindOf(l) : LineKind::Other;
            if (kind == LineKind::Section)
                sectionAt = lineStart;
            else if (kind != LineKind::Blank && kind != LineKind::Comment)
                run = none;
            else if (run == none)
                run = lineStart;
        }
        if (!cur.empty()) {
            const size_t b = l.find_first_not_of(" \t");
            l = b == std::string_view::npos ? std::string_view() : l.substr(b);
        }
        if (goesOn(l, !cur.empty())) {
            if (cur.empty()) curStart = number;
            cur.append(l.data(), l.size() - 1);
            continue;
        }
        if (cur.empty()) {
            readLine(l, number);
        } else {
            cur.append(l.data(), l.size());
            readLine(cur, curStart);
            cur.clear();
        }
    }
    if (!cur.empty()) readLine(cur, curStart);
}

LONG Store::lockFile(bool modifies, std::string& problem) {
    const std::string path = nuvix::files::resolveLinks(file.path);
    // The file may be replaced between its opening and its lock: then the lock is taken again
    // on the file that is there now. A busy writer in another process can win that race many
    // times over, so the bound is time, not a count of attempts: a call waits for the others.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        // What is no regular file is not opened at all: a FIFO would wait for a writer for
        // ever, a device may do something on being opened. Opened without blocking and looked
        // at again through the descriptor, for a FIFO put in its place meanwhile.
        struct stat named;
        if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
            problem = notRegularDamage(named.st_mode);
            return ERROR_SUCCESS;
        }
        bool created = false;
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            if (!modifies) return ERROR_SUCCESS;   // no file: an empty store, nothing to lock
            // A writer makes the file to lock it; two of them make one file.
            fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            created = fd >= 0;
        }
        if (fd < 0) {
            problem = std::string("cannot be opened: ") + std::strerror(errno);
            return ERROR_ACCESS_DENIED;
        }
        struct stat held;
        if (::fstat(fd, &held) == 0 && !S_ISREG(held.st_mode)) {
            problem = notRegularDamage(held.st_mode);
            ::close(fd);
            return ERROR_SUCCESS;
        }
        int rc;
        while ((rc = ::flock(fd, modifies ? LOCK_EX : LOCK_SH)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            problem = std::string("cannot be locked: ") + std::strerror(errno);
            ::close(fd);
            return ERROR_LOCK_VIOLATION;
        }
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            file.lock.fd = fd;
            file.lock.createdHere = created;
            return ERROR_SUCCESS;
        }
        ::close(fd);
    }
    problem = "keeps being replaced";
    return ERROR_ACCESS_DENIED;
}

namespace {
enum class Comparison { Same, Different, Failed };

// Whether the file behind fd, read from its start, holds exactly bytes.
Comparison sameBytes(int fd, const std::string& bytes) {
    char buffer[65536];
    size_t at = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Comparison::Failed;
        }
        if (n == 0) return at == bytes.size() ? Comparison::Same : Comparison::Different;
        const size_t got = static_cast<size_t>(n);
        if (got > bytes.size() - at || std::memcmp(buffer, bytes.data() + at, got) != 0) return Comparison::Different;
        at += got;
    }
}
} // namespace

void Store::refresh() {
    // Taken before the file is looked at: a change after this moment gives the file time
    // stamps no older than it, as far as the file system's clock goes.
    const timespec startedAt = clockNow();
    struct stat st {};
    if (::fstat(file.lock.fd, &st) != 0) {
        forget();
        file.damage = std::string("cannot be read: ") + std::strerror(errno);
        return;
    }
    if (file.snapshot.sameFile(st) && !file.snapshot.stampsMayHide()) return;

    // A file past the bound is not read at all: nothing of it is held, and it is never rewritten.
    if (static_cast<unsigned long long>(st.st_size) > maxFileSize) {
        forget();
        file.damage = tooLargeFile();
        return;
    }
    ++file.reads.reads;
    // Most often the file is the one last read or written, with new time stamps or too young
    // for them to tell: its bytes are compared with those held as they come, without a copy.
    if (file.snapshot.valid && static_cast<size_t>(st.st_size) == file.snapshot.bytes.size()) {
        switch (sameBytes(file.lock.fd, file.snapshot.bytes)) {
        case Comparison::Same:
            file.snapshot.retake(st, startedAt);
            return;
        case Comparison::Failed:
            forget();
            file.damage = std::string("cannot be read: ") + std::strerror(errno);
            return;
        case Comparison::Different:
            if (::lseek(file.lock.fd, 0, SEEK_SET) != 0) {
                forget();
                file.damage = std::string("cannot be read: ") + std::strerror(errno);
                return;
            }
            break;
        }
    }
    // Read straight into one string of the file's size, with no copy on the way.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size) + 1);
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(file.lock.fd, buffer, sizeof buffer)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            forget();
            file.damage = std::string("cannot be read: ") + std::strerror(errno);
            return;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxFileSize) {
            forget();
            file.damage = tooLargeFile();
            return;
        }
    }
    forget();
    ++file.reads.parses;
    parseFile(bytes);
    file.snapshot.take(st, std::move(bytes), startedAt);
}

namespace {
// Whether bytes without a byte order mark begin as UTF-16 text does: a NUL byte in every
// second place (after each character in little-endian order, before it in big-endian), and
// none in the others.
bool looksLikeUtf16(const std::string& bytes, bool littleEndian) {
    const size_t units = std::min<size_t>(bytes.size() / 2, 32);
    if (units < 2) return false;
    for (size_t i = 0; i < units; ++i) {
        const char high = bytes[2 * i + (littleEndian ? 1 : 0)];
        const char low = bytes[2 * i + (littleEndian ? 0 : 1)];
        if (high != '\0' || low == '\0') return false;
    }
    return true;
}
} // namespace

void Store::parseFile(const std::string& bytes) {
    std::string text;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
        file.form.utf16 = true;
        if (!utf8FromUtf16(bytes.substr(2), text)) {
            file.damage = "holds text that is no UTF-16 after a UTF-16 byte order mark";
            text.clear();
        }
    } else if (bytes.compare(0, 2, "\xFE\xFF") == 0) {
        file.damage = "is UTF-16 in big-endian order, which the store does not read";
    } else if (looksLikeUtf16(bytes, true)) {
        file.damage = "looks like UTF-16 without a byte order mark (a registry file in UTF-16 begins with one, "
                 "as exports do)";
    } else if (looksLikeUtf16(bytes, false)) {
        file.damage = "looks like UTF-16 in big-endian order without a byte order mark, which the store does not "
                 "read";
    } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        file.form.utf8Bom = true;
        text = bytes.substr(3);
    } else {
        text = bytes;
    }
    const size_t firstBreak = text.find('\n');
    file.form.crlf = firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r';
    // The sections are found in the text held: the file's bytes after their byte order mark, or
    // the UTF-8 of a file in UTF-16.
    index.textStart = file.form.utf8Bom ? 3 : 0;
    parse(text, file.form.utf16, file.damage, file.form.utf16 ? 0 : index.textStart);
    if (file.form.utf16) index.decoded = std::move(text);
}

std::string Store::encode(std::string text) const {
    std::string lines;
    if (file.form.crlf) {
        lines.reserve(text.size() + text.size() / 16);
        size_t from = 0;
        for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
            lines.append(text, from, at - from);
            lines += "\r\n";
        }
        lines.append(text, from, std::string::npos);
    } else {
        lines = std::move(text);
    }
    if (file.form.utf16) return "\xFF\xFE" + utf16Bytes(lines);
    if (file.form.utf8Bom) return "\xEF\xBB\xBF" + lines;
    return lines;
}

// Runs one call under the store's lock and the file's, with the file loaded; writes the file
// back when the call changed the store.
// Why a call was refused, when the refusal did not say it already.
void explainRefusal(Store& s, LONG rc) {
    if ((rc == ERROR_ACCESS_DENIED || rc == ERROR_BADDB || rc == ERROR_LOCK_VIOLATION) && Store::refusal().empty()) {
        const std::string where = s.file.backed ? s.file.path : std::string("the in-memory registry");
        if (!s.file.damage.empty())
            Store::refusal() = fileProblem(where, s.file.damage);
        else if (s.machineReadOnly)
            Store::refusal() = where + ": HKEY_LOCAL_MACHINE may not be changed by this user";
        else
            Store::refusal() = where + ": access denied";
    }
}

// Inside a transaction the file stays locked and read, and a change waits for its end. The
// calls of a thread that has no transaction open wait for another thread's to end.
template <class F>
LONG run(bool modifies, F&& f) {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.awaitOthers(lock);
    Store::refusal().clear();
    const bool joined = s.inTransaction();
    LONG rc = joined ? s.resume() : s.begin(modifies);
    if (rc == ERROR_SUCCESS) rc = f(s);
    if (modifies && rc == ERROR_SUCCESS) rc = joined ? s.hold() : s.commit();
    explainRefusal(s, rc);
    // A change that did not reach the file leaves the store unlike it: read it again next time.
    // In a transaction only its first change can fail so: nothing it changed before is lost.
    if (s.file.backed && s.changed && rc != ERROR_SUCCESS) s.forget();
    if (!joined) s.end();
    return rc;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        for (auto& p : splitPath(subKey)) h.path.push_back(p);
        if (!s.find(h.root, h.path)) return ERROR_FILE_NOT_FOUND;
        if (h.root == machineRoot && s.machineReadOnly && (access & writeRights))
            return ERROR_ACCESS_DENIED;
        h.access = access;
        *result = s.newHandle(h);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM access,
                     const SECURITY_ATTRIBUTES*, HKEY* result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const LONG rc = run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        const auto parts = splitPath(subKey);
        if (s.file.backed)
            for (const auto& p : parts)
                if (breaksLine(p)) return ERROR_INVALID_PARAMETER;
        if (h.path.size() + parts.size() > maxKeyDepth) return ERROR_INVALID_PARAMETER;
        for (const auto& p : parts)
            if (longerThan(p, maxKeyNameLength)) return s.refuse(ERROR_INVALID_PARAMETER, tooLongKeyName());
        if (s.file.form.utf16 && s.file.backed)
            for (const auto& p : parts)
                if (!isUtf8(p)) return s.refuse(ERROR_INVALID_PARAMETER, notUtf8("a key name"));
        // Whether the whole path exists decides between opening and creating.
        Key* probe = k;
        for (const auto& p : parts) {
            auto it = probe->subkeys.find(p);
            probe = it == probe->subkeys.end() ? nullptr : it->second.get();
            if (!probe) break;
        }
        const bool exists = probe != nullptr;
        const bool roMachine = h.root == machineRoot && s.machineReadOnly;
        if (!exists && (roMachine || !(h.access & KEY_CREATE_SUB_KEY))) return ERROR_ACCESS_DENIED;
        if (roMachine && (access & writeRights)) return ERROR_ACCESS_DENIED;
        Store::Place place;
        if (s.index.laidOut) place = s.locate(h.root, h.path);
        for (const auto& p : parts) {
            auto it = k->subkeys.find(p);
            if (it == k->subkeys.end()) {
                it = k->subkeys.emplace(p, std::make_unique<Key>()).first;
                it->second->name = it->first;
                ++k->subkeysAdded;
                s.changed = true;
                if (s.index.laidOut)
                    s.keyAdded(place, p);
                else
                    s.noteAdded(h.root, h.path, *k, p);
            } else if (s.index.laidOut) {
                s.descend(place, p);
            }
            k = it->second.get();
            h.path.push_back(p);
        }
        if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        h.access = access;
        *result = s.newHandle(h);
        return ERROR_SUCCESS;
    });
    // A key that could not be saved was not created: no handle to it stays open.
    if (rc != ERROR_SUCCESS && *result) {
        RegCloseKey(*result);
        *result = nullptr;
    }
    return rc;
}

LONG RegCloseKey(HKEY key) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto v = reinterpret_cast<std::uintptr_t>(key);
    if (v >= 0x80000000u && v < 0x80000000u + rootCount) return ERROR_SUCCESS;
    return s.handles.erase(v) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        auto it = k->values.find(valueName ? valueName : "");
        if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
        const Value& v = it->second;
        if (type) *type = v.type;
        const DWORD size = DWORD(v.data.size());
        if (!data) {
            if (dataSize) *dataSize = size;
            return ERROR_SUCCESS;
        }
        if (*dataSize < size) {
            *dataSize = size;
            return ERROR_MORE_DATA;
        }
        if (size) std::memcpy(data, v.data.data(), size);
        *dataSize = size;
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    return run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
        if (h.root == machineRoot && s.machineReadOnly) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        Value v;
        v.name = valueName ? valueName : "";
        if (s.file.backed && breaksLine(v.name)) return ERROR_INVALID_PARAMETER;
        if (longerThan(v.name, maxValueNameLength)) return s.refuse(ERROR_INVALID_PARAMETER, tooLongValueName());
        if (dataSize > maxValueSize) return s.refuse(ERROR_NO_SYSTEM_RESOURCES, tooLargeValue());
        v.type = type;
        if (dataSize) v.data.assign(data, data + dataSize);
        if (s.file.form.utf16 && s.file.backed)
            if (const char* what = notUtf8In(v)) return s.refuse(ERROR_INVALID_PARAMETER, notUtf8(what));
        // The same value again (its name spelt alike) changes nothing, and writes nothing.
        const auto it = k->values.find(v.name);
        if (it != k->values.end() && it->second.name == v.name && it->second.type == v.type && it->second.data == v.data)
            return ERROR_SUCCESS;
        k->values[v.name] = std::move(v);
        s.changed = true;
        s.valuesChanged(h.root, h.path);
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char*, DWORD*,
                   FILETIME* lastWrite) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
        // Enumerating by index 0, 1, 2 ... steps on from where the index before was found: a
        // walk over many subkeys does not start again from the first at each.
        auto& cursor = s.enumCursor;
        const bool onward = cursor.key == k && cursor.generation == s.generation && cursor.added == k->subkeysAdded &&
                            cursor.index <= index;
        auto it = onward ? cursor.at : k->subkeys.begin();
        std::advance(it, index - (onward ? cursor.index : 0));
        cursor = {k, index, it, s.generation, k->subkeysAdded};
        const std::string_view n = it->second->name;
        if (n.size() + 1 > *nameSize) return ERROR_MORE_DATA;
        std::memcpy(name, n.data(), n.size());
        name[n.size()] = '\0';
        *nameSize = DWORD(n.size());
        if (lastWrite) *lastWrite = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD* type,
                   BYTE* data, DWORD* dataSize) {
    if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
        auto it = k->values.begin();
        std::advance(it, index);
        const Value& v = it->second;
        if (v.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
        std::memcpy(name, v.name.c_str(), v.name.size() + 1);
        *nameSize = DWORD(v.name.size());
        if (type) *type = v.type;
        if (data) {
            if (*dataSize < v.data.size()) {
                *dataSize = DWORD(v.data.size());
                return ERROR_MORE_DATA;
            }
            if (!v.data.empty()) std::memcpy(data, v.data.data(), v.data.size());
        }
        if (dataSize) *dataSize = DWORD(v.data.size());
        return ERROR_SUCCESS;
    });
}

LONG RegQueryInfoKeyA(HKEY key, DWORD* subKeys, DWORD* values) {
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (subKeys) *subKeys = DWORD(k->subkeys.size());
        if (values) *values = DWORD(k->values.size());
        return ERROR_SUCCESS;
    });
}

namespace {
LONG deleteKey(HKEY key, const char* subKey, bool tree) {
    return run(true, [&](Store& s) -> LONG {
        ++s.generation;   // a key may go: no enumeration's place is kept
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (h.root == machineRoot && s.machineReadOnly) return ERROR_ACCESS_DENIED;
        const auto parts = splitPath(subKey);
        auto full = h.path;
        full.insert(full.end(), parts.begin(), parts.end());
        Key* target = s.find(h.root, full);
        if (!target) return ERROR_FILE_NOT_FOUND;
        const auto empty = [&] {
            s.changed = !target->subkeys.empty() || !target->values.empty();
            if (!s.changed) return ERROR_SUCCESS;
            s.keyEmptying(h.root, full);
            target->subkeys.clear();
            target->values.clear();
            s.keyRemoved(h.root, full);
            return ERROR_SUCCESS;
        };
        if (full.empty()) {
            // A root cannot go; deleting its tree empties it.
            if (!tree) return ERROR_ACCESS_DENIED;
            return empty();
        }
        if (!tree && !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
        if (tree && parts.empty()) return empty();
        auto parentPath = full;
        parentPath.pop_back();
        s.keyRemoving(h.root, full);
        s.find(h.root, parentPath)->subkeys.erase(full.back());
        s.changed = true;
        s.keyRemoved(h.root, parentPath);
        return ERROR_SUCCESS;
    });
}
} // namespace

LONG RegDeleteKeyA(HKEY key, const char* subKey) { return deleteKey(key, subKey, false); }
LONG RegDeleteTreeA(HKEY key, const char* subKey) { return deleteKey(key, subKey, true); }

LONG RegDeleteValueA(HKEY key, const char* valueName) {
    return run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
        if (h.root == machineRoot && s.machineReadOnly) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (!k->values.erase(valueName ? valueName : "")) return ERROR_FILE_NOT_FOUND;
        s.changed = true;
        s.valuesChanged(h.root, h.path);
        return ERROR_SUCCESS;
    });
}

namespace {
// What of a tree is not UTF-8 (see isUtf8): "a key name", "a value name", "string data"; null
// when all of it is.
const char* firstNotUtf8(const Key& top) {
    std::vector<const Key*> pending{&top};
    while (!pending.empty()) {
        const Key& key = *pending.back();
        pending.pop_back();
        for (const auto& entry : key.values)
            if (const char* what = notUtf8In(entry.second)) return what;
        for (const auto& entry : key.subkeys) {
            if (!isUtf8(entry.first)) return "a key name";
            pending.push_back(entry.second.get());
        }
    }
    return nullptr;
}
} // namespace

namespace registry {

namespace {
// A store given up while a transaction of this thread is open lets its file go unwritten; the
// transaction's end then says that its changes were not written.
void dropTransaction(Store& s) {
    if (!s.inTransaction()) return;
    if (s.transaction.changed) s.transaction.lost = s.transaction.serial;
    s.transaction.depth = 0;
    s.transaction.changed = false;
    s.pending.replacement.reset();
    s.end();
    s.transaction.ended.notify_all();
}

// The store's lock, once no other thread's transaction is open.
std::unique_lock<std::mutex> storeLock(Store& s) {
    std::unique_lock<std::mutex> lock(s.mutex);
    s.awaitOthers(lock);
    return lock;
}
} // namespace

Transaction::Transaction() {
    Store& s = store();
    const std::unique_lock<std::mutex> lock = storeLock(s);
    if (s.inTransaction()) {
        ++s.transaction.depth;
        serial = s.transaction.serial;
        return;
    }
    if (!s.file.configured) s.configureDefault();
    if (!s.file.backed) return;
    Store::refusal().clear();
    // Locked for a change from the start: no other writer comes between the calls. A file that
    // cannot be locked leaves the calls to go on one by one, each saying why it fails.
    if (s.begin(true) != ERROR_SUCCESS || s.file.lock.fd < 0) {
        s.end();
        return;
    }
    s.transaction.depth = 1;
    s.transaction.changed = false;
    s.transaction.owner = std::this_thread::get_id();
    serial = ++s.transaction.serial;
}

Transaction::~Transaction() {
    if (open) (void)end();
}

LONG Transaction::end() {
    if (!open) return ERROR_SUCCESS;
    open = false;
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (serial == 0) return ERROR_SUCCESS;   // calls went on one by one, each with its answer
    if (!s.inTransaction() || s.transaction.serial != serial) {
        if (s.transaction.lost != serial) return ERROR_SUCCESS;
        Store::refusal() = s.file.path + ": the changes of the transaction were not written: the store was given up before its end";
        return ERROR_BADDB;
    }
    if (--s.transaction.depth > 0) return ERROR_SUCCESS;
    Store::refusal().clear();
    LONG rc = ERROR_SUCCESS;
    if (s.transaction.changed) {
        s.changed = true;
        rc = s.commit();
        explainRefusal(s, rc);
        // Nothing of the transaction stays in the store: it holds the file as it is.
        if (rc != ERROR_SUCCESS) s.forget();
    }
    s.transaction.changed = false;
    s.pending.replacement.reset();
    s.end();
    s.transaction.ended.notify_all();
    return rc;
}

void useMemoryStore() {
    Store& s = store();
    const std::unique_lock<std::mutex> lock = storeLock(s);
    dropTransaction(s);
    s.handles.clear();
    s.forget();
    s.file.backed = false;
    s.file.path.clear();
    s.file.configured = true;
}

void useFileStore(const std::string& path) {
    Store& s = store();
    const std::unique_lock<std::mutex> lock = storeLock(s);
    dropTransaction(s);
    s.handles.clear();
    s.forget();
    s.file.backed = true;
    s.file.path = path;
    s.file.swept = false;
    s.file.configured = true;
}

void useDefaultStore() {
    Store& s = store();
    const std::unique_lock<std::mutex> lock = storeLock(s);
    dropTransaction(s);
    s.configureDefault();
}

void setMachineReadOnly(bool readOnly) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.machineReadOnly = readOnly;
}

std::string exportText() {
    std::string text;
    run(false, [&](Store& s) -> LONG {
        text = s.format();
        return ERROR_SUCCESS;
    });
    return text;
}

bool importText(const std::string& text) {
    // The text replaces the whole store, so what the file held before does not matter; the
    // text itself must be understood in full.
    Store scratch;
    std::string problem;
    scratch.parse(text, false, problem);
    if (!problem.empty()) return false;
    return run(true, [&](Store& s) -> LONG {
        if (s.file.backed && s.file.form.utf16)
            for (const Key& root : scratch.roots) {
                const char* what = firstNotUtf8(root);
                if (what) return s.refuse(ERROR_INVALID_PARAMETER, notUtf8(what));
            }
        const std::string before = s.format();
        for (int i = 0; i < rootCount; ++i) std::swap(s.roots[i], scratch.roots[i]);
        ++s.generation;   // every key is a new one
        s.index.laidOut = false;
        s.index.rewriteAll = true;
        s.changed = s.format() != before;
        if (s.changed) s.file.damage.clear();
        // The same keys and values again: nothing is written, and the file is read again for
        // where its sections stand, which the keys of the text imported do not know.
        if (!s.changed && s.file.backed) s.forget();
        return ERROR_SUCCESS;
    }) == ERROR_SUCCESS;
}

std::string storeDescription() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.file.configured) s.configureDefault();
    if (!s.file.backed) {
        const char* env = std::getenv("NUVIX_REGISTRY");
        return env && *env ? std::string("the in-memory registry") : std::string("the in-memory registry (NUVIX_REGISTRY is not set)");
    }
    struct stat st;
    if (::stat(s.file.path.c_str(), &st) != 0) return "the registry file " + s.file.path + ", which does not exist";
    return "the registry file " + s.file.path + (S_ISREG(st.st_mode) ? "" : ", " + notRegular(st.st_mode));
}

std::string lastRefusal() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return Store::refusal();
}

FileReads fileReads() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.file.reads;
}

std::string storeProblem() {
    std::string problem;
    run(false, [&](Store& s) -> LONG {
        if (s.file.backed && !s.file.damage.empty()) problem = fileProblem(s.file.path, s.file.damage);
        return ERROR_SUCCESS;
    });
    return problem;
}

} // namespace registry
} // namespace win32
