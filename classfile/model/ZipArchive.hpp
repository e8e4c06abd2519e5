// The reader of ZIP archives: JARs, ZIPs and JDK module archives (.jmod, a ZIP after a short
// header), their directories walked and their entries inflated straight from the file with
// zlib. What each function does is said in ArchiveReader.hpp, which picks this reader or the
// runtime image's for a path.
#pragma once
#include "ArchiveReader.hpp"

#include <string>
#include <vector>

namespace ziparchive {

archive::ReadResult readEntry(const std::string& archivePath, const std::string& name,
                              std::vector<unsigned char>& bytes, std::string& error);
archive::ReadResult readEntryHead(const std::string& archivePath, const std::string& name, std::size_t length,
                                  std::vector<unsigned char>& bytes, std::string& error);
std::size_t entryBytesProduced();
bool listEntries(const std::string& archivePath, std::vector<std::string>& names, std::string& error);
void indexArchives(const std::vector<std::string>& archivePaths);
archive::IndexStamp indexedNames(const std::string& archivePath,
                                 const std::function<void(const std::string&)>& visit);
unsigned long indexChanges();
std::size_t openingCount();

void clearCache();
void recheck();
// Closes the archives kept open; answers how many.
std::size_t releaseOpenFiles();

} // namespace ziparchive
