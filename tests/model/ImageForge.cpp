// Makes runtime images for tests: see ImageForge.hpp.
#include "ImageForge.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>

namespace imageforge {
namespace {

// The image header is seven little-endian 32-bit words (magic, version, flags, resource count,
// slot count, locations size, strings size), which gives headerSize. A compressed resource's
// header is the magic, two 64-bit sizes, two 32-bit words and one flag byte, which gives
// resourceHeaderSize. Attribute kinds fill the top five bits of a location's attribute byte.
constexpr std::uint32_t imageMagic = 0xCAFEDADA;
constexpr std::uint32_t resourceMagic = 0xCAFEFAFA;
constexpr std::size_t headerSize = 28;
constexpr std::size_t resourceHeaderSize = 29;
enum Attribute { End = 0, Module = 1, Parent = 2, Base = 3, Extension = 4, Offset = 5, Compressed = 6, Uncompressed = 7 };

// Reads four bytes as a little-endian value; p must have four readable bytes.
std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Overwrites four bytes at at in little-endian order; the vector must already reach at + 4.
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void append32(std::vector<unsigned char>& b, std::uint32_t v)
{
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}

// Low word first, so the eight bytes are little-endian as a whole.
void append64(std::vector<unsigned char>& b, std::uint64_t v)
{
    append32(b, static_cast<std::uint32_t>(v));
    append32(b, static_cast<std::uint32_t>(v >> 32));
}

// The hash of the redirect table, as a state that goes on over the pieces of a name.
std::uint32_t hashOn(std::uint32_t state, const std::string& text)
{
    // The state carries over, so hashOn(hashOn(s, "ab"), "c") equals hashOn(s, "abc");
    // sharedParentImage relies on this to hash a long common prefix once per seed.
    for (const char c : text)
        state = (state * 0x01000193u) ^ static_cast<unsigned char>(c);
    return state;
}

// Keeps the low 31 bits, so the result is never negative as a signed 32-bit value.
std::uint32_t hashOf(const std::string& name, std::uint32_t seed) { return hashOn(seed, name) & 0x7fffffffu; }

std::string stringAt(const std::vector<unsigned char>& strings, std::uint64_t offset)
{
    // An offset past the strings gives the empty text; strnlen stops at the end of the buffer when
    // the last text has no terminating zero.
    if (offset >= strings.size())
        return std::string();
    const char* start = reinterpret_cast<const char*>(strings.data()) + offset;
    return std::string(start, strnlen(start, strings.size() - offset));
}

// Where the strings of an image written here hold "zip", the decompressor named by the headers
// of resources compressed here (also those inside another compression, which writeImage does
// not see).
constexpr std::uint32_t zipOffset = 1;

// The strings of an image being written: each text once.
struct Strings {
    std::vector<unsigned char> bytes{0, 'z', 'i', 'p', 0}; // the empty text, then "zip"
    std::map<std::string, std::uint32_t> at{{std::string(), 0}, {"zip", zipOffset}};
    // Returns the offset of an equal text already held, otherwise appends the text with a
    // terminating zero. On a fresh Strings, add("java.base") returns 5, and a second call returns
    // 5 again without growing the bytes.
    std::uint32_t add(const std::string& text)
    {
        auto found = at.find(text);
        if (found != at.end())
            return found->second;
        const auto offset = static_cast<std::uint32_t>(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        at.emplace(text, offset);
        return offset;
    }
};

// A zero value writes nothing, which readImage reads back as zero; offset 0 of the strings is the
// empty text. Otherwise one byte holds kind << 3 and the byte count less one, and the value
// follows big-endian in as few bytes as it needs. For example, Base with 0x1234 gives 0x19, 0x12,
// 0x34.
void appendAttribute(std::vector<unsigned char>& locations, unsigned kind, std::uint64_t value)
{
    if (value == 0)
        return;
    unsigned length = 1;
    while (length < 8 && (value >> (8 * length)) != 0)
        ++length;
    locations.push_back(static_cast<unsigned char>(kind << 3 | (length - 1)));
    for (unsigned i = length; i-- > 0;)
        locations.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Slots for the names so that the redirect table finds each: names whose first hashes meet
// share a seed that spreads them over free slots, a name alone takes a free slot directly.
// hash(i, seed) is the hash of name i. False when some names that meet find no seed that
// spreads them (for few names the hash's low bits can keep them apart from every free slot).
template <class Hash>
bool placeNames(std::uint32_t n, Hash hash, std::vector<std::int32_t>& redirect, std::vector<std::uint32_t>& slotOf)
{
    // Each of the n names gets one of the n slots; redirect is indexed by bucket, slotOf by name.
    redirect.assign(n, 0);
    slotOf.assign(n, 0);
    std::vector<std::vector<std::uint32_t>> buckets(n);
    for (std::uint32_t i = 0; i < n; ++i)
        buckets[hash(i, 0x01000193u) % n].push_back(i);
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Largest buckets are placed first, while most slots are still free; stable_sort keeps equal
    // sizes in bucket order, so the result is the same on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return buckets[a].size() > buckets[b].size(); });
    std::vector<bool> taken(n, false);
    std::uint32_t nextFree = 0;
    for (const std::uint32_t b : order) {
        const std::vector<std::uint32_t>& bucket = buckets[b];
        // The order is by size descending, so the first empty bucket means all the rest are empty.
        if (bucket.empty())
            break;
        // Singletons come after every larger bucket, and there are exactly as many slots as names,
        // so a free slot is always left for them.
        if (bucket.size() == 1) {
            while (taken[nextFree])
                ++nextFree;
            taken[nextFree] = true;
            slotOf[bucket[0]] = nextFree;
            // A negative redirect names the slot directly: slot 0 is stored as -1 and slot 5 as
            // -6, so it never equals a seed, which starts at 1.
            redirect[b] = -1 - static_cast<std::int32_t>(nextFree);
            continue;
        }
        // Seeds from 1 upward are tried until every name of the bucket lands on a distinct untaken
        // slot; if all 4095 seeds fail, placement fails.
        for (std::uint32_t seed = 1;; ++seed) {
            if (seed == 4096)
                return false;
            std::vector<std::uint32_t> slots;
            bool fits = true;
            for (const std::uint32_t i : bucket) {
                const std::uint32_t s = hash(i, seed) % n;
                if (taken[s] || std::count(slots.begin(), slots.end(), s)) {
                    fits = false;
                    break;
                }
                slots.push_back(s);
            }
            if (!fits)
                continue;
            // Slots are taken only once the whole bucket fits, so a failed seed leaves nothing
            // marked.
            for (std::size_t k = 0; k < bucket.size(); ++k) {
                taken[slots[k]] = true;
                slotOf[bucket[k]] = slots[k];
            }
            redirect[b] = static_cast<std::int32_t>(seed);
            break;
        }
    }
    return true;
}

// An image of the parts of its index and its resources' bytes.
std::vector<unsigned char> assemble(const std::vector<std::int32_t>& redirect, const std::vector<std::uint32_t>& offsets,
                                    const std::vector<unsigned char>& locations, const std::vector<unsigned char>& strings,
                                    const std::vector<unsigned char>& data)
{
    // Lays out the header, then the redirect and offset tables of four bytes per slot, then
    // locations, strings and data back to back; readImage finds each part from the header's
    // counts.
    std::vector<unsigned char> image;
    const auto n = static_cast<std::uint32_t>(offsets.size());
    // Version and flags are fixed, and the resource count and slot count are both n.
    for (const std::uint32_t word : {imageMagic, 0x00010000u, 0u, n, n, static_cast<std::uint32_t>(locations.size()),
                                     static_cast<std::uint32_t>(strings.size())})
        append32(image, word);
    for (const std::int32_t r : redirect)
        append32(image, static_cast<std::uint32_t>(r));
    for (const std::uint32_t o : offsets)
        append32(image, o);
    image.insert(image.end(), locations.begin(), locations.end());
    image.insert(image.end(), strings.begin(), strings.end());
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

} // namespace

// Builds the name that is hashed for the redirect table, leaving out an empty parent or extension
// together with its separator: java.base, java/lang, Object, class gives
// "/java.base/java/lang/Object.class".
std::string fullName(const Resource& r)
{
    std::string name = "/" + r.module + "/";
    if (!r.parent.empty())
        name += r.parent + "/";
    name += r.base;
    if (!r.extension.empty())
        name += "." + r.extension;
    return name;
}

bool readImage(const std::string& path, std::vector<Resource>& out, std::string& error)
{
    const std::vector<unsigned char> b = readFile(path);
    // Fewer than 28 bytes cannot hold the header; a different first word rejects other formats and
    // the other byte order.
    if (b.size() < headerSize || le32(b.data()) != imageMagic) {
        error = "not a runtime image";
        return false;
    }
    const std::uint64_t slots = le32(&b[16]), locationsSize = le32(&b[20]), stringsSize = le32(&b[24]);
    // Computed in 64 bits, so counts near 2^32 in the header cannot wrap round and pass this
    // check.
    const std::uint64_t indexSize = headerSize + 8 * slots + locationsSize + stringsSize;
    if (indexSize > b.size()) {
        error = "index longer than the file";
        return false;
    }
    // The redirect table is not read; every slot is visited in turn.
    const unsigned char* offsets = &b[headerSize + 4 * slots];
    const unsigned char* locations = offsets + 4 * slots;
    const std::vector<unsigned char> strings(locations + locationsSize, locations + locationsSize + stringsSize);
    out.clear();
    for (std::uint64_t slot = 0; slot < slots; ++slot) {
        std::uint64_t value[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        // Attributes are read until an End byte or the end of the locations. A length that runs
        // past the end takes only the bytes that are there, kinds above 7 are dropped, and kinds
        // absent from a location stay zero.
        for (std::uint64_t at = le32(offsets + 4 * slot); at < locationsSize && locations[at] >> 3 != End;) {
            const unsigned kind = locations[at] >> 3, length = (locations[at] & 7u) + 1;
            std::uint64_t v = 0;
            for (unsigned i = 0; i < length && at + 1 + i < locationsSize; ++i)
                v = v << 8 | locations[at + 1 + i];
            if (kind < 8)
                value[kind] = v;
            at += 1 + length;
        }
        Resource r;
        r.module = stringAt(strings, value[Module]);
        // Locations without a module, and those of the image's own modules and packages folders,
        // are not resources; this also drops the pads that writeImage adds.
        if (r.module.empty() || r.module == "modules" || r.module == "packages")
            continue;
        r.parent = stringAt(strings, value[Parent]);
        r.base = stringAt(strings, value[Base]);
        r.extension = stringAt(strings, value[Extension]);
        r.compressed = value[Compressed];
        r.size = value[Uncompressed];
        // A resource occupies its compressed size when that is nonzero, otherwise its plain size.
        const std::uint64_t stored = r.compressed != 0 ? r.compressed : r.size;
        const std::uint64_t from = indexSize + value[Offset];
        // Written as a subtraction so that a huge stored size cannot overflow from + stored.
        if (from > b.size() || stored > b.size() - from) {
            error = "resource outside the file";
            return false;
        }
        r.stored.assign(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + stored));
        // Only the outermost compression header is looked at: its word at byte 20 is a string
        // offset naming the decompressor, which is kept as the first method.
        if (r.stored.size() >= resourceHeaderSize && le32(r.stored.data()) == resourceMagic)
            r.methods.push_back(stringAt(strings, le32(&r.stored[20])));
        out.push_back(std::move(r));
    }
    return true;
}

std::vector<unsigned char> writeImage(const std::vector<Resource>& given)
{
    // Where the names cannot all be placed, entries of the image's own folder of packages (which
    // readers pass over) are added until they can.
    std::vector<Resource> resources = given;
    std::vector<std::int32_t> redirect;
    std::vector<std::uint32_t> slotOf;
    // Each failure adds one pad and retries with all names; the pad's base carries the current
    // count, so no two pads share a name.
    while (!placeNames(
        static_cast<std::uint32_t>(resources.size()),
        [&](std::uint32_t i, std::uint32_t seed) { return hashOf(fullName(resources[i]), seed); }, redirect, slotOf)) {
        Resource pad;
        pad.module = "packages";
        pad.base = "pad" + std::to_string(resources.size());
        resources.push_back(pad);
    }
    Strings strings;

    std::vector<unsigned char> locations{0}; // offset 0: a location without attributes
    std::vector<std::uint32_t> offsets(resources.size(), 0);
    std::vector<unsigned char> data;
    // Resources are written in the order given, each location pointing at the resource's bytes in
    // the data area.
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        std::vector<unsigned char> stored = r.stored;
        // The outermost compression header names its decompressor in this image's strings.
        if (!r.methods.empty() && stored.size() >= resourceHeaderSize && le32(stored.data()) == resourceMagic)
            put32(stored, 20, strings.add(r.methods.front()));
        // Offsets are indexed by the slot placeNames chose, not by the resource's index, so a
        // lookup through the redirect table reaches this location.
        offsets[slotOf[i]] = static_cast<std::uint32_t>(locations.size());
        appendAttribute(locations, Module, strings.add(r.module));
        appendAttribute(locations, Parent, strings.add(r.parent));
        appendAttribute(locations, Base, strings.add(r.base));
        appendAttribute(locations, Extension, strings.add(r.extension));
        // Relative to the start of the data area; readImage adds the index size.
        appendAttribute(locations, Offset, data.size());
        appendAttribute(locations, Compressed, r.compressed);
        appendAttribute(locations, Uncompressed, r.size);
        locations.push_back(End);
        data.insert(data.end(), stored.begin(), stored.end());
    }
    return assemble(redirect, offsets, locations, strings.bytes, data);
}

void compressOnce(Resource& r, const std::string& method)
{
    // The header that becomes the inner one names its decompressor where writeImage will not
    // see it: "zip" stands where every image written here has it.
    if (!r.methods.empty() && r.methods.front() == "zip" && r.stored.size() >= resourceHeaderSize &&
        le32(r.stored.data()) == resourceMagic)
        put32(r.stored, 20, zipOffset);
    std::vector<unsigned char> payload = r.stored;
    // Only zip compresses; any other method keeps the payload byte for byte, so it can name a
    // decompressor without changing the content.
    if (method == "zip") {
        // compressBound gives zlib's worst-case output size; the buffer is then shrunk to what
        // compress wrote.
        uLongf length = compressBound(static_cast<uLong>(r.stored.size()));
        payload.resize(length);
        compress(payload.data(), &length, r.stored.data(), static_cast<uLong>(r.stored.size()));
        payload.resize(length);
    }
    // The header holds the magic, payload size, size before this step, decompressor name offset, a
    // zero word, then a byte that is 1 only for a resource's first compression: 4 + 8 + 8 + 4 + 4
    // + 1 = 29 bytes.
    std::vector<unsigned char> stored;
    append32(stored, resourceMagic);
    append64(stored, payload.size());
    append64(stored, r.stored.size());
    append32(stored, method == "zip" ? zipOffset : 0); // any other name: entered by writeImage
    append32(stored, 0);
    stored.push_back(r.methods.empty() ? 1 : 0);
    stored.insert(stored.end(), payload.begin(), payload.end());
    r.stored.swap(stored);
    // Counts the header too, since readImage copies that many bytes; size stays the plain size of
    // the resource.
    r.compressed = r.stored.size();
    // methods runs from the outside in, so front() is always the newest header.
    r.methods.insert(r.methods.begin(), method);
}

// sound must hold at least the 28-byte header; the slot count and the location and string sizes
// are taken from it to find each part.
std::vector<Damaged> damagedImages(const std::vector<unsigned char>& sound, const std::vector<Resource>& resources)
{
    std::vector<Damaged> out;
    const auto add = [&](const std::string& name, std::vector<unsigned char> bytes) {
        out.push_back(Damaged{name, std::move(bytes)});
    };
    const std::uint64_t slots = le32(&sound[16]), locationsSize = le32(&sound[20]), stringsSize = le32(&sound[24]);
    // Part boundaries as assemble lays them out: redirects after the header, offsets after slots ×
    // 4 bytes, then locations, strings and the end of the index.
    const std::uint64_t redirects = headerSize, offsets = redirects + 4 * slots, locations = offsets + 4 * slots,
                        strings = locations + locationsSize, indexEnd = strings + stringsSize;

    // Cut at every part of the index and in the resources.
    for (const std::uint64_t at : {std::uint64_t{0}, std::uint64_t{4}, std::uint64_t{27}, redirects + 2, offsets + 6,
                                   locations + locationsSize / 2, strings + 3, indexEnd, indexEnd + 1000,
                                   static_cast<std::uint64_t>(sound.size() / 2), static_cast<std::uint64_t>(sound.size() - 1)})
        if (at <= sound.size())
            add("cut-" + std::to_string(at), std::vector<unsigned char>(sound.begin(), sound.begin() + static_cast<long>(at)));
    // Each count of the header far too large, too small or zero.
    const char* words[] = {"magic", "version", "flags", "count", "slots", "locations", "strings"};
    // Starts at 2, the flags word, because magic and version get their own cases below. Each image
    // sets one word to zero, one, the largest signed value, all ones, one more than the real value
    // or twice it.
    for (int w = 2; w < 7; ++w)
        for (const std::uint32_t v : {0u, 1u, 0x7fffffffu, 0xffffffffu, le32(&sound[4 * w]) + 1, le32(&sound[4 * w]) * 2}) {
            std::vector<unsigned char> b = sound;
            put32(b, 4 * w, v);
            add(std::string("header-") + words[w] + "-" + std::to_string(v), std::move(b));
        }
    // The other byte order, other formats.
    for (const std::uint32_t v : {0xDADAFECAu, 0xCAFEDADBu}) {
        std::vector<unsigned char> b = sound;
        put32(b, 0, v);
        add("magic-" + std::to_string(v), std::move(b));
    }
    {
        std::vector<unsigned char> b = sound;
        // Every header word, the magic included, is byte-reversed.
        for (int w = 0; w < 7; ++w) {
            const std::uint32_t v = le32(&sound[4 * w]);
            put32(b, 4 * w, __builtin_bswap32(v));
        }
        add("big-endian-header", std::move(b));
    }
    for (const std::uint32_t v : {0x00020000u, 0u, 0x00010001u, 0xffffffffu}) {
        std::vector<unsigned char> b = sound;
        put32(b, 4, v);
        add("version-" + std::to_string(v), std::move(b));
    }
    // Location offsets and redirects outside, or all pointing at one place.
    for (const std::uint64_t slot : {std::uint64_t{0}, slots / 2, slots - 1})
        for (const std::uint32_t v : {static_cast<std::uint32_t>(locationsSize), static_cast<std::uint32_t>(locationsSize - 1),
                                      0xffffffffu, 0u}) {
            std::vector<unsigned char> b = sound;
            put32(b, offsets + 4 * slot, v);
            add("offset-" + std::to_string(slot) + "-" + std::to_string(v), std::move(b));
        }
    {
        std::vector<unsigned char> b = sound;
        for (std::uint64_t slot = 0; slot < slots; ++slot)
            put32(b, offsets + 4 * slot, le32(&sound[offsets]));
        add("every-slot-one-location", std::move(b));
    }
    for (const std::uint32_t v : {0u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
        std::vector<unsigned char> b = sound;
        // Every third redirect, starting at slot 0, gets the same value: zero, the largest and
        // smallest signed values, and -1.
        for (std::uint64_t slot = 0; slot < slots; slot += 3)
            put32(b, redirects + 4 * slot, v);
        add("redirects-" + std::to_string(v), std::move(b));
    }
    // Bytes flipped in each part of the index and in the resources, at places a seeded walk picks.
    std::uint32_t seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    const struct {
        const char* part;
        std::uint64_t from, to;
    } parts[] = {{"redirects", redirects, offsets}, {"offsets", offsets, locations}, {"locations", locations, strings},
                 {"strings", strings, indexEnd},    {"data", indexEnd, sound.size()}};
    for (const auto& part : parts)
        for (int k = 0; k < 8 && part.to > part.from; ++k) {
            std::vector<unsigned char> b = sound;
            const std::uint64_t at = part.from + next() % (part.to - part.from);
            // XOR with a value from 1 to 255 always changes the byte.
            b[at] ^= static_cast<unsigned char>(1 + next() % 255);
            add(std::string("flip-") + part.part + "-" + std::to_string(at), std::move(b));
        }
    for (int k = 0; k < 8; ++k) {
        std::vector<unsigned char> b = sound;
        for (int i = 0; i < 64; ++i)
            b[headerSize + next() % (indexEnd - headerSize)] = static_cast<unsigned char>(next());
        add("scrambled-index-" + std::to_string(k), std::move(b));
    }

    // Images written anew from the resources, each damaged in one way.
    if (resources.empty())
        return out;
    // The damaged resource is java/lang/Object where present, otherwise the first resource.
    const auto objectAt = std::find_if(resources.begin(), resources.end(), [](const Resource& r) {
        return r.parent == "java/lang" && r.base == "Object" && r.extension == "class";
    });
    const std::size_t object = objectAt == resources.end() ? 0 : static_cast<std::size_t>(objectAt - resources.begin());
    // Each variant changes a copy of the resources and writes it anew, so the other resources stay
    // sound.
    const auto variant = [&](const std::string& name, auto change) {
        std::vector<Resource> copy = resources;
        change(copy);
        add(name, writeImage(copy));
    };
    // Uses sharedParentImage to build 4000 names under one parent of 40000 characters.
    add("long-shared-parent", sharedParentImage(4000, 40000));
    variant("object-garbage", [&](std::vector<Resource>& rs) {
        for (unsigned char& c : rs[object].stored)
            c = 0x5A;
    });
    variant("object-size-lies", [&](std::vector<Resource>& rs) { rs[object].size += 7; });
    // An uncompressed Object is wrapped in a header naming compact-cp with its bytes unchanged; a
    // compressed one has its outer method renamed, which writeImage then enters into the strings.
    variant("object-string-sharing", [&](std::vector<Resource>& rs) {
        if (rs[object].methods.empty())
            compressOnce(rs[object], "compact-cp");
        else
            rs[object].methods.front() = "compact-cp";
    });
    // Twelve zip headers, each wrapped around the previous one.
    variant("object-stacked-deep", [&](std::vector<Resource>& rs) {
        for (int i = 0; i < 12; ++i)
            compressOnce(rs[object], "zip");
    });
    variant("object-stacked-two", [&](std::vector<Resource>& rs) {
        compressOnce(rs[object], "zip");
        compressOnce(rs[object], "zip");
    });
    variant("object-header-size-lies", [&](std::vector<Resource>& rs) {
        compressOnce(rs[object], "zip");
        // Bytes 12 to 19 hold the size before compression: the low word becomes 0x7fffffff and the
        // high word zero, so the header claims far more than the payload holds.
        put32(rs[object].stored, 12, 0x7fffffffu);
        put32(rs[object].stored, 16, 0);
    });
    variant("object-inflates-to-garbage", [&](std::vector<Resource>& rs) {
        compressOnce(rs[object], "zip");
        // Every byte after the header is changed, so the header stays readable while the zlib
        // stream does not.
        for (std::size_t i = resourceHeaderSize; i < rs[object].stored.size(); ++i)
            rs[object].stored[i] ^= 0x33;
    });
    // 2^40 - 1, which appendAttribute writes in five bytes.
    variant("object-huge", [&](std::vector<Resource>& rs) { rs[object].size = 0xffffffffffull; });
    variant("object-unknown-method", [&](std::vector<Resource>& rs) {
        compressOnce(rs[object], "zip");
        // writeImage enters this name, which no decompressor has, into the strings and the header.
        rs[object].methods.front() = "no-such-method";
    });
    // An image of no resources at all; placeNames with zero names succeeds at once.
    variant("no-resources", [&](std::vector<Resource>& rs) { rs.clear(); });
    return out;
}

// Builds an image of names C0.class to C{n-1}.class, all in java.base under a parent of
// parentLength 'p' characters, with no data. Their offset and sizes are zero and so are omitted.
std::vector<unsigned char> sharedParentImage(std::size_t locations, std::size_t parentLength)
{
    // Written here rather than through writeImage: the resources' names would take as much
    // memory in the test as they would in the reader. The hash of the names' common beginning
    // is taken once per seed.
    const std::string parent(parentLength, 'p');
    std::map<std::uint32_t, std::uint32_t> prefixState;
    // prefixState maps each seed to the hash state after "/java.base/", the parent and "/".
    // Because hashOn carries its state on, finishing with the rest of the name gives the value
    // hashOf(fullName(...), seed) would.
    const auto hash = [&](std::uint32_t i, std::uint32_t seed) {
        auto known = prefixState.find(seed);
        if (known == prefixState.end())
            known = prefixState.emplace(seed, hashOn(hashOn(seed, "/java.base/" + parent), "/")).first;
        return hashOn(known->second, "C" + std::to_string(i) + ".class") & 0x7fffffffu;
    };
    const auto n = static_cast<std::uint32_t>(locations);
    std::vector<std::int32_t> redirect;
    std::vector<std::uint32_t> slotOf;
    if (!placeNames(n, hash, redirect, slotOf))
        return std::vector<unsigned char>(); // (not met with the counts the tests take)
    Strings strings;
    // The module, parent and extension texts are entered once, and every location points at them.
    const std::uint32_t module = strings.add("java.base"), parentAt = strings.add(parent), extension = strings.add("class");
    std::vector<unsigned char> locationBytes{0};
    std::vector<std::uint32_t> offsets(n, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        offsets[slotOf[i]] = static_cast<std::uint32_t>(locationBytes.size());
        appendAttribute(locationBytes, Module, module);
        appendAttribute(locationBytes, Parent, parentAt);
        appendAttribute(locationBytes, Base, strings.add("C" + std::to_string(i)));
        appendAttribute(locationBytes, Extension, extension);
        locationBytes.push_back(End);
    }
    return assemble(redirect, offsets, locationBytes, strings.bytes, {});
}

// Reads a whole image and keeps only six small classes, in the order the image holds them; an
// image with none of them is an error.
bool readSmallImage(const std::string& path, std::vector<Resource>& out, std::string& error)
{
    static const char* const kept[] = {"java/lang/Object", "java/lang/Runnable", "java/lang/AutoCloseable",
                                       "java/io/Serializable", "java/lang/Comparable", "java/lang/Iterable"};
    std::vector<Resource> all;
    if (!readImage(path, all, error))
        return false;
    out.clear();
    for (Resource& r : all)
        for (const char* name : kept)
            if (r.extension == "class" && r.parent + "/" + r.base == name)
                out.push_back(std::move(r));
    if (out.empty())
        error = "none of the classes of a small image";
    return !out.empty();
}

// Replaces any existing file; a failure to open or write is not reported.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A missing or unreadable file gives an empty vector, which readImage rejects as not a runtime
// image.
std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace imageforge
