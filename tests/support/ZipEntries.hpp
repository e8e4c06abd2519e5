// Test support: the entries of a ZIP archive (a JAR, or a module archive after its header),
// read fully into memory.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

struct ZipEntry {
    std::string name;
    std::vector<unsigned char> bytes;
};

// Reads every entry whose name ends with `suffix` (all entries when empty). Throws
// std::runtime_error when the archive cannot be read.
std::vector<ZipEntry> readZipEntries(const std::string& path, const std::string& suffix = ".class");

// java.base of the JDK the build uses.
std::string javaBaseModule();

// The whole file (named apart from FileText.hpp's text reader: one name for both would let the
// linker take either for the other).
std::vector<unsigned char> readFileBytes(const std::string& path);

} // namespace testsupport
