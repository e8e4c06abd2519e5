#include "ZipArchive.hpp"

#include "JdkLayout.hpp"
#include "files/descriptors.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace ziparchive {

using archive::Descriptor;
using archive::maxEntrySize;
using archive::outOfMemory;
using archive::ReadResult;
using archive::statFile;
using archive::asciiLower;
using archive::le16;
using archive::le32;
using archive::le64;

namespace {

// A module archive is a ZIP after a short header; minizip sees the file from the ZIP's start,
// so the offsets inside the ZIP (relative to that start) come out right.
// Reads go through a window of our own and seeks only move a position: minizip skips extra
// fields with a read and a seek at a time, and a damaged header can send it through thousands
// of them past the end, each of which would otherwise cost system calls. The size is taken
// once at opening, so reads past it cost nothing. Two windows: reading an entry goes from its
// record in the directory to its data and back, and the directory's window then stays for the
// next entry's record instead of being read again.
// An open archive file is shared by the minizip handle and by readers that read an entry
// without the lock (see Descriptor).
// What the file functions are opened with: the bytes ahead of the ZIP and, when the archive is
// already open, its descriptor (otherwise the file is opened by name).
struct OffsetFile;
struct OpenContext {
    ZPOS64_T base = 0;
    std::shared_ptr<Descriptor> file;
    OffsetFile* opened = nullptr; // minizip's file, while its handle is open
};

struct OffsetFile {
    int fd = -1;
    std::shared_ptr<Descriptor> shared; // owns fd when set
    ZPOS64_T base = 0;
    off_t size = 0;
    off_t pos = 0;
    struct Window {
        std::vector<char> bytes;
        off_t start = 0;
        std::size_t length = 0;
    };
    Window windows[2];
    int lastUsed = 0;
    int error = 0;
};

constexpr std::size_t windowSize = 64 * 1024;

voidpf ZCALLBACK openOffset(voidpf opaque, const void* filename, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || filename == nullptr)
        return nullptr;
    auto* context = static_cast<OpenContext*>(opaque);
    const int fd = context->file ? context->file->fd : ::open(static_cast<const char*>(filename), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    const ZPOS64_T base = context->base;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<ZPOS64_T>(st.st_size) < base) {
        if (!context->file)
            ::close(fd);
        return nullptr;
    }
    auto* of = new OffsetFile;
    of->fd = fd;
    of->shared = context->file;
    of->base = base;
    of->size = st.st_size;
    of->pos = static_cast<off_t>(base);
    // The windows are allocated at their first use: see releaseWindows.
    context->opened = of;
    return of;
}

uLong ZCALLBACK readOffset(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* of = static_cast<OffsetFile*>(stream);
    char* to = static_cast<char*>(buf);
    std::size_t done = 0;
    while (done < size && of->pos < of->size) {
        const std::size_t wanted = std::min<std::size_t>(size - done, static_cast<std::size_t>(of->size - of->pos));
        int hit = -1;
        for (int i = 0; i < 2; ++i) {
            const OffsetFile::Window& w = of->windows[i];
            if (of->pos >= w.start && of->pos < w.start + static_cast<off_t>(w.length))
                hit = i;
        }
        if (hit >= 0) {
            const OffsetFile::Window& w = of->windows[hit];
            const std::size_t offset = static_cast<std::size_t>(of->pos - w.start);
            const std::size_t n = std::min(wanted, w.length - offset);
            std::memcpy(to + done, w.bytes.data() + offset, n);
            done += n;
            of->pos += static_cast<off_t>(n);
            of->lastUsed = hit;
            continue;
        }
        if (wanted >= windowSize) {
            // Large reads (entry data) go straight to the caller's buffer.
            const ssize_t n = archive::readAt(of->fd, to + done, wanted, of->pos);
            if (n <= 0) {
                of->error = n < 0 ? errno : EIO;
                break;
            }
            done += static_cast<std::size_t>(n);
            of->pos += n;
            continue;
        }
        // Windows on fixed boundaries, so that the backward search for the directory at the
        // end reads each block once; the one used less lately is read again.
        OffsetFile::Window& w = of->windows[1 - of->lastUsed];
        if (w.bytes.size() < windowSize)
            w.bytes.resize(windowSize);
        const off_t start = of->pos - of->pos % static_cast<off_t>(windowSize);
        const ssize_t n = archive::readAt(of->fd, w.bytes.data(), windowSize, start);
        w.start = start;
        w.length = n > 0 ? static_cast<std::size_t>(n) : 0;
        of->lastUsed = 1 - of->lastUsed;
        if (n < 0 || start + n <= of->pos) {
            // Shorter than it was at opening: the file changed under us.
            of->error = n < 0 ? errno : EIO;
            break;
        }
    }
    return static_cast<uLong>(done);
}

uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellOffset(voidpf, voidpf stream)
{
    auto* of = static_cast<OffsetFile*>(stream);
    if (of->pos < 0 || static_cast<ZPOS64_T>(of->pos) < of->base)
        return static_cast<ZPOS64_T>(-1);
    return static_cast<ZPOS64_T>(of->pos) - of->base;
}

long ZCALLBACK seekOffset(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* of = static_cast<OffsetFile*>(stream);
    // As lseek: any position at or after the start, also past the end (reads there find nothing).
    long long from;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        from = static_cast<long long>(of->base);
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        from = of->pos;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        from = of->size;
        break;
    default:
        return -1;
    }
    long long to;
    if (__builtin_add_overflow(from, static_cast<long long>(offset), &to) || to < 0)
        return -1;
    of->pos = static_cast<off_t>(to);
    return 0;
}

int ZCALLBACK closeOffset(voidpf, voidpf stream)
{
    auto* of = static_cast<OffsetFile*>(stream);
    const int rc = of->shared ? 0 : ::close(of->fd);
    delete of;
    return rc;
}

int ZCALLBACK errorOffset(voidpf, voidpf stream) { return static_cast<OffsetFile*>(stream)->error; }

// Frees the windows of an open archive whose index is read: entries are mostly read straight
// from the file, and the open archives of a JDK (some seventy) would otherwise hold 128 KiB each.
void releaseWindows(OffsetFile* of)
{
    for (OffsetFile::Window& w : of->windows) {
        std::vector<char>().swap(w.bytes);
        w.start = 0;
        w.length = 0;
    }
}

// Bytes before the ZIP: the module header when the file is a module archive that has one.
ZPOS64_T headerSize(const std::string& path, const Descriptor* file)
{
    if (!nuvix::jdk::isModuleArchive(path))
        return 0;
    unsigned char magic[2] = {0, 0};
    std::size_t n = 0;
    if (file != nullptr) {
        const ssize_t got = archive::readAt(file->fd, magic, 2, 0);
        n = got > 0 ? static_cast<std::size_t>(got) : 0;
    } else {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr)
            return 0;
        n = std::fread(magic, 1, 2, f);
        std::fclose(f);
    }
    return (n == 2 && magic[0] == 'J' && magic[1] == 'M') ? nuvix::jdk::moduleHeaderSize : 0;
}

// Opens an archive through the offsetting file functions, on `context->file` when set;
// `context` must outlive the handle.
unzFile openArchive(const std::string& path, OpenContext* context)
{
    context->base = headerSize(path, context->file.get());
    zlib_filefunc64_def ff;
    ff.zopen64_file = openOffset;
    ff.zread_file = readOffset;
    ff.zwrite_file = writeNothing;
    ff.ztell64_file = tellOffset;
    ff.zseek64_file = seekOffset;
    ff.zclose_file = closeOffset;
    ff.zerror_file = errorOffset;
    ff.opaque = context;
    return unzOpen2_64(path.c_str(), &ff);
}

bool currentName(unzFile handle, std::string& name, unz_file_info64* info)
{
    unz_file_info64 local;
    unz_file_info64* fi = info != nullptr ? info : &local;
    char small[512];
    if (unzGetCurrentFileInfo64(handle, fi, small, sizeof small, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (fi->size_filename <= sizeof small) {
        name.assign(small, fi->size_filename);
        return true;
    }
    std::vector<char> buffer(fi->size_filename);
    if (unzGetCurrentFileInfo64(handle, fi, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(buffer.data(), buffer.size());
    return true;
}

// Why a walk of the archive's directory through minizip that ended with rc after `walked`
// entries did not see every entry; empty when it did. A walk that goes on past the count (see
// walkThroughMinizip) ends where no record follows; short of the count, that is damage.
std::string directoryDamage(int rc, std::size_t walked, ZPOS64_T counted)
{
    if (rc != UNZ_END_OF_LIST_OF_FILE && walked < counted)
        return "the archive's directory is damaged after " + std::to_string(walked) + " entries";
    return std::string();
}

bool statOpen(int fd, off_t& size, long long& mtimeNs)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

// An entry of the index: its position for minizip and, when its directory record is plain
// (stored or deflated, not encrypted, of a size that is read), what reading its bytes straight
// from the file needs.
struct Entry {
    unz64_file_pos pos;
    bool direct = false;
    // Its sizes or offset are in the 64-bit extra field, which minizip misreads on this platform:
    // only the direct read reads it, and says what is wrong with it.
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
    std::uint16_t nameLength = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeader = 0; // in the file, the bytes before the ZIP counted
};

// What is kept of an archive between lookups: its entries by lower-cased name (the first of
// names that differ only in case, with the others in `twins`) and, for the archives used last, the open file and
// handle (see archive::OpenFiles). The index of every archive read is kept, so that a lookup
// that misses costs no opening: a class path holds far more archives (a JDK has some seventy
// modules) than may stay open, and most lookups miss most of them. A file that is not a
// readable archive, or no file, is remembered as such. All is dropped when the file's size or
// time changes; that is checked when the archive is opened again and once after each change
// of the class path, not on every lookup (a JDK's seventy archives would cost seventy calls
// for each class).
struct Archive final : archive::KeptFile {
    off_t size = -1;
    long long mtimeNs = 0;
    bool missing = false;
    // The errno of a file that is there but could not be opened (too many open files, no
    // permission): a passing state, so the archive is read afresh at its next use.
    int openErrno = 0;
    bool building = false; // a stand-in while a thread reads the index without the lock
    unsigned checked = 0;  // the generation in which size and time were last compared
    OpenContext context;  // base and, while open, the file
    unzFile handle = nullptr;
    bool readable = true;
    std::unordered_map<std::string, Entry> entries;
    // Every entry of the names that differ only in case (rare), by its exact name: a lookup by
    // a name that matches one exactly finds it, as Java finds both (the first of equal names).
    std::unordered_map<std::string, Entry> twins;
    // Why the index is incomplete; empty when every entry of the directory is in it.
    std::string damage;

    ~Archive() { closeKept(); }
    void closeKept() override
    {
        if (handle != nullptr)
            unzClose(handle);
        handle = nullptr;
        context.file.reset();
        context.opened = nullptr;
    }
};

// Guards the indexes and the open archives, held for a lookup only: entries are read and
// inflated outside it.
std::mutex archiveMutex;
std::map<std::string, std::unique_ptr<Archive>> archives;
// Exactly the archives with a handle.
archive::OpenFiles kept(archiveMutex);
std::atomic<std::size_t> openings{0};
// Told when an index read without the lock is in place.
std::condition_variable indexBuilt;
// Bumped by recheckArchives: each archive's size and time are compared again at its next use.
unsigned generation = 1;
// See indexChanges.
std::atomic<unsigned long> changes{0};

void closeArchive(Archive* a)
{
    kept.closed(a);
    a->closeKept();
}

// Opens the archive's file and its handle, touching nothing shared but, when descriptors run
// out, the archives kept open (`locked`: the caller holds the lock). `size` and `mtimeNs`
// receive those of the file opened.
bool openFile(Archive* a, const std::string& path, off_t& size, long long& mtimeNs, bool locked)
{
    ++openings;
    const int fd = kept.open(path, locked);
    if (fd < 0) {
        a->openErrno = errno;
        return false;
    }
    auto file = std::make_shared<Descriptor>(fd);
    if (!statOpen(fd, size, mtimeNs)) {
        a->openErrno = errno;
        return false;
    }
    a->context.file = file;
    a->handle = openArchive(path, &a->context);
    if (a->handle == nullptr) {
        a->context.file.reset();
        return false;
    }
    return true;
}

bool openHandle(Archive* a, const std::string& path, off_t& size, long long& mtimeNs)
{
    if (!openFile(a, path, size, mtimeNs, true))
        return false;
    kept.opened(a);
    return true;
}

void forget(const std::string& path)
{
    auto it = archives.find(path);
    if (it == archives.end())
        return;
    closeArchive(it->second.get());
    archives.erase(it);
    ++changes;
}

// Where an archive's directory lies, found from the file's end as Java's reader finds it: the
// end record (whose comment ends the file) and, when a locator stands before it, the 64-bit end
// record. The directory ends where that record begins and is as long as the record says; the
// offsets of the archive count from where the directory's stated offset puts its start (after
// any bytes ahead of the archive). Positions are in the file.
struct Directory {
    ZPOS64_T start = 0;    // the first record
    ZPOS64_T end = 0;      // past the last record
    ZPOS64_T zipStart = 0; // where the archive's offsets count from
    ZPOS64_T offset = 0;   // the directory's offset as stated (minizip's positions count so)
    ZPOS64_T count = 0;    // the entries stated: 16 bits wide without the 64-bit records, where writers let it wrap
};

// False when the file's end is not that of an archive of one disk; minizip then judges it.
bool locateDirectory(int fd, ZPOS64_T base, off_t fileSize, Directory& d)
{
    constexpr std::size_t endSize = 22, locatorSize = 20, end64Size = 56;
    const ZPOS64_T size = static_cast<ZPOS64_T>(fileSize);
    if (size < base + endSize)
        return false;
    std::vector<unsigned char> tail;
    std::size_t at = 0; // of the end record in `tail`
    // No comment, the common shape, costs one small read; else the last 64 KiB are searched.
    for (const ZPOS64_T reach : {ZPOS64_T(locatorSize + endSize), ZPOS64_T(locatorSize + endSize + 0xFFFF)}) {
        tail.resize(static_cast<std::size_t>(std::min(reach, size - base)));
        if (archive::readAt(fd, tail.data(), tail.size(), static_cast<off_t>(size - tail.size())) !=
            static_cast<ssize_t>(tail.size()))
            return false;
        bool found = false;
        for (std::size_t i = tail.size() - endSize + 1; i-- > 0 && !found;)
            if (le32(&tail[i]) == 0x06054b50 && i + endSize + le16(&tail[i + 20]) == tail.size()) {
                at = i;
                found = true;
            }
        if (found)
            break;
        if (tail.size() == size - base || reach > locatorSize + endSize)
            return false;
    }
    const unsigned char* end = &tail[at];
    ZPOS64_T count = le16(end + 10), length = le32(end + 12), offset = le32(end + 16);
    ZPOS64_T directoryEnd = size - tail.size() + at;
    if (at >= locatorSize && le32(end - locatorSize) == 0x07064b50) {
        unsigned char end64[end64Size];
        const ZPOS64_T stated = le64(end - locatorSize + 8);
        const ZPOS64_T where = base + stated;
        // The record lies between the archive's start and the locator.
        if (directoryEnd < base + locatorSize + end64Size || stated > directoryEnd - base - locatorSize - end64Size ||
            archive::readAt(fd, end64, end64Size, static_cast<off_t>(where)) != static_cast<ssize_t>(end64Size) ||
            le32(end64) != 0x06064b50)
            return false;
        if (le32(end64 + 16) != 0 || le32(end64 + 20) != 0 || le64(end64 + 24) != le64(end64 + 32))
            return false;
        count = le64(end64 + 32);
        length = le64(end64 + 40);
        offset = le64(end64 + 48);
        directoryEnd = where;
    } else if (le16(end + 4) != 0 || le16(end + 6) != 0 || le16(end + 8) != le16(end + 10)) {
        return false;
    }
    if (length > directoryEnd - base || offset > directoryEnd - length - base)
        return false;
    d.end = directoryEnd;
    d.start = directoryEnd - length;
    d.zipStart = d.start - offset;
    d.offset = offset;
    d.count = count;
    return true;
}

// The names of an archive's entries in order, each with the position minizip gives its record,
// straight from the bytes of the central directory, walked from its start to its end as Java
// walks it, whatever count the end record states: the same as a walk through minizip, without
// its reads of a byte or two at a time, which cost most of a lookup's time on a class path of
// many archives. Each visit also gets the record's bytes and where the archive's offsets count
// from. False for anything out of the ordinary (a record that does not fit, fewer records than
// stated); the walk through minizip then judges the archive.
template <class Begin, class Visit>
bool walkDirectory(int fd, ZPOS64_T base, off_t size, Begin&& begin, Visit&& visit)
{
    Directory d;
    if (!locateDirectory(fd, base, size, d))
        return false;
    // A directory larger than this (a million entries or so) is walked through minizip instead.
    constexpr ZPOS64_T largestDirectory = 64u * 1024u * 1024u;
    if (d.end - d.start > largestDirectory)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(d.end - d.start));
    if (!bytes.empty() && archive::readAt(fd, bytes.data(), bytes.size(), static_cast<off_t>(d.start)) !=
                              static_cast<ssize_t>(bytes.size()))
        return false;
    // Checked whole before any entry is handed out.
    constexpr std::size_t recordSize = 46;
    std::size_t at = 0;
    ZPOS64_T records = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < recordSize || le32(&bytes[at]) != 0x02014b50)
            return false;
        const std::size_t length = recordSize + le16(&bytes[at + 28]) + le16(&bytes[at + 30]) + le16(&bytes[at + 32]);
        if (bytes.size() - at < length)
            return false;
        at += length;
        ++records;
    }
    // More records than stated are entries all the same: the count wraps at 65,536 where the
    // writer had no 64-bit records.
    if (records < d.count)
        return false;
    begin(records);
    at = 0;
    for (ZPOS64_T i = 0; i < records; ++i) {
        const std::size_t nameLength = le16(&bytes[at + 28]);
        visit(reinterpret_cast<const char*>(&bytes[at + recordSize]), nameLength,
              unz64_file_pos{d.offset + at, i}, &bytes[at], d.zipStart);
        at += recordSize + nameLength + le16(&bytes[at + 30]) + le16(&bytes[at + 32]);
    }
    return true;
}

// The names of the archive's entries in order with their positions, walked through minizip on
// a handle just opened: for a directory out of the ordinary, and to say where one is damaged.
// The walk goes on past the stated count while records follow (the count wraps at 65,536
// without the 64-bit records). Answers why it could not walk the whole directory, or nothing.
template <class Visit>
std::string walkThroughMinizip(unzFile handle, std::size_t& walked, Visit&& visit)
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(handle, &global) != UNZ_OK)
        global.number_entry = 1; // walked and judged below
    int rc = unzGoToFirstFile(handle);
    if (rc != UNZ_OK && global.number_entry == 0)
        rc = UNZ_END_OF_LIST_OF_FILE;
    walked = 0;
    while (rc == UNZ_OK) {
        std::string name;
        unz_file_info64 info;
        unz64_file_pos pos;
        if (!currentName(handle, name, &info) || unzGetFilePos64(handle, &pos) != UNZ_OK) {
            rc = UNZ_BADZIPFILE;
            break;
        }
        ++walked;
        visit(std::move(name), pos);
        rc = unzGoToNextFile(handle);
        if (rc == UNZ_END_OF_LIST_OF_FILE) {
            unz64_file_pos next{pos.pos_in_zip_directory + 46 + info.size_filename + info.size_file_extra +
                                    info.size_file_comment,
                                pos.num_of_file + 1};
            if (unzGoToFilePos64(handle, &next) == UNZ_OK)
                rc = UNZ_OK;
        }
    }
    return directoryDamage(rc, walked, global.number_entry);
}

// The 64-bit values of a directory record whose 32-bit fields hold 0xFFFFFFFF, from its extra
// field of id 1 (they stand there in this order, each only when its field is so marked); false,
// with nothing changed, when it has none or too few.
bool wideFields(const unsigned char* record, std::uint64_t& size, std::uint64_t& compressed, std::uint64_t& offset)
{
    std::uint64_t values[] = {size, compressed, offset};
    const unsigned char* extra = record + 46 + le16(record + 28);
    const std::size_t extraLength = le16(record + 30);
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

// The index's entry of a directory record (see walkDirectory) of an archive of `archiveSize`
// bytes.
Entry entryOf(const unsigned char* record, const unz64_file_pos& pos, ZPOS64_T zipStart, off_t archiveSize)
{
    Entry entry;
    entry.pos = pos;
    entry.flags = le16(record + 8);
    entry.method = le16(record + 10);
    entry.crc = le32(record + 16);
    entry.compressedSize = le32(record + 20);
    entry.size = le32(record + 24);
    std::uint64_t offset = le32(record + 42);
    if (entry.size == 0xffffffffu || entry.compressedSize == 0xffffffffu || offset == 0xffffffffu) {
        entry.wide = true;
        entry.wideMissing = !wideFields(record, entry.size, entry.compressedSize, offset);
    }
    entry.nameLength = le16(record + 28);
    entry.localHeader = zipStart + offset;
    const auto size = static_cast<std::uint64_t>(archiveSize);
    entry.direct = (entry.flags & 1) == 0 && (entry.method == 0 || entry.method == Z_DEFLATED) &&
                   !entry.wideMissing && entry.size <= maxEntrySize && entry.compressedSize <= size &&
                   entry.localHeader < size &&
                   (entry.method != 0 || entry.compressedSize == entry.size);
    return entry;
}

// Enters an entry under its lower-cased name; the first of names that differ only in case
// stays there, marked, and `twins` is set (see Archive::twins).
void enter(Archive* a, std::string&& lower, const Entry& entry, bool& twins)
{
    const auto placed = a->entries.emplace(std::move(lower), entry);
    if (!placed.second && !placed.first->second.twinned) {
        placed.first->second.twinned = true;
        twins = true;
    }
}

// Enters an entry under its exact name among the twins when its lower-cased name has them.
void enterTwin(Archive* a, std::string&& name, Entry entry)
{
    const auto it = a->entries.find(asciiLower(name));
    if (it == a->entries.end() || !it->second.twinned)
        return;
    entry.twinned = true;
    a->twins.emplace(std::move(name), entry); // the first of equal names stays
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
        if (e.direct)
            spans.push_back({e.localHeader, e.localHeader + 30 + e.nameLength + e.compressedSize, e.pos.pos_in_zip_directory});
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
    const auto mark = [&](Entry& e) {
        e.overlaps = std::binary_search(marked.begin(), marked.end(), e.pos.pos_in_zip_directory);
    };
    for (auto& entry : a->entries)
        mark(entry.second);
    for (auto& entry : a->twins)
        mark(entry.second);
}

// Reads the directory's records into the index straight from the file: false, with nothing
// entered, when the walk through minizip must do it.
bool indexDirectly(Archive* a, int fd)
{
    bool twins = false;
    std::string lower;
    // A sound archive lists its entries in the file's order, each after the last one's data:
    // overlaps are looked for (in a sort by offset) only when the directory is otherwise.
    bool inOrder = true;
    std::uint64_t lastEnd = 0;
    const auto first = [&](const char* name, std::size_t length, const unz64_file_pos& pos,
                           const unsigned char* record, ZPOS64_T zipStart) {
        lower.assign(name, length);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        const Entry entry = entryOf(record, pos, zipStart, a->size);
        if (entry.direct) {
            inOrder = inOrder && entry.localHeader >= lastEnd;
            lastEnd = entry.localHeader + 30 + entry.nameLength + entry.compressedSize;
        }
        enter(a, std::string(lower), entry, twins);
    };
    const auto reserve = [a](ZPOS64_T records) { a->entries.reserve(static_cast<std::size_t>(records)); };
    if (!walkDirectory(fd, a->context.base, a->size, reserve, first)) {
        a->entries.clear();
        return false;
    }
    // Rare: a second walk enters each entry of such names under its own.
    if (twins)
        walkDirectory(fd, a->context.base, a->size, [](ZPOS64_T) {},
                      [a](const char* name, std::size_t length, const unz64_file_pos& pos,
                          const unsigned char* record, ZPOS64_T zipStart) {
                          enterTwin(a, std::string(name, length), entryOf(record, pos, zipStart, a->size));
                      });
    if (!inOrder)
        markOverlaps(a);
    return true;
}

// Reads the archive's directory into its index through the handle just opened.
void readIndex(Archive* a)
{
    if (a->context.opened != nullptr && indexDirectly(a, a->context.opened->fd))
        return;
    std::size_t walked = 0;
    bool twins = false;
    a->damage = walkThroughMinizip(a->handle, walked, [&](std::string&& name, const unz64_file_pos& pos) {
        Entry entry;
        entry.pos = pos;
        enter(a, asciiLower(name), entry, twins);
    });
    if (twins)
        walkThroughMinizip(a->handle, walked, [&](std::string&& name, const unz64_file_pos& pos) {
            Entry entry;
            entry.pos = pos;
            enterTwin(a, std::move(name), entry);
        });
}

// Reads the index of an archive straight from its directory, without a minizip handle:
// minizip's opening looks through the file's last 64 KiB for 64-bit records, and for a JDK's
// seventy module archives, most of which are never read from, that costs more than their
// indexes. The archive holds no descriptor then; its handle is opened at its first read (see
// withHandle). False, with nothing entered, for a directory out of the ordinary or a file that
// cannot be opened here: the archive is then opened and indexed through minizip, which says why.
bool readIndexUnopened(Archive* a, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const Descriptor file(fd);
    off_t size;
    long long mtime;
    if (!statOpen(fd, size, mtime))
        return false;
    a->size = size;
    a->mtimeNs = mtime;
    a->context.base = headerSize(path, &file);
    // Counted when it served: a file that is no archive is opened again through minizip.
    if (!indexDirectly(a, fd))
        return false;
    ++openings;
    return true;
}

// A new record of the archive at path, its index read (without the lock; nothing shared is
// touched).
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
    if (readIndexUnopened(fresh.get(), path))
        return fresh;
    // Size and time are those of the file opened, which a rewrite since the stat may have
    // replaced.
    fresh->readable = openFile(fresh.get(), path, size, mtime, false);
    fresh->size = size;
    fresh->mtimeNs = mtime;
    if (fresh->readable) {
        readIndex(fresh.get());
        if (fresh->context.opened != nullptr)
            releaseWindows(fresh->context.opened);
    }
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
    if (a->handle != nullptr)
        kept.opened(a);
    ++changes;
    indexBuilt.notify_all();
    return a;
}

// The archive with its index, read afresh when the file changed; null when the path is no
// file. Its handle may be closed: see withHandle. The lock may be let go meanwhile.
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

// The archive's open handle, opened again when it was closed; null when that fails or the file
// opened is no longer the one indexed (the caller then looks it up afresh). `openError` (may
// be null) receives the errno of a file that could not be opened, 0 otherwise.
unzFile withHandle(Archive* a, const std::string& path, int* openError = nullptr)
{
    if (a->handle != nullptr) {
        kept.used(a);
        return a->handle;
    }
    off_t size;
    long long mtime;
    if (!openHandle(a, path, size, mtime) || size != a->size || mtime != a->mtimeNs) {
        if (openError != nullptr)
            *openError = a->openErrno;
        forget(path);
        return nullptr;
    }
    return a->handle;
}

enum class Lookup { Found, NoArchive, NoEntry, Damaged, Changed, Unopened };

// Why an archive that is there could not be opened.
std::string openFailure(int error) { return "the archive cannot be opened: " + nuvix::files::systemReason(error); }

// See entryBytesProduced.
std::atomic<std::size_t> produced{0};

// The entry of the name: one whose name matches exactly, else the first whose name matches
// without regard to case; null when none does.
const Entry* findEntry(const Archive& archive, const std::string& name)
{
    const auto it = archive.entries.find(asciiLower(name));
    if (it == archive.entries.end())
        return nullptr;
    if (it->second.twinned) {
        const auto twin = archive.twins.find(name);
        if (twin != archive.twins.end())
            return &twin->second;
    }
    return &it->second;
}

// Finds the entry (with the lock held), opening its archive again when it was closed.
Lookup lookUp(std::unique_lock<std::mutex>& lock, const std::string& archivePath, const std::string& name,
              Entry& entry, std::shared_ptr<Descriptor>& file, std::string& error)
{
    Archive* archive = indexed(lock, archivePath);
    if (archive != nullptr && archive->openErrno != 0) {
        error = openFailure(archive->openErrno);
        return Lookup::Unopened;
    }
    if (archive == nullptr || !archive->readable)
        return Lookup::NoArchive;
    const Entry* found = findEntry(*archive, name);
    if (found == nullptr) {
        // The entry may be among those the damaged directory hides.
        if (!archive->damage.empty()) {
            error = archive->damage;
            return Lookup::Damaged;
        }
        return Lookup::NoEntry;
    }
    entry = *found;
    // Only now, with the entry known to be there, is a closed archive opened again.
    if (withHandle(archive, archivePath) == nullptr)
        return Lookup::Changed;
    file = archive->context.file;
    return Lookup::Found;
}

// Why reading an entry's data failed with minizip's or zlib's code `rc`.
std::string inflateFailure(int rc)
{
    if (rc == Z_MEM_ERROR)
        return outOfMemory;
    return "damaged data (error " + std::to_string(rc) + ")";
}

// Why an entry is not read at all, before any of its bytes are: too large, or stored in a way
// not read here; empty when it is read.
std::string refusal(const Entry& entry)
{
    if (entry.wideMissing)
        return "the entry's directory record lacks the 64-bit sizes or offset it points to";
    if (entry.size > maxEntrySize)
        return "entry too large (" + std::to_string(entry.size) + " bytes; no entry past " +
               std::to_string(maxEntrySize) + " bytes is read, as no class file comes near)";
    if (entry.wide && !entry.direct) {
        if ((entry.flags & 1) != 0)
            return "the entry is encrypted";
        if (entry.method != 0 && entry.method != Z_DEFLATED)
            return "the entry is compressed by method " + std::to_string(entry.method) + ", which is not read here";
        return "the entry's sizes or offset do not fit the archive";
    }
    return std::string();
}

// Reads the first `length` bytes (all when the entry is shorter) of a plain entry straight from
// the file, inflating no more than that: the local header's signature and name length are
// checked, and when the whole entry was read, its size and CRC. False with the reason when
// that fails; minizip then judges an entry that it reads right (see Entry::wide).
bool readDirect(const Descriptor& file, const Entry& entry, std::size_t length, std::vector<unsigned char>& bytes,
                std::string& why)
{
    constexpr std::size_t localSize = 30;
    const bool whole = length >= entry.size;
    const std::size_t wanted = whole ? static_cast<std::size_t>(entry.size) : length;
    // The local extra field usually matches the directory's or is short; one read then does.
    constexpr std::size_t slack = 128;
    // Of compressed data, no more than the part wanted can need (deflate shrinks; a stored
    // block takes 5 bytes in 64 KiB), read piece by piece beyond that.
    const std::uint64_t input =
        entry.method == 0 ? wanted : std::min<std::uint64_t>(entry.compressedSize, wanted + wanted / 1024 + 64 * 1024);
    std::vector<unsigned char> raw(static_cast<std::size_t>(localSize + entry.nameLength + slack + input));
    const ssize_t got = archive::readAt(file.fd, raw.data(), raw.size(), static_cast<off_t>(entry.localHeader));
    if (got < static_cast<ssize_t>(localSize) || le32(raw.data()) != 0x04034b50 ||
        le16(raw.data() + 26) != entry.nameLength) {
        why = "the entry's local header is damaged";
        return false;
    }
    const std::size_t start = localSize + entry.nameLength + le16(raw.data() + 28);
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
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(entry.compressedSize - fed, 256 * 1024));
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

// Reads the entry (the first `length` bytes of it) through minizip on the archive's handle,
// with the lock held: for entries out of the ordinary, and to say what is wrong with one that
// failed to read directly.
ReadResult readThroughMinizip(std::unique_lock<std::mutex>& lock, const std::string& archivePath,
                              const std::string& name, std::size_t length, std::vector<unsigned char>& bytes,
                              std::string& error)
{
    Archive* archive = indexed(lock, archivePath);
    if (archive != nullptr && archive->openErrno != 0) {
        error = openFailure(archive->openErrno);
        return ReadResult::Unopened;
    }
    if (archive == nullptr || !archive->readable)
        return ReadResult::NoArchive;
    const Entry* found = findEntry(*archive, name);
    if (found == nullptr) {
        if (!archive->damage.empty()) {
            error = archive->damage;
            return ReadResult::Corrupt;
        }
        return ReadResult::NoEntry;
    }
    const unz64_file_pos pos = found->pos;
    int openError = 0;
    unzFile handle = withHandle(archive, archivePath, &openError);
    if (handle == nullptr) {
        if (openError != 0) {
            error = openFailure(openError);
            return ReadResult::Unopened;
        }
        return ReadResult::NoArchive;
    }

    unz_file_info64 info;
    std::string current;
    if (unzGoToFilePos64(handle, &pos) != UNZ_OK || !currentName(handle, current, &info)) {
        error = "unreadable entry information";
        return ReadResult::Corrupt;
    }
    if (info.uncompressed_size > maxEntrySize) {
        Entry stated;
        stated.size = info.uncompressed_size;
        error = refusal(stated);
        return ReadResult::Corrupt;
    }
    const bool whole = length >= info.uncompressed_size;
    const std::size_t size = whole ? static_cast<std::size_t>(info.uncompressed_size) : length;
    const int opened = unzOpenCurrentFile(handle);
    if (opened != UNZ_OK) {
        // The reader allocates its buffer and the inflater's state here; failing that says
        // nothing of the entry.
        error = opened == Z_MEM_ERROR || opened == UNZ_INTERNALERROR ? outOfMemory : "entry cannot be opened";
        return ReadResult::Corrupt;
    }
    std::vector<unsigned char> data(size);
    std::size_t got = 0;
    int rc = 1;
    while (got < size) {
        unsigned chunk = static_cast<unsigned>(size - got > (1u << 30) ? (1u << 30) : size - got);
        rc = unzReadCurrentFile(handle, data.data() + got, chunk);
        if (rc <= 0)
            break;
        got += static_cast<std::size_t>(rc);
        produced += static_cast<std::size_t>(rc);
    }
    if (rc < 0) {
        unzCloseCurrentFile(handle);
        error = inflateFailure(rc);
        return ReadResult::Corrupt;
    }
    if (got < size) {
        unzCloseCurrentFile(handle);
        error = "entry is short: " + std::to_string(got) + " of " + std::to_string(info.uncompressed_size) + " bytes";
        return ReadResult::Corrupt;
    }
    if (!whole) {
        unzCloseCurrentFile(handle);
        bytes.swap(data);
        return ReadResult::Ok;
    }
    unsigned char extra;
    int more = unzReadCurrentFile(handle, &extra, 1);
    int closed = unzCloseCurrentFile(handle);
    if (more > 0) {
        error = "entry is longer than its stated " + std::to_string(size) + " bytes";
        return ReadResult::Corrupt;
    }
    if (more < 0) {
        error = inflateFailure(more);
        return ReadResult::Corrupt;
    }
    // Every byte of the entry was read, so the reader has checked its CRC against the
    // directory's at closing.
    if (closed == UNZ_CRCERROR) {
        error = "CRC mismatch";
        return ReadResult::Corrupt;
    }
    bytes.swap(data);
    return ReadResult::Ok;
}

// readEntry and readEntryHead: the entry's first `length` bytes.
ReadResult readPart(const std::string& archivePath, const std::string& name, std::size_t length,
                    std::vector<unsigned char>& bytes, std::string& error)
{
    error.clear();
    if (archivePath.empty())
        return ReadResult::NoArchive;
    Entry entry;
    std::shared_ptr<Descriptor> file;
    {
        std::unique_lock<std::mutex> lock(archiveMutex);
        switch (lookUp(lock, archivePath, name, entry, file, error)) {
        case Lookup::NoArchive:
            return ReadResult::NoArchive;
        case Lookup::NoEntry:
            return ReadResult::NoEntry;
        case Lookup::Damaged:
            return ReadResult::Corrupt;
        case Lookup::Unopened:
            return ReadResult::Unopened;
        case Lookup::Changed:
            // Rewritten since it was indexed: looked up afresh below.
            return readThroughMinizip(lock, archivePath, name, length, bytes, error);
        case Lookup::Found:
            break;
        }
    }
    // Refused before a byte is inflated.
    if (entry.overlaps) {
        error = "the entry's data run into the next entry's (as a ZIP bomb's do, to have the same "
                "bytes inflated many times over)";
        return ReadResult::Corrupt;
    }
    if (entry.wide || entry.size > maxEntrySize) {
        error = refusal(entry);
        if (!error.empty())
            return ReadResult::Corrupt;
    }
    // Outside the lock: other threads look up and read their entries meanwhile.
    std::string why;
    if (entry.direct && readDirect(*file, entry, length, bytes, why))
        return ReadResult::Ok;
    if (entry.wide) {
        error = why;
        return ReadResult::Corrupt;
    }
    std::unique_lock<std::mutex> lock(archiveMutex);
    return readThroughMinizip(lock, archivePath, name, length, bytes, error);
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

bool listEntries(const std::string& archivePath, std::vector<std::string>& names, std::string& error)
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
    FILE* probe = std::fopen(archivePath.c_str(), "rb");
    if (probe == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    OpenContext context;
    unzFile handle = openArchive(archivePath, &context);
    if (handle == nullptr) {
        error = st.st_size == 0 ? "the file is empty"
                                : "not a ZIP archive, or its end is cut off (no archive directory found)";
        return false;
    }
    unz_global_info64 global;
    if (unzGetGlobalInfo64(handle, &global) != UNZ_OK) {
        unzClose(handle);
        error = "the archive's directory cannot be read";
        return false;
    }
    const auto list = [&](const char* name, std::size_t length, const unz64_file_pos&, const unsigned char*,
                          ZPOS64_T) { names.emplace_back(name, length); };
    const auto reserve = [&](ZPOS64_T records) { names.reserve(static_cast<std::size_t>(records)); };
    if (context.opened != nullptr && walkDirectory(context.opened->fd, context.base, st.st_size, reserve, list)) {
        unzClose(handle);
        return true;
    }
    names.clear();
    std::size_t walked = 0;
    error = walkThroughMinizip(handle, walked, [&](std::string&& name, const unz64_file_pos&) {
        names.push_back(std::move(name));
    });
    unzClose(handle);
    return error.empty();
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
