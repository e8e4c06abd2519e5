#include "RuntimeImage.hpp"

#include "JdkLayout.hpp"
#include "files/descriptors.h"
#include "files/file_kind.h"
#include "text/shown.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace runtimeimage {
using archive::asciiLower;
using archive::le32;
using archive::le64;
namespace {

// The image's layout: a header of seven 32-bit words (magic, version, flags, resource count,
// table length, size of the location attributes, size of the strings), then the redirect table
// and the location offsets (one 32-bit word each per table slot), the location attributes and
// the strings; the resources follow this index, each at its offset from the index's end. Words
// are in the byte order of the JDK's platform, which the magic tells.
constexpr std::uint32_t imageMagic = 0xCAFEDADA;
constexpr std::size_t headerSize = 7 * 4;
// A location is a run of attributes, each a byte (kind << 3 | length - 1) and that many bytes
// of big-endian value, ended by kind 0.
enum Attribute { End = 0, Module = 1, Parent = 2, Base = 3, Extension = 4, Offset = 5, Compressed = 6, Uncompressed = 7 };
// A compressed resource begins with a header of its own: magic, the compressed and the
// uncompressed size (64 bits each), the offsets of the decompressor's name and of its
// configuration in the strings, and a byte that marks the last of stacked compressions.
constexpr std::uint32_t resourceMagic = 0xCAFEFAFA;
constexpr std::size_t resourceHeaderSize = 4 + 8 + 8 + 4 + 4 + 1;
// An index larger than this is no JDK's (theirs are under 2 MiB).
constexpr std::uint64_t largestIndex = 256u * 1024u * 1024u;
// The names of a JDK's resources take little more than its index (parents, extensions and
// modules are texts that many locations share). Damaged locations can share one long text
// thousands of times over, which would make the reader hold gigabytes for a small file: past
// this many times the index's bytes the image is refused.
constexpr std::uint64_t namesPerIndexByte = 8;
constexpr std::uint64_t smallestNamesBound = 64u * 1024u;
// jlink stacks at most two compressions; more layers than this is no image's.
constexpr unsigned deepestCompression = 4;

// The hash by which the index's redirect table leads from a resource's full name
// (/module/parent/base.extension) to its slot; `seed` is the table's value for the second try.
constexpr std::uint32_t hashPrime = 0x01000193;
struct NameHash {
    std::uint32_t value;
    explicit NameHash(std::uint32_t seed = hashPrime) : value(seed) {}
    NameHash& add(std::string_view text)
    {
        for (const char c : text)
            value = (value * hashPrime) ^ static_cast<unsigned char>(c);
        return *this;
    }
    std::uint32_t get() const { return value & 0x7fffffffu; }
};

// The hash of a resource's full name under `seed`.
std::uint32_t hashName(std::string_view module, std::string_view parent, std::string_view base,
                       std::string_view extension, std::uint32_t seed)
{
    NameHash h(seed);
    if (!module.empty())
        h.add("/").add(module).add("/");
    if (!parent.empty())
        h.add(parent).add("/");
    h.add(base);
    if (!extension.empty())
        h.add(".").add(extension);
    return h.get();
}

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// True when the text is made of whole UTF-8 sequences (surrogates allowed, as Java's modified
// UTF-8 writes characters beyond 16 bits): jlink writes no other names.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

bool readFully(int fd, void* to, std::size_t size, std::uint64_t at)
{
    auto* p = static_cast<unsigned char*>(to);
    while (size > 0) {
        const ssize_t n = archive::readAt(fd, p, size, static_cast<off_t>(at));
        if (n <= 0)
            return false;
        p += n;
        at += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Resource {
    std::uint32_t module = 0;      // index into Image::modules
    std::uint32_t name = 0;        // its path inside the module: offset in Image::names ...
    std::uint32_t nameLength = 0;  // ... and length
    std::uint64_t offset = 0;      // from the end of the index
    std::uint64_t compressed = 0;  // 0: stored as it is
    std::uint64_t size = 0;
};

// One image, read once and then only read from; its file is kept open as archives' are (see
// archive::OpenFiles), and opened again when it was closed.
struct Image final : archive::KeptFile {
    // Open while the image is being read and while kept; guarded by cacheMutex.
    std::shared_ptr<archive::Descriptor> file;
    // The errno of a file that is there but could not be opened (too many open files, no
    // permission): a passing state, so the image is read afresh at its next use.
    int openErrno = 0;
    off_t size = -1;
    long long mtimeNs = 0;
    unsigned checked = 0;
    std::string problem; // why it cannot be read; empty when it can
    std::uint64_t dataStart = 0;
    std::vector<char> strings;
    std::vector<std::string> modules;     // sorted
    std::vector<Resource> resources;      // by module, then name
    std::unordered_map<std::string, std::uint32_t> moduleIndex;
    // Every resource's name, one after the other (one allocation for all), and the same
    // lower-cased, for lookups.
    std::string names, lowerNames;
    // Lower-cased name -> the first resource of that name (in module order); the others follow
    // through sameName (noMore ends the chain).
    std::unordered_map<std::string_view, std::uint32_t> byName;
    std::vector<std::uint32_t> sameName;
    static constexpr std::uint32_t noMore = 0xffffffffu;

    std::string_view nameOf(const Resource& r) const { return std::string_view(names).substr(r.name, r.nameLength); }

    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    void closeKept() override { file.reset(); }
};

// The text at `offset` of the strings; false when it does not end inside them.
bool stringAt(const std::vector<char>& strings, std::uint64_t offset, std::string_view& out)
{
    if (offset >= strings.size())
        return false;
    const char* start = strings.data() + offset;
    const void* end = std::memchr(start, 0, strings.size() - offset);
    if (end == nullptr)
        return false;
    out = std::string_view(start, static_cast<std::size_t>(static_cast<const char*>(end) - start));
    return true;
}

bool stringAt(const std::vector<char>& strings, std::uint64_t offset, std::string& out)
{
    std::string_view view;
    if (!stringAt(strings, offset, view))
        return false;
    out.assign(view);
    return true;
}

// Reads the header and the index and checks every location in it; sets `problem` otherwise.
void readIndex(Image& image, const std::string& path)
{
    const auto damaged = [&](const std::string& why) { image.problem = "damaged runtime image: " + why; };
    unsigned char header[headerSize];
    if (static_cast<std::uint64_t>(image.size) < headerSize || !readFully(image.file->fd, header, headerSize, 0)) {
        image.problem = "not a runtime image (shorter than an image's header)";
        return;
    }
    const std::uint32_t magic = le32(header);
    if (magic != imageMagic) {
        image.problem = magic == 0xDADAFECA ? "a runtime image of the other byte order, which is not read here"
                                            : "not a runtime image (no image header)";
        return;
    }
    const std::uint32_t version = le32(header + 4);
    if (version >> 16 != 1) {
        image.problem = "a runtime image of format " + std::to_string(version >> 16) + "." +
                        std::to_string(version & 0xffff) + ", which is not read here (format 1 is)";
        return;
    }
    const std::uint64_t slots = le32(header + 16);
    const std::uint64_t locationsSize = le32(header + 20);
    const std::uint64_t stringsSize = le32(header + 24);
    const std::uint64_t indexSize = headerSize + 8 * slots + locationsSize + stringsSize;
    if (indexSize > static_cast<std::uint64_t>(image.size) || indexSize > largestIndex) {
        damaged("its index (" + std::to_string(indexSize) + " bytes) is longer than the file (" +
                std::to_string(image.size) + " bytes)");
        return;
    }
    std::vector<unsigned char> index(static_cast<std::size_t>(indexSize - headerSize));
    if (!index.empty() && !readFully(image.file->fd, index.data(), index.size(), headerSize)) {
        image.problem = std::string("its index cannot be read: ") + std::strerror(errno ? errno : EIO);
        return;
    }
    const unsigned char* redirects = index.data();
    const unsigned char* offsets = index.data() + 4 * slots;
    const unsigned char* locations = offsets + 4 * slots;
    image.strings.assign(reinterpret_cast<const char*>(locations + locationsSize),
                         reinterpret_cast<const char*>(locations + locationsSize + stringsSize));
    image.dataStart = indexSize;
    const std::uint64_t dataSize = static_cast<std::uint64_t>(image.size) - indexSize;

    // Modules by the offset of their name, numbered as met; renumbered in name order below.
    std::unordered_map<std::uint64_t, std::uint32_t> moduleAt;
    const std::uint64_t namesBound = std::max(smallestNamesBound, namesPerIndexByte * indexSize);
    image.names.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(slots * 40, namesBound)));
    image.resources.reserve(static_cast<std::size_t>(slots));
    std::vector<std::string> metModules;
    std::string_view module, parent, base, extension;
    for (std::uint64_t slot = 0; slot < slots; ++slot) {
        std::uint64_t at = le32(offsets + 4 * slot);
        std::uint64_t value[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (;;) {
            if (at >= locationsSize) {
                damaged("location " + std::to_string(slot) + " runs past the end of the locations");
                return;
            }
            const unsigned char head = locations[at];
            const unsigned kind = head >> 3;
            if (kind == End)
                break;
            const unsigned length = (head & 7u) + 1;
            if (kind > Uncompressed || at + 1 + length > locationsSize) {
                damaged("location " + std::to_string(slot) + " is not a location");
                return;
            }
            std::uint64_t v = 0;
            for (unsigned i = 0; i < length; ++i)
                v = v << 8 | locations[at + 1 + i];
            value[kind] = v;
            at += 1 + length;
        }
        if (!stringAt(image.strings, value[Module], module) || !stringAt(image.strings, value[Parent], parent) ||
            !stringAt(image.strings, value[Base], base) || !stringAt(image.strings, value[Extension], extension)) {
            damaged("location " + std::to_string(slot) + " names a text outside the strings");
            return;
        }
        // The redirect table must lead from the location's name back to its slot, as it does in
        // every image jlink writes: a location or a text that was damaged does not. (Names
        // beyond ASCII are hashed by jlink in an encoding of its own: they are only checked to
        // be text.)
        if (!isUtf8(module) || !isUtf8(parent) || !isUtf8(base) || !isUtf8(extension)) {
            damaged("location " + std::to_string(slot) + " names a text that is not UTF-8");
            return;
        }
        if (isAscii(module) && isAscii(parent) && isAscii(base) && isAscii(extension)) {
            const std::uint32_t first = hashName(module, parent, base, extension, hashPrime);
            const std::int32_t redirect = static_cast<std::int32_t>(le32(redirects + 4 * (first % slots)));
            const std::uint64_t led = redirect < 0   ? static_cast<std::uint64_t>(-1 - static_cast<std::int64_t>(redirect))
                                      : redirect > 0 ? hashName(module, parent, base, extension,
                                                                static_cast<std::uint32_t>(redirect)) % slots
                                                     : slots;
            if (led != slot) {
                damaged("location " + std::to_string(slot) + " (" +
                        text::shownName("/" + std::string(module) + "/" + std::string(parent) +
                                        (parent.empty() ? "" : "/") + std::string(base) +
                                        (extension.empty() ? "" : ".") + std::string(extension)) +
                        ") is not where its index leads");
                return;
            }
        }
        // The image's own folders of modules and packages are no module's resources.
        if (module.empty() || module == "modules" || module == "packages")
            continue;
        const std::uint64_t nameLength = (parent.empty() ? 0 : parent.size() + 1) + base.size() +
                                         (extension.empty() ? 0 : extension.size() + 1);
        if (image.names.size() + nameLength > namesBound) {
            damaged("the names of its locations come to more than " + std::to_string(namesBound) +
                    " bytes, " + std::to_string(namesPerIndexByte) + " times its index (" + std::to_string(indexSize) +
                    " bytes): its locations share texts as no image does");
            return;
        }
        Resource r;
        r.name = static_cast<std::uint32_t>(image.names.size());
        if (!parent.empty())
            image.names.append(parent).append(1, '/');
        image.names.append(base);
        if (!extension.empty())
            image.names.append(1, '.').append(extension);
        r.nameLength = static_cast<std::uint32_t>(image.names.size() - r.name);
        r.offset = value[Offset];
        r.compressed = value[Compressed];
        r.size = value[Uncompressed];
        const std::uint64_t stored = r.compressed != 0 ? r.compressed : r.size;
        if (r.offset > dataSize || stored > dataSize - r.offset) {
            damaged(text::shownName("/" + std::string(module) + "/" + image.names.substr(r.name)) +
                    " ends past the end of the file (cut short?)");
            return;
        }
        auto known = moduleAt.emplace(value[Module], static_cast<std::uint32_t>(metModules.size()));
        if (known.second)
            metModules.emplace_back(module);
        r.module = known.first->second;
        image.resources.push_back(std::move(r));
    }
    // Modules in name order, and their resources by module and name.
    std::vector<std::uint32_t> order(metModules.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return metModules[a] < metModules[b]; });
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        // Two modules of one name (two offsets of equal texts) are one module.
        if (image.moduleIndex.emplace(metModules[order[i]], static_cast<std::uint32_t>(image.modules.size())).second)
            image.modules.push_back(metModules[order[i]]);
    }
    for (Resource& r : image.resources)
        r.module = image.moduleIndex.at(metModules[r.module]);
    std::sort(image.resources.begin(), image.resources.end(), [&image](const Resource& a, const Resource& b) {
        return a.module != b.module ? a.module < b.module : image.nameOf(a) < image.nameOf(b);
    });
    image.lowerNames = asciiLower(image.names);
    image.sameName.assign(image.resources.size(), Image::noMore);
    image.byName.reserve(image.resources.size());
    for (std::uint32_t i = 0; i < image.resources.size(); ++i) {
        const Resource& r = image.resources[i];
        auto entered = image.byName.emplace(std::string_view(image.lowerNames).substr(r.name, r.nameLength), i);
        if (entered.second)
            continue;
        std::uint32_t last = entered.first->second;
        while (image.sameName[last] != Image::noMore)
            last = image.sameName[last];
        image.sameName[last] = i;
    }
    if (image.modules.empty())
        image.problem = "a runtime image without modules";
}

std::mutex cacheMutex;
std::unordered_map<std::string, std::shared_ptr<Image>> images;
// Exactly the images with an open file.
archive::OpenFiles kept(cacheMutex);
unsigned generation = 1;

// Opens the image's file (the lock held); false, with openErrno or the problem set, when it
// cannot be opened or is no file. `size` and `mtimeNs` receive those of the file opened.
bool openImage(Image& image, const std::string& path, off_t& size, long long& mtimeNs)
{
    // Without blocking: a FIFO would wait for a writer before it could be found to be no file
    // (regular files ignore the flag).
    const int fd = kept.open(path, true, O_NONBLOCK);
    if (fd < 0) {
        image.openErrno = errno;
        image.problem = nuvix::files::systemReason(errno);
        return false;
    }
    auto file = std::make_shared<archive::Descriptor>(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        image.problem = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        image.problem = nuvix::files::notRegularFile(st.st_mode);
        return false;
    }
    size = st.st_size;
    mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    image.file = std::move(file);
    return true;
}

// A new record of the image at path, its index read (the lock held: images are few).
std::shared_ptr<Image> build(const std::string& path)
{
    auto image = std::make_shared<Image>();
    if (!openImage(*image, path, image->size, image->mtimeNs))
        return image;
    readIndex(*image, path);
    // An image that cannot be read is not read from: its file goes.
    if (image->problem.empty())
        kept.opened(image.get());
    else
        image->file.reset();
    return image;
}

void forget(std::unordered_map<std::string, std::shared_ptr<Image>>::iterator it)
{
    kept.closed(it->second.get());
    images.erase(it);
}

// The image at path, read afresh when the file changed, with its file open (`file`, null when
// the image has a problem).
std::shared_ptr<const Image> imageAt(const std::string& path, std::shared_ptr<const archive::Descriptor>* file = nullptr)
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto it = images.find(path);
    if (it != images.end() && it->second->checked != generation) {
        off_t size = -1;
        long long mtime = 0;
        const bool regular = archive::statFile(path, size, mtime);
        if (!regular || size != it->second->size || mtime != it->second->mtimeNs)
            forget(it), it = images.end();
        else
            it->second->checked = generation;
    }
    if (it != images.end() && it->second->problem.empty() && !it->second->file) {
        // Closed since it was read: opened again, when it is still the file indexed.
        Image& image = *it->second;
        off_t size = -1;
        long long mtime = 0;
        auto reopened = std::make_shared<Image>();
        if (openImage(*reopened, path, size, mtime) && size == image.size && mtime == image.mtimeNs) {
            image.file = std::move(reopened->file);
            kept.opened(&image);
        } else if (reopened->openErrno != 0) {
            // Its index stays for the next try.
            if (file != nullptr)
                file->reset();
            return reopened;
        } else {
            forget(it), it = images.end();
        }
    }
    if (it == images.end()) {
        std::shared_ptr<Image> fresh = build(path);
        fresh->checked = generation;
        // A file that could not be opened is tried again at its next use.
        if (fresh->openErrno != 0) {
            if (file != nullptr)
                file->reset();
            return fresh;
        }
        it = images.insert_or_assign(path, std::move(fresh)).first;
    } else {
        kept.used(it->second.get());
    }
    if (file != nullptr)
        *file = it->second->file;
    return it->second;
}

// The image and the module a path names; false, with the reason, when it cannot be read or
// has no such module. `module` is -1 for the whole image.
bool resolve(const std::string& path, std::shared_ptr<const Image>& image, long& module, std::string& error,
             std::shared_ptr<const archive::Descriptor>* file = nullptr)
{
    std::string imagePath, moduleName;
    if (!nuvix::jdk::splitImagePath(path, imagePath, moduleName)) {
        error = "not a runtime image";
        return false;
    }
    image = imageAt(imagePath, file);
    if (!image->problem.empty()) {
        error = image->problem;
        return false;
    }
    module = -1;
    if (!moduleName.empty()) {
        auto m = image->moduleIndex.find(moduleName);
        if (m == image->moduleIndex.end()) {
            error = "the runtime image " + imagePath + " has no module " + text::shownName(moduleName);
            return false;
        }
        module = static_cast<long>(m->second);
    }
    return true;
}

// Undoes the compressions of a resource read from the image, the last one first.
bool decompress(const Image& image, std::vector<unsigned char>& bytes, std::uint64_t expected, std::string& error)
{
    for (unsigned layers = 0; bytes.size() >= resourceHeaderSize && le32(bytes.data()) == resourceMagic; ++layers) {
        if (layers == deepestCompression) {
            error = "damaged compressed resource (compressed more than " + std::to_string(deepestCompression) +
                    " times over)";
            return false;
        }
        const unsigned char* h = bytes.data();
        const std::uint64_t size = le64(h + 4);
        const std::uint64_t uncompressed = le64(h + 12);
        std::string method;
        if (!stringAt(image.strings, le32(h + 20), method) || size != bytes.size() - resourceHeaderSize ||
            uncompressed > archive::maxEntrySize) {
            error = "damaged compressed resource";
            return false;
        }
        if (method != "zip") {
            error = "compressed by \"" + text::shownName(method) + "\", which is not read here (an image that jlink made "
                    "without compression or with zip compression is)";
            return false;
        }
        std::vector<unsigned char> out(static_cast<std::size_t>(uncompressed));
        uLongf length = static_cast<uLongf>(out.size());
        const int rc = ::uncompress(out.empty() ? nullptr : out.data(), &length, h + resourceHeaderSize,
                                    static_cast<uLong>(size));
        if (rc == Z_MEM_ERROR) {
            error = archive::outOfMemory;
            return false;
        }
        if (rc != Z_OK || length != out.size()) {
            error = "damaged compressed resource (it does not inflate)";
            return false;
        }
        bytes.swap(out);
    }
    if (bytes.size() != expected) {
        error = "resource of " + std::to_string(bytes.size()) + " bytes where " + std::to_string(expected) +
                " are stated";
        return false;
    }
    return true;
}

} // namespace

bool isImagePath(const std::string& path)
{
    std::string image, module;
    return nuvix::jdk::splitImagePath(path, image, module);
}

archive::ReadResult readEntry(const std::string& path, const std::string& name, std::vector<unsigned char>& bytes,
                              std::string& error)
{
    error.clear();
    std::shared_ptr<const Image> image;
    long module = -1;
    std::string why;
    std::shared_ptr<const archive::Descriptor> file;
    if (!resolve(path, image, module, why, &file)) {
        if (image && image->openErrno != 0) {
            error = "the runtime image cannot be opened: " + why;
            return archive::ReadResult::Unopened;
        }
        return archive::ReadResult::NoArchive;
    }
    const std::string lower = asciiLower(name);
    auto it = image->byName.find(std::string_view(lower));
    if (it == image->byName.end())
        return archive::ReadResult::NoEntry;
    const Resource* found = nullptr;
    for (std::uint32_t i = it->second; i != Image::noMore; i = image->sameName[i])
        if (module < 0 || image->resources[i].module == static_cast<std::uint32_t>(module)) {
            found = &image->resources[i];
            break;
        }
    if (found == nullptr)
        return archive::ReadResult::NoEntry;
    const std::uint64_t stored = found->compressed != 0 ? found->compressed : found->size;
    if (found->size > archive::maxEntrySize || stored > archive::maxEntrySize) {
        error = "entry too large (" + std::to_string(found->size) + " bytes)";
        return archive::ReadResult::Corrupt;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(stored));
    if (!data.empty() && !readFully(file->fd, data.data(), data.size(), image->dataStart + found->offset)) {
        error = "the resource cannot be read (the file is shorter than its index says)";
        return archive::ReadResult::Corrupt;
    }
    if (found->compressed != 0 && !decompress(*image, data, found->size, error))
        return archive::ReadResult::Corrupt;
    bytes.swap(data);
    return archive::ReadResult::Ok;
}

bool listEntries(const std::string& path, std::vector<std::string>& names, std::string& error)
{
    names.clear();
    error.clear();
    std::shared_ptr<const Image> image;
    long module = -1;
    if (!resolve(path, image, module, error))
        return false;
    if (module >= 0) {
        for (const Resource& r : image->resources)
            if (r.module == static_cast<std::uint32_t>(module))
                names.emplace_back(image->nameOf(r));
        return true;
    }
    for (std::uint32_t i = 0; i < image->resources.size(); ++i) {
        // Each name once: that of the module a lookup of the name finds.
        const Resource& r = image->resources[i];
        if (image->byName.at(std::string_view(image->lowerNames).substr(r.name, r.nameLength)) == i)
            names.emplace_back(image->nameOf(r));
    }
    return true;
}

bool listModules(const std::string& image, std::vector<std::string>& modules, std::string& error)
{
    modules.clear();
    error.clear();
    std::shared_ptr<const Image> read;
    long module = -1;
    if (!nuvix::jdk::isRuntimeImage(image)) {
        error = "not a runtime image";
        return false;
    }
    if (!resolve(image, read, module, error))
        return false;
    modules = read->modules;
    return true;
}

void index(const std::string& path)
{
    std::string image, module;
    if (nuvix::jdk::splitImagePath(path, image, module))
        imageAt(image);
}

void clearCache()
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    kept.closeAll();
    images.clear();
    ++generation;
}

void recheck()
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    ++generation;
}

std::size_t releaseOpenFiles()
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    return kept.closeAll();
}

} // namespace runtimeimage
