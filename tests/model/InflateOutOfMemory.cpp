// A program of its own (its malloc stands in for the C library's): zlib that cannot get memory
// must be told as "out of memory", not as a damaged archive entry or image resource. Only the
// allocations that zlib itself makes are failed; everything else is served as usual.
//
//   inflate_out_of_memory JAR ENTRY ZIP_IMAGE     exit 0 when every case says what it should
#include "ArchiveReader.hpp"

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Which of zlib's allocations fail: none, all, or its first (the state of the reader's inflate)
// and every window (the 32 KiB that inflate takes at its first output).
enum class Fail { None, All, Window };
Fail failing = Fail::None;
int zlibAllocations = 0;
std::uintptr_t zlibStart = 0, zlibEnd = 0;

int findZlib(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, "/libz.so") == nullptr)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || !(p.p_flags & PF_X))
            continue;
        zlibStart = info->dlpi_addr + p.p_vaddr;
        zlibEnd = zlibStart + p.p_memsz;
    }
    return 1;
}

using MallocFn = void* (*)(size_t);
MallocFn realMalloc = nullptr;

} // namespace

// Not instrumented for ThreadSanitizer: its runtime allocates while it sets itself up, before
// instrumented code may run, and this malloc is then the one it gets.
extern "C" __attribute__((no_sanitize_thread)) void* malloc(size_t size)
{
    if (realMalloc == nullptr)
        realMalloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
    if (failing != Fail::None) {
        const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
        if (caller >= zlibStart && caller < zlibEnd &&
            (failing == Fail::All || zlibAllocations++ == 0 || size >= 32768))
            return nullptr;
    }
    return realMalloc(size);
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: inflate_out_of_memory JAR ENTRY ZIP_IMAGE\n");
        return 2;
    }
    dl_iterate_phdr(findZlib, nullptr);
    if (zlibStart == 0) {
        std::fprintf(stderr, "zlib is not loaded as a shared library\n");
        return 2;
    }
    const std::string jar = argv[1], entry = argv[2], image = argv[3];
    struct Case {
        const char* what;
        std::string archive, entry;
        Fail fail;
    } const cases[] = {
        {"archive entry, zlib without any memory", jar, entry, Fail::All},
        {"archive entry, zlib without memory for its window", jar, entry, Fail::Window},
        {"image resource, zlib without any memory", image, "java/lang/Object.class", Fail::All},
    };
    int failures = 0;
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        std::string error;
        archive::clearIndexCache();
        // Indexed first with memory, as a run that meets scarce memory later has it.
        archive::ReadResult r = archive::readEntry(c.archive, c.entry, bytes, error);
        if (r != archive::ReadResult::Ok) {
            std::fprintf(stderr, "%s: not read even with memory: %s\n", c.what, error.c_str());
            ++failures;
            continue;
        }
        bytes.clear();
        zlibAllocations = 0;
        failing = c.fail;
        r = archive::readEntry(c.archive, c.entry, bytes, error);
        failing = Fail::None;
        const bool right = r == archive::ReadResult::Corrupt && error == archive::outOfMemory && bytes.empty();
        std::printf("%s: %s\n", c.what, error.c_str());
        if (!right) {
            std::fprintf(stderr, "%s: told as \"%s\", not \"%s\"\n", c.what, error.c_str(), archive::outOfMemory);
            ++failures;
        }
        // Memory back: read as before.
        if (archive::readEntry(c.archive, c.entry, bytes, error) != archive::ReadResult::Ok) {
            std::fprintf(stderr, "%s: not read once memory is back: %s\n", c.what, error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
