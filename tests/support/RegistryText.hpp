// Test support: registry fixtures written and compared as the ".reg" text that the registry
// stand-in reads and exports. Include only in tests that link platform_win32.
#pragma once
#include <string>

#include "win32/registry.h"

namespace testsupport::reg {

inline std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// ASCII text as UTF-16LE bytes, without a byte order mark (exports put one before it).
inline std::string utf16le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// A key and its values as a ".reg" file writes them.
inline std::string key(const std::string& path, const std::string& values = std::string()) {
    return "[" + path + "]\n" + values;
}

// A REG_SZ value line.
inline std::string sz(const std::string& name, const std::string& value) { return quoted(name) + "=" + quoted(value) + "\n"; }

// Replaces the in-memory store's contents with the keys given.
inline void load(const std::string& keys) {
    win32::registry::useMemoryStore();
    win32::registry::importText("Windows Registry Editor Version 5.00\n\n" + keys);
}

// The keys at and below path as the store holds them, each as key() writes it.
inline std::string exported(const std::string& path) {
    const std::string text = win32::registry::exportText();
    std::string out;
    size_t pos = 0;
    while ((pos = text.find("\n[", pos)) != std::string::npos) {
        const size_t start = pos + 1;
        const size_t close = text.find("]\n", start);
        size_t next = text.find("\n[", close);
        if (next == std::string::npos) next = text.size();
        const std::string name = text.substr(start + 1, close - start - 1);
        if (name == path || name.compare(0, path.size() + 1, path + "\\") == 0)
            out += text.substr(start, next - start);
        pos = next;
    }
    return out;
}

} // namespace testsupport::reg
