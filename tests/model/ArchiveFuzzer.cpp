// libFuzzer target of the archive reader: any bytes, as a JAR or as a module archive, are
// listed and every entry read without a crash, a hang or a read outside the data; a damaged
// archive answers with its reason.
#include "ArchiveReader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string scratchPath(const char* suffix)
{
    // Temporary files go where the tests' go: TMPDIR, else /tmp.
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    return std::string(dir) + "/archive_fuzz_" + std::to_string(getpid()) + suffix;
}

void exercise(const std::string& path)
{
    // The reader keeps an index per file by its size and time; the file changes every run.
    archive::clearIndexCache();
    std::vector<std::string> names;
    std::string error;
    const bool listed = archive::listEntries(path, names, error);
    if (!listed && error.empty())
        __builtin_trap(); // a failure must say why
    std::vector<unsigned char> bytes;
    std::size_t read = 0;
    for (const std::string& name : names) {
        if (++read > 64)
            break;
        const archive::ReadResult read = archive::readEntry(path, name, bytes, error);
        if (read == archive::ReadResult::Corrupt && error.empty())
            __builtin_trap();
        // A head no longer than asked, the whole entry's first bytes.
        const std::vector<unsigned char> whole = bytes;
        const archive::ReadResult head = archive::readEntryHead(path, name, 16, bytes, error);
        if ((head == archive::ReadResult::Corrupt && error.empty()) ||
            (head == archive::ReadResult::Ok && bytes.size() > 16) ||
            (head == archive::ReadResult::Ok && read == archive::ReadResult::Ok &&
             (bytes.size() != std::min<std::size_t>(16, whole.size()) ||
              !std::equal(bytes.begin(), bytes.end(), whole.begin()))))
            __builtin_trap();
    }
    archive::readEntry(path, "a/B.class", bytes, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The same bytes as a plain archive and as a module archive (a ZIP after a 4-byte header).
    for (const char* suffix : {".jar", ".jmod"}) {
        const std::string path = scratchPath(suffix);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        exercise(path);
        std::remove(path.c_str());
    }
    archive::clearIndexCache();
    return 0;
}
