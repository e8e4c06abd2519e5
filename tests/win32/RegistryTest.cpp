// The registry stand-in: Win32 results and error codes, case-blind names, sorted enumeration,
// the read-only machine root, and the ".reg" text file that processes share.
#include <gtest/gtest.h>

#include "RegistryText.hpp"
#include "TempFolders.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Shell.hpp"
#include "win32/registry.h"

using namespace win32;

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        registry::setMachineReadOnly(false);
        registry::useMemoryStore();
    }
    void TearDown() override { registry::setMachineReadOnly(false); }

    HKEY create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                                 &key, &disposition));
        return key;
    }
    static void setString(HKEY key, const char* name, const std::string& value) {
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                                DWORD(value.size() + 1)));
    }
    static std::string getString(HKEY key, const char* name) {
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
            return "<missing>";
        return buffer;
    }
    static std::vector<std::string> subkeys(HKEY key) {
        std::vector<std::string> out;
        for (DWORD i = 0;; ++i) {
            char name[260];
            DWORD size = sizeof name;
            if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            EXPECT_EQ(std::strlen(name), size);
            out.push_back(name);
        }
        return out;
    }
};

} // namespace

TEST_F(Registry, CreateOpenQueryAndNamesWithoutCase) {
    HKEY key = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Product");
    setString(key, "JavaHome", "/opt/java");
    DWORD disposition = 0;
    HKEY again = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "software\\VENDOR\\product", 0, nullptr, 0, KEY_READ,
                                             nullptr, &again, &disposition));
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
    EXPECT_EQ("/opt/java", getString(again, "JAVAHOME"));
    RegCloseKey(again);
    RegCloseKey(key);

    HKEY opened = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vendor", 0, KEY_READ, &opened));
    EXPECT_EQ(std::vector<std::string>{"Product"}, subkeys(opened));
    HKEY sub = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(opened, "PRODUCT", 0, KEY_READ, &sub));
    EXPECT_EQ("/opt/java", getString(sub, "JavaHome"));
    RegCloseKey(sub);
    RegCloseKey(opened);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", 0, KEY_READ, &opened));
    EXPECT_EQ(nullptr, opened);
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(reinterpret_cast<HKEY>(0x1)));
}

TEST_F(Registry, QuerySizesAndTypes) {
    HKEY key = create(HKEY_CURRENT_USER, "Environment");
    setString(key, "JAVA_HOME", "/usr/lib/jvm/java");
    const DWORD number = 0x1F;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4));
    DWORD type = 0, size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "JAVA_HOME", nullptr, &type, nullptr, &size));
    EXPECT_EQ(REG_SZ, type);
    EXPECT_EQ(18u, size);   // with its terminating zero
    char small[4];
    size = sizeof small;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "JAVA_HOME", nullptr, &type, reinterpret_cast<BYTE*>(small), &size));
    EXPECT_EQ(18u, size);
    DWORD read = 0;
    size = sizeof read;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size));
    EXPECT_EQ(REG_DWORD, type);
    EXPECT_EQ(number, read);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "Nothing", nullptr, &type, nullptr, &size));

    char name[64];
    DWORD nameSize = sizeof name;
    BYTE data[64];
    DWORD dataSize = sizeof data;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, data, &dataSize));
    EXPECT_STREQ("Count", name);   // sorted without regard to case: Count before JAVA_HOME
    nameSize = sizeof name;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValueA(key, 1, name, &nameSize, nullptr, &type, nullptr, nullptr));
    EXPECT_STREQ("JAVA_HOME", name);
    nameSize = sizeof name;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValueA(key, 2, name, &nameSize, nullptr, &type, nullptr, nullptr));
    DWORD subKeys = 9, values = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKeyA(key, &subKeys, &values));
    EXPECT_EQ(0u, subKeys);
    EXPECT_EQ(2u, values);
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueA(key, "COUNT"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueA(key, "COUNT"));
    RegCloseKey(key);
}

TEST_F(Registry, EnumerationIsSortedWithoutCaseAndEndsCleanly) {
    HKEY key = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit");
    for (const char* v : {"1.4.2_05", "b", "1.4", "A", "17"}) RegCloseKey(create(key, v));
    EXPECT_EQ((std::vector<std::string>{"1.4", "1.4.2_05", "17", "A", "b"}), subkeys(key));
    char tiny[4];
    DWORD size = sizeof tiny;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyExA(key, 1, tiny, &size, nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(key);
}

// Enumerating by index steps on from the place the index before was found; keys added or
// removed on the way, there or elsewhere, are seen as an enumeration from the first would see them.
TEST_F(Registry, EnumerationByIndexSeesKeysAddedAndRemovedOnTheWay) {
    HKEY walk = create(HKEY_CURRENT_USER, "Software\\Walk");
    HKEY other = create(HKEY_CURRENT_USER, "Software\\Other");
    for (const char* name : {"b", "d", "f"}) RegCloseKey(create(walk, name));
    RegCloseKey(create(other, "x"));
    const auto at = [](HKEY key, DWORD index) {
        char name[260];
        DWORD size = sizeof name;
        return RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS
                   ? std::string(name)
                   : std::string("<end>");
    };
    EXPECT_EQ("b", at(walk, 0));
    EXPECT_EQ("d", at(walk, 1));
    RegCloseKey(create(walk, "A"));   // before the place reached: a b d f
    EXPECT_EQ("d", at(walk, 2));
    EXPECT_EQ("x", at(other, 0));
    EXPECT_EQ("f", at(walk, 3));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(walk, "b"));   // A d f
    EXPECT_EQ("<end>", at(walk, 3));
    EXPECT_EQ("f", at(walk, 2));
    EXPECT_EQ("A", at(walk, 0));
    RegCloseKey(create(other, "y"));
    EXPECT_EQ("d", at(walk, 1));
    RegCloseKey(walk);
    RegCloseKey(other);
}

TEST_F(Registry, AccessRightsOfHandles) {
    RegCloseKey(create(HKEY_LOCAL_MACHINE, "SOFTWARE\\X"));
    HKEY readOnly = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, KEY_READ, &readOnly));
    const BYTE v[] = {'a', 0};
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExA(readOnly, "v", 0, REG_SZ, v, 2));
    HKEY sub = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyExA(readOnly, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
    RegCloseKey(readOnly);
}

TEST_F(Registry, MachineRootReadOnlyForOrdinaryUsers) {
    HKEY key = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment");
    setString(key, "CurrentVersion", "1.4");
    RegCloseKey(key);
    registry::setMachineReadOnly(true);
    HKEY opened = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment",
                                                 0, KEY_READ | KEY_WRITE, &opened));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment",
                                           0, KEY_READ, &opened));
    EXPECT_EQ("1.4", getString(opened, "CurrentVersion"));
    RegCloseKey(opened);
    HKEY created = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, 0x2001F, nullptr,
                                                   &created, nullptr));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\BRIMOX"));
    // The user's own root stays writable.
    HKEY user = create(HKEY_CURRENT_USER, "Environment");
    setString(user, "JAVA_HOME", "/x");
    RegCloseKey(user);
}

TEST_F(Registry, DeletingKeys) {
    HKEY root = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\BRIMOX");
    RegCloseKey(create(root, "IBM\\Java2 Runtime Environment\\1.4"));
    HKEY stale = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(root, "IBM\\Java2 Runtime Environment", 0, KEY_READ, &stale));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyA(root, "IBM"));   // has subkeys
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeA(root, "IBM"));
    EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExA(stale, "CurrentVersion", nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(subkeys(root).empty());
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyA(root, "IBM"));
    RegCloseKey(create(root, "Leaf"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(root, "leaf"));
    RegCloseKey(stale);
    RegCloseKey(root);
}

TEST_F(Registry, TextFileSharedThroughTheEnvironment) {
    const std::string path = testsupport::programTempFolder() + "/registry-" + std::to_string(::getpid()) + ".reg";
    {
        std::ofstream out(path);
        out << "Windows Registry Editor Version 5.00\n\n"
               "; written by hand\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17]\n"
               "\"RuntimeLib\"=\"/usr/lib/jvm/x/lib/server/libjvm.so\"\n"
               "\"Quoted\"=\"a \\\"b\\\" c:\\\\d\"\n"
               "@=\"default\"\n"
               "\"Flags\"=dword:0000001f\n"
               "\"Blob\"=hex:01,02,\\\n"
               "  03\n"
               "\"Expand\"=hex(2):25,41,25,00\n";
    }
    setenv("NUVIX_REGISTRY", path.c_str(), 1);
    registry::useDefaultStore();
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Runtime Environment\\17", 0,
                                           KEY_ALL_ACCESS, &key));
    EXPECT_EQ("/usr/lib/jvm/x/lib/server/libjvm.so", getString(key, "RuntimeLib"));
    EXPECT_EQ("a \"b\" c:\\d", getString(key, "Quoted"));
    EXPECT_EQ("default", getString(key, ""));
    EXPECT_EQ("%A%", getString(key, "Expand"));
    BYTE blob[8];
    DWORD size = sizeof blob, type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Blob", nullptr, &type, blob, &size));
    EXPECT_EQ(REG_BINARY, type);
    EXPECT_EQ(3u, size);
    EXPECT_EQ(3, blob[2]);

    // Another writer changes the file: the next call sees it.
    {
        std::ofstream out(path, std::ios::app);
        out << "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment]\n\"CurrentVersion\"=\"17\"\n";
    }
    HKEY parent = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Runtime Environment", 0,
                                           KEY_READ, &parent));
    EXPECT_EQ("17", getString(parent, "CurrentVersion"));
    RegCloseKey(parent);

    // Writes land in the file as readable text, and read back alike.
    setString(key, "JavaHome", "/usr/lib/jvm/\xC3\xA9");
    RegCloseKey(key);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("\"JavaHome\"=\"/usr/lib/jvm/\xC3\xA9\"")) << text.str();
    EXPECT_NE(std::string::npos, text.str().find("\"Flags\"=dword:0000001f"));
    EXPECT_NE(std::string::npos, text.str().find("\"Quoted\"=\"a \\\"b\\\" c:\\\\d\""));
    // The comment above the changed key's section stays; the text reads back as the same store.
    EXPECT_EQ(0u, text.str().find("Windows Registry Editor Version 5.00\n\n; written by hand\n["));
    const std::string store = registry::exportText();
    registry::useMemoryStore();
    ASSERT_TRUE(registry::importText(text.str()));
    EXPECT_EQ(store, registry::exportText());
    unsetenv("NUVIX_REGISTRY");
    std::remove(path.c_str());
}

TEST_F(Registry, LineBreaksInTextStayInsideTheirValue) {
    const std::string path = testsupport::programTempFolder() + "/registry-breaks-" + std::to_string(::getpid()) + ".reg";
    std::remove(path.c_str());
    registry::useFileStore(path);
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Vendor");
    // Text that, written raw, would end its line and be read back as a key and a value.
    const std::string tricky = "first\n[HKEY_CURRENT_USER\\Injected]\n\"Planted\"=\"x\"\r\nlast";
    setString(key, "Text", tricky);
    EXPECT_EQ(tricky, getString(key, "Text"));
    HKEY injected = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_CURRENT_USER, "Injected", 0, KEY_READ, &injected));

    // A name with a line break has no form in the file: refused rather than lost.
    const std::string text = "v";
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExA(key, "a\nb", 0, REG_SZ,
                                                      reinterpret_cast<const BYTE*>(text.c_str()), 2));
    HKEY sub = nullptr;
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegCreateKeyExA(key, "x\r\ny", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
    EXPECT_EQ(nullptr, sub);
    EXPECT_EQ(std::vector<std::string>{}, subkeys(key));
    RegCloseKey(key);
    registry::useMemoryStore();
    std::remove(path.c_str());
}

TEST_F(Registry, ChangesThatCannotBeSavedFail) {
    // The file's folder does not exist: nothing can be written there.
    const std::string path = testsupport::programTempFolder() + "/no-such-folder-" + std::to_string(::getpid()) + "/r.reg";
    registry::useFileStore(path);
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_NE(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Lost", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    EXPECT_EQ(nullptr, key);
    HKEY root = HKEY_CURRENT_USER;
    const std::string text = "v";
    EXPECT_NE(ERROR_SUCCESS, RegSetValueExA(root, "Lost", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), 2));
    EXPECT_NE(ERROR_SUCCESS, RegDeleteTreeA(root, nullptr));
    EXPECT_FALSE(registry::importText("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"));
    registry::useMemoryStore();
}

namespace {

// A registry file of its own for each test, in a fresh folder.
class RegistryFile : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        dir = testsupport::makeTempFolder("regfile");
        path = dir + "/registry.reg";
    }
    void TearDown() override {
        registry::useMemoryStore();
        std::system(("chmod -R u+w " + shellQuoted(dir) + " && rm -rf " + shellQuoted(dir)).c_str());
        Registry::TearDown();
    }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.' || std::strlen(e->d_name) > 2) names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return n == "." || n == ".."; }),
                    names.end());
        return names;
    }
    LONG setValue(HKEY key, const char* name, const std::string& value) {
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
    }
    std::string dir;
    std::string path;
};

std::string repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

using testsupport::reg::utf16le;

} // namespace

TEST_F(RegistryFile, TwoWriterProcessesLoseNothingThatWasConfirmed) {
    registry::useFileStore(path);
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Shared"));
    constexpr int perWriter = 150;
    int pipes[2][2];
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(0, pipe(pipes[w]));
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            close(pipes[w][0]);
            registry::useFileStore(path);
            for (int i = 0; i < perWriter; ++i) {
                HKEY key = nullptr;
                if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr) != ERROR_SUCCESS)
                    continue;
                const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
                if (setValue(key, name.c_str(), name + " data") == ERROR_SUCCESS) {
                    const std::string confirmed = name + "\n";
                    if (::write(pipes[w][1], confirmed.data(), confirmed.size()) < 0) _exit(2);
                }
                RegCloseKey(key);
            }
            _exit(0);
        }
        close(pipes[w][1]);
    }
    std::vector<std::string> confirmed;
    for (int w = 0; w < 2; ++w) {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipes[w][0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
        close(pipes[w][0]);
        int status = 0;
        ASSERT_EQ(writers[w], waitpid(writers[w], &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) confirmed.push_back(line);
    }
    EXPECT_EQ(size_t(2 * perWriter), confirmed.size()) << "a writer waits for the other, it does not fail";
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key));
    for (const std::string& name : confirmed) EXPECT_EQ(name + " data", getString(key, name.c_str())) << name;
    RegCloseKey(key);
    EXPECT_EQ(std::vector<std::string>{"registry.reg"}, folder()) << "no temporary file is left";
}

TEST_F(RegistryFile, AFileNotUnderstoodIsReadButNeverRewritten) {
    const std::string good = "[HKEY_CURRENT_USER\\Software\\Known]\n\"Kept\"=\"yes\"\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    } const cases[] = {
        {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0", 12) + "\x03\x00>\x00", "line 1: a line that is neither a key nor a value"},
        {"an unknown line", "Windows Registry Editor Version 5.00\n\n" + good + "this is no registry line\n",
         "line 5: a line that is neither a key nor a value"},
        {"a value outside of a key", "Windows Registry Editor Version 5.00\n\"Loose\"=\"x\"\n" + good,
         "line 2: a value outside of any key"},
        {"a key deletion", good + "[-HKEY_CURRENT_USER\\Software\\Gone]\n", "line 3: the deletion of a key"},
        {"a value deletion", good + "\"Kept\"=-\n", "line 3: the deletion of a value"},
        {"a malformed dword", good + "\"N\"=dword:xyz\n", "line 3: a malformed dword value"},
        {"an unknown root", good + "[HKEY_NOWHERE\\X]\n", "line 3: the unknown root key HKEY_NOWHERE"},
        {"text after a string", good + "\"S\"=\"a\" trailing\n", "line 3: a malformed quoted value"},
        {"UTF-16 in big-endian order", "\xFE\xFF" + utf16le("Windows"), " is UTF-16 in big-endian order"},
        // No call could name these: the name would end at the NUL.
        {"a value name holding a NUL byte", good + std::string("\"a\0b\"=\"x\"\n", 10), "line 3: a value name holding a NUL byte"},
        {"a key name holding a NUL byte", good + std::string("[HKEY_CURRENT_USER\\a\0b]\n", 24),
         "line 3: a key name holding a NUL byte"},
        {"a value name holding a NUL unit in UTF-16", "\xFF\xFE" + utf16le(good + std::string("\"a\0b\"=\"x\"\n", 10)),
         "line 3: a value name holding a NUL byte"},
        {"a key nested deeper than Windows allows", good + "[HKEY_CURRENT_USER" + repeat("\\k", 513) + "]\n",
         "line 3: a key nested deeper than 512 levels"},
        {"a key name longer than Windows allows", good + "[HKEY_CURRENT_USER\\Software\\" + std::string(256, 'k') + "]\n",
         "line 3: a key name longer than 255 characters"},
        {"a value name longer than Windows allows", good + "\"" + std::string(16384, 'v') + "\"=\"x\"\n",
         "line 3: a value name longer than 16383 characters"},
        {"a value larger than the file may hold", good + "\"Big\"=hex:" + repeat("00,", 1024 * 1024) + "00\n",
         "line 3: a value larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, c.bytes);
        registry::useFileStore(path);
        // A line's problem follows the path after a comma, the whole file's as a sentence of its own.
        const std::string problem = path + (c.problem[0] == ' ' ? "" : ", ") + c.problem;
        EXPECT_EQ(0u, registry::storeProblem().find(problem)) << registry::storeProblem();
        HKEY root = HKEY_CURRENT_USER;
        EXPECT_EQ(ERROR_BADDB, setValue(root, "Added", "x"));
        EXPECT_EQ(0u, registry::lastRefusal().find(problem)) << registry::lastRefusal();
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_BADDB, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS,
                                               nullptr, &key, nullptr));
        EXPECT_EQ(nullptr, key);
        EXPECT_FALSE(registry::importText("[HKEY_CURRENT_USER\\A]\nnonsense\n"));
        EXPECT_EQ(c.bytes, read(path)) << "the file stays as it was";
        // What was understood is still read.
        if (c.bytes.find("Known") != std::string::npos) {
            ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Known", 0, KEY_READ, &key));
            EXPECT_EQ("yes", getString(key, "Kept"));
            RegCloseKey(key);
        }
    }
    // Understood in full again, the file takes changes.
    write(path, good);
    registry::useFileStore(path);
    EXPECT_EQ("", registry::storeProblem());
    HKEY root = HKEY_CURRENT_USER;
    EXPECT_EQ(ERROR_SUCCESS, setValue(root, "Added", "x"));
}

TEST_F(RegistryFile, UTF16ExportsAreReadAndWrittenBackInUTF16) {
    // As an export writes it: a byte order mark, CRLF line ends, strings in hex form as UTF-16.
    const std::string exported = "\xFF\xFE" + utf16le("Windows Registry Editor Version 5.00\r\n\r\n"
                                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17]\r\n"
                                                    "\"JavaHome\"=\"C:\\\\Java\\\\jre\"\r\n"
                                                    "\"Path\"=hex(2):25,00,4a,00,25,00,00,00\r\n"
                                                    "\"MicroVersion\"=dword:00000002\r\n");
    write(path, exported);
    registry::useFileStore(path);
    EXPECT_EQ("", registry::storeProblem());
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Runtime Environment\\17", 0,
                                           KEY_ALL_ACCESS, &key));
    EXPECT_EQ("C:\\Java\\jre", getString(key, "JavaHome"));
    EXPECT_EQ("%J%", getString(key, "Path"));
    ASSERT_EQ(ERROR_SUCCESS, setValue(key, "RuntimeLib", "C:\\Java\\jre\\bin\\client\\jvm.dll"));
    RegCloseKey(key);

    const std::string rewritten = read(path);
    ASSERT_EQ(0u, rewritten.find("\xFF\xFE" + utf16le("Windows Registry Editor Version 5.00\r\n")));
    EXPECT_NE(std::string::npos, rewritten.find(utf16le("\"RuntimeLib\"=\"C:\\\\Java\\\\jre\\\\bin\\\\client\\\\jvm.dll\"\r\n")));
    EXPECT_NE(std::string::npos, rewritten.find(utf16le("\"Path\"=hex(2):25,00,4a,00,25,00,00,00\r\n")));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Runtime Environment\\17", 0,
                                           KEY_READ, &key));
    EXPECT_EQ("%J%", getString(key, "Path"));
    EXPECT_EQ("C:\\Java\\jre\\bin\\client\\jvm.dll", getString(key, "RuntimeLib"));
    RegCloseKey(key);
}

TEST_F(RegistryFile, AReadOnlyFileRefusesChangesALinkIsWrittenThrough) {
    write(path, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Known]\n\"Kept\"=\"yes\"\n");
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    const std::string before = read(path);
    registry::useFileStore(path);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Known", 0, KEY_ALL_ACCESS, &key));
    EXPECT_EQ("yes", getString(key, "Kept"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, setValue(key, "Added", "x"));
    EXPECT_EQ(path + ": the file is read-only", registry::lastRefusal());
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValueA(key, "Kept"));
    RegCloseKey(key);
    EXPECT_EQ(before, read(path));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0444u, st.st_mode & 07777u);

    // Through a link: the file it names changes, the link stays a link.
    ASSERT_EQ(0, chmod(path.c_str(), 0644));
    const std::string link = dir + "/link.reg";
    ASSERT_EQ(0, symlink("registry.reg", link.c_str()));
    registry::useFileStore(link);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Known", 0, KEY_ALL_ACCESS, &key));
    EXPECT_EQ(ERROR_SUCCESS, setValue(key, "Added", "through the link"));
    RegCloseKey(key);
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(std::string::npos, read(path).find("\"Added\"=\"through the link\""));
    EXPECT_EQ((std::vector<std::string>{"link.reg", "registry.reg"}), folder());
}

TEST_F(RegistryFile, AMissingFileIsNotMadeByReadsOrFailedChanges) {
    registry::useFileStore(path);
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &key));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Nothing"));
    EXPECT_EQ(std::vector<std::string>{}, folder());
    // A change that succeeds makes it.
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Made"));
    EXPECT_EQ(std::vector<std::string>{"registry.reg"}, folder());
    EXPECT_NE(std::string::npos, read(path).find("[HKEY_CURRENT_USER\\Software\\Made]"));
}

TEST_F(RegistryFile, NestingIsBoundedAndNeverWalkedByRecursion) {
    // A file far deeper than any call may reach is read without exhausting the stack, and is
    // never rewritten; the deepest key allowed is read, written back and deleted.
    for (int depth : {30000, 1000000}) {
        SCOPED_TRACE(depth);
        const std::string bytes = "[HKEY_LOCAL_MACHINE" + repeat("\\k", depth) + "]\n";
        write(path, bytes);
        registry::useFileStore(path);
        EXPECT_EQ(path + ", line 1: a key nested deeper than 512 levels", registry::storeProblem());
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "k", 0, KEY_READ, &key));
        EXPECT_EQ(ERROR_BADDB, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
        EXPECT_EQ(bytes, read(path));
    }
    const std::string deepest = repeat("k\\", 511) + "k";
    write(path, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + deepest + "]\n\"V\"=\"deep\"\n");
    registry::useFileStore(path);
    EXPECT_EQ("", registry::storeProblem());
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, deepest.c_str(), 0, KEY_ALL_ACCESS, &key));
    EXPECT_EQ("deep", getString(key, "V"));
    HKEY deeper = nullptr;
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExA(key, "one\\more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr));
    EXPECT_EQ(nullptr, deeper);
    EXPECT_EQ(ERROR_SUCCESS, setValue(key, "W", "written back"));
    RegCloseKey(key);
    EXPECT_NE(std::string::npos, read(path).find("\"W\"=\"written back\""));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeA(HKEY_LOCAL_MACHINE, "k"));
    EXPECT_EQ("Windows Registry Editor Version 5.00\n", read(path));

    // In memory as well: no key deeper than the file could hold.
    registry::useMemoryStore();
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExA(HKEY_CURRENT_USER, (deepest + "\\k").c_str(), 0, nullptr, 0,
                                                       KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegCloseKey(create(HKEY_CURRENT_USER, deepest.c_str()));
}

TEST_F(RegistryFile, ARewriteKeepsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
    write(path, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n");
    ASSERT_EQ(0, chown(path.c_str(), 65534, 4));   // nobody:adm, as an administrator left it
    ASSERT_EQ(0, chmod(path.c_str(), 0640));
    registry::useFileStore(path);
    HKEY root = HKEY_CURRENT_USER;
    ASSERT_EQ(ERROR_SUCCESS, setValue(root, "Added", "x"));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(65534u, st.st_uid);
    EXPECT_EQ(4u, st.st_gid);
    EXPECT_EQ(0640u, st.st_mode & 07777u);
    EXPECT_NE(std::string::npos, read(path).find("\"Added\"=\"x\""));
}

TEST_F(Registry, RefusalsSayWhy) {
    registry::setMachineReadOnly(true);
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const std::string why = "the in-memory registry: HKEY_LOCAL_MACHINE may not be changed by this user";
    EXPECT_EQ(why, registry::lastRefusal());
    // Another thread's call, which succeeds, leaves the refused caller its reason.
    std::string othersReason = "<not asked>";
    std::thread([&] {
        RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Y"));
        othersReason = registry::lastRefusal();
    }).join();
    EXPECT_EQ("", othersReason);
    EXPECT_EQ(why, registry::lastRefusal());
    registry::setMachineReadOnly(false);
    RegCloseKey(create(HKEY_LOCAL_MACHINE, "SOFTWARE\\X"));
    EXPECT_EQ("", registry::lastRefusal());
}

TEST_F(RegistryFile, NamesAndValuesUpToTheirBoundsAreKeptPastThemRefused) {
    // Names count characters as Windows does, not bytes: 255 two-byte letters make a key name.
    const std::string e = "\xC3\xA9";
    const std::string longestKey = repeat(e, 255);
    const std::string longestValueName = repeat(e, 16383);
    const std::vector<BYTE> largest(1024 * 1024, 0x5A);
    registry::useFileStore(path);
    HKEY key = create(HKEY_CURRENT_USER, ("Software\\" + longestKey).c_str());
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(ERROR_SUCCESS, setValue(key, longestValueName.c_str(), "x"));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Largest", 0, REG_BINARY, largest.data(), DWORD(largest.size())));
    EXPECT_EQ("", registry::storeProblem()) << "what the calls may write, the file reads back";
    DWORD size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Largest", nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(largest.size(), size);
    EXPECT_EQ("x", getString(key, longestValueName.c_str()));
    const std::string before = read(path);

    struct Case {
        const char* what;
        std::function<LONG()> call;
        LONG code;
        std::string why;
    } const cases[] = {
        {"a key name of 256 characters",
         [&] {
             HKEY sub = nullptr;
             const LONG rc = RegCreateKeyExA(key, ("a\\" + repeat(e, 256) + "\\b").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &sub, nullptr);
             EXPECT_EQ(nullptr, sub);
             return rc;
         },
         ERROR_INVALID_PARAMETER, ": a key name longer than 255 characters"},
        {"a value name of 16,384 characters", [&] { return setValue(key, (longestValueName + "v").c_str(), "x"); },
         ERROR_INVALID_PARAMETER, ": a value name longer than 16383 characters"},
        {"a value of 1 MB and a byte",
         [&] {
             const std::vector<BYTE> tooLarge(largest.size() + 1, 0x5A);
             return RegSetValueExA(key, "TooLarge", 0, REG_BINARY, tooLarge.data(), DWORD(tooLarge.size()));
         },
         ERROR_NO_SYSTEM_RESOURCES, ": a value larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, c.call());
        EXPECT_EQ(path + c.why, registry::lastRefusal());
        EXPECT_EQ(before, read(path));
    }
    RegCloseKey(key);
}

TEST_F(RegistryFile, TheFileIsBoundedInWhatItIsReadFromAndGrowsTo) {
    // Values of the largest size, each written as hex text three times its size: the third would
    // take the file past its bound, and is refused with the file left as it was.
    const std::vector<BYTE> largest(1024 * 1024, 0xA5);
    registry::useFileStore(path);
    HKEY key = create(HKEY_CURRENT_USER, "Software\\Big");
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "One", 0, REG_BINARY, largest.data(), DWORD(largest.size())));
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "Two", 0, REG_BINARY, largest.data(), DWORD(largest.size())));
    const std::string before = read(path);
    EXPECT_EQ(ERROR_NO_SYSTEM_RESOURCES, RegSetValueExA(key, "Three", 0, REG_BINARY, largest.data(), DWORD(largest.size())));
    EXPECT_EQ(path + ": the change would make the file larger than 8388608 bytes, the most a registry file may hold",
              registry::lastRefusal());
    EXPECT_EQ(before, read(path));
    RegCloseKey(key);

    // A larger file is not read at all, and never rewritten.
    const std::string big = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Known]\n\"Kept\"=\"yes\"\n" +
                            std::string(8 * 1024 * 1024, ';') + "\n";
    write(path, big);
    registry::useFileStore(path);
    const std::string tooLarge =
        path + " is larger than 8388608 bytes (8 MiB), the most a registry file may hold, so it is neither read nor written";
    EXPECT_EQ(tooLarge, registry::storeProblem());
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Known", 0, KEY_READ, &key));
    HKEY root = HKEY_CURRENT_USER;
    EXPECT_EQ(ERROR_BADDB, setValue(root, "Added", "x"));
    EXPECT_EQ(tooLarge, registry::lastRefusal());
    EXPECT_EQ(big.size(), read(path).size());
}

TEST_F(RegistryFile, ARewriteIsNoLongerThanTheSectionsItWasReadFrom) {
    // A chain of keys 500 deep with names of 200 characters: one section of 100 KB names them all.
    // Written back with every ancestor as a section of its own, it once grew to 25 MB.
    const std::string name(200, 'n');
    const std::string chain = repeat("\\" + name, 500);
    const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER" + chain + "]\n\"Leaf\"=\"deep\"\n"
                             "\n[HKEY_CURRENT_USER\\Software\\Empty]\n";
    write(path, text);
    registry::useFileStore(path);
    HKEY root = HKEY_CURRENT_USER;
    ASSERT_EQ(ERROR_SUCCESS, setValue(root, "Added", "x"));
    const std::string after = read(path);
    EXPECT_LT(after.size(), text.size() + 100);
    // Nothing was lost: the keys on the way, the deep one with its value, and a key without
    // values or subkeys.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, chain.substr(1).c_str(), 0, KEY_READ, &key));
    EXPECT_EQ("deep", getString(key, "Leaf"));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, (name + "\\" + name).c_str(), 0, KEY_READ, &key));
    EXPECT_EQ(std::vector<std::string>{name}, subkeys(key));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Empty", 0, KEY_READ, &key));
    RegCloseKey(key);
    // A key that has values keeps its section, and its subkeys theirs.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, KEY_ALL_ACCESS, &key));
    ASSERT_EQ(ERROR_SUCCESS, setValue(key, "Middle", "m"));
    RegCloseKey(key);
    registry::useMemoryStore();
    ASSERT_TRUE(registry::importText(read(path)));
    EXPECT_EQ(read(path), registry::exportText());
    EXPECT_NE(std::string::npos, registry::exportText().find("[HKEY_CURRENT_USER\\" + name + "]\n\"Middle\"=\"m\"\n"));
}

namespace {

// Runs checks in a child process that an alarm ends should a call hang; answers what the child
// found wrong ("" when nothing), or that it hung.
std::string inChildWithinSeconds(unsigned seconds, const std::function<std::string()>& checks) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(out[0]);
        alarm(seconds);
        const std::string wrong = checks();
        if (!wrong.empty() && ::write(out[1], wrong.data(), wrong.size()) < 0) _exit(3);
        _exit(0);
    }
    close(out[1]);
    std::string wrong;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) wrong.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "the child was ended by signal " + std::to_string(WTERMSIG(status)) + " (hung?) " + wrong;
    return wrong;
}

} // namespace

TEST_F(RegistryFile, WhatIsNoRegularFileIsRefusedAtOnceSayingWhatItIs) {
    const std::string fifo = dir + "/fifo.reg";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
    const std::string folder = dir + "/folder.reg";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    const std::string linkToFifo = dir + "/link.reg";
    ASSERT_EQ(0, symlink("fifo.reg", linkToFifo.c_str()));
    const std::string linkToDevice = dir + "/device.reg";
    ASSERT_EQ(0, symlink("/dev/null", linkToDevice.c_str()));
    const struct Case {
        std::string path;
        std::string kind;
    } cases[] = {
        {fifo, "a FIFO"},
        {linkToFifo, "a FIFO"},
        {folder, "a folder"},
        {linkToDevice, "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string why = c.path + " is not a regular file (" + c.kind + "), so it is neither read nor written";
        const std::string wrong = inChildWithinSeconds(10, [&]() -> std::string {
            registry::useFileStore(c.path);
            std::string found;
            const auto expect = [&](bool ok, const std::string& what) {
                if (!ok) found += what + "\n";
            };
            expect(registry::storeProblem() == why, "storeProblem: " + registry::storeProblem());
            expect(registry::storeDescription() == "the registry file " + c.path + ", which is not a regular file (" + c.kind + ")",
                   "storeDescription: " + registry::storeDescription());
            HKEY key = nullptr;
            expect(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key) == ERROR_FILE_NOT_FOUND, "open");
            const LONG created =
                RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
            expect(created == ERROR_BADDB, "create: " + std::to_string(created));
            expect(key == nullptr, "a handle to a key not created");
            expect(registry::lastRefusal() == why, "lastRefusal: " + registry::lastRefusal());
            expect(!registry::importText("[HKEY_CURRENT_USER\\A]\n"), "import");
            return found;
        });
        EXPECT_EQ("", wrong);
        struct stat st;
        ASSERT_EQ(0, stat(c.path.c_str(), &st));
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "it was not replaced by a file";
    }
}

TEST_F(RegistryFile, UTF16WithoutItsByteOrderMarkIsSaidToBeSo) {
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n";
    std::string bigEndian;
    for (char c : text) {
        bigEndian += '\0';
        bigEndian += c;
    }
    const struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"little-endian", utf16le(text), "looks like UTF-16 without a byte order mark"},
        {"big-endian", bigEndian, "looks like UTF-16 in big-endian order without a byte order mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, c.bytes);
        registry::useFileStore(path);
        EXPECT_EQ(0u, registry::storeProblem().find(path + " " + c.problem)) << registry::storeProblem();
        HKEY root = HKEY_CURRENT_USER;
        EXPECT_EQ(ERROR_BADDB, setValue(root, "Added", "x"));
        EXPECT_EQ(c.bytes, read(path));
    }
    // A text with a NUL here and there is no UTF-16: its lines are judged as they are.
    write(path, std::string("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\a\0b]\n", 62));
    registry::useFileStore(path);
    EXPECT_EQ(path + ", line 3: a key name holding a NUL byte", registry::storeProblem());
}

TEST_F(RegistryFile, TheFileIsParsedAgainOnlyWhenItChanged) {
    const auto text = [](char version) {
        return std::string("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\n"
                           "\"Version\"=\"") + version + "\"\n";
    };
    write(path, text('1'));
    registry::useFileStore(path);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, KEY_ALL_ACCESS, &key));
    const registry::FileReads start = registry::fileReads();
    const auto parses = [&] { return registry::fileReads().parses - start.parses; };
    for (int i = 0; i < 20; ++i) ASSERT_EQ("1", getString(key, "Version"));
    EXPECT_EQ(0u, parses()) << "the file did not change";

    // Another writer changes it in place, at once: the same inode, the same size, most likely
    // the same time stamps to the tick.
    {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string now = text('2');
        ASSERT_EQ(ssize_t(now.size()), ::pwrite(fd, now.data(), now.size(), 0));
        ::close(fd);
    }
    EXPECT_EQ("2", getString(key, "Version"));
    EXPECT_EQ(1u, parses());
    // ...and replaces it by a new file of the same size.
    const std::string next = dir + "/next.reg";
    write(next, text('3'));
    ASSERT_EQ(0, rename(next.c_str(), path.c_str()));
    EXPECT_EQ("3", getString(key, "Version"));
    EXPECT_EQ(2u, parses());

    // A change of ours starts from the file as it is, and leaves the store as it wrote it.
    {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string now = text('4');
        ASSERT_EQ(ssize_t(now.size()), ::pwrite(fd, now.data(), now.size(), 0));
        ::close(fd);
    }
    ASSERT_EQ(ERROR_SUCCESS, setValue(key, "Added", "x"));
    EXPECT_EQ(3u, parses());
    EXPECT_NE(std::string::npos, read(path).find("\"Version\"=\"4\"")) << "the other writer's change is kept";
    EXPECT_EQ("x", getString(key, "Added"));
    EXPECT_EQ("4", getString(key, "Version"));
    EXPECT_EQ(3u, parses());
    // The same value again writes nothing.
    struct stat before, after;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    ASSERT_EQ(ERROR_SUCCESS, setValue(key, "Added", "x"));
    ASSERT_EQ(0, stat(path.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);

    // New time stamps over the same bytes: read again, not parsed.
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), nullptr, 0));
    EXPECT_EQ("x", getString(key, "Added"));
    EXPECT_EQ(3u, parses());
    // Once the file is older than its time stamps' grain, it is not even read.
    ::sleep(3);
    EXPECT_EQ("x", getString(key, "Added"));
    const unsigned long reads = registry::fileReads().reads;
    for (int i = 0; i < 20; ++i) ASSERT_EQ("x", getString(key, "Added"));
    EXPECT_EQ(reads, registry::fileReads().reads);
    RegCloseKey(key);
}

// A change to a file already written by this store is spliced into its text: the file must be
// byte for byte what writing the whole store gives, after every kind of change, also where a
// key gains or loses the section of its own (a parent that gets its first subkey or loses its
// last, a key whose only value goes, a root with a value of its own), with a byte order mark
// before the text, and when read again by a fresh store.
TEST_F(RegistryFile, AChangeIsSplicedIntoTheTextAsTheWholeStoreWritesIt) {
    const auto create = [](HKEY root, const char* sub) {
        HKEY key = nullptr;
        const LONG rc = RegCreateKeyExA(root, sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        if (key) RegCloseKey(key);
        return rc;
    };
    const auto set = [this](HKEY root, const char* sub, const char* name, const char* value) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyExA(root, sub, 0, KEY_ALL_ACCESS, &key);
        if (rc == ERROR_SUCCESS) rc = setValue(key, name, value);
        if (key) RegCloseKey(key);
        return rc;
    };
    const auto unset = [](HKEY root, const char* sub, const char* name) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyExA(root, sub, 0, KEY_ALL_ACCESS, &key);
        if (rc == ERROR_SUCCESS) rc = RegDeleteValueA(key, name);
        if (key) RegCloseKey(key);
        return rc;
    };
    struct Step {
        const char* what;
        std::function<LONG()> run;
    };
    const Step steps[] = {
        {"the first change, which writes the store whole", [&] { return set(HKEY_CURRENT_USER, "Software\\B", "x", "1"); }},
        {"a value changed", [&] { return set(HKEY_CURRENT_USER, "Software\\B", "x", "a longer text than before"); }},
        {"a value added, spelt in another case", [&] { return set(HKEY_CURRENT_USER, "software\\b", "Y", "\"q\\"); }},
        {"a chain of new keys among siblings", [&] { return create(HKEY_CURRENT_USER, "Software\\A\\Deep\\Deeper"); }},
        {"a first subkey under an empty key", [&] { return create(HKEY_CURRENT_USER, "Empty\\Child"); }},
        {"a value on a key with no section", [&] { return set(HKEY_CURRENT_USER, "Software", "", "default"); }},
        {"its only value gone", [&] { return unset(HKEY_CURRENT_USER, "Software", ""); }},
        {"a last subkey gone", [] { return RegDeleteKeyA(HKEY_CURRENT_USER, "Empty\\Child"); }},
        {"a tree gone", [] { return RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\A"); }},
        {"a key emptied", [] {
             HKEY key = nullptr;
             LONG rc = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, KEY_ALL_ACCESS, &key);
             if (rc == ERROR_SUCCESS) rc = RegDeleteTreeA(key, nullptr);
             if (key) RegCloseKey(key);
             return rc;
         }},
        {"a value on a root", [&] { return set(HKEY_USERS, nullptr, "Root", "r"); }},
        {"a new key in the first root", [&] { return create(HKEY_CLASSES_ROOT, ".txt"); }},
        {"the root's value gone", [&] { return unset(HKEY_USERS, nullptr, "Root"); }},
        {"a root emptied", [] { return RegDeleteTreeA(HKEY_CURRENT_USER, nullptr); }},
        {"a key in the emptied root", [&] { return create(HKEY_CURRENT_USER, "Again"); }},
    };
    // Read from a file as the store writes it (the first change of a process merges into that
    // text, as later ones splice), here written from text not in that order.
    const std::string text = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Sub]\n\"v\"=dword:00000001\n\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\n\"Name\"=\"n\"\n\n"
                             "[HKEY_CURRENT_USER\\Software\\C]\n\n[HKEY_CURRENT_USER\\Software\\B]\n\"x\"=\"0\"\n\n"
                             "[HKEY_CURRENT_USER\\Empty]\n\n[HKEY_USERS\\.DEFAULT]\n";
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(bom.empty() ? "without a byte order mark" : "with a byte order mark");
        registry::useMemoryStore();
        ASSERT_TRUE(registry::importText(text));
        write(path, bom + registry::exportText());
        registry::useFileStore(path);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            ASSERT_EQ(ERROR_SUCCESS, step.run());
            EXPECT_EQ(bom + registry::exportText(), read(path));
        }
        const std::string written = read(path);
        registry::useFileStore(path);
        EXPECT_EQ(bom + registry::exportText(), written) << "read again";
    }
}

namespace {

std::string withCrlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The forms a hand-written file comes in: each test of its text runs in every one.
struct FileForm {
    const char* what;
    std::function<std::string(const std::string&)> bytes;
};
const FileForm fileForms[] = {
    {"UTF-8, LF", [](const std::string& t) { return t; }},
    {"UTF-8, CRLF", [](const std::string& t) { return withCrlf(t); }},
    {"UTF-8 with a byte order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
    {"UTF-16, CRLF", [](const std::string& t) { return "\xFF\xFE" + utf16le(withCrlf(t)); }},
};

} // namespace

// A file written by hand keeps, through every change, the text of each section that no change
// touched, byte for byte: its comments, the order of its values, blank lines and odd spacing.
// A changed key's section is written anew below the comment above it, a key that went leaves
// with its section, and a new key comes after the one before it in the store's order. In every
// form a file is read in.
TEST_F(RegistryFile, AHandWrittenFileKeepsTheTextOfEverySectionNoChangeTouches) {
    const std::string jdkKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit";
    const std::string top = "Windows Registry Editor Version 5.00\n"
                            "\n; The JDKs of this machine, by hand.\n[" + jdkKey + "]\n";
    const std::string v17 = "\n[" + jdkKey + "\\17]\n"
                            "; OpenJDK from the distribution\n"
                            "\"JavaHome\"=\"/usr/lib/jvm/java-17\"\n"
                            "\"Zeta\"=dword:00000001\n"
                            "\"Alpha\"=\"first in order, last in the file\"\n";
    const std::string mine = "\n\n[HKEY_CURRENT_USER\\Software\\Mine]   \n"
                             "  \n"
                             "\"b\"=\"2\"\n"
                             "; a remark between values\n"
                             "\"a\"=\"1\"";   // no line end at the end of the file
    const std::string gone = "\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\n\"x\"=\"y\"\n";
    const std::string handWritten = top + "\"CurrentVersion\"=\"17\"\n" + v17 + mine + gone;
    const std::string mirror = "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment";
    // Gone leaves with the blank lines above it; the text that ended with no line end gets one.
    const std::string expected = top + "\"CurrentVersion\"=\"25\"\n" + v17 + "\n[" + jdkKey + "\\25]\n\"JavaHome\"=\"/opt/jdk25\"\n" +
                                 mine + "\n\n[" + mirror + "]\n\"CurrentVersion\"=\"25\"\n";
    const auto set = [this](const std::string& key, const char* name, const char* value) {
        HKEY k = nullptr;
        LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
        if (rc == ERROR_SUCCESS) rc = setValue(k, name, value);
        if (k) RegCloseKey(k);
        return rc;
    };
    const std::string machine = "HKEY_LOCAL_MACHINE\\";
    for (const FileForm& form : fileForms) {
        SCOPED_TRACE(form.what);
        write(path, form.bytes(handWritten));
        registry::useFileStore(path);
        ASSERT_EQ("", registry::storeProblem());
        {
            // All at once, as the setup program changes the registry, and then one by one.
            registry::Transaction transaction;
            ASSERT_EQ(ERROR_SUCCESS, set(jdkKey.substr(machine.size()), "CurrentVersion", "25"));
            ASSERT_EQ(ERROR_SUCCESS, set(jdkKey.substr(machine.size()) + "\\25", "JavaHome", "/opt/jdk25"));
            ASSERT_EQ(ERROR_SUCCESS, transaction.end());
        }
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Gone"));
        ASSERT_EQ(ERROR_SUCCESS, set(mirror.substr(machine.size()), "CurrentVersion", "25"));
        EXPECT_EQ(form.bytes(expected), read(path));
        // Nothing else was lost or changed: read again, the store is the one that wrote.
        const std::string store = registry::exportText();
        registry::useFileStore(path);
        EXPECT_EQ(store, registry::exportText());
    }
}

// A writer of the registry killed between making its temporary file and renaming it leaves the
// file behind; the next process that reads the registry removes it, and nothing it cannot prove
// a killed writer's.
TEST_F(RegistryFile, WhatAKilledWriterLeftBesideTheFileIsRemovedWhenItIsRead) {
    const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Known]\n\"Kept\"=\"yes\"\n";
    write(path, text);
    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(ready[0]);
        registry::useFileStore(path);
        // A transaction's first change makes the temporary file it is written to at the end.
        static registry::Transaction transaction;
        HKEY root = HKEY_CURRENT_USER;
        if (setValue(root, "Half", "way") != ERROR_SUCCESS || ::write(ready[1], "w", 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    ASSERT_TRUE(started);
    const std::string leftover = ".registry.reg.nuvix-";
    // The shape older versions gave their temporary files, naming a live process: not provably ours.
    const std::string live = ".registry.reg." + std::to_string(getppid()) + ".1.2.tmp";
    write(dir + "/" + live, "a write of a live process\n");
    const auto names = [&] {
        std::set<std::string> found;
        for (const std::string& n : folder())
            if (n.rfind(".registry.reg.", 0) == 0) found.insert(n.rfind(leftover, 0) == 0 ? leftover : n);
        return found;
    };
    EXPECT_EQ((std::set<std::string>{leftover, live}), names());
    registry::useFileStore(path);
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Known", 0, KEY_READ, &key));
    RegCloseKey(key);
    EXPECT_EQ(std::set<std::string>{live}, names());
    // The killed writer's anchor went with its file.
    for (const std::string& n : folder()) EXPECT_NE(n.rfind(".nuvix-", 0), 0u) << n;
    EXPECT_EQ(text, read(path));
}

// A transaction reads the file once and writes it once, at its end, what the same calls one by
// one would have written; one that changes nothing writes nothing. A change the file cannot take
// is refused by its call as without one; what only the writing tells is the end's answer, and
// then nothing is written.
TEST_F(RegistryFile, ATransactionReadsTheFileOnceAndWritesItOnceAtItsEnd) {
    const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Known]\n\"Kept\"=\"yes\"\n";
    const auto changes = [this] {
        for (int i = 0; i < 50; ++i) {
            HKEY key = nullptr;
            const std::string name = "Software\\Many\\" + std::to_string(i);
            if (RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
                ERROR_SUCCESS)
                return false;
            const bool set = setValue(key, "Home", "/opt/" + std::to_string(i)) == ERROR_SUCCESS;
            RegCloseKey(key);
            if (!set) return false;
        }
        return true;
    };
    write(path, text);
    registry::useFileStore(path);
    ASSERT_TRUE(changes());
    const std::string oneByOne = read(path);

    write(path, text);
    registry::useFileStore(path);
    const registry::FileReads before = registry::fileReads();
    {
        registry::Transaction transaction;
        ASSERT_TRUE(changes());
        EXPECT_EQ(text, read(path)) << "nothing is written before the end";
        EXPECT_EQ(ERROR_SUCCESS, transaction.end());
    }
    EXPECT_EQ(oneByOne, read(path));
    EXPECT_EQ(before.reads + 1, registry::fileReads().reads);
    EXPECT_EQ(before.writes + 1, registry::fileReads().writes);
    {
        registry::useFileStore(path);
        registry::Transaction transaction;
        ASSERT_TRUE(changes());
        EXPECT_EQ(ERROR_SUCCESS, transaction.end());
    }
    EXPECT_EQ(before.writes + 1, registry::fileReads().writes) << "the same values again change nothing";
    EXPECT_EQ((std::vector<std::string>{"registry.reg"}), folder());

    // A read-only file: the first change is refused at once, as without a transaction.
    write(path, text);
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    registry::useFileStore(path);
    {
        registry::Transaction transaction;
        EXPECT_FALSE(changes());
        EXPECT_EQ(path + ": the file is read-only", registry::lastRefusal());
        EXPECT_EQ(ERROR_SUCCESS, transaction.end());
    }
    EXPECT_EQ(text, read(path));
    ASSERT_EQ(0, chmod(path.c_str(), 0644));

    // A full disk (a file-size limit in a child process) is told by the end.
    const std::string said = inChildWithinSeconds(30, [&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        registry::useFileStore(path);
        registry::Transaction transaction;
        if (!changes()) return "a change was refused before the end: " + registry::lastRefusal();
        const LONG rc = transaction.end();
        if (rc != ERROR_DISK_FULL) return "the end answered " + std::to_string(rc);
        if (registry::lastRefusal().find(path) == std::string::npos) return "the refusal names no file: " + registry::lastRefusal();
        return std::string();
    });
    EXPECT_EQ("", said);
    EXPECT_EQ(text, read(path));
    EXPECT_EQ((std::vector<std::string>{"registry.reg"}), folder());
}

// A transaction answers for every change made within it: when its end cannot write (the file
// would pass its bound), none of them is in the file or the store, and the end says so; when the
// store is given up before its end, the end says so too. Another thread's change made while a
// transaction is open is never taken into it: it waits for the end and is written as usual.
TEST_F(RegistryFile, ATransactionAnswersForEveryChangeMadeWithinIt) {
    const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Known]\n\"Kept\"=\"yes\"\n";
    const std::vector<BYTE> largest(1024 * 1024, 0xA5);
    const auto query = [](const char* sub, const char* name) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyExA(HKEY_CURRENT_USER, sub, 0, KEY_READ, &key);
        if (rc == ERROR_SUCCESS) rc = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr);
        if (key) RegCloseKey(key);
        return rc;
    };
    write(path, text);
    registry::useFileStore(path);
    HKEY known = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Known", 0, KEY_ALL_ACCESS, &known));
    std::atomic<bool> otherDone{false};
    std::atomic<LONG> otherAnswer{-1};
    std::thread other;
    {
        registry::Transaction transaction;
        // Three values written as hex text three times their size: together past the file's bound,
        // which only the writing tells.
        for (const char* name : {"One", "Two", "Three"})
            ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(known, name, 0, REG_BINARY, largest.data(), DWORD(largest.size())));
        HKEY added = create(HKEY_CURRENT_USER, "Software\\Added");
        ASSERT_EQ(ERROR_SUCCESS, setValue(added, "Small", "s"));
        RegCloseKey(added);
        other = std::thread([&] {
            HKEY mine = nullptr;
            LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &mine,
                                      nullptr);
            if (rc == ERROR_SUCCESS) rc = setValue(mine, "Mine", "b");
            if (mine) RegCloseKey(mine);
            otherAnswer = rc;
            otherDone = true;
        });
        // Time enough for the other thread's change to be made, were it not kept waiting.
        for (int i = 0; i < 100 && !otherDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(otherDone) << "another thread's change went on while the transaction was open";
        EXPECT_EQ(ERROR_NO_SYSTEM_RESOURCES, transaction.end());
        EXPECT_EQ(path + ": the change would make the file larger than 8388608 bytes, the most a registry file may hold",
                  registry::lastRefusal());
    }
    other.join();
    RegCloseKey(known);
    EXPECT_EQ(ERROR_SUCCESS, otherAnswer.load());
    // Read by a fresh store, as another process would: the other thread's change, none of the transaction's.
    registry::useFileStore(path);
    EXPECT_EQ(ERROR_SUCCESS, query("Software\\Other", "Mine"));
    EXPECT_EQ(ERROR_SUCCESS, query("Software\\Known", "Kept"));
    for (const char* name : {"One", "Two", "Three"}) EXPECT_EQ(ERROR_FILE_NOT_FOUND, query("Software\\Known", name)) << name;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query("Software\\Added", "Small"));
    EXPECT_EQ(std::string::npos, read(path).find("Added"));

    // The store given up while a transaction with changes is open: its end says they were lost,
    // also to an inner transaction that joined it.
    const std::string before = read(path);
    {
        registry::Transaction outer;
        registry::Transaction inner;
        HKEY root = HKEY_CURRENT_USER;
        ASSERT_EQ(ERROR_SUCCESS, setValue(root, "Lost", "x"));
        registry::useFileStore(path);
        EXPECT_EQ(ERROR_BADDB, inner.end());
        EXPECT_EQ(ERROR_BADDB, outer.end());
        EXPECT_NE(std::string::npos, registry::lastRefusal().find("were not written")) << registry::lastRefusal();
    }
    EXPECT_EQ(before, read(path));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, query("", "Lost"));
}

// Changes of every kind, one by one and in transactions, to a file written by hand (keys out of
// order, one key in two sections, names in another case, comments, no line end at its end): after
// each, the file read afresh (in another process) holds just what the store holds, and the
// sections no change touched are still there byte for byte, with the comments above them.
TEST_F(RegistryFile, AHandWrittenFileReadsBackAsTheStoreHoldsItThroughManyChanges) {
    const std::vector<std::string> kept = {
        "; kept: the first\n[HKEY_CURRENT_USER\\Keep\\One]\n\"k\"=\"1\"\n",
        "\n; kept: a key in the middle\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Keep]\n\"b\"=dword:00000002\n  \n\"a\"=hex:01,02,\\\n  03\n",
        "\n[HKEY_USERS\\.Keep]\n@=\"default\"\n; a remark at the end, without a line end",
    };
    const std::string handWritten = "Windows Registry Editor Version 5.00\n\n" + kept[0] +
                                    "\n[HKEY_CURRENT_USER\\Work\\b]\n\"x\"=\"1\"\n"
                                    "\n; above A\n[HKEY_CURRENT_USER\\work\\A]\n\"y\"=\"2\"\n" + kept[1] +
                                    "\n[HKEY_CURRENT_USER\\Work\\B\\deep]\n\n[HKEY_CURRENT_USER\\WORK\\b]\n\"z\"=\"3\"\n" + kept[2];
    const char* const keys[] = {"Work", "Work\\A", "Work\\B", "Work\\B\\deep", "Work\\B\\deep\\er", "Work\\C", "work\\c\\D"};
    const char* const names[] = {"x", "Y", "z", ""};
    for (const FileForm& form : fileForms) {
        SCOPED_TRACE(form.what);
        write(path, form.bytes(handWritten));
        registry::useFileStore(path);
        ASSERT_EQ("", registry::storeProblem());
        unsigned seed = 12345;
        const auto next = [&](unsigned bound) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % bound;
        };
        std::unique_ptr<registry::Transaction> transaction;
        for (int step = 0; step < 50; ++step) {
            if (!transaction && next(8) == 0) transaction = std::make_unique<registry::Transaction>();
            const std::string key = keys[next(7)];
            HKEY k = nullptr;
            switch (next(6)) {
            case 0:
            case 1:
            case 2:
                if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) ==
                    ERROR_SUCCESS) {
                    EXPECT_EQ(ERROR_SUCCESS, setValue(k, names[next(4)], std::to_string(step)));
                }
                break;
            case 3:
                if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS)
                    RegDeleteValueA(k, names[next(4)]);
                break;
            case 4:
                RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
                break;
            default:
                if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS)
                    RegDeleteTreeA(k, next(2) ? nullptr : "B");
                break;
            }
            if (k) RegCloseKey(k);
            if (transaction && next(3) == 0) {
                ASSERT_EQ(ERROR_SUCCESS, transaction->end());
                transaction.reset();
            }
            if (transaction) continue;
            const std::string held = registry::exportText();
            const std::string wrong = inChildWithinSeconds(10, [&]() -> std::string {
                registry::useFileStore(path);
                const std::string read = registry::exportText();
                return read == held ? std::string() : "the store holds\n" + held + "the file reads\n" + read;
            });
            ASSERT_EQ("", wrong) << "after step " << step;
        }
        transaction.reset();
        const std::string text = read(path);
        size_t at = 0;
        for (const std::string& section : kept) {
            const size_t found = text.find(form.bytes(section).substr(form.bytes(std::string()).size()), at);
            EXPECT_NE(std::string::npos, found) << section;
            if (found != std::string::npos) at = found;
        }
    }
}

// Hundreds of changes made in one transaction land in a hand-written file just as they land
// made one by one: new keys before the first section, among and after the hand-written ones, at
// the end of a text that ends in a remark without a line end, below keys whose values change,
// beside sections that go. The file the transaction wrote then takes further changes one by one
// as the other does, so every section stands where the store holds it.
TEST_F(RegistryFile, ManyChangesInOneTransactionLandAsTheyLandOneByOne) {
    const std::string handWritten = "Windows Registry Editor Version 5.00\n\n"
                                    "; kept: the first\n[HKEY_CURRENT_USER\\Keep\\One]\n\"k\"=\"1\"\n"
                                    "\n[HKEY_CURRENT_USER\\Work\\b]\n\"x\"=\"1\"\n"
                                    "\n; above A\n[HKEY_CURRENT_USER\\work\\A]\n\"y\"=\"2\"\n"
                                    "\n[HKEY_CURRENT_USER\\Work\\B\\deep]\n\n[HKEY_CURRENT_USER\\WORK\\b]\n\"z\"=\"3\"\n"
                                    "\n; kept: a key in the middle\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Keep]\n\"b\"=dword:00000002\n"
                                    "\n[HKEY_USERS\\.Keep]\n@=\"default\"\n; a remark at the end, without a line end";
    const auto set = [this](HKEY root, const std::string& key, const char* name, const std::string& value) {
        HKEY k = nullptr;
        LONG rc = RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
        if (rc == ERROR_SUCCESS) rc = setValue(k, name, value);
        if (k) RegCloseKey(k);
        return rc;
    };
    const auto number = [](int i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", i);
        return std::string(digits);
    };
    // New keys in the store's order, so that each finds those before it as it would one by one.
    const auto batch = [&]() -> LONG {
        LONG rc = ERROR_SUCCESS;
        for (int i = 0; i < 60 && rc == ERROR_SUCCESS; ++i) rc = set(HKEY_CLASSES_ROOT, ".a" + number(i), "", "before all");
        for (int i = 0; i < 60 && rc == ERROR_SUCCESS; ++i) rc = set(HKEY_CURRENT_USER, "Keep\\One\\" + number(i), "n", "under one");
        if (rc == ERROR_SUCCESS) rc = set(HKEY_CURRENT_USER, "Work\\A", "y", "a longer value than the one read");
        for (int i = 0; i < 60 && rc == ERROR_SUCCESS; ++i) rc = set(HKEY_CURRENT_USER, "Work\\A\\" + number(i), "", "under A");
        for (int i = 0; i < 30 && rc == ERROR_SUCCESS; ++i) rc = set(HKEY_CURRENT_USER, "Work\\B\\deep\\" + number(i), "d", "");
        if (rc == ERROR_SUCCESS) rc = RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Keep");
        for (int i = 0; i < 60 && rc == ERROR_SUCCESS; ++i) rc = set(HKEY_LOCAL_MACHINE, "SOFTWARE\\Z" + number(i), "m", "machine");
        for (int i = 0; i < 60 && rc == ERROR_SUCCESS; ++i) rc = set(HKEY_USERS, "Z" + number(i), "u", "after all");
        return rc;
    };
    // Then one by one on either file: on new keys and read ones, first and last.
    const auto further = [&]() -> LONG {
        LONG rc = set(HKEY_CLASSES_ROOT, ".a000", "", "changed");
        if (rc == ERROR_SUCCESS) rc = set(HKEY_USERS, "Z059", "u", "changed at the end");
        if (rc == ERROR_SUCCESS) rc = RegDeleteTreeA(HKEY_CURRENT_USER, "Work\\A\\030");
        if (rc == ERROR_SUCCESS) rc = set(HKEY_CURRENT_USER, "Keep\\One", "k", "changed above its subkeys");
        if (rc == ERROR_SUCCESS) rc = set(HKEY_CURRENT_USER, "Work\\A\\030x", "", "in place of 030");
        if (rc == ERROR_SUCCESS) rc = RegDeleteTreeA(HKEY_CURRENT_USER, "Work\\B");
        if (rc == ERROR_SUCCESS) rc = set(HKEY_USERS, ".Keep", "", "changed");
        if (rc == ERROR_SUCCESS) rc = set(HKEY_CLASSES_ROOT, ".0", "", "first of all");
        return rc;
    };
    for (const FileForm& form : fileForms) {
        SCOPED_TRACE(form.what);
        write(path, form.bytes(handWritten));
        registry::useFileStore(path);
        ASSERT_EQ(ERROR_SUCCESS, batch());
        const std::string oneByOne = read(path);
        ASSERT_EQ(ERROR_SUCCESS, further());
        const std::string oneByOneFurther = read(path);

        write(path, form.bytes(handWritten));
        registry::useFileStore(path);
        {
            registry::Transaction transaction;
            ASSERT_EQ(ERROR_SUCCESS, batch());
            ASSERT_EQ(ERROR_SUCCESS, transaction.end());
        }
        EXPECT_EQ(oneByOne, read(path));
        ASSERT_EQ(ERROR_SUCCESS, further());
        EXPECT_EQ(oneByOneFurther, read(path));
        const std::string held = registry::exportText();
        registry::useFileStore(path);
        EXPECT_EQ(held, registry::exportText()) << "read again";
    }
}

// A file written by hand may spell one key two ways; the store names it as the first section
// that names it does. When that section goes, the file still names the key as the store does,
// for the next process that reads it: the key lines that spelt it otherwise are written as the
// store spells them, their comments and values as they were.
TEST_F(RegistryFile, AKeySpeltTwoWaysKeepsTheStoresSpellingWhenItsFirstSectionGoes) {
    const std::string handWritten = "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\Software\\Vendor\\One]\n\"v\"=\"1\"\n"
                                    "\n; by another hand\n[hkey_current_user\\SOFTWARE\\vendor\\Two]  \n\"w\"=\"2\"\n";
    const std::string expected = "Windows Registry Editor Version 5.00\n"
                                 "\n; by another hand\n[HKEY_CURRENT_USER\\Software\\Vendor\\Two]  \n\"w\"=\"2\"\n";
    for (const FileForm& form : fileForms) {
        SCOPED_TRACE(form.what);
        write(path, form.bytes(handWritten));
        registry::useFileStore(path);
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Vendor\\One"));
        EXPECT_EQ(form.bytes(expected), read(path));
        const std::string held = registry::exportText();
        const std::string wrong = inChildWithinSeconds(10, [&]() -> std::string {
            registry::useFileStore(path);
            const std::string read = registry::exportText();
            return read == held ? std::string() : "the store holds\n" + held + "the file reads\n" + read;
        });
        EXPECT_EQ("", wrong);
    }
}

// A value without data (a 0-byte REG_BINARY, REG_NONE, or a string or number of no bytes) is
// written and read back with its type and no data: in a file the store wrote (its text laid
// out) and in every form of a file written by hand.
TEST_F(RegistryFile, AnEmptyValueIsWrittenAndReadBackWithItsType) {
    const DWORD types[] = {REG_BINARY, REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, 0x20};
    const BYTE none[1] = {};
    const auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        registry::useFileStore(path);   // read afresh, as another process reads it
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Empty", 0, KEY_READ, &key));
        for (const DWORD type : types) {
            for (const char* name : {"null", "given"}) {
                const std::string value = std::string(name) + std::to_string(type);
                DWORD read = 99, size = 99;
                BYTE buffer[4];
                EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, value.c_str(), nullptr, &read, buffer, &size)) << value;
                EXPECT_EQ(type, read) << value;
                EXPECT_EQ(0u, size) << value;
            }
        }
        RegCloseKey(key);
    };
    const auto setAll = [&] {
        HKEY key = create(HKEY_CURRENT_USER, "Software\\Empty");
        ASSERT_NE(nullptr, key);
        for (const DWORD type : types) {
            EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, ("null" + std::to_string(type)).c_str(), 0, type, nullptr, 0));
            EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, ("given" + std::to_string(type)).c_str(), 0, type, none, 0));
        }
        RegCloseKey(key);
    };
    registry::useFileStore(path);
    setAll();
    check("a file the store wrote");
    for (const FileForm& form : fileForms) {
        write(path, form.bytes("Windows Registry Editor Version 5.00\n\n; by hand\n[HKEY_CURRENT_USER\\Software]\n"));
        registry::useFileStore(path);
        setAll();
        check(form.what);
    }
}

// Narrow text is UTF-8. A file in UTF-8 holds a name or string data that is not UTF-8 byte for
// byte, so every reader reads what the call gave; a file in UTF-16 cannot hold it (it would be
// written as other characters, read back by every other process as other bytes), so the call is
// refused with its reason and nothing is written. Well-formed UTF-8 beyond ASCII goes into both.
TEST_F(RegistryFile, TextThatIsNotUtf8IsKeptInAUtf8FileAndRefusedInAUtf16One) {
    const std::string latin1 = "caf\xE9";                     // no UTF-8: a byte of another code page
    const std::string surrogate = "a\xED\xA0\x80z";          // a UTF-16 surrogate spelt in UTF-8
    const std::string wellFormed = "caf\xC3\xA9 \xF0\x9F\x98\x80";   // é and an emoji
    const std::string top = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"Kept\"=\"x\"\n";
    struct Case {
        const char* what;
        std::string key, name;
        DWORD type;
        std::string data;   // with its terminating NUL where a string has one
        const char* refused;   // what the refusal names in a file in UTF-16; null: taken
    };
    const Case cases[] = {
        {"a value name", "Software", latin1, REG_SZ, std::string("x", 2), "a value name"},
        {"REG_SZ data", "Software", "S", REG_SZ, latin1 + '\0', "string data"},
        {"REG_SZ data with a surrogate", "Software", "S", REG_SZ, surrogate + '\0', "string data"},
        {"REG_EXPAND_SZ data", "Software", "E", REG_EXPAND_SZ, "%P%\\" + latin1 + '\0', "string data"},
        {"REG_MULTI_SZ data", "Software", "M", REG_MULTI_SZ, "a" + std::string(1, '\0') + latin1 + std::string(2, '\0'),
         "string data"},
        {"a key name", "Software\\" + latin1, "S", REG_SZ, std::string("x", 2), "a key name"},
        {"REG_BINARY data, which is no text", "Software", "B", REG_BINARY, latin1, nullptr},
        {"well-formed UTF-8", "Software\\" + wellFormed, wellFormed, REG_SZ, wellFormed + '\0', nullptr},
    };
    for (const FileForm& form : fileForms) {
        const bool utf16 = std::string(form.what).find("UTF-16") != std::string::npos;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.what) + ", " + c.what);
            write(path, form.bytes(top));
            registry::useFileStore(path);
            const std::string before = read(path);
            const bool refused = utf16 && c.refused;
            HKEY key = nullptr;
            const LONG created = RegCreateKeyExA(HKEY_CURRENT_USER, c.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &key, nullptr);
            LONG set = created;
            if (created == ERROR_SUCCESS) {
                set = RegSetValueExA(key, c.name.c_str(), 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                                     DWORD(c.data.size()));
                RegCloseKey(key);
            }
            if (refused) {
                EXPECT_EQ(ERROR_INVALID_PARAMETER, set);
                EXPECT_EQ(path + ": " + c.refused + " that is not UTF-8, which a registry file in UTF-16 cannot hold",
                          registry::lastRefusal());
                EXPECT_EQ(before, read(path)) << "nothing was written";
                continue;
            }
            ASSERT_EQ(ERROR_SUCCESS, set);
            // Another process finds the name and reads the very bytes given.
            const std::string wrong = inChildWithinSeconds(10, [&]() -> std::string {
                registry::useFileStore(path);
                HKEY found = nullptr;
                if (RegOpenKeyExA(HKEY_CURRENT_USER, c.key.c_str(), 0, KEY_READ, &found) != ERROR_SUCCESS)
                    return "the key is not found";
                std::string data(c.data.size() + 8, '?');
                DWORD type = 0, size = DWORD(data.size());
                const LONG rc = RegQueryValueExA(found, c.name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
                RegCloseKey(found);
                if (rc != ERROR_SUCCESS) return "the value is not found: " + std::to_string(rc);
                data.resize(size);
                return type == c.type && data == c.data ? std::string() : "other data: " + data;
            });
            EXPECT_EQ("", wrong);
        }
        // An import that holds such text is refused alike, naming what it is.
        SCOPED_TRACE(form.what);
        write(path, form.bytes(top));
        registry::useFileStore(path);
        const std::string import = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\"" + latin1 + "\"=\"x\"\n";
        EXPECT_EQ(!utf16, registry::importText(import));
        if (utf16) {
            EXPECT_EQ(path + ": a value name that is not UTF-8, which a registry file in UTF-16 cannot hold",
                      registry::lastRefusal());
            EXPECT_EQ(form.bytes(top), read(path));
        }
    }
}
