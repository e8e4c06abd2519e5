// Reads entries of JAR, ZIP and JDK module (.jmod) archives (ZipArchive.hpp) as Java reads them,
// straight from the file with zlib. Between calls every archive read
// keeps an index of its entries and, for the archives used last, its open file; both are
// dropped when the file's size or modification time changes. That is checked at an archive's
// first use after recheckArchives (or clearIndexCache) and whenever its file is opened again,
// not on every read. Reads on different threads run in parallel but for the moment of the
// index lookup. A JDK's runtime image (lib/modules), and each module of it, is read as an
// archive too: see RuntimeImage.hpp. The functions here pick the reader for a path.
#pragma once
#include "ArchiveTypes.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace archive {

// Reads the entry `name` whole into `bytes`, checking its size and CRC. Names are compared
// without regard to ASCII case, but an entry whose name matches exactly wins over one that
// matches only so (an archive may hold both, as Java reads it). Of records of one name, the
// last in the archive's directory is read, as Java's lookup finds it. Corrupt covers a short,
// oversized (past maxEntrySize, refused before anything is inflated), damaged, encrypted or
// otherwise compressed entry, Unopened an archive that could not be opened; `error` then says
// why (for Unopened, with the system's reason).
ReadResult readEntry(const std::string& archivePath, const std::string& name, std::vector<unsigned char>& bytes,
                     std::string& error);
// As readEntry, but only the entry's first `length` bytes (all of a shorter entry) are read and
// inflated: for what a class file's head tells. Unless the whole entry was read, its CRC is not
// checked.
ReadResult readEntryHead(const std::string& archivePath, const std::string& name, std::size_t length,
                         std::vector<unsigned char>& bytes, std::string& error);
// How many bytes of entries' contents have been inflated or copied out of archives in this
// process (for tests and benchmarks of how much a read costs).
std::size_t entryBytesProduced();

// The names of all entries in archive order, a name of several records once, in the place of
// its last (the one read); false when the archive cannot be read whole.
bool listEntries(const std::string& archivePath, std::vector<std::string>& names);
// The same; on failure `error` says what is wrong with the file (missing, no archive, its
// directory damaged), and names keeps the entries read before the damage.
bool listEntries(const std::string& archivePath, std::vector<std::string>& names, std::string& error);

// Reads the indexes of those archives not indexed yet, as a first lookup would. Threads that
// call this at once share the work, each reading the next index no other has taken.
void indexArchives(const std::vector<std::string>& archivePaths);

// What an index of the class path's names needs of an archive's index: whether it answers for
// the archive (not when the archive is missing, cannot be opened or read, or its directory is
// damaged: a lookup must then ask the archive itself every time) and the size and time of the
// file indexed.
struct IndexStamp {
    bool usable = false;
    off_t size = -1;
    long long mtimeNs = 0;
    bool operator==(const IndexStamp& o) const { return usable == o.usable && size == o.size && mtimeNs == o.mtimeNs; }
};
// The archive's index, read first when needed or when the file changed (compared as a lookup
// would); `visit`, when given and the index is usable, is called with the lower-cased name of
// each of its entries (with the index's lock held: it must not call back into this reader).
IndexStamp indexedNames(const std::string& archivePath, const std::function<void(const std::string&)>& visit);
// Goes up whenever an archive's index is read or dropped, and with recheckArchives and
// clearIndexCache: what was learnt from the indexes before may be out of date.
unsigned long indexChanges();

// Forgets every archive's and image's index and closes their files (for a rebuilt class path
// and for tests).
void clearIndexCache();
// Has every archive's size and time compared again at its next use: for a changed class path,
// or when archives may have been rewritten.
void recheckArchives();
// Closes every archive and image kept open (their indexes stay), for a process short of file
// descriptors; answers how many were closed. Opening an archive or image closes those of its
// reader by itself when the process has no descriptor left (see OpenFiles).
std::size_t releaseOpenArchives();
// How many times an archive's file was opened, to read its index or for its handle, since the
// last clearIndexCache (for tests and benchmarks of the cache).
std::size_t openingCount();

} // namespace archive
