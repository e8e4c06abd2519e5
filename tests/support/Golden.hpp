// Test support: generated texts held against golden files under the source tree. Run the tests
// with PROXY_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change of generated
// text, and read the diff before committing it.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "FileText.hpp"

namespace testsupport {

// Compares text with the file folder/name, or writes it there when rewriting (the folder and
// its parents made as needed).
inline void expectGolden(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    if (std::getenv("PROXY_UPDATE_GOLDEN") != nullptr) {
        for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
            mkdir(folder.substr(0, slash).c_str(), 0755);
        mkdir(folder.c_str(), 0755);
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(std::ifstream(path).good()) << "no golden file " << path;
    EXPECT_EQ(text, readFile(path)) << "differs from " << path;
}

} // namespace testsupport
