/*
 * Builds ZIP archives for tests in memory, byte by byte, following the `ZipItem` and `ZipShape`
 * settings that let headers disagree with the data. `zipBytes` makes two passes. The first writes
 * each item's local header and data after the prefix and records its CRC, sizes, offset, method
 * and flags in a `Written` entry. The second writes the central directory from those entries in
 * the requested order, then the optional ZIP64 end record with its locator, then the classic end
 * record. All offsets count from the end of the prefix. `writeZip` saves the bytes to a file,
 * `deflateRaw` supplies raw deflate data, and `emptyClass` produces a minimal class file to store
 * in the archives.
 */
#include "ZipWriter.hpp"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

// ZIP fields are little-endian, so the low byte goes first; any bits above 16 are dropped.
void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Example: 0x100000002 is written as 02 00 00 00 01 00 00 00.
void put64(std::vector<unsigned char>& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

void append(std::vector<unsigned char>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// What the first pass learned about one entry. The directory pass reads it back, and items with
// `dataOf` copy it whole, offset included, so their directory record points at the same local
// header.
struct Written {
    std::uint32_t crc = 0, compressed = 0, size = 0;
    std::uint64_t offset = 0;
    unsigned method = 0, flags = 0;
};

} // namespace

// Negative window bits make zlib write raw deflate with no header or checksum. The buffer is sized
// by `deflateBound`, so one `Z_FINISH` call should end the stream, and any result other than
// `Z_STREAM_END` counts as failure.
std::vector<unsigned char> deflateRaw(const std::vector<unsigned char>& bytes)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::vector<unsigned char> out(deflateBound(&z, bytes.size()));
    z.next_in = const_cast<unsigned char*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // `total_out` is read before `deflateEnd` releases the stream; the buffer shrinks from the
    // bound to the bytes actually produced.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

std::vector<unsigned char> zipBytes(const std::vector<ZipItem>& items, const ZipShape& shape)
{
    // The prefix is copied first, and `base` marks where archive offsets begin, so a module
    // archive's header does not shift them.
    std::vector<unsigned char> out(shape.prefix.begin(), shape.prefix.end());
    const std::size_t base = out.size();
    std::vector<Written> written(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ZipItem& item = items[i];
        // No local header or data is written for this item; `at()` throws when `dataOf` is not an
        // index of the items.
        if (item.dataOf >= 0) {
            written[i] = written.at(static_cast<std::size_t>(item.dataOf));
            continue;
        }
        // A stated method turns deflating off: the bytes are stored as given while the headers
        // claim that method.
        const bool deflate = item.deflate && item.method < 0;
        const std::vector<unsigned char> data = deflate ? deflateRaw(item.bytes) : item.bytes;
        Written& w = written[i];
        // The CRC covers the inflated bytes, as ZIP defines it, not the possibly deflated data
        // written.
        w.crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), item.bytes.data(), static_cast<uInt>(item.bytes.size())));
        w.compressed = static_cast<std::uint32_t>(data.size());
        // `statedSize` replaces only the inflated size; the compressed size stays the true length
        // of the data written.
        w.size = item.statedSize != 0 ? item.statedSize : static_cast<std::uint32_t>(item.bytes.size());
        w.offset = out.size() - base;
        // ZIP method 8 is deflate and 0 is stored.
        w.method = item.method >= 0 ? static_cast<unsigned>(item.method) : deflate ? 8 : 0;
        w.flags = item.flags;
        const bool any = shape.wide != WideFields::None;
        const std::string& localName = item.localName.empty() ? item.name : item.localName;
        put32(out, 0x04034b50);
        // 45 is the ZIP version needed to read 64-bit extra fields, 20 the plain one; the
        // directory records below use the same rule.
        put16(out, any ? 45 : 20);
        put16(out, w.flags);
        put16(out, w.method);
        put32(out, 0); // time and date
        put32(out, w.crc);
        put32(out, any ? 0xFFFFFFFFu : w.compressed);
        put32(out, any ? 0xFFFFFFFFu : w.size);
        put16(out, static_cast<unsigned>(localName.size()));
        // 20 bytes = 4 for the extra field's id and length + 8 for the inflated size + 8 for the
        // compressed size.
        put16(out, any ? 20 : 0);
        append(out, localName);
        if (any) {
            // The local header's field holds both sizes whenever it is there.
            put16(out, 1);
            put16(out, 16);
            put64(out, w.size);
            put64(out, w.compressed);
        }
        out.insert(out.end(), data.begin(), data.end());
    }
    const std::size_t directory = out.size();
    const bool all = shape.wide == WideFields::All, any = shape.wide != WideFields::None;
    // With an empty `order` the loop appends 0..n-1. With a given `order` it starts at
    // `items.size()`, adds nothing, and only the listed records are written; `{2, 0}` over three
    // items writes two records and leaves out item 1.
    std::vector<std::size_t> order = shape.order;
    for (std::size_t i = order.empty() ? 0 : items.size(); i < items.size(); ++i)
        order.push_back(i);
    for (const std::size_t i : order) {
        const Written& w = written.at(i);
        put32(out, 0x02014b50);
        put16(out, any ? 45 : 20);
        put16(out, any ? 45 : 20);
        put16(out, w.flags);
        put16(out, w.method);
        put32(out, 0);
        put32(out, w.crc);
        put32(out, all ? 0xFFFFFFFFu : w.compressed);
        put32(out, any ? 0xFFFFFFFFu : w.size);
        put16(out, static_cast<unsigned>(items[i].name.size()));
        // 28 = 4-byte field header + three 8-byte values (size, compressed size, offset); 12 = 4 +
        // the inflated size alone.
        put16(out, all ? 28 : any ? 12 : 0);
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, all ? 0xFFFFFFFFu : static_cast<std::uint32_t>(w.offset));
        append(out, items[i].name);
        if (any) {
            put16(out, 1);
            put16(out, all ? 24 : 8);
            put64(out, w.size);
            if (all) {
                put64(out, w.compressed);
                put64(out, w.offset);
            }
        }
    }
    const std::size_t directorySize = out.size() - directory;
    // `statedCount` replaces the real record count in the ZIP64 record and the classic end record
    // alike.
    const std::uint64_t total = shape.statedCount >= 0 ? static_cast<std::uint64_t>(shape.statedCount) : order.size();
    if (shape.end64) {
        const std::size_t end64 = out.size();
        put32(out, 0x06064b50);
        // 44 = 2 + 2 (versions) + 4 + 4 (disks) + 8 + 8 (counts) + 8 (size) + 8 (offset): the
        // bytes after this length field.
        put64(out, 44); // the size of the rest of the record
        put16(out, 45);
        put16(out, 45);
        put32(out, shape.disk);
        put32(out, shape.disk);
        put64(out, shape.entriesOnDisk >= 0 ? static_cast<std::uint64_t>(shape.entriesOnDisk) : total);
        put64(out, total);
        put64(out, directorySize);
        put64(out, directory - base);
        // The locator follows, pointing back at the ZIP64 record's offset from `base` so readers
        // can find it from the end.
        put32(out, 0x07064b50);
        put32(out, shape.disk);
        put64(out, end64 - base);
        put32(out, shape.disk + 1); // disks in all
    }
    put32(out, 0x06054b50);
    put16(out, shape.disk);
    put16(out, shape.disk);
    // Only the low 16 bits fit. 65,537 entries are stated as 1, which is how wrapped archives are
    // produced.
    const auto count = static_cast<unsigned>(total & 0xFFFF);
    const auto onDisk =
        static_cast<unsigned>((shape.entriesOnDisk >= 0 ? static_cast<std::uint64_t>(shape.entriesOnDisk) : total) & 0xFFFF);
    // When the ZIP64 record is written, these fields hold their all-ones markers so readers take
    // the values from the 64-bit record.
    put16(out, shape.end64 ? 0xFFFF : onDisk);
    put16(out, shape.end64 ? 0xFFFF : count);
    put32(out, shape.end64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(directorySize));
    put32(out, shape.end64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(directory - base));
    put16(out, static_cast<unsigned>(shape.comment.size()));
    append(out, shape.comment);
    // The trailer comes after the comment and is not counted in the comment length just written.
    append(out, shape.trailer);
    return out;
}

// The whole archive is built in memory before the file is touched; a failed open or write leaves
// the stream bad and throws.
void writeZip(const std::string& path, const std::vector<ZipItem>& items, const ZipShape& shape)
{
    const std::vector<unsigned char> bytes = zipBytes(items, shape);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<unsigned char> emptyClass(const std::string& internalName, bool isInterface)
{
    // Class files are big-endian, unlike ZIP, hence a separate `u2`. After the magic and version
    // comes a constant-pool count of 5: one more than the four entries, since pool indexes start
    // at 1.
    std::vector<unsigned char> b = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 52, 0, 5};
    const auto u2 = [&](unsigned v) {
        b.push_back(static_cast<unsigned char>(v >> 8));
        b.push_back(static_cast<unsigned char>(v & 0xFF));
    };
    const auto utf8 = [&](const std::string& s) {
        b.push_back(1);
        u2(static_cast<unsigned>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    };
    utf8(internalName);            // #1
    b.push_back(7), u2(1);         // #2 this class
    utf8("java/lang/Object");      // #3
    b.push_back(7), u2(3);         // #4 super class
    u2(isInterface ? 0x0601 : 0x0021); // public (abstract interface, or super)
    // `this_class` and `super_class` name the Class entries #2 and #4, which refer to the UTF-8
    // names at #1 and #3.
    u2(2);
    u2(4);
    u2(0); // interfaces
    u2(0); // fields
    u2(0); // methods
    u2(0); // attributes
    return b;
}

} // namespace testsupport
