// Makes runtime images (lib/modules) for tests: small ones from the resources of an image that
// jlink made (the fuzzer's seeds), and damaged ones of many kinds (the tests of a reader that
// must refuse them with their reason, quickly and within little memory).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace imageforge {

// One resource as an image stores it: its compression headers and compressed bytes kept.
struct Resource {
    std::string module, parent, base, extension;
    std::vector<unsigned char> stored;
    std::uint64_t compressed = 0; // 0: stored as it is
    std::uint64_t size = 0;
    // The decompressor's name of each compression header found in `stored` (outermost
    // first), which the image's strings hold and which the writer enters in the new strings.
    std::vector<std::string> methods;
};

// The full name by which an image's redirect table finds a resource.
std::string fullName(const Resource& r);

// Every resource of an image (without the image's own /modules and /packages folders); false
// with the reason when the image cannot be read.
bool readImage(const std::string& path, std::vector<Resource>& out, std::string& error);

// The resources of java.lang.Object and of a few small classes that need nothing else, from an
// image that holds java.base: enough for a JDK home of one class path entry.
bool readSmallImage(const std::string& path, std::vector<Resource>& out, std::string& error);

// The bytes of an image that holds the resources, with a redirect table that finds each.
std::vector<unsigned char> writeImage(const std::vector<Resource>& resources);

// A resource stored behind one more compression header of `method` (deflated with zlib when it
// is "zip"; the bytes kept as they are otherwise).
void compressOnce(Resource& r, const std::string& method);

// Named damaged images made from the bytes of a sound one and from its resources.
struct Damaged {
    std::string name;
    std::vector<unsigned char> bytes;
};
std::vector<Damaged> damagedImages(const std::vector<unsigned char>& sound, const std::vector<Resource>& resources);

// An image of so many empty classes of java.base in one package whose name is so long: a
// small file, sound but for that, whose names come to locations times that length.
std::vector<unsigned char> sharedParentImage(std::size_t locations, std::size_t parentLength);

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> readFile(const std::string& path);

} // namespace imageforge
