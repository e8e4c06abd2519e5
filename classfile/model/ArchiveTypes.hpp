// What the reader of ZIP archives (JARs, JDK module archives) and the reader of JDK runtime
// images share: what a read answers and its limits, how a file is checked for change, and the
// one rule by which both keep files open between reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#include <sys/types.h>

namespace archive {

// A regular file's size and modification time (nanoseconds): how archives and images are
// checked for change on disk. False when the path is not a regular file.
bool statFile(const std::string& path, off_t& size, long long& mtimeNs);

// Little-endian numbers as both formats store them.
inline std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint64_t le64(const unsigned char* p)
{
    return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}
// Entry names are looked up without regard to ASCII case, as the class path's folders are.
std::string asciiLower(std::string s);
// Up to size bytes at `at` of an open file, retried when a signal cuts the read short; -1 on
// an error.
ssize_t readAt(int fd, void* to, std::size_t size, off_t at);

// Largest entry (and class file in a folder) that is read: more than any class file holds (a
// JDK's largest are some 300 KiB). Every byte past it would be inflated for nothing, and an
// archive of a few KiB can state sizes this large in as many records as it likes.
constexpr std::size_t maxEntrySize = 16u * 1024u * 1024u;

// The reason given when an entry could not be inflated for want of memory: the entry may be
// sound, and must not be told as damaged.
constexpr const char* outOfMemory = "out of memory";

// Unopened: the archive is there but could not be opened (no file descriptor left, no
// permission); it may hold the entry, and a later read tries to open it again.
enum class ReadResult { Ok, NoArchive, NoEntry, Corrupt, Unopened };

// An open file shared by a reader's record of it and by reads in flight without the reader's
// lock: the descriptor closes when the last of them lets go, so that no read ever meets a
// descriptor number closed and given to another file.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// A file a reader keeps open between reads; see OpenFiles.
class KeptFile {
public:
    // Closes the file, with its reader's lock held; the reader opens it again at its next read.
    virtual void closeKept() = 0;

protected:
    ~KeptFile() = default;

private:
    friend class OpenFiles;
    std::list<KeptFile*>::iterator place_;
    bool kept_ = false;
};

// The files one reader keeps open, used under that reader's lock (open takes it itself when
// asked). Opening a file costs more than a lookup (a system call, and a check that the file is
// still the one indexed), so the files used last stay open; but a class path holds more archives (a
// JDK has some seventy modules) than may stay open. All readers together keep at most 64
// files, and no more than a quarter of the descriptors the process may open beside its
// standard streams (readers in flight may keep a closed file's a moment longer): the rest are
// for the files a run writes and the reads its threads have in flight. Under a low limit
// (ulimit -n) a JDK's seventy module archives would otherwise take every descriptor and leave
// none for the output. Past the bound, the reader that opens a file closes the one it used
// least lately. When the process has no descriptor left, a reader's open closes its kept files
// and tries again, and releaseOpenArchives closes every reader's.
class OpenFiles {
public:
    // `lock` is the reader's.
    explicit OpenFiles(std::mutex& lock) : lock_(lock) {}
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    // The file was just opened (or used): it is the most recently used one; files used less
    // lately are closed while too many are open.
    void opened(KeptFile* file);
    void used(KeptFile* file);
    // Its reader closed the file, or forgets it.
    void closed(KeptFile* file);
    // Closes every file kept; answers how many.
    std::size_t closeAll();
    // ::open for reading (the reader's lock held when `locked`); when the process has no
    // descriptor left, the files kept are closed and the open tried again.
    int open(const std::string& path, bool locked, int extraFlags = 0);

private:
    std::mutex& lock_;
    std::list<KeptFile*> order_; // most recently used first
};

// How many files all readers together keep open at most, as the limit of open files now
// allows.
std::size_t openFileLimit();

} // namespace archive
