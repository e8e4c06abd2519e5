#include "win32/registry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace win32 {
namespace {

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            const unsigned char x = static_cast<unsigned char>(foldCase(a[i]));
            const unsigned char y = static_cast<unsigned char>(foldCase(b[i]));
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key {
    std::string name;
    std::map<std::string, std::unique_ptr<Key>, CaseLess> subkeys;
    std::map<std::string, Value, CaseLess> values;
};

const char* const rootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                 "HKEY_USERS"};
constexpr int rootCount = 4;
constexpr int machineRoot = 2;

struct Handle {
    int root;
    std::vector<std::string> path;
    REGSAM access;
};

constexpr REGSAM writeRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE_ACCESS |
                               0x00040000 /* WRITE_DAC */ | 0x00080000 /* WRITE_OWNER */;

class Store {
public:
    std::mutex mutex;
    Key roots[rootCount];
    std::map<std::uintptr_t, Handle> handles;
    std::uintptr_t nextHandle = 0x1000;
    bool machineReadOnly = false;
    bool fileBacked = false;
    bool configured = false;
    std::string filePath;

    Store() { reset(); }

    void reset() {
        for (int i = 0; i < rootCount; ++i) {
            roots[i].subkeys.clear();
            roots[i].values.clear();
            roots[i].name = rootNames[i];
        }
    }

    void configureDefault() {
        handles.clear();
        reset();
        const char* env = std::getenv("NUVIX_REGISTRY");
        fileBacked = env && *env;
        filePath = fileBacked ? env : "";
        configured = true;
    }

    // Before every call: the file is the truth when the store is file-backed.
    void begin() {
        if (!configured) configureDefault();
        if (!fileBacked) return;
        reset();
        std::ifstream in(filePath, std::ios::binary);
        if (!in) return;
        std::stringstream ss;
        ss << in.rdbuf();
        parse(ss.str());
    }

    // False when the file could not be written: the change did not happen.
    bool commit() {
        if (!fileBacked) return true;
        const std::string tmp = filePath + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            if (!out) return false;
            out << format();
            out.flush();
            if (!out) {
                out.close();
                std::remove(tmp.c_str());
                return false;
            }
        }
        if (std::rename(tmp.c_str(), filePath.c_str()) != 0) {
            std::remove(tmp.c_str());
            return false;
        }
        return true;
    }

    bool resolveHandle(HKEY key, Handle& h) const {
        const auto v = reinterpret_cast<std::uintptr_t>(key);
        if (v >= 0x80000000u && v < 0x80000000u + rootCount) {
            h.root = int(v - 0x80000000u);
            h.path.clear();
            h.access = KEY_ALL_ACCESS;
            if (h.root == machineRoot && machineReadOnly) h.access = KEY_READ;
            return true;
        }
        auto it = handles.find(v);
        if (it == handles.end()) return false;
        h = it->second;
        return true;
    }

    Key* find(int root, const std::vector<std::string>& path) {
        Key* k = &roots[root];
        for (const auto& part : path) {
            auto it = k->subkeys.find(part);
            if (it == k->subkeys.end()) return nullptr;
            k = it->second.get();
        }
        return k;
    }

    HKEY newHandle(const Handle& h) {
        const std::uintptr_t id = nextHandle++;
        handles[id] = h;
        return reinterpret_cast<HKEY>(id);
    }

    std::string format();
    void parse(const std::string& text);
};

Store& store() {
    static Store s;
    return s;
}

std::vector<std::string> splitPath(const char* subKey) {
    std::vector<std::string> parts;
    if (!subKey) return parts;
    std::string cur;
    for (const char* p = subKey; *p; ++p) {
        if (*p == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// ---- ".reg" text ---------------------------------------------------------------------

// A name that the text file cannot hold: a line break would split its line.
bool breaksLine(const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; }

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string hexBytes(const std::vector<BYTE>& data) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", data[i]);
        if (i) out += ',';
        out += buf;
    }
    return out;
}

std::string formatValue(const Value& v) {
    std::string line = v.name.empty() ? "@" : quote(v.name);
    line += '=';
    const auto& d = v.data;
    const bool terminated = !d.empty() && d.back() == 0 &&
                            std::memchr(d.data(), 0, d.size() - 1) == nullptr;
    // A line break inside a quoted string would end the line: such text goes as hex(1) bytes,
    // which read back the same, instead of leaving its tail to be read as keys and values.
    const bool singleLine = std::memchr(d.data(), '\n', d.size()) == nullptr &&
                            std::memchr(d.data(), '\r', d.size()) == nullptr;
    if (v.type == REG_SZ && terminated && singleLine) {
        line += quote(std::string(d.begin(), d.end() - 1));
    } else if (v.type == REG_DWORD && d.size() == 4) {
        char buf[16];
        const DWORD x = DWORD(d[0]) | DWORD(d[1]) << 8 | DWORD(d[2]) << 16 | DWORD(d[3]) << 24;
        std::snprintf(buf, sizeof buf, "dword:%08x", x);
        line += buf;
    } else if (v.type == REG_BINARY) {
        line += "hex:" + hexBytes(d);
    } else {
        char buf[24];
        std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
        line += buf + hexBytes(d);
    }
    return line + "\n";
}

void formatKey(const Key& k, const std::string& path, bool isRoot, std::string& out) {
    if (!isRoot || !k.values.empty()) {
        out += "\n[" + path + "]\n";
        for (const auto& v : k.values) out += formatValue(v.second);
    }
    for (const auto& sub : k.subkeys) formatKey(*sub.second, path + "\\" + sub.second->name, false, out);
}

std::string Store::format() {
    std::string out = "Windows Registry Editor Version 5.00\n";
    for (int i = 0; i < rootCount; ++i) formatKey(roots[i], rootNames[i], true, out);
    return out;
}

// Reads a quoted string at text[pos] (pos at the opening quote); pos ends after the closing one.
bool readQuoted(const std::string& text, size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '\\' && pos + 1 < text.size()) {
            out += text[++pos];
        } else if (c == '"') {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

bool readHex(const std::string& s, std::vector<BYTE>& out) {
    out.clear();
    std::string digits;
    for (char c : s) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\\' || c == '\r' || c == '\n') {
            if (!digits.empty()) {
                out.push_back(BYTE(std::strtoul(digits.c_str(), nullptr, 16)));
                digits.clear();
            }
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
            if (digits.size() > 2) return false;
        } else {
            return false;
        }
    }
    if (!digits.empty()) out.push_back(BYTE(std::strtoul(digits.c_str(), nullptr, 16)));
    return true;
}

void Store::parse(const std::string& text) {
    // Join continuation lines (a hex list ending in a backslash goes on on the next line).
    std::vector<std::string> lines;
    std::string cur;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!cur.empty()) {
            size_t b = line.find_first_not_of(" \t");
            line = b == std::string::npos ? std::string() : line.substr(b);
        }
        if (!line.empty() && line.back() == '\\' &&
            (!cur.empty() || line.find("=hex") != std::string::npos)) {
            cur += line.substr(0, line.size() - 1);
            continue;
        }
        lines.push_back(cur + line);
        cur.clear();
    }
    if (!cur.empty()) lines.push_back(cur);

    Key* current = nullptr;
    for (const auto& l : lines) {
        if (l.empty() || l[0] == ';') continue;
        if (l[0] == '[') {
            current = nullptr;
            const size_t end = l.rfind(']');
            if (end == std::string::npos) continue;
            auto parts = splitPath(l.substr(1, end - 1).c_str());
            if (parts.empty()) continue;
            int root = -1;
            for (int i = 0; i < rootCount; ++i)
                if (!CaseLess()(parts[0], rootNames[i]) && !CaseLess()(rootNames[i], parts[0])) root = i;
            if (root < 0) continue;
            Key* k = &roots[root];
            for (size_t i = 1; i < parts.size(); ++i) {
                auto& slot = k->subkeys[parts[i]];
                if (!slot) {
                    slot = std::make_unique<Key>();
                    slot->name = parts[i];
                }
                k = slot.get();
            }
            current = k;
            continue;
        }
        if (!current) continue;
        Value v;
        size_t pos = 0;
        if (l[0] == '@') {
            pos = 1;
        } else if (!readQuoted(l, pos, v.name)) {
            continue;
        }
        if (pos >= l.size() || l[pos] != '=') continue;
        const std::string rest = l.substr(pos + 1);
        if (!rest.empty() && rest[0] == '"') {
            size_t p = 0;
            std::string s;
            if (!readQuoted(rest, p, s)) continue;
            v.type = REG_SZ;
            v.data.assign(s.begin(), s.end());
            v.data.push_back(0);
        } else if (rest.compare(0, 6, "dword:") == 0) {
            const DWORD x = DWORD(std::strtoul(rest.c_str() + 6, nullptr, 16));
            v.type = REG_DWORD;
            v.data = {BYTE(x), BYTE(x >> 8), BYTE(x >> 16), BYTE(x >> 24)};
        } else if (rest.compare(0, 4, "hex:") == 0) {
            v.type = REG_BINARY;
            if (!readHex(rest.substr(4), v.data)) continue;
        } else if (rest.compare(0, 4, "hex(") == 0) {
            const size_t close = rest.find("):");
            if (close == std::string::npos) continue;
            v.type = DWORD(std::strtoul(rest.c_str() + 4, nullptr, 16));
            if (!readHex(rest.substr(close + 2), v.data)) continue;
        } else {
            continue;
        }
        current->values[v.name] = std::move(v);
    }
}

// Runs one call under the lock with the file loaded; writes the file back when it changed.
template <class F>
LONG run(bool modifies, F&& f) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.begin();
    LONG rc = f(s);
    if (modifies && rc == ERROR_SUCCESS && !s.commit()) rc = ERROR_ACCESS_DENIED;
    return rc;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        for (auto& p : splitPath(subKey)) h.path.push_back(p);
        if (!s.find(h.root, h.path)) return ERROR_FILE_NOT_FOUND;
        if (h.root == machineRoot && s.machineReadOnly && (access & writeRights))
            return ERROR_ACCESS_DENIED;
        h.access = access;
        *result = s.newHandle(h);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM access,
                     const SECURITY_ATTRIBUTES*, HKEY* result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const LONG rc = run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        const auto parts = splitPath(subKey);
        if (s.fileBacked)
            for (const auto& p : parts)
                if (breaksLine(p)) return ERROR_INVALID_PARAMETER;
        // Whether the whole path exists decides between opening and creating.
        Key* probe = k;
        for (const auto& p : parts) {
            auto it = probe->subkeys.find(p);
            probe = it == probe->subkeys.end() ? nullptr : it->second.get();
            if (!probe) break;
        }
        const bool exists = probe != nullptr;
        const bool roMachine = h.root == machineRoot && s.machineReadOnly;
        if (!exists && (roMachine || !(h.access & KEY_CREATE_SUB_KEY))) return ERROR_ACCESS_DENIED;
        if (roMachine && (access & writeRights)) return ERROR_ACCESS_DENIED;
        for (const auto& p : parts) {
            auto& slot = k->subkeys[p];
            if (!slot) {
                slot = std::make_unique<Key>();
                slot->name = p;
            }
            k = slot.get();
            h.path.push_back(p);
        }
        if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        h.access = access;
        *result = s.newHandle(h);
        return ERROR_SUCCESS;
    });
    // A key that could not be saved was not created: no handle to it stays open.
    if (rc != ERROR_SUCCESS && *result) {
        RegCloseKey(*result);
        *result = nullptr;
    }
    return rc;
}

LONG RegCloseKey(HKEY key) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto v = reinterpret_cast<std::uintptr_t>(key);
    if (v >= 0x80000000u && v < 0x80000000u + rootCount) return ERROR_SUCCESS;
    return s.handles.erase(v) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        auto it = k->values.find(valueName ? valueName : "");
        if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
        const Value& v = it->second;
        if (type) *type = v.type;
        const DWORD size = DWORD(v.data.size());
        if (!data) {
            if (dataSize) *dataSize = size;
            return ERROR_SUCCESS;
        }
        if (*dataSize < size) {
            *dataSize = size;
            return ERROR_MORE_DATA;
        }
        if (size) std::memcpy(data, v.data.data(), size);
        *dataSize = size;
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    return run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
        if (h.root == machineRoot && s.machineReadOnly) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        Value v;
        v.name = valueName ? valueName : "";
        if (s.fileBacked && breaksLine(v.name)) return ERROR_INVALID_PARAMETER;
        v.type = type;
        if (dataSize) v.data.assign(data, data + dataSize);
        k->values[v.name] = std::move(v);
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char*, DWORD*,
                   FILETIME* lastWrite) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
        auto it = k->subkeys.begin();
        std::advance(it, index);
        const std::string& n = it->second->name;
        if (n.size() + 1 > *nameSize) return ERROR_MORE_DATA;
        std::memcpy(name, n.c_str(), n.size() + 1);
        *nameSize = DWORD(n.size());
        if (lastWrite) *lastWrite = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD* type,
                   BYTE* data, DWORD* dataSize) {
    if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
        auto it = k->values.begin();
        std::advance(it, index);
        const Value& v = it->second;
        if (v.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
        std::memcpy(name, v.name.c_str(), v.name.size() + 1);
        *nameSize = DWORD(v.name.size());
        if (type) *type = v.type;
        if (data) {
            if (*dataSize < v.data.size()) {
                *dataSize = DWORD(v.data.size());
                return ERROR_MORE_DATA;
            }
            if (!v.data.empty()) std::memcpy(data, v.data.data(), v.data.size());
        }
        if (dataSize) *dataSize = DWORD(v.data.size());
        return ERROR_SUCCESS;
    });
}

LONG RegQueryInfoKeyA(HKEY key, DWORD* subKeys, DWORD* values) {
    return run(false, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        if (subKeys) *subKeys = DWORD(k->subkeys.size());
        if (values) *values = DWORD(k->values.size());
        return ERROR_SUCCESS;
    });
}

namespace {
LONG deleteKey(HKEY key, const char* subKey, bool tree) {
    return run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (h.root == machineRoot && s.machineReadOnly) return ERROR_ACCESS_DENIED;
        const auto parts = splitPath(subKey);
        auto full = h.path;
        full.insert(full.end(), parts.begin(), parts.end());
        Key* target = s.find(h.root, full);
        if (!target) return ERROR_FILE_NOT_FOUND;
        if (full.empty()) {
            // A root cannot go; deleting its tree empties it.
            if (!tree) return ERROR_ACCESS_DENIED;
            target->subkeys.clear();
            target->values.clear();
            return ERROR_SUCCESS;
        }
        if (!tree && !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
        if (tree && parts.empty()) {
            target->subkeys.clear();
            target->values.clear();
            return ERROR_SUCCESS;
        }
        auto parentPath = full;
        parentPath.pop_back();
        s.find(h.root, parentPath)->subkeys.erase(full.back());
        return ERROR_SUCCESS;
    });
}
} // namespace

LONG RegDeleteKeyA(HKEY key, const char* subKey) { return deleteKey(key, subKey, false); }
LONG RegDeleteTreeA(HKEY key, const char* subKey) { return deleteKey(key, subKey, true); }

LONG RegDeleteValueA(HKEY key, const char* valueName) {
    return run(true, [&](Store& s) -> LONG {
        Handle h;
        if (!s.resolveHandle(key, h)) return ERROR_INVALID_HANDLE;
        if (!(h.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
        if (h.root == machineRoot && s.machineReadOnly) return ERROR_ACCESS_DENIED;
        Key* k = s.find(h.root, h.path);
        if (!k) return ERROR_KEY_DELETED;
        return k->values.erase(valueName ? valueName : "") ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

namespace registry {

void useMemoryStore() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.handles.clear();
    s.reset();
    s.fileBacked = false;
    s.filePath.clear();
    s.configured = true;
}

void useFileStore(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.handles.clear();
    s.reset();
    s.fileBacked = true;
    s.filePath = path;
    s.configured = true;
}

void useDefaultStore() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.configureDefault();
}

void setMachineReadOnly(bool readOnly) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.machineReadOnly = readOnly;
}

std::string exportText() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.begin();
    return s.format();
}

std::string storeDescription() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.configured) s.configureDefault();
    if (!s.fileBacked) {
        const char* env = std::getenv("NUVIX_REGISTRY");
        return env && *env ? std::string("the in-memory registry") : std::string("the in-memory registry (NUVIX_REGISTRY is not set)");
    }
    std::ifstream probe(s.filePath);
    return "the registry file " + s.filePath + (probe ? "" : ", which does not exist");
}

bool importText(const std::string& text) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.configured) s.configureDefault();
    s.reset();
    s.parse(text);
    return s.commit();
}

} // namespace registry
} // namespace win32
