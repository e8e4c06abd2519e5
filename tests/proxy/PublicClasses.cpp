/*
 * Lists the public classes of an archive, by dotted name and sorted. Each .class entry's name is
 * trimmed to an internal name, filtered by prefix and package depth, and kept only when the public
 * bit is set in the access flags that accessFlags reads from the entry's own bytes.
 */
#include "PublicClasses.hpp"

#include "ZipEntries.hpp"

#include <algorithm>
#include <cstdint>

namespace {

// The class's access flags: they follow the constant pool, which is skipped entry by entry.
// Answers 0 for bytes that are not a well-formed class-file head.
unsigned accessFlags(const std::vector<unsigned char>& b)
{
    // Reads a big-endian two-byte value, giving 0 past the end, so a truncated pool yields flags 0
    // and the class is not counted as public.
    auto u16 = [&](std::size_t at) -> unsigned { return at + 1 < b.size() ? (b[at] << 8) | b[at + 1] : 0; };
    if (b.size() < 10)
        return 0;
    // Bytes 8 and 9 hold the pool count, which is one more than the number of entries; that is why
    // the loop starts at 1. Entries start at byte 10.
    const unsigned count = u16(8);
    std::size_t at = 10;
    for (unsigned i = 1; i < count && at < b.size(); ++i) {
        switch (b[at]) {
        case 1: at += 3 + u16(at + 1); break;
        case 3: case 4: case 9: case 10: case 11: case 12: case 17: case 18: at += 5; break;
        // Long and double entries each take two pool slots, so the index moves twice.
        case 5: case 6: at += 9; ++i; break;
        case 7: case 8: case 16: case 19: case 20: at += 3; break;
        case 15: at += 4; break;
        default: return 0;
        }
    }
    return u16(at);
}

} // namespace

std::vector<std::string> publicClasses(const std::string& archive, const std::vector<std::string>& prefixes,
                                       bool subpackages)
{
    std::vector<std::string> out;
    for (const testsupport::ZipEntry& e : testsupport::readZipEntries(archive, ".class")) {
        std::string name = e.name;
        if (name.compare(0, 8, "classes/") == 0)
            name = name.substr(8);
        name = name.substr(0, name.size() - 6);
        if (name == "module-info" || name.find("package-info") != std::string::npos)
            continue;
        bool wanted = prefixes.empty();
        for (const std::string& p : prefixes) {
            if (name.compare(0, p.size(), p) != 0)
                continue;
            // Without subpackages, a name counts only when it has no "/" after the prefix:
            // "java/util/" takes "java/util/Map$Entry" but not "java/util/concurrent/Future".
            if (subpackages || name.find('/', p.size()) == std::string::npos)
                wanted = true;
        }
        if (!wanted || (accessFlags(e.bytes) & 0x0001) == 0)
            continue;
        std::replace(name.begin(), name.end(), '/', '.');
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}
