// Reads entries of JAR, ZIP and JDK module (.jmod) archives through minizip. Between calls every
// archive read keeps an index of its entry names and, for the archives used last, its open
// handle; both are dropped when the file's size or modification time changes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace archive {

// Largest entry that is read; a class file is far smaller.
constexpr std::size_t maxEntrySize = 64u * 1024u * 1024u;

enum class ReadResult { Ok, NoArchive, NoEntry, Corrupt };

// Reads the entry `name` (compared without regard to ASCII case) whole into `bytes`, checking
// its size and CRC. Corrupt covers a short, oversized or damaged entry; `error` then says why.
ReadResult readEntry(const std::string& archivePath, const std::string& name, std::vector<unsigned char>& bytes,
                     std::string& error);

// The names of all entries in archive order; false when the archive cannot be read whole.
bool listEntries(const std::string& archivePath, std::vector<std::string>& names);
// The same; on failure `error` says what is wrong with the file (missing, no archive, its
// directory damaged), and names keeps the entries read before the damage.
bool listEntries(const std::string& archivePath, std::vector<std::string>& names, std::string& error);

// Forgets every archive index and closes every archive (for a rebuilt class path and for tests).
void clearIndexCache();
// How many times an archive was opened by readEntry since the last clearIndexCache (for tests
// and benchmarks of the cache).
std::size_t openingCount();

} // namespace archive
