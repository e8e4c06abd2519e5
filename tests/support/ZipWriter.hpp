// Test support: ZIP archives written byte by byte, in shapes that a ZIP library does not write:
// entry counts that wrap at 65,536 without the 64-bit records, sizes kept in the 64-bit extra
// field, directory records that share one entry's data, sizes that lie, names given twice, end
// records of other disks, long comments, local headers that differ from the directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ZipItem {
    std::string name;
    std::vector<unsigned char> bytes;
    bool deflate = false;
    // When not negative: a directory record with no data of its own, naming the data (local
    // header and all) of that earlier item.
    int dataOf = -1;
    // When not zero: the inflated size the headers state instead of the true one.
    std::uint32_t statedSize = 0;
    // When not empty: the name the local header gives instead (the directory keeps `name`).
    std::string localName;
    // When not negative: the method the headers state, the bytes written as they are.
    int method = -1;
    // The general-purpose flags of both headers (1: encrypted).
    unsigned flags = 0;
};

// Which values of the entries' headers are kept in the 64-bit extra field (id 1), 0xFFFFFFFF
// standing in their 32-bit fields: none; the inflated size (Info-ZIP's zip -fz, for entries
// that fit 32 bits); the sizes and, in the directory, the offset (writers past 4 GiB).
enum class WideFields { None, InflatedSize, All };

struct ZipShape {
    WideFields wide = WideFields::None;
    // Bytes ahead of the archive (a module archive's header), not counted in its offsets.
    std::string prefix;
    // Bytes after the end record that its comment length does not count (padding some tools
    // leave).
    std::string trailer;
    // When not negative: the count the end record states instead of the entries' (modulo 65,536).
    long statedCount = -1;
    // The archive's comment, which the end record counts.
    std::string comment;
    // When not empty: the order of the directory's records, as indexes of the items.
    std::vector<std::size_t> order;
    // The number of this disk and of the disk where the directory starts, in the end record (and
    // in the 64-bit end record and its locator, when written).
    unsigned disk = 0;
    // When not negative: the end record's count of the entries on this disk, apart from the total.
    long entriesOnDisk = -1;
    // A 64-bit end record and its locator before the end record, whose count, size and offset
    // then hold their 64-bit markers.
    bool end64 = false;
};

// The archive's bytes. The end record states the count modulo 65,536 and there are no 64-bit
// records, as old writers leave an archive of more entries.
std::vector<unsigned char> zipBytes(const std::vector<ZipItem>& items, const ZipShape& shape = ZipShape());
void writeZip(const std::string& path, const std::vector<ZipItem>& items, const ZipShape& shape = ZipShape());

// The deflated (raw, no zlib header) form of bytes.
std::vector<unsigned char> deflateRaw(const std::vector<unsigned char>& bytes);

// The smallest class file of the given internal name, public, extending java/lang/Object, with
// no members; an interface when asked.
std::vector<unsigned char> emptyClass(const std::string& internalName, bool isInterface = false);

} // namespace testsupport
