/*
 * Reads the entries of a ZIP archive, or of a module archive that holds one after a 4-byte header,
 * as names with their unpacked bytes. readZipEntries finds the end record by scanning back from
 * the file's end, then walks the central directory entry by entry and reaches each entry's data
 * through its local header. Stored entries are copied and deflated ones go through inflateRaw.
 * Each result must match the directory's CRC-32, and any overrun, unknown method or mismatch
 * throws.
 */
#include "ZipEntries.hpp"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {
namespace {

// p[3] is widened before the shift by 24, so that a high byte never lands in an int's sign bit.
std::uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Negative window bits make zlib read raw deflate with no header; one call must end the stream and
// fill exactly `expected` bytes, or it throws.
std::vector<unsigned char> inflateRaw(const unsigned char* data, std::size_t size, std::size_t expected)
{
    std::vector<unsigned char> out(expected);
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        throw std::runtime_error("inflateInit2 failed");
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || zs.total_out != expected)
        throw std::runtime_error("inflate failed");
    return out;
}

} // namespace

std::vector<unsigned char> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<ZipEntry> readZipEntries(const std::string& path, const std::string& suffix)
{
    std::vector<unsigned char> file = readFileBytes(path);
    // A module archive is a ZIP after a 4-byte header; ZIP offsets count from the ZIP's start.
    std::size_t base = (file.size() >= 4 && file[0] == 'J' && file[1] == 'M') ? 4 : 0;
    const unsigned char* zip = file.data() + base;
    std::size_t size = file.size() - base;
    if (size < 22)
        throw std::runtime_error("not a zip: " + path);
    // The end record takes at least 22 bytes, so the scan starts there and steps back a byte at a
    // time; it gives up at the start or past the longest comment, 65535 bytes.
    std::size_t eocd = size - 22;
    while (u32(zip + eocd) != 0x06054b50) {
        if (eocd == 0 || size - eocd > 22 + 65535)
            throw std::runtime_error("no end of central directory: " + path);
        --eocd;
    }
    std::size_t count = u16(zip + eocd + 10);
    std::size_t cd = u32(zip + eocd + 16);
    std::vector<ZipEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        if (cd + 46 > size || u32(zip + cd) != 0x02014b50)
            throw std::runtime_error("bad central directory: " + path);
        std::uint16_t method = u16(zip + cd + 10);
        std::uint32_t crc = u32(zip + cd + 16);
        std::size_t csize = u32(zip + cd + 20), usize = u32(zip + cd + 24);
        std::size_t nlen = u16(zip + cd + 28), xlen = u16(zip + cd + 30), clen = u16(zip + cd + 32);
        std::size_t local = u32(zip + cd + 42);
        std::string name(reinterpret_cast<const char*>(zip + cd + 46), nlen);
        // cd moves past the name, extra field and comment before the suffix test, so a skipped
        // entry still leads to the next.
        cd += 46 + nlen + xlen + clen;
        // An empty suffix keeps every entry; a name shorter than the suffix is skipped before any
        // compare.
        if (!suffix.empty() && (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0))
            continue;
        if (local + 30 > size)
            throw std::runtime_error("bad local header: " + path);
        // The name and extra lengths are read from the local header, which may differ from the
        // central directory's.
        std::size_t data = local + 30 + u16(zip + local + 26) + u16(zip + local + 28);
        if (data + csize > size)
            throw std::runtime_error("entry beyond archive: " + name);
        ZipEntry e;
        e.name = name;
        if (method == 0)
            e.bytes.assign(zip + data, zip + data + csize);
        else if (method == 8)
            e.bytes = inflateRaw(zip + data, csize, usize);
        else
            throw std::runtime_error("unsupported method: " + name);
        if (crc32(0, e.bytes.data(), static_cast<uInt>(e.bytes.size())) != crc)
            throw std::runtime_error("crc mismatch: " + name);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string javaBaseModule()
{
    return NUVIX_JAVA_HOME_DIR "/jmods/java.base.jmod";
}

} // namespace testsupport
