// Test support: where a file (a shared library) is mapped into this process, read from
// /proc/self/maps.
#pragma once
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace testsupport {

// The lowest and highest address of file's mappings, or {0, 0} when it is not mapped.
inline std::pair<std::uintptr_t, std::uintptr_t> mappedRange(const std::string& file) {
    char real[PATH_MAX];
    const std::string name = ::realpath(file.c_str(), real) != nullptr ? std::string(real) : file;
    std::ifstream maps("/proc/self/maps");
    std::pair<std::uintptr_t, std::uintptr_t> range{0, 0};
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos || line.compare(slash, std::string::npos, name) != 0)
            continue;
        std::uintptr_t from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &from, &to) != 2)
            continue;
        range.first = range.first == 0 ? from : std::min(range.first, from);
        range.second = std::max(range.second, to);
    }
    return range;
}

} // namespace testsupport
