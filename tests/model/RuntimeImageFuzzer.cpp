// libFuzzer target of the runtime image reader: any bytes as a JDK's lib/modules are indexed,
// listed whole and module by module, and every entry read, without a crash, a hang or a read
// outside the data; an image or an entry that cannot be read answers with its reason.
#include "ArchiveReader.hpp"
#include "RuntimeImage.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string scratchHome()
{
    // Temporary files go where the tests' go: TMPDIR, else /tmp.
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    static const std::string home = std::string(dir) + "/image_fuzz_" + std::to_string(getpid());
    ::mkdir(home.c_str(), 0755);
    ::mkdir((home + "/lib").c_str(), 0755);
    // The folders go with the process.
    std::atexit([] {
        ::rmdir((home + "/lib").c_str());
        ::rmdir(home.c_str());
    });
    return home;
}

void exercise(const std::string& image)
{
    // The reader keeps an image by its size and time; the file changes every run.
    archive::clearIndexCache();
    std::vector<std::string> modules, names;
    std::string error;
    if (!runtimeimage::listModules(image, modules, error)) {
        if (error.empty())
            __builtin_trap(); // a refusal must say why
        return;
    }
    std::vector<unsigned char> bytes;
    std::size_t read = 0;
    for (const std::string& module : modules) {
        if (!archive::listEntries(image + "/" + module, names, error) && error.empty())
            __builtin_trap();
        for (const std::string& name : names) {
            if (++read > 64)
                break;
            if (archive::readEntry(image + "/" + module, name, bytes, error) == archive::ReadResult::Corrupt &&
                error.empty())
                __builtin_trap();
        }
    }
    if (!archive::listEntries(image, names, error) && error.empty())
        __builtin_trap();
    archive::readEntry(image, "java/lang/Object.class", bytes, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string home = scratchHome();
    const std::string image = home + "/lib/modules";
    FILE* f = std::fopen(image.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    exercise(image);
    std::remove(image.c_str());
    archive::clearIndexCache();
    return 0;
}
