// Test support: a file's bytes as a string (empty when the file cannot be read), and every
// file of a folder with its bytes.
#pragma once
#include <dirent.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file of a folder (names starting with a dot left out) with its bytes, by name.
inline std::map<std::string, std::string> folderFiles(const std::string& folder) {
    std::map<std::string, std::string> out;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) {
        if (e->d_name[0] != '.')
            out[e->d_name] = readFile(folder + "/" + e->d_name);
    }
    if (d)
        closedir(d);
    return out;
}

} // namespace testsupport
