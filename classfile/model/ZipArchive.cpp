// The reader of ZIP archives (JARs, ZIPs, JDK module archives): one path for listing, indexing
// and reading, the directory found and walked as java.util.zip.ZipFile finds and walks it, and
// entries inflated straight from the file with zlib.
#include "ZipArchive.hpp"

#include "JdkLayout.hpp"
#include "files/descriptors.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace ziparchive {

using archive::Descriptor;
using archive::le16;
using archive::le32;
using archive::le64;
using archive::maxEntrySize;
using archive::outOfMemory;
using archive::ReadResult;
using archive::statFile;

namespace {

constexpr std::uint32_t localSignature = 0x04034b50, recordSignature = 0x02014b50, endSignature = 0x06054b50,
                        locatorSignature = 0x07064b50, end64Signature = 0x06064b50;
constexpr std::size_t localSize = 30, recordSize = 46, endSize = 22, locatorSize = 20, end64Size = 56;

bool statOpen(int fd, off_t& size, long long& mtimeNs)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

// Bytes before the ZIP: the module header when the file is a module archive that has one.
std::uint64_t headerSize(const std::string& path, int fd)
{
    if (!nuvix::jdk::isModuleArchive(path))
        return 0;
    unsigned char magic[2] = {0, 0};
    return archive::readAt(fd, magic, 2, 0) == 2 && magic[0] == 'J' && magic[1] == 'M' ? nuvix::jdk::moduleHeaderSize
                                                                                       : 0;
}

// Where an archive's directory lies, in the file.
struct Directory {
    std::uint64_t start = 0;    // the first record
    std::uint64_t length = 0;   // of all records
    std::uint64_t zipStart = 0; // where the archive's offsets count from
    std::uint64_t count = 0;    // the entries the end records state (see walkRecords)
};

const char* const noDirectory = "not a ZIP archive, or its end is cut off (no archive directory found)";

// Finds the end record as Java's reader does, so that every archive Java reads is read: from the
// file's end back over the longest comment there may be (65,535 bytes) and a little more, the
// first signature that either ends the file with its comment, or (bytes left after the archive)
// states a directory and a first entry whose signatures are where it says. Java ignores the
// record's disk numbers and its count of the entries on this disk, and so do we. A 64-bit end
// record, found through the locator just before, stands in for the end record when its values
// agree with the end record's (or those are at their 64-bit markers); its disk numbers are
// ignored too. False with the reason when the file holds no archive whose directory fits it.
bool locateDirectory(int fd, std::uint64_t base, std::uint64_t size, Directory& d, std::string& why)
{
    why = noDirectory;
    if (size < endSize)
        return false;
    // The positions Java looks at, in blocks of 128 bytes that overlap by an end record's size:
    // down to a little below the end less the longest end record.
    constexpr long long longestEnd = 0xFFFF + endSize, block = 128, step = block - endSize;
    const long long fileLength = static_cast<long long>(size);
    const long long lowestBlock = std::max(0LL, fileLength - longestEnd) - step;
    const long long firstBlock = fileLength - block;
    const long long lowest = std::max(0LL, firstBlock - (firstBlock - lowestBlock) / step * step);

    std::vector<unsigned char> tail;
    std::uint64_t tailStart = size;
    const auto readTail = [&](std::uint64_t from) {
        tail.resize(static_cast<std::size_t>(size - from));
        tailStart = from;
        return archive::readAt(fd, tail.data(), tail.size(), static_cast<off_t>(from)) ==
               static_cast<ssize_t>(tail.size());
    };
    // Four bytes at a position of the file, from the tail when it holds them.
    const auto signatureAt = [&](std::uint64_t at, std::uint32_t& signature) {
        unsigned char bytes[4];
        if (at > size || size - at < 4)
            return false;
        if (at >= tailStart) {
            signature = le32(&tail[static_cast<std::size_t>(at - tailStart)]);
            return true;
        }
        if (archive::readAt(fd, bytes, 4, static_cast<off_t>(at)) != 4)
            return false;
        signature = le32(bytes);
        return true;
    };
    // The common shape, an end record without a comment that ends the file, costs one small read.
    if (!readTail(size - std::min<std::uint64_t>(size, locatorSize + endSize)))
        return false;
    std::uint64_t found = size;
    const unsigned char* last = &tail[tail.size() - endSize];
    if (le32(last) == endSignature && le16(last + 20) == 0) {
        found = size - endSize;
    } else {
        if (!readTail(static_cast<std::uint64_t>(lowest)))
            return false;
        for (std::uint64_t at = size - endSize + 1; at-- > static_cast<std::uint64_t>(lowest);) {
            const unsigned char* end = &tail[static_cast<std::size_t>(at - tailStart)];
            if (le32(end) != endSignature)
                continue;
            const std::uint64_t comment = le16(end + 20), length = le32(end + 12), offset = le32(end + 16);
            if (at + endSize + comment != size) {
                // Bytes after the archive (or a signature inside a comment): taken only when the
                // directory and the first entry it states begin with their signatures.
                std::uint32_t first = 0, entry = 0;
                if (length > at || offset > at - length || !signatureAt(at - length, first) ||
                    first != recordSignature || !signatureAt(at - length - offset, entry) || entry != localSignature)
                    continue;
                if (at + endSize + comment > size) {
                    why = "the archive's comment runs past the end of the file";
                    return false;
                }
            }
            found = at;
            break;
        }
        if (found == size)
            return false;
    }

    const auto bytesAt = [&](std::uint64_t at, unsigned char* to, std::size_t length) {
        if (at > size || size - at < length)
            return false;
        if (at >= tailStart) {
            std::memcpy(to, &tail[static_cast<std::size_t>(at - tailStart)], length);
            return true;
        }
        return archive::readAt(fd, to, length, static_cast<off_t>(at)) == static_cast<ssize_t>(length);
    };
    unsigned char end[endSize];
    if (!bytesAt(found, end, endSize))
        return false;
    std::uint64_t count = le16(end + 10), length = le32(end + 12), offset = le32(end + 16);
    std::uint64_t directoryEnd = found;
    unsigned char locator[locatorSize];
    if (found >= locatorSize && bytesAt(found - locatorSize, locator, locatorSize) &&
        le32(locator) == locatorSignature) {
        const std::uint64_t stated = le64(locator + 8);
        unsigned char end64[end64Size];
        if (stated <= size - base && bytesAt(base + stated, end64, end64Size) && le32(end64) == end64Signature) {
            const std::uint64_t count64 = le64(end64 + 32), length64 = le64(end64 + 40), offset64 = le64(end64 + 48);
            if ((length64 == length || length == 0xFFFFFFFFu) && (offset64 == offset || offset == 0xFFFFFFFFu) &&
                (count64 == count || count == 0xFFFFu)) {
                count = count64;
                length = length64;
                offset = offset64;
                directoryEnd = base + stated;
            }
        }
    }
    // Within the bytes ahead of the ZIP: none there.
    if (directoryEnd < base)
        return false;
    // An end record alone at the file's start: no entries, whatever it states.
    if (directoryEnd == base) {
        d = Directory{base, 0, base, 0};
        return true;
    }
    if (length > directoryEnd - base || offset > directoryEnd - length - base) {
        why = "the archive's end record places its directory outside the file";
        return false;
    }
    // Java reads no larger directory (some 45 million entries).
    if (length >= 0x7FFFFFFFu - endSize) {
        why = "the archive's directory is too large (" + std::to_string(length) + " bytes)";
        return false;
    }
    d.start = directoryEnd - length;
    d.length = length;
    d.zipStart = d.start - offset;
    d.count = count;
    return true;
}

// The directory's records read whole; false with the reason when the file holds no archive.
bool readDirectory(int fd, std::uint64_t base, std::uint64_t size, Directory& d, std::vector<unsigned char>& bytes,
                   std::string& why)
{
    if (!locateDirectory(fd, base, size, d, why))
        return false;
    bytes.resize(static_cast<std::size_t>(d.length));
    const ssize_t got = bytes.empty() ? 0 : archive::readAt(fd, bytes.data(), bytes.size(), static_cast<off_t>(d.start));
    if (got != static_cast<ssize_t>(bytes.size())) {
        why = got < 0 ? "the archive's directory cannot be read: " + nuvix::files::systemReason(errno)
                      : std::string("the archive's directory cannot be read (the file was cut meanwhile)");
        return false;
    }
    return true;
}

// Walks the directory's records from its start to its end as Java walks them, whatever count
// the end record states (the count wraps at 65,536 without the 64-bit records). Each record
// whose fixed part and name lie in the directory is visited with its offset there and how many
// of its bytes the directory holds (its extra field or comment may run past the end). Answers
// why the walk stopped short of the stated count, or nothing when it did not.
template <class Visit>
std::string walkRecords(const std::vector<unsigned char>& bytes, std::uint64_t stated, Visit&& visit)
{
    std::size_t at = 0;
    std::uint64_t walked = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < recordSize || le32(&bytes[at]) != recordSignature ||
            bytes.size() - at - recordSize < le16(&bytes[at + 28]))
            break;
        const std::size_t length =
            recordSize + le16(&bytes[at + 28]) + le16(&bytes[at + 30]) + le16(&bytes[at + 32]);
        visit(&bytes[at], at, std::min(length, bytes.size() - at));
        ++walked;
        at += length;
    }
    if (at != bytes.size() && walked < stated)
        return "the archive's directory is damaged after " + std::to_string(walked) + " entries";
    return std::string();
}

// An entry of the index: what reading its bytes needs.
struct Entry {
    std::uint64_t record = 0; // the offset of its record in the directory, which tells records apart
    // Stored or deflated, not encrypted, of sizes that are read and fit the archive: its data
    // are where its record says (see markOverlaps).
    bool plain = false;
    // Its sizes or offset are in the 64-bit extra field.
    bool wide = false;
    bool wideMissing = false; // and the extra field lacks them
    // Other entries' names differ from its name only in case (see Archive::twins).
    bool twinned = false;
    // Its data runs into another entry's: records that name one entry's data, or data that
    // overlap (how a few KiB of archive state gigabytes), are refused unread, so that what the
    // archive costs grows with its bytes and not with its records.
    bool overlaps = false;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint16_t nameLength = 0; // in the directory
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeader = 0; // in the file, the bytes before the ZIP counted
};

// The 64-bit values of a directory record whose 32-bit fields hold 0xFFFFFFFF, from its extra
// field of id 1 (they stand there in this order, each only when its field is so marked), of
// which the directory holds `extraLength` bytes; false, with nothing changed, when it has none
// or too few.
bool wideFields(const unsigned char* extra, std::size_t extraLength, std::uint64_t& size, std::uint64_t& compressed,
                std::uint64_t& offset)
{
    std::uint64_t values[] = {size, compressed, offset};
    for (std::size_t at = 0; at + 4 <= extraLength;) {
        const std::size_t length = le16(extra + at + 2);
        if (at + 4 + length > extraLength)
            return false;
        if (le16(extra + at) == 1) {
            const unsigned char* field = extra + at + 4;
            std::size_t left = length;
            for (std::uint64_t& value : values) {
                if (value != 0xffffffffu)
                    continue;
                if (left < 8)
                    return false;
                value = le64(field);
                field += 8;
                left -= 8;
            }
            size = values[0];
            compressed = values[1];
            offset = values[2];
            return true;
        }
        at += 4 + length;
    }
    return false;
}

// The index's entry of a directory record (`available` of its bytes in the directory, at
// `at` there) of an archive of `archiveSize` bytes.
Entry entryOf(const unsigned char* record, std::size_t available, std::uint64_t at, std::uint64_t zipStart,
              std::uint64_t archiveSize)
{
    Entry entry;
    entry.record = at;
    entry.flags = le16(record + 8);
    entry.method = le16(record + 10);
    entry.crc = le32(record + 16);
    entry.compressedSize = le32(record + 20);
    entry.size = le32(record + 24);
    entry.nameLength = le16(record + 28);
    std::uint64_t offset = le32(record + 42);
    if (entry.size == 0xffffffffu || entry.compressedSize == 0xffffffffu || offset == 0xffffffffu) {
        entry.wide = true;
        const std::size_t extraAt = recordSize + entry.nameLength;
        const std::size_t extraLength = std::min<std::size_t>(le16(record + 30), available - extraAt);
        entry.wideMissing = !wideFields(record + extraAt, extraLength, entry.size, entry.compressedSize, offset);
    }
    entry.localHeader = offset > ~zipStart ? ~std::uint64_t(0) : zipStart + offset;
    entry.plain = (entry.flags & 1) == 0 && (entry.method == 0 || entry.method == Z_DEFLATED) && !entry.wideMissing &&
                  entry.size <= maxEntrySize && entry.localHeader < archiveSize &&
                  entry.compressedSize <= archiveSize - entry.localHeader &&
                  (entry.method != 0 || entry.compressedSize >= entry.size);
    return entry;
}

// What is kept of an archive between lookups: its entries by lower-cased name (see enter) and,
// for the archives used last, the open file (see archive::OpenFiles). The index of every archive
// read is kept, so that a lookup that misses costs no opening: a class path holds far more
// archives (a JDK has some seventy modules) than may stay open, and most lookups miss most of
// them. A file that is not a readable archive, or no file, is remembered as such. All is dropped
// when the file's size or time changes; that is checked when the archive is opened again and
// once after each change of the class path, not on every lookup (a JDK's seventy archives would
// cost seventy calls for each class).
struct Archive final : archive::KeptFile {
    off_t size = -1;
    long long mtimeNs = 0;
    bool missing = false;
    // The errno of a file that is there but could not be opened (too many open files, no
    // permission): a passing state, so the archive is read afresh at its next use.
    int openErrno = 0;
    bool building = false; // a stand-in while a thread reads the index without the lock
    unsigned checked = 0;  // the generation in which size and time were last compared
    std::uint64_t base = 0; // the bytes ahead of the ZIP (a module archive's header)
    std::shared_ptr<Descriptor> file; // while open
    bool readable = true;
    std::unordered_map<std::string, Entry> entries;
    // Every name of those that differ only in case (rare), with the entry of its last record.
    std::unordered_map<std::string, Entry> twins;
    // Why the index is incomplete; empty when every entry of the directory is in it.
    std::string damage;
    // An entry's name is a class file's with "/" after it (p/A.class/): looked up as Java does.
    bool slashedClassNames = false;

    ~Archive() { closeKept(); }
    void closeKept() override { file.reset(); }
};

// Enters the record of `name` under its lower-cased name. Of records of equal names Java's
// lookup finds the last in the directory, wherever its data lie, and so the later record
// replaces the earlier. Names that differ only in case are all entered in `twins` as well, each
// with its last record; under the lower-cased name stays the name that came first.
void enter(Archive* a, const std::vector<unsigned char>& directory, std::string& lower, std::string_view name,
           const Entry& entry)
{
    const auto placed = a->entries.try_emplace(lower, entry);
    if (placed.second)
        return;
    Entry& held = placed.first->second;
    const std::string_view heldName(reinterpret_cast<const char*>(&directory[held.record + recordSize]),
                                    held.nameLength);
    if (heldName == name) {
        const bool twinned = held.twinned;
        held = entry;
        held.twinned = twinned;
        if (twinned)
            a->twins[std::string(name)] = held;
        return;
    }
    if (!held.twinned) {
        held.twinned = true;
        a->twins.emplace(std::string(heldName), held);
    }
    Entry twin = entry;
    twin.twinned = true;
    a->twins[std::string(name)] = twin;
}

// Marks the entries whose data run into the next entry's local header (in the file's order):
// the end is reckoned without the local extra field, so no sound archive's entry is marked.
void markOverlaps(Archive* a)
{
    struct Span {
        std::uint64_t start, end, record;
    };
    std::vector<Span> spans;
    spans.reserve(a->entries.size() + a->twins.size());
    const auto add = [&](const Entry& e) {
        if (e.plain)
            spans.push_back({e.localHeader, e.localHeader + localSize + e.nameLength + e.compressedSize, e.record});
    };
    for (const auto& entry : a->entries)
        add(entry.second);
    for (const auto& entry : a->twins)
        add(entry.second);
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) {
        return x.start != y.start ? x.start < y.start : x.record < y.record;
    });
    std::vector<std::uint64_t> marked;
    for (std::size_t i = 0; i + 1 < spans.size(); ++i)
        if (spans[i].record != spans[i + 1].record && spans[i].end > spans[i + 1].start)
            marked.push_back(spans[i].record);
    if (marked.empty())
        return;
    std::sort(marked.begin(), marked.end());
    const auto mark = [&](Entry& e) { e.overlaps = std::binary_search(marked.begin(), marked.end(), e.record); };
    for (auto& entry : a->entries)
        mark(entry.second);
    for (auto& entry : a->twins)
        mark(entry.second);
}

// Enters the directory's records in the index.
void indexRecords(Archive* a, const std::vector<unsigned char>& directory, const Directory& d)
{
    const auto archiveSize = static_cast<std::uint64_t>(a->size);
    // A sound archive lists its entries in the file's order, each after the last one's data:
    // overlaps are looked for (in a sort by offset) only when the directory is otherwise.
    bool inOrder = true;
    std::uint64_t lastEnd = 0;
    std::string lower;
    a->entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(d.count, directory.size() / recordSize)));
    a->damage = walkRecords(directory, d.count, [&](const unsigned char* record, std::size_t at, std::size_t available) {
        const Entry entry = entryOf(record, available, at, d.zipStart, archiveSize);
        if (entry.plain) {
            inOrder = inOrder && entry.localHeader >= lastEnd;
            lastEnd = entry.localHeader + localSize + entry.nameLength + entry.compressedSize;
        }
        const std::string_view name(reinterpret_cast<const char*>(record + recordSize), entry.nameLength);
        lower.assign(name.data(), name.size());
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        enter(a, directory, lower, name, entry);
        if (!lower.empty() && lower.back() == '/' && lower.size() > 7 && lower.compare(lower.size() - 7, 6, ".class") == 0)
            a->slashedClassNames = true;
    });
    if (!inOrder)
        markOverlaps(a);
}

// Guards the indexes and the open archives, held for a lookup only: entries are read and
// inflated outside it.
std::mutex archiveMutex;
std::map<std::string, std::unique_ptr<Archive>> archives;
// Exactly the archives with an open file.
archive::OpenFiles kept(archiveMutex);
std::atomic<std::size_t> openings{0};
// Told when an index read without the lock is in place.
std::condition_variable indexBuilt;
// Bumped by recheckArchives: each archive's size and time are compared again at its next use.
unsigned generation = 1;
// See indexChanges.
std::atomic<unsigned long> changes{0};

void forget(const std::string& path)
{
    auto it = archives.find(path);
    if (it == archives.end())
        return;
    kept.closed(it->second.get());
    it->second->closeKept();
    archives.erase(it);
    ++changes;
}

// A new record of the archive at path, its index read (without the lock; nothing shared is
// touched but, when descriptors run out, the files kept open). The file is not kept open: most
// archives of a class path (a JDK's seventy module archives) are never read from.
std::unique_ptr<Archive> build(const std::string& path)
{
    auto fresh = std::make_unique<Archive>();
    off_t size = -1;
    long long mtime = 0;
    if (!statFile(path, size, mtime)) {
        fresh->missing = true;
        fresh->readable = false;
        return fresh;
    }
    ++openings;
    const int fd = kept.open(path, false);
    if (fd < 0) {
        fresh->openErrno = errno;
        fresh->readable = false;
        return fresh;
    }
    const Descriptor file(fd);
    // Size and time are those of the file opened, which a rewrite since the stat may have
    // replaced.
    if (!statOpen(fd, size, mtime)) {
        fresh->readable = false;
        return fresh;
    }
    fresh->size = size;
    fresh->mtimeNs = mtime;
    fresh->base = headerSize(path, fd);
    Directory d;
    std::vector<unsigned char> directory;
    std::string why;
    if (!readDirectory(fd, fresh->base, static_cast<std::uint64_t>(size), d, directory, why)) {
        fresh->readable = false;
        return fresh;
    }
    indexRecords(fresh.get(), directory, d);
    return fresh;
}

// Reads the index of the archive at path with the lock let go meanwhile, so that threads index
// different archives at once; a stand-in tells others that want it to wait. Returns it in place.
Archive* buildUnlocked(std::unique_lock<std::mutex>& lock, const std::string& path)
{
    forget(path);
    auto standIn = std::make_unique<Archive>();
    standIn->building = true;
    archives.emplace(path, std::move(standIn));
    const unsigned claimed = generation;
    lock.unlock();
    std::unique_ptr<Archive> fresh = build(path);
    lock.lock();
    // The stand-in may have gone with a cleared cache meanwhile; the index read takes its place.
    fresh->checked = claimed;
    forget(path);
    Archive* a = archives.emplace(path, std::move(fresh)).first->second.get();
    ++changes;
    indexBuilt.notify_all();
    return a;
}

// The archive with its index, read afresh when the file changed; null when the path is no
// file. Its file may be closed: see withFile. The lock may be let go meanwhile.
Archive* indexed(std::unique_lock<std::mutex>& lock, const std::string& path)
{
    for (;;) {
        auto it = archives.find(path);
        if (it != archives.end() && it->second->building) {
            indexBuilt.wait(lock);
            continue;
        }
        if (it != archives.end() && it->second->openErrno != 0) {
            it = archives.end(); // tried again: the files that were open may be closed now
        } else if (it != archives.end() && it->second->checked != generation) {
            off_t size = -1;
            long long mtime = 0;
            const bool file = statFile(path, size, mtime);
            Archive* a = it->second.get();
            if (file != !a->missing || (file && (a->size != size || a->mtimeNs != mtime)))
                it = archives.end();
            else
                a->checked = generation;
        }
        Archive* a = it != archives.end() ? it->second.get() : buildUnlocked(lock, path);
        return a->missing ? nullptr : a;
    }
}

// The archive's open file, opened again when it was closed. Null when that fails (`openError`
// then holds the errno) or when the file opened is no longer the one indexed (`openError` 0):
// the archive is then forgotten, and the caller looks it up afresh.
std::shared_ptr<Descriptor> withFile(Archive* a, const std::string& path, int& openError)
{
    openError = 0;
    if (a->file) {
        kept.used(a);
        return a->file;
    }
    ++openings;
    const int fd = kept.open(path, true);
    if (fd < 0) {
        openError = errno;
        return nullptr;
    }
    auto file = std::make_shared<Descriptor>(fd);
    off_t size;
    long long mtime;
    if (!statOpen(fd, size, mtime) || size != a->size || mtime != a->mtimeNs) {
        forget(path);
        return nullptr;
    }
    a->file = file;
    kept.opened(a);
    return file;
}

// Why an archive that is there could not be opened.
std::string openFailure(int error) { return "the archive cannot be opened: " + nuvix::files::systemReason(error); }

// See entryBytesProduced.
std::atomic<std::size_t> produced{0};

// The entry of the name: one whose name matches exactly, else the one of the first name that
// matches without regard to case; null when none does.
const Entry* findEntryNamed(const Archive& archive, const std::string& name)
{
    const auto it = archive.entries.find(archive::asciiLower(name));
    if (it == archive.entries.end())
        return nullptr;
    if (it->second.twinned) {
        const auto twin = archive.twins.find(name);
        if (twin != archive.twins.end())
            return &twin->second;
    }
    return &it->second;
}

// The entry of the name as findEntryNamed finds it, else, as Java's lookup falls back to it,
// that of the name with "/" after it: an entry p/A.class/ that holds bytes is the class p.A.
const Entry* findEntry(const Archive& archive, const std::string& name)
{
    if (const Entry* found = findEntryNamed(archive, name))
        return found;
    if (!archive.slashedClassNames || name.empty() || name.back() == '/')
        return nullptr;
    return findEntryNamed(archive, name + "/");
}

// Why reading an entry's data failed with zlib's code `rc`.
std::string inflateFailure(int rc)
{
    if (rc == Z_MEM_ERROR)
        return outOfMemory;
    return "damaged data (error " + std::to_string(rc) + ")";
}

// Why an entry is not read at all, before any of its bytes are; empty when it is read.
std::string refusal(const Entry& entry, std::uint64_t archiveSize)
{
    if (entry.overlaps)
        return "the entry's data run into the next entry's (as a ZIP bomb's do, to have the same bytes inflated "
               "many times over)";
    if (entry.wideMissing)
        return "the entry's directory record lacks the 64-bit sizes or offset it points to";
    if ((entry.flags & 1) != 0)
        return "the entry is encrypted";
    if (entry.method != 0 && entry.method != Z_DEFLATED)
        return "the entry is compressed by method " + std::to_string(entry.method) + ", which is not read here";
    if (entry.size > maxEntrySize)
        return "entry too large (" + std::to_string(entry.size) + " bytes; no entry past " +
               std::to_string(maxEntrySize) + " bytes is read, as no class file comes near)";
    if (entry.localHeader >= archiveSize)
        return "the entry's local header lies past the archive's end";
    if (entry.compressedSize > archiveSize - entry.localHeader)
        return "entry is short: the archive ends within its data";
    if (entry.method == 0 && entry.compressedSize < entry.size)
        return "entry is short: its stored data are " + std::to_string(entry.compressedSize) + " of " +
               std::to_string(entry.size) + " bytes";
    return std::string();
}

// Reads the first `length` bytes (all when the entry is shorter) of an entry that is not refused,
// inflating no more than that. The data follow the local header's own name and extra field,
// whatever lengths the directory gives them, as Java reads them. When the whole entry was read,
// its size and CRC are checked. False with the reason when that fails.
bool readEntryData(const Descriptor& file, const Entry& entry, std::size_t length, std::uint64_t archiveSize,
                   std::vector<unsigned char>& bytes, std::string& why)
{
    const bool whole = length >= entry.size;
    const std::size_t wanted = whole ? static_cast<std::size_t>(entry.size) : length;
    // The local extra field usually matches the directory's or is short; one read then does.
    constexpr std::size_t slack = 128;
    // Of compressed data, no more than the part wanted can need (deflate shrinks; a stored
    // block takes 5 bytes in 64 KiB), read piece by piece beyond that.
    const std::uint64_t input =
        entry.method == 0 ? wanted : std::min<std::uint64_t>(entry.compressedSize, wanted + wanted / 1024 + 64 * 1024);
    std::vector<unsigned char> raw(static_cast<std::size_t>(
        std::min<std::uint64_t>(localSize + entry.nameLength + slack + input, archiveSize - entry.localHeader)));
    const ssize_t got = archive::readAt(file.fd, raw.data(), raw.size(), static_cast<off_t>(entry.localHeader));
    if (got < 0) {
        why = "the archive cannot be read: " + nuvix::files::systemReason(errno);
        return false;
    }
    if (got < static_cast<ssize_t>(localSize)) {
        why = "the entry's local header is cut off by the archive's end";
        return false;
    }
    if (le32(raw.data()) != localSignature) {
        why = "the entry's local header is damaged";
        return false;
    }
    const std::size_t start = localSize + le16(raw.data() + 26) + le16(raw.data() + 28);
    const std::uint64_t dataAt = entry.localHeader + start;
    const auto readData = [&](unsigned char* to, std::size_t size, std::uint64_t offset) {
        // From the buffer as far as it holds the data, then from the file.
        std::size_t done = 0;
        if (static_cast<std::uint64_t>(got) > start + offset) {
            done = std::min<std::size_t>(size, static_cast<std::size_t>(got - start - offset));
            std::memcpy(to, raw.data() + start + offset, done);
        }
        return done == size ||
               archive::readAt(file.fd, to + done, size - done, static_cast<off_t>(dataAt + offset + done)) ==
                   static_cast<ssize_t>(size - done);
    };
    std::vector<unsigned char> data(wanted);
    if (entry.method == 0) {
        if (wanted != 0 && !readData(data.data(), wanted, 0)) {
            why = "entry is short: the archive ends within its data";
            return false;
        }
        produced += wanted;
    } else {
        z_stream z;
        std::memset(&z, 0, sizeof z);
        const int init = inflateInit2(&z, -MAX_WBITS);
        if (init != Z_OK) {
            why = inflateFailure(init);
            return false;
        }
        unsigned char spare;
        z.next_out = wanted != 0 ? data.data() : &spare;
        z.avail_out = static_cast<uInt>(wanted);
        std::vector<unsigned char> piece;
        std::uint64_t fed = 0;
        int rc = Z_OK;
        bool cut = false; // the file ends within the data
        // Inflated into the wanted bytes (one more for a whole entry, to find it longer than
        // stated), the compressed data read as needed: no further.
        unsigned char beyond;
        while (rc == Z_OK) {
            if (z.avail_in == 0 && fed < entry.compressedSize) {
                const std::size_t n =
                    static_cast<std::size_t>(std::min<std::uint64_t>(entry.compressedSize - fed, 256 * 1024));
                piece.resize(n);
                if (!readData(piece.data(), n, fed)) {
                    cut = true;
                    break;
                }
                fed += n;
                z.next_in = piece.data();
                z.avail_in = static_cast<uInt>(n);
            }
            if (z.avail_out == 0) {
                if (!whole || z.next_out == &beyond + 1)
                    break;
                z.next_out = &beyond;
                z.avail_out = 1;
            }
            const uLong before = z.total_out;
            rc = inflate(&z, Z_NO_FLUSH);
            produced += z.total_out - before;
            if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed == entry.compressedSize)
                break; // the data ends before the stream does
            if (rc == Z_BUF_ERROR)
                rc = Z_OK;
        }
        const uLong total = z.total_out;
        inflateEnd(&z);
        if (cut) {
            why = "entry is short: the archive ends within its data";
            return false;
        }
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            why = inflateFailure(rc);
            return false;
        }
        if (total > wanted) {
            why = "entry is longer than its stated " + std::to_string(entry.size) + " bytes";
            return false;
        }
        if (total < wanted) {
            why = "entry is short: " + std::to_string(total) + " of " + std::to_string(entry.size) + " bytes";
            return false;
        }
        if (whole && rc != Z_STREAM_END) {
            why = "damaged data (the compressed data ends before the entry's stated end)";
            return false;
        }
    }
    if (whole) {
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size()));
        if (crc != entry.crc) {
            why = "CRC mismatch";
            return false;
        }
    }
    bytes.swap(data);
    return true;
}

// readEntry and readEntryHead: the entry's first `length` bytes.
ReadResult readPart(const std::string& archivePath, const std::string& name, std::size_t length,
                    std::vector<unsigned char>& bytes, std::string& error)
{
    error.clear();
    if (archivePath.empty())
        return ReadResult::NoArchive;
    Entry entry;
    std::uint64_t archiveSize = 0;
    std::shared_ptr<Descriptor> file;
    // Found with the lock held; an archive rewritten since it was indexed is indexed afresh (a
    // file rewritten again each time is given up on after a few tries).
    for (int attempt = 0; !file; ++attempt) {
        std::unique_lock<std::mutex> lock(archiveMutex);
        Archive* archive = indexed(lock, archivePath);
        if (archive != nullptr && archive->openErrno != 0) {
            error = openFailure(archive->openErrno);
            return ReadResult::Unopened;
        }
        if (archive == nullptr || !archive->readable)
            return ReadResult::NoArchive;
        const Entry* found = findEntry(*archive, name);
        if (found == nullptr) {
            // The entry may be among those the damaged directory hides.
            if (!archive->damage.empty()) {
                error = archive->damage;
                return ReadResult::Corrupt;
            }
            return ReadResult::NoEntry;
        }
        entry = *found;
        archiveSize = static_cast<std::uint64_t>(archive->size);
        // Refused before a byte is read.
        error = refusal(entry, archiveSize);
        if (!error.empty())
            return ReadResult::Corrupt;
        // Only now, with the entry known to be read, is a closed archive opened again.
        int openError = 0;
        file = withFile(archive, archivePath, openError);
        if (openError != 0) {
            error = openFailure(openError);
            return ReadResult::Unopened;
        }
        if (!file && attempt == 2) {
            error = "the archive keeps changing while it is read";
            return ReadResult::Corrupt;
        }
    }
    // Outside the lock: other threads look up and read their entries meanwhile.
    if (!readEntryData(*file, entry, length, archiveSize, bytes, error))
        return ReadResult::Corrupt;
    return ReadResult::Ok;
}

// Hashes of names for finding repeated ones (see hashesRepeat). Most archives hold no name
// twice, and hashing every name is what finding that out costs a listing: a few percent of it,
// where a map of every name doubled it. Names that hash alike are compared one by one (see
// listEntries), so a weak hash costs time, never a wrong listing.
//
// Portable: the name's 8-byte words (the last overlapping the word before), each folded in as
// (h ^ word) * odd. Each step is a bijection of h, so names of one length that differ in one word
// never meet, and every bit of the name reaches the high bits.
inline std::uint64_t word(const char* at)
{
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
}

constexpr std::uint64_t hashOdd = 0x9E3779B97F4A7C15ull;

inline std::uint64_t shortNameHash(const char* name, std::size_t length)
{
    const std::uint64_t h = length;
    if (length >= 8)
        return (((h ^ word(name)) * hashOdd) ^ word(name + length - 8)) * hashOdd;
    std::uint64_t w = 0;
    if (length >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, name, 4);
        std::memcpy(&last, name + length - 4, 4);
        w = static_cast<std::uint64_t>(first) << 32 | last;
    } else {
        for (std::size_t i = 0; i < length; ++i)
            w = w << 8 | static_cast<unsigned char>(name[i]);
    }
    return (h ^ w) * hashOdd;
}

// Zeroes `count` slots, a multiple of 64, 64 bytes a step (256 with the vector extension that
// comes with the AES rounds; see AesNameHash): memset's string instruction is counted a byte at
// a time where the benchmarks count instructions.
inline void zeroSlots(std::uint32_t* slots, std::size_t count)
{
#if defined(__x86_64__)
    const __m128i zero = _mm_setzero_si128();
    for (std::uint32_t* const end = slots + count; slots != end; slots += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots + 4), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots + 8), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slots + 12), zero);
    }
#else
    std::fill(slots, slots + count, 0u);
#endif
}

struct PortableNameHash {
    static void zero(std::uint32_t* slots, std::size_t count) { zeroSlots(slots, count); }

    std::uint64_t operator()(const char* name, std::size_t length) const
    {
        if (length < 16)
            return shortNameHash(name, length);
        std::uint64_t h = length;
        const char* const last = name + length - 16;
        for (; name < last; name += 16)
            h = (((h ^ word(name)) * hashOdd) ^ word(name + 8)) * hashOdd;
        return (((h ^ word(last)) * hashOdd) ^ word(last + 8)) * hashOdd;
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
// With the processor's AES rounds, in a fraction of the instructions: each 16 bytes of the name
// (the last 16 or 32 overlapping those before) go into the state through one round, and two
// more rounds spread the last block over all of the state's bits.
struct AesNameHash {
    __attribute__((target("aes,avx"))) static void zero(std::uint32_t* slots, std::size_t count)
    {
        const __m256i zero = _mm256_setzero_si256();
        const auto store = [&](std::uint32_t* at)
                               __attribute__((target("avx"))) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), zero); };
        for (std::uint32_t* const end = slots + count; slots != end; slots += 64) {
            store(slots);
            store(slots + 8);
            store(slots + 16);
            store(slots + 24);
            store(slots + 32);
            store(slots + 40);
            store(slots + 48);
            store(slots + 56);
        }
    }

    __attribute__((target("aes,avx"))) std::uint64_t operator()(const char* name, std::size_t length) const
    {
        const auto block = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        const auto round = [&](__m128i state, const char* at)
                               __attribute__((target("aes,avx"))) { return _mm_aesenc_si128(state, block(at)); };
        const char* const end = name + length;
        __m128i state;
        if (__builtin_expect(length - 33 < 32, 1)) {
            // 33 to 64 bytes, nearly all names: the first 32 and the last 32.
            state = round(round(block(name), name + 16), end - 32);
        } else if (length > 64) {
            // Longer: the first 64 bytes, then 32 a step, then the last 32.
            state = round(round(round(block(name), name + 16), name + 32), name + 48);
            for (name += 64; end - name > 32; name += 32)
                state = round(round(state, name), name + 16);
            state = round(state, end - 32);
        } else if (length >= 16) {
            state = block(name);
        } else {
            return shortNameHash(name, length);
        }
        state = round(state, end - 16);
        // The length goes in here: names of one sequence of blocks and of different lengths differ.
        state = _mm_aesenc_si128(state, _mm_cvtsi64_si128(static_cast<long long>(length)));
        state = _mm_aesenc_si128(state, _mm_set_epi64x(static_cast<long long>(hashOdd), 0x2545F4914F6CDD1Dll));
        return static_cast<std::uint64_t>(_mm_cvtsi128_si64(state));
    }
};

bool hasAesRounds()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("avx");
}
#endif

// The slots of the last table, kept for the next listing's (which is usually of a like size):
// no allocation, and no fresh pages to fault in, per listing. A listing while another holds them
// makes a table of its own.
std::mutex keptSlotsMutex;
std::unique_ptr<std::uint32_t[]> keptSlots;
std::size_t keptSlotCount = 0;

// Slots for finding repeats, not zeroed (see hashesRepeat).
class SlotTable {
public:
    explicit SlotTable(std::size_t size) : kept(keptSlotsMutex, std::try_to_lock)
    {
        if (kept.owns_lock()) {
            if (keptSlotCount < size) {
                keptSlots.reset();
                keptSlots.reset(new std::uint32_t[size]);
                keptSlotCount = size;
            }
            slots = keptSlots.get();
        } else {
            own.reset(new std::uint32_t[size]);
            slots = own.get();
        }
    }

    std::uint32_t* slots = nullptr;

private:
    std::unique_lock<std::mutex> kept;
    std::unique_ptr<std::uint32_t[]> own;
};

// Whether two of the names hash alike: a table of three to six slots a name, each hash placed
// where its high bits point or in the next empty slot after, the slot holding its low half
// (never 0: 0 is empty). Names whose hashes meet in one place by their high bits and have equal
// low halves are taken for a repeat.
template <class Hash>
inline __attribute__((always_inline)) bool hashesRepeat(const std::vector<std::string>& names, const Hash& hash)
{
    unsigned bits = 6;
    while ((std::size_t(1) << bits) < 3 * names.size())
        ++bits;
    const std::size_t size = std::size_t(1) << bits, mask = size - 1;
    const SlotTable table(size);
    std::uint32_t* const slots = table.slots;
    Hash::zero(slots, size);
    // Four names a step: the loop's own instructions count against every name.
    const auto enter = [&](const std::string& name) __attribute__((always_inline)) {
        const std::uint64_t h = hash(name.data(), name.size());
        const std::uint32_t low = static_cast<std::uint32_t>(h) | 1;
        std::size_t s = static_cast<std::size_t>(h >> (64 - bits));
        if (__builtin_expect(slots[s] != 0, 0)) {
            do {
                if (slots[s] == low)
                    return true;
                s = (s + 1) & mask;
            } while (slots[s] != 0);
        }
        slots[s] = low;
        return false;
    };
    const std::string* at = names.data();
    const std::string* const end = at + names.size();
    for (; end - at >= 4; at += 4)
        if (enter(at[0]) || enter(at[1]) || enter(at[2]) || enter(at[3]))
            return true;
    for (; at != end; ++at)
        if (enter(*at))
            return true;
    return false;
}

// Whether two of the names may be equal (their hashes are): with a hash of every processor, and
// with one of its AES rounds.
bool mayRepeat(const std::vector<std::string>& names)
{
    return hashesRepeat(names, PortableNameHash());
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("aes,avx"))) bool mayRepeatWithAes(const std::vector<std::string>& names)
{
    return hashesRepeat(names, AesNameHash());
}
#endif

// A name of several records is kept once, in the place of the record Java reads: the last.
// For a listing in which two names may be equal (their hashes are).
void dropRepeatedNames(std::vector<std::string>& names)
{
    std::unordered_map<std::string_view, std::size_t> last;
    last.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        last[names[i]] = i;
    if (last.size() == names.size())
        return;
    std::vector<std::string> once;
    once.reserve(last.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        if (last[names[i]] == i)
            once.push_back(names[i]);
    names.swap(once);
}

// Every record's name in archive order; with `repeated`, whether a name came twice is told too.
bool listNames(const std::string& archivePath, std::vector<std::string>& names, std::string& error, bool* repeated)
{
    names.clear();
    error.clear();
    if (archivePath.empty()) {
        error = "no archive named";
        return false;
    }
    struct stat st;
    if (::stat(archivePath.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a file";
        return false;
    }
    const int fd = kept.open(archivePath, false);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const Descriptor file(fd);
    off_t size;
    long long mtime;
    if (!statOpen(fd, size, mtime)) {
        error = "not a file";
        return false;
    }
    if (size == 0) {
        error = "the file is empty";
        return false;
    }
    Directory d;
    std::vector<unsigned char> directory;
    if (!readDirectory(fd, headerSize(archivePath, fd), static_cast<std::uint64_t>(size), d, directory, error))
        return false;
    names.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(d.count, directory.size() / recordSize)));
    error = walkRecords(directory, d.count, [&](const unsigned char* record, std::size_t, std::size_t) {
        names.emplace_back(reinterpret_cast<const char*>(record + recordSize), le16(record + 28));
    });
    if (repeated != nullptr) {
#if defined(__x86_64__) && defined(__GNUC__)
        static const bool aes = hasAesRounds();
        *repeated = aes ? mayRepeatWithAes(names) : mayRepeat(names);
#else
        *repeated = mayRepeat(names);
#endif
    }
    return error.empty();
}

} // namespace

ReadResult readEntry(const std::string& archivePath, const std::string& name, std::vector<unsigned char>& bytes,
                     std::string& error)
{
    return readPart(archivePath, name, maxEntrySize, bytes, error);
}

ReadResult readEntryHead(const std::string& archivePath, const std::string& name, std::size_t length,
                         std::vector<unsigned char>& bytes, std::string& error)
{
    return readPart(archivePath, name, std::min(length, maxEntrySize), bytes, error);
}

std::size_t entryBytesProduced()
{
    return produced.load();
}

void indexArchives(const std::vector<std::string>& archivePaths)
{
    std::unique_lock<std::mutex> lock(archiveMutex);
    for (const std::string& path : archivePaths)
        if (!path.empty() && archives.find(path) == archives.end())
            buildUnlocked(lock, path);
}

// listEntries without dropping repeated names, for the archive benchmark alone, which declares it
// (bench/archive/RecordNames.hpp): no product code lists an archive so.
bool listRecordNames(const std::string& archivePath, std::vector<std::string>& names, std::string& error)
{
    return listNames(archivePath, names, error, nullptr);
}

bool listEntries(const std::string& archivePath, std::vector<std::string>& names, std::string& error)
{
    bool repeated = false;
    const bool whole = listNames(archivePath, names, error, &repeated);
    if (repeated)
        dropRepeatedNames(names);
    return whole;
}

void clearCache()
{
    std::lock_guard<std::mutex> lock(archiveMutex);
    kept.closeAll();
    archives.clear();
    openings = 0;
    ++generation;
    ++changes;
}

void recheck()
{
    std::lock_guard<std::mutex> lock(archiveMutex);
    ++generation;
    ++changes;
}

archive::IndexStamp indexedNames(const std::string& archivePath,
                                 const std::function<void(const std::string&)>& visit)
{
    archive::IndexStamp stamp;
    if (archivePath.empty())
        return stamp;
    std::unique_lock<std::mutex> lock(archiveMutex);
    const Archive* a = indexed(lock, archivePath);
    if (a == nullptr || !a->readable || a->openErrno != 0 || !a->damage.empty())
        return stamp;
    stamp.usable = true;
    stamp.size = a->size;
    stamp.mtimeNs = a->mtimeNs;
    if (visit) {
        for (const auto& entry : a->entries)
            visit(entry.first);
    }
    return stamp;
}

unsigned long indexChanges()
{
    return changes.load();
}

std::size_t openingCount()
{
    return openings;
}

std::size_t releaseOpenFiles()
{
    const std::lock_guard<std::mutex> lock(archiveMutex);
    return kept.closeAll();
}

} // namespace ziparchive
