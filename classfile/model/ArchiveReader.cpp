// Picks the reader for a path: a JDK's runtime image (or a module of one) or a ZIP archive.
#include "ArchiveReader.hpp"

#include "RuntimeImage.hpp"
#include "ZipArchive.hpp"
#include "files/descriptors.h"

namespace archive {

ReadResult readEntry(const std::string& archivePath, const std::string& name, std::vector<unsigned char>& bytes,
                     std::string& error)
{
    if (runtimeimage::isImagePath(archivePath))
        return runtimeimage::readEntry(archivePath, name, bytes, error);
    return ziparchive::readEntry(archivePath, name, bytes, error);
}

ReadResult readEntryHead(const std::string& archivePath, const std::string& name, std::size_t length,
                         std::vector<unsigned char>& bytes, std::string& error)
{
    if (runtimeimage::isImagePath(archivePath)) {
        // An image's resources are read whole, as small as the JDK's classes are.
        const ReadResult read = runtimeimage::readEntry(archivePath, name, bytes, error);
        if (read == ReadResult::Ok && bytes.size() > length)
            bytes.resize(length);
        return read;
    }
    return ziparchive::readEntryHead(archivePath, name, length, bytes, error);
}

std::size_t entryBytesProduced()
{
    return ziparchive::entryBytesProduced();
}

bool listEntries(const std::string& archivePath, std::vector<std::string>& names)
{
    std::string error;
    return listEntries(archivePath, names, error);
}

bool listEntries(const std::string& archivePath, std::vector<std::string>& names, std::string& error)
{
    if (runtimeimage::isImagePath(archivePath))
        return runtimeimage::listEntries(archivePath, names, error);
    return ziparchive::listEntries(archivePath, names, error);
}

void indexArchives(const std::vector<std::string>& archivePaths)
{
    std::vector<std::string> zips;
    for (const std::string& path : archivePaths) {
        if (runtimeimage::isImagePath(path))
            runtimeimage::index(path);
        else
            zips.push_back(path);
    }
    ziparchive::indexArchives(zips);
}

IndexStamp indexedNames(const std::string& archivePath, const std::function<void(const std::string&)>& visit)
{
    // An image finds a name through its own index at once.
    if (runtimeimage::isImagePath(archivePath))
        return IndexStamp();
    return ziparchive::indexedNames(archivePath, visit);
}

unsigned long indexChanges()
{
    return ziparchive::indexChanges();
}

void clearIndexCache()
{
    runtimeimage::clearCache();
    ziparchive::clearCache();
}

void recheckArchives()
{
    runtimeimage::recheck();
    ziparchive::recheck();
}

std::size_t releaseOpenArchives()
{
    return runtimeimage::releaseOpenFiles() + ziparchive::releaseOpenFiles();
}

std::size_t openingCount()
{
    return ziparchive::openingCount();
}

namespace {
// Whoever writes files in this process (a generation run's output) gets the readers' kept
// descriptors back before an open fails for want of one.
const bool reliefInstalled = (nuvix::files::setDescriptorRelief(releaseOpenArchives), true);
} // namespace

} // namespace archive
