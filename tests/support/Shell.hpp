// Paths put into shell commands that tests run (std::system, popen): each as one word, whatever
// the folder's name holds (blanks, apostrophes, dollars), so that a build in such a folder runs
// the same commands on the same files.
#pragma once

#include <string>

// text between single quotes, each quote in it written as '\''.
inline std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Compiler options -I<folder>, each quoted, for folders joined by ":" (as the build passes them).
inline std::string includeOptions(const std::string& folders)
{
    std::string options;
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start)
            options += (options.empty() ? "-I" : " -I") + shellQuoted(folders.substr(start, end - start));
        start = end + 1;
    }
    return options;
}
