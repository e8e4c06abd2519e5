// The command-line generator as a user meets it: classes that cannot be read, damaged and
// missing archives, output folders, full disks and closed outputs. Every failure is named and
// makes the exit status non-zero; what could be written is written; old files stay whole.
#include "FakeFileSystem.hpp"
#include "ImageForge.hpp"
#include "Leftovers.hpp"
#include "Shell.hpp"
#include "ZipWriter.hpp"
#include "text/shown.h"
#include "TempFolders.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    long peakKiB = 0; // the program's largest resident set
};

class Generate : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testsupport::makeTempFolder("generatetest");
    }
    void TearDown() override { std::system(("rm -rf " + shellQuoted(dir)).c_str()); }

    // Generates check.<simple> from `folder`: it generates when `reason` is empty, else it is refused
    // as a damaged class file for that reason, said once and logged, and nothing is written for it.
    void expectGeneratedOrRefusedAsDamaged(const std::string& folder, const std::string& simple, const std::string& reason);

    // Runs the generator with the JDK of the build; stdoutPath replaces the captured output,
    // and a size limit makes writes past it fail as on a full disk. Further limits (resource,
    // value) are set before the program starts; one that never ends is killed after a while.
    Outcome generate(std::vector<std::string> args, long sizeLimit = 0, const std::string& stdoutPath = std::string(),
                     const std::vector<std::pair<int, rlim_t>>& limits = {})
    {
        args.insert(args.begin(), {program, "--jre", GEN_JAVA_HOME});
        const std::string outFile = dir + "/.stdout", errFile = dir + "/.stderr";
        const pid_t child = ::fork();
        if (child == 0) {
            const int o = ::open((stdoutPath.empty() ? outFile : stdoutPath).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            // The program gets the three standard files alone, as from a shell: limits of open
            // files then mean what they say.
            for (int fd = 3, last = static_cast<int>(::sysconf(_SC_OPEN_MAX)); fd < last && fd < 65536; ++fd)
                ::close(fd);
            if (sizeLimit > 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{static_cast<rlim_t>(sizeLimit), static_cast<rlim_t>(sizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            for (const auto& [resource, value] : limits) {
                rlimit limit{value, value};
                ::setrlimit(resource, &limit);
            }
            for (std::string& variable : environment)
                ::putenv(&variable[0]);
            if (asNobody && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                ::_exit(126);
            ::alarm(timeLimit);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Outcome r;
        int status = 0;
        struct rusage usage {};
        ::wait4(child, &status, 0, &usage);
        r.peakKiB = usage.ru_maxrss;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readText(outFile);
        r.err = readText(errFile);
        // A message that points to the log points to a log that is there.
        const std::string see = "See ";
        const std::size_t at = r.err.find(see);
        if (at != std::string::npos) {
            const std::string log = r.err.substr(at + see.size(), r.err.find('\n', at) - at - see.size());
            EXPECT_TRUE(exists(log)) << "the message points to " << log;
        }
        return r;
    }

    // The program started, and the variables ("NAME=value") set for it.
    std::string program = GEN_PROGRAM;
    std::vector<std::string> environment;

    // The programs started are bound by file permissions: root's run as nobody, which has no
    // power over them; another user's run as that user.
    bool asNobody = false;
    static constexpr unsigned nobody = 65534;

    // Why the programs cannot be started bound by file permissions; empty when they can.
    static std::string permissionsSkip()
    {
        if (::geteuid() != 0)
            return std::string();
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return std::string();
        return "running as root, and this process may not become the user nobody (65534), so no permission binds "
               "the programs it starts";
    }

    // Whether the user nobody may reach path so (access's mode).
    static bool nobodyMay(const std::string& path, int mode)
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 &&
                            ::access(path.c_str(), mode) == 0
                        ? 0
                        : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Makes the program startable by nobody where the build folder is out of nobody's reach (a
    // clone in a folder only its owner may enter, as root's home): a copy in dir of the program
    // and of the libraries it loads that nobody may not read, found through LD_LIBRARY_PATH
    // (searched before a RUNPATH, and after an RPATH whose folders nobody cannot enter). Answers
    // why nobody cannot run it, or empty; a copy that cannot be made fails the test.
    std::string reachableByNobody()
    {
        if (::geteuid() != 0)
            return std::string(); // the programs run as this user
        if (!nobodyMay(dir, X_OK))
            return "the user nobody cannot reach the temporary folder " + dir;
        if (!nobodyMay(GEN_JAVA_HOME, R_OK | X_OK))
            return "the user nobody cannot read the JDK " + std::string(GEN_JAVA_HOME);
        const std::string copies = dir + "/program";
        std::vector<std::string> unreadable;
        const std::string listed = dir + "/libraries";
        if (std::system(("ldd " + shellQuoted(GEN_PROGRAM) + " > " + shellQuoted(listed)).c_str()) != 0) {
            ADD_FAILURE() << "ldd cannot list the libraries of " << GEN_PROGRAM;
            return "no libraries listed";
        }
        std::istringstream said(readText(listed));
        for (std::string line; std::getline(said, line);) {
            // "\tlibname.so => /folder/libname.so (0x...)"
            const std::size_t arrow = line.find("=> /");
            if (arrow == std::string::npos)
                continue;
            const std::string library = line.substr(arrow + 3, line.find(" (", arrow) - arrow - 3);
            if (!nobodyMay(library, R_OK))
                unreadable.push_back(library);
        }
        ::unlink(listed.c_str());
        if (unreadable.empty() && nobodyMay(GEN_PROGRAM, X_OK))
            return std::string();
        unreadable.push_back(GEN_PROGRAM);
        const bool copied = ::mkdir(copies.c_str(), 0755) == 0 &&
                            std::all_of(unreadable.begin(), unreadable.end(), [&](const std::string& file) {
                                return std::system(("cp " + shellQuoted(file) + " " + shellQuoted(copies)).c_str()) == 0;
                            });
        if (!copied) {
            ADD_FAILURE() << "cannot copy the program and its libraries to " << copies;
            return "no copy";
        }
        program = copies + "/" + std::string(GEN_PROGRAM).substr(std::string(GEN_PROGRAM).rfind('/') + 1);
        environment.push_back("LD_LIBRARY_PATH=" + copies);
        return std::string();
    }

    // The programs started see a full file system in folder, where only `bytes` more fit, or a
    // read-only one (bytes < 0).
    void simulateFileSystem(const std::string& folder, long long bytes)
    {
        const fakefs::Preload preload = fakefs::preloadOf(FAKE_FILE_SYSTEM_LIBRARY);
        environment = {"LD_PRELOAD=" + preload.preload, "LD_LIBRARY_PATH=" + preload.libraryPath};
        if (bytes < 0) {
            environment.push_back("NUVIX_TEST_READ_ONLY=" + folder);
        } else {
            environment.push_back("NUVIX_TEST_FULL_DISK=" + folder);
            environment.push_back("NUVIX_TEST_FULL_DISK_BYTES=" + std::to_string(bytes));
        }
    }

    // A copy of the fixture classes that a case may damage.
    std::string classCopy()
    {
        const std::string copy = dir + "/classes";
        std::system(("cp -r " + shellQuoted(GEN_CLASSES) + " " + shellQuoted(copy)).c_str());
        return copy;
    }

    // A JDK home whose runtime image holds these bytes.
    std::string imageHome(const std::string& name, const std::vector<unsigned char>& image)
    {
        const std::string home = dir + "/" + name;
        for (const std::string& folder : {home, home + "/lib", home + "/lib/server"})
            ::mkdir(folder.c_str(), 0755);
        imageforge::writeFile(home + "/lib/modules", image);
        return home;
    }

    std::string dir;
    unsigned timeLimit = 120; // seconds after which a run is killed
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sanitizer of this build whose shadow memory is mapped over a fixed range of terabytes of
// address space before main: under a limit of address space (RLIMIT_AS) its runtime cannot
// start at all. Null when the build has none.
constexpr const char* shadowSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return "AddressSanitizer";
#elif defined(__SANITIZE_THREAD__)
    return "ThreadSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return "AddressSanitizer";
#elif __has_feature(thread_sanitizer)
    return "ThreadSanitizer";
#elif __has_feature(memory_sanitizer)
    return "MemorySanitizer";
#else
    return nullptr;
#endif
#else
    return nullptr;
#endif
}

// Why a run under a limit of address space cannot be made in this build, or empty.
std::string addressLimitSkip()
{
    if (shadowSanitizer() == nullptr)
        return std::string();
    return std::string("under ") + shadowSanitizer() +
           " no limit of address space can be set: its shadow memory takes terabytes of it";
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Walks a class file's constant pool: visit(index, offset) for each constant; answers the offset
// just past the pool.
template <class Visit>
std::size_t walkPool(const std::string& bytes, Visit visit)
{
    const auto u8 = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    const auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(u8(at) << 8 | u8(at + 1)); };
    const std::size_t count = u16(8);
    std::size_t at = 10;
    for (std::size_t i = 1; i < count; ++i) {
        visit(i, at);
        const unsigned tag = u8(at);
        const std::size_t sizes[] = {0, 0, 0, 4, 4, 8, 8, 2, 2, 4, 4, 4, 4, 0, 0, 3, 2, 4, 4, 2, 2};
        at += 1 + (tag == 1 ? 2 + u16(at + 1) : sizes[tag]);
        if (tag == 5 || tag == 6)
            ++i;
    }
    return at;
}

// A class file's bytes with every text constant rewritten by `edit` (given the constant's index
// and text); the other constants and the rest of the file are kept.
template <class Edit>
std::string editedTexts(const std::string& bytes, Edit edit)
{
    std::string out = bytes.substr(0, 10);
    std::size_t last = 10;
    const std::size_t end = walkPool(bytes, [&](std::size_t index, std::size_t at) {
        out += bytes.substr(last, at - last);
        last = at;
        if (bytes[at] != 1)
            return;
        const std::size_t length = static_cast<unsigned char>(bytes[at + 1]) << 8 | static_cast<unsigned char>(bytes[at + 2]);
        const std::string text = edit(index, bytes.substr(at + 3, length));
        out += '\x01';
        out += static_cast<char>(text.size() >> 8);
        out += static_cast<char>(text.size() & 0xff);
        out += text;
        last = at + 3 + length;
    });
    return out + bytes.substr(last, end - last) + bytes.substr(end);
}

// The class renamed (internal form): the text constant of its own name is replaced.
std::string renamedClass(const std::string& bytes, const std::string& name)
{
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at)) << 8 | static_cast<unsigned char>(bytes.at(at + 1)));
    };
    std::vector<std::size_t> entryAt(u16(8), 0);
    const std::size_t end = walkPool(bytes, [&](std::size_t index, std::size_t at) { entryAt[index] = at; });
    // this_class follows the pool and the access flags; its class constant names the text.
    const std::size_t nameIndex = u16(entryAt[u16(end + 2)] + 1);
    return editedTexts(bytes, [&](std::size_t index, const std::string& text) { return index == nameIndex ? name : text; });
}

// Every text constant with `from` replaced by `to`.
std::string replacedInTexts(const std::string& bytes, const std::string& from, const std::string& to)
{
    return editedTexts(bytes, [&](std::size_t, const std::string& text) { return replaceAll(text, from, to); });
}

// Every text constant that is `from` as a whole made `to`.
std::string wholeTextsReplaced(const std::string& bytes, const std::string& from, const std::string& to)
{
    return editedTexts(bytes, [&](std::size_t, const std::string& text) { return text == from ? to : text; });
}

// The class file of version `major`; as it is for 0.
std::string withVersion(std::string bytes, unsigned major)
{
    if (major != 0) {
        bytes.at(6) = static_cast<char>(major >> 8);
        bytes.at(7) = static_cast<char>(major & 0xFF);
    }
    return bytes;
}

// The names in a folder, hidden ones too, one a line.
std::string listing(const std::string& folder)
{
    std::string out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                out += std::string(e->d_name) + "\n";
        ::closedir(d);
    }
    return out;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

// Each file of a folder (not below it) by name, with what it holds.
std::map<std::string, std::string> folderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : lines(listing(folder)))
        files[name] = readText(folder + "/" + name);
    return files;
}

// The names of the files that two folders' listings hold differently (or only one holds).
std::string differingFiles(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    std::set<std::string> names;
    for (const auto* files : {&a, &b})
        for (const auto& file : *files)
            names.insert(file.first);
    std::string out;
    for (const std::string& name : names)
        if (!a.count(name) || !b.count(name) || a.at(name) != b.at(name))
            out += name + "\n";
    return out;
}

// A reason that quotes the class-file parser: a check written as source, or the grammar
// runtime's words.
bool quotesTheParser(const std::string& text)
{
    for (const char* parserWords : {"==", "0xca", "expecting", "found '", "line 1:"})
        if (contains(text, parserWords))
            return true;
    return false;
}

// Each is said once, with its file and in the system's words; nothing of the class-file parser
// reaches standard error.
TEST_F(Generate, ClassesThatCannotBeReadAreNamedWithTheirFile)
{
    struct Case {
        const char* name;
        std::string bytes; // "-": the file is removed
        const char* reason;
    } const cases[] = {
        {"missing", "-", "gen.Other: not found on the class path"},
        {"empty", "", "the file is empty"},
        {"garbage", "no class file at all", "not a class file: it begins with 6E 6F 20 63, not CA FE BA BE"},
        {"a ZIP archive", std::string("PK\x03\x04\x14\x00\x08\x00", 8), "not a class file: it begins with 50 4B 03 04, not CA FE BA BE"},
        {"truncated", std::string("\xCA\xFE\xBA\xBE\x00\x00\x00\x34\x00\x10", 10), "the file is cut short: it ends after 10 bytes"},
        {"bytes after the class", readText(GEN_CLASSES "/gen/Other.class") + "\n",
         "damaged class file: the class ends after "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string classes = classCopy();
        const std::string out = dir + "/out-" + c.name;
        Outcome good = generate({"--out", out, "--classpath", classes, "gen.Other", "gen.Sub"});
        ASSERT_EQ(good.status, 0) << good.err;
        const std::string before = readText(out + "/gen_OtherJNIProxy.h");
        ASSERT_TRUE(contains(before, "other"));

        const std::string file = classes + "/gen/Other.class";
        const bool missing = c.bytes == "-";
        if (missing)
            ::unlink(file.c_str());
        else
            writeText(file, c.bytes);
        Outcome r = generate({"--out", out, "--classpath", classes, "gen.Other", "gen.Sub"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(contains(r.out, "FAILED gen.Other\n")) << r.out;
        EXPECT_TRUE(contains(r.out, "generated gen.Sub\n")) << r.out;
        const std::string named = missing ? std::string(c.reason) : "gen.Other: " + file + ": " + c.reason;
        // The reason once (it may go on past what the case names), and the pointer to the log.
        const std::vector<std::string> said = lines(r.err);
        ASSERT_EQ(said.size(), 2u) << r.err;
        EXPECT_EQ(said[0].rfind("nuvix_generate: " + named, 0), 0u) << said[0];
        EXPECT_EQ(said[1], "There are problems in generating of JNI wrappers! See " + out + "/NUVIX.LOG");
        EXPECT_FALSE(quotesTheParser(r.err)) << r.err;
        EXPECT_EQ(readText(out + "/gen_OtherJNIProxy.h"), before) << "the good proxy stays";
        std::system(("rm -rf " + shellQuoted(classes)).c_str());
    }
}

// What the virtual machine makes of each class file in `folders` (each holds the class `name`),
// loaded in a loader of its own: "loaded", or the error's class and message, one per folder. The
// JDK of the build's, or the one at `home`.
std::vector<std::string> whatTheVirtualMachineSays(const std::string& name, const std::vector<std::string>& folders,
                                                   const std::string& work, const std::string& home = GEN_JAVA_HOME)
{
    std::string command = shellQuoted(home + "/bin/java") + " -Xrs -cp " + shellQuoted(GEN_LOADEACH) +
                          " loadeach.LoadEach " + name;
    for (const std::string& folder : folders)
        command += " " + shellQuoted(folder);
    command += " > " + shellQuoted(work + "/.jvm-says") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return lines(readText(work + "/.jvm-says"));
}

// Each class file of `bytes` (the class check.<simple>) in a folder of its own under `work`: the
// folders, in the order given.
std::vector<std::string> classFolders(const std::string& work,
                                      const std::vector<std::pair<std::string, std::string>>& simpleAndBytes)
{
    std::vector<std::string> folders;
    for (const auto& [simple, bytes] : simpleAndBytes) {
        const std::string folder = work + "/" + std::to_string(folders.size());
        for (const std::string& f : {folder, folder + "/check"})
            ::mkdir(f.c_str(), 0755);
        writeText(folder + "/check/" + simple + ".class", bytes);
        folders.push_back(folder);
    }
    return folders;
}

// What the virtual machine of `home` says of each folder's class (check.<simples[k]>), one run of
// it for each class name.
std::vector<std::string> whatTheVirtualMachineSaysOfEach(const std::vector<std::string>& simples,
                                                         const std::vector<std::string>& folders,
                                                         const std::string& work, const std::string& home)
{
    std::map<std::string, std::vector<std::size_t>> bySimple; // the rows of each class
    for (std::size_t k = 0; k < simples.size(); ++k)
        bySimple[simples[k]].push_back(k);
    std::vector<std::string> says(folders.size());
    for (const auto& [simple, rows] : bySimple) {
        std::vector<std::string> those;
        for (std::size_t k : rows)
            those.push_back(folders[k]);
        const std::vector<std::string> said = whatTheVirtualMachineSays("check." + simple, those, work, home);
        EXPECT_EQ(said.size(), rows.size()) << simple;
        for (std::size_t k = 0; k < rows.size() && k < said.size(); ++k)
            says[rows[k]] = said[k];
    }
    return says;
}

void Generate::expectGeneratedOrRefusedAsDamaged(const std::string& folder, const std::string& simple, const std::string& reason)
{
    const std::string name = "check." + simple;
    const std::string out = folder + "/out";
    const Outcome r = generate({"--out", out, "--classpath", folder, name});
    if (reason.empty()) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "generated " + name + "\n");
        return;
    }
    const std::string said =
        name + ": " + text::shownPath(folder + "/check/" + simple + ".class") + ": damaged class file: " + reason;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "FAILED " + name + "\n");
    // One line each: no control byte of the file is written as it stands.
    EXPECT_EQ(lines(r.err), (std::vector<std::string>{"nuvix_generate: " + said,
                                                      "There are problems in generating of JNI wrappers! See " +
                                                          out + "/NUVIX.LOG"}));
    EXPECT_EQ(readText(out + "/NUVIX.LOG"), "UNREADABLE BYTECODE: " + said + "\n");
    EXPECT_FALSE(exists(out + "/check_" + simple + "JNIProxy.h"));
    EXPECT_FALSE(exists(out + "/check_" + simple + "JNIProxy.cpp"));
}

// Class files patched from one javac output into what the virtual machine's format check refuses:
// each is refused as a damaged class file, naming the member and its descriptor with control
// bytes shown escaped, and nothing is written for it. Those the virtual machine loads (a line
// feed inside a class name, a lone surrogate, an old class's long form, an old class's slashes)
// still generate. Each row is held to what the JDK's own virtual machine does with its file.
TEST_F(Generate, ClassFilesTheVirtualMachineRefusesAreRefusedAsDamaged)
{
    const std::string original = readText(GEN_CHECK "/check/Shapes.class");
    const std::string dims(256, '[');
    struct Case {
        const char* name;
        std::string from, to; // a text constant of the class, and what it becomes
        unsigned major;       // the class's version when not 0
        std::string jvm;      // how the virtual machine's message begins; "loaded" when it loads the class
        std::string reason;   // ours, after "damaged class file: "; empty when the class generates
    } const cases[] = {
        {"no type letter", "(S)I", "(W)I", 0, "java.lang.ClassFormatError: Method \"bad\" in class check/Shapes has illegal signature \"(W)I\"",
         "the method bad has the illegal descriptor \"(W)I\": \"W\" at offset 1 is no type"},
        {"a line feed as a parameter", "(S)I", "(\n)I", 0, "java.lang.ClassFormatError: Method \"bad\" in class check/Shapes has illegal signature \"(\\n)I\"",
         "the method bad has the illegal descriptor \"(\\n)I\": \"\\n\" at offset 1 is no type"},
        {"a carriage return as a parameter", "(S)I", "(\r)I", 0, "java.lang.ClassFormatError: Method \"bad\" in class check/Shapes has illegal signature \"(\\r)I\"",
         "the method bad has the illegal descriptor \"(\\r)I\": \"\\r\" at offset 1 is no type"},
        {"a NUL as a parameter", "(S)I", "(\xC0\x80)I", 0, "java.lang.ClassFormatError: Method \"bad\" in class check/Shapes has illegal signature \"(\\0)I\"",
         "the method bad has the illegal descriptor \"(\\xc0\\x80)I\": \"\\xc0\\x80\" at offset 1 is no type"},
        {"a line feed as the return type", "(C)J", "(C)\n", 0, "java.lang.ClassFormatError: Method \"returned\" in class check/Shapes has illegal signature \"(C)\\n\"",
         "the method returned has the illegal descriptor \"(C)\\n\": \"\\n\" at offset 3 is no type"},
        {"a second return type", "(S)I", "(S)II", 0, "java.lang.ClassFormatError: Method \"bad\" in class check/Shapes has illegal signature \"(S)II\"",
         "the method bad has the illegal descriptor \"(S)II\": more follows the return type at offset 4"},
        {"a void parameter", "(S)I", "(V)I", 0, "java.lang.ClassFormatError: Method \"bad\" in class check/Shapes has illegal signature \"(V)I\"",
         "the method bad has the illegal descriptor \"(V)I\": void at offset 1 is no type of a value"},
        {"a dotted class name", "Ljava/lang/Object;", "Ljava.lang/Object;", 0,
         "java.lang.ClassFormatError: Class name is empty or contains illegal character in descriptor in class file check/Shapes",
         "the field anyObject has the illegal descriptor \"Ljava.lang/Object;\": the class name \"java.lang/Object\" at offset 1 holds \".\""},
        {"an empty package", "Ljava/lang/Object;", "Ljava//Object;", 0,
         "java.lang.ClassFormatError: Class name is empty or contains illegal character in descriptor in class file check/Shapes",
         "the field anyObject has the illegal descriptor \"Ljava//Object;\": the class name \"java//Object\" at offset 1 has an empty package or class name"},
        {"no semicolon", "Ljava/lang/Object;", "Ljava/lang/Object", 0,
         "java.lang.ClassFormatError: Field \"anyObject\" in class check/Shapes has illegal signature \"Ljava/lang/Object\"",
         "the field anyObject has the illegal descriptor \"Ljava/lang/Object\": the class name at offset 1 has no \";\" after it"},
        {"a void field", "[I", "V", 0, "java.lang.ClassFormatError: Field \"counts\" in class check/Shapes has illegal signature \"V\"",
         "the field counts has the illegal descriptor \"V\": void at offset 0 is no type of a value"},
        {"an array of void", "[I", "[V", 0, "java.lang.ClassFormatError: Field \"counts\" in class check/Shapes has illegal signature \"[V\"",
         "the field counts has the illegal descriptor \"[V\": an array of void at offset 1 is no type of a value"},
        {"256 array dimensions", "[I", dims + "I", 0,
         "java.lang.ClassFormatError: Array type descriptor has more than 255 dimensions in class file check/Shapes",
         "the field counts has the illegal descriptor \"" + text::shownName(dims + "I") + "\": more than 255 array dimensions at offset 0"},
        {"a NUL in a text", "a text to patch", std::string("a\0b", 3), 0,
         "java.lang.ClassFormatError: Illegal UTF8 string in constant pool in class file check/Shapes",
         "the constant pool's text #8 is no modified UTF-8 (a NUL byte at offset 1): \"a\\x00b\""},
        {"a long form", "a text to patch", "A\xC1\x81", 0,
         "java.lang.ClassFormatError: Illegal UTF8 string in constant pool in class file check/Shapes",
         "the constant pool's text #8 is no modified UTF-8 (the character at offset 1 is not in its shortest form): \"A\\xc1\\x81\""},
        {"a four-byte form", "a text to patch", "\xF0\x9D\x90\x80", 0,
         "java.lang.ClassFormatError: Illegal UTF8 string in constant pool in class file check/Shapes",
         // A character of standard UTF-8 is shown as it is.
         "the constant pool's text #8 is no modified UTF-8 (the byte F0 at offset 0 begins no character): \"\xF0\x9D\x90\x80\""},
        {"a cut character", "a text to patch", "ab\xE0\x80", 0,
         "java.lang.ClassFormatError: Illegal UTF8 string in constant pool in class file check/Shapes",
         "the constant pool's text #8 is no modified UTF-8 (the character at offset 2 is cut short): \"ab\\xe0\\x80\""},
        {"two equal methods", "twin2", "twin1", 0,
         "java.lang.ClassFormatError: Duplicate method name \"twin1\" with signature \"()I\" in class file check/Shapes",
         "two methods are named twin1 with the descriptor \"()I\""},
        {"two equal fields", "twinField2", "twinField1", 0,
         "java.lang.ClassFormatError: Duplicate field name \"twinField1\" with signature \"I\" in class file check/Shapes",
         "two fields are named twinField1 with the descriptor \"I\""},
        {"255 array dimensions", "[I", std::string(255, '[') + "I", 0, "loaded", ""},
        {"a line feed inside a class name", "Ljava/util/List;", "Ljava/ut\nil/List;", 0, "loaded", ""},
        {"a lone surrogate", "a text to patch", "\xED\xA0\x80", 0, "loaded", ""},
        {"an old class's long form", "a text to patch", "A\xC1\x81", 46, "loaded", ""},
        {"an old class's leading slash", "Ljava/lang/Object;", "L/a;", 46, "loaded", ""},
        // The older rule of names, before version 49, refuses an empty part between two slashes.
        {"an old class's empty part", "Ljava/lang/Object;", "Ljava//Object;", 46,
         "java.lang.ClassFormatError: Field \"anyObject\" in class check/Shapes has illegal signature \"Ljava//Object;\"",
         "the field anyObject has the illegal descriptor \"Ljava//Object;\": the class name \"java//Object\" at offset 1 has an empty package or class name"},
        {"a version 48 class's empty part", "Ljava/lang/Object;", "Ljava//Object;", 48,
         "java.lang.ClassFormatError: Field \"anyObject\" in class check/Shapes has illegal signature \"Ljava//Object;\"",
         "the field anyObject has the illegal descriptor \"Ljava//Object;\": the class name \"java//Object\" at offset 1 has an empty package or class name"},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases) {
        const std::string bytes = wholeTextsReplaced(original, c.from, c.to);
        ASSERT_NE(bytes, original) << c.name;
        files.emplace_back("Shapes", withVersion(bytes, c.major));
    }
    const std::vector<std::string> folders = classFolders(dir, files);
    const std::vector<std::string> jvm = whatTheVirtualMachineSays("check.Shapes", folders, dir);
    ASSERT_EQ(jvm.size(), folders.size());
    for (std::size_t k = 0; k < folders.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jvm[k].rfind(c.jvm, 0), 0u) << jvm[k];
        expectGeneratedOrRefusedAsDamaged(folders[k], "Shapes", c.reason);
    }
}

// What the virtual machine's format check refuses outside the members: the descriptors of the
// constant pool's references (read as a field's or a method's by the reference's kind), the
// class names of its class constants, and an interface's super class. Each is refused as a
// damaged class file and nothing is written for it; the nearby shapes the virtual machine loads
// (an old class's names with a slash first or last, a line feed inside a class name, an array
// class) still generate. Each row is held to what the JDK's own virtual machine does with its
// file.
TEST_F(Generate, ReferencesAndClassNamesTheVirtualMachineRefusesAreRefusedAsDamaged)
{
    struct Case {
        const char* name;
        const char* simple;   // the class in package check
        std::string from, to; // a text constant of the class, and what it becomes
        unsigned major;       // the class's version when not 0
        std::string jvm;      // how the virtual machine's message begins; "loaded" when it loads the class
        std::string reason;   // ours, after "damaged class file: "; empty when the class generates
    } const cases[] = {
        {"no type letter in a method's", "Refs", "(I)Ljava/lang/Integer;", "(W)Ljava/lang/Integer;", 0,
         "java.lang.ClassFormatError: Method \"valueOf\" in class check/Refs has illegal signature \"(W)Ljava/lang/Integer;\"",
         "the referenced method valueOf has the illegal descriptor \"(W)Ljava/lang/Integer;\": \"W\" at offset 1 is no type"},
        {"a line feed in a method's", "Refs", "(I)Ljava/lang/Integer;", "(\n)Ljava/lang/Integer;", 0,
         "java.lang.ClassFormatError: Method \"valueOf\" in class check/Refs has illegal signature \"(\\n)Ljava/lang/Integer;\"",
         "the referenced method valueOf has the illegal descriptor \"(\\n)Ljava/lang/Integer;\": \"\\n\" at offset 1 is no type"},
        {"a dotted class name in a method's", "Refs", "(I)Ljava/lang/Integer;", "(I)Ljava.lang/Integer;", 0,
         "java.lang.ClassFormatError: Class name is empty or contains illegal character in descriptor in class file check/Refs",
         "the referenced method valueOf has the illegal descriptor \"(I)Ljava.lang/Integer;\": the class name \"java.lang/Integer\" at offset 4 holds \".\""},
        {"an interface method's without its semicolon", "Refs", "(I)Ljava/lang/Object;", "(I)Ljava/lang/Object", 0,
         "java.lang.ClassFormatError: Method \"get\" in class check/Refs has illegal signature \"(I)Ljava/lang/Object\"",
         "the referenced method get has the illegal descriptor \"(I)Ljava/lang/Object\": the class name at offset 4 has no \";\" after it"},
        {"a field's without its semicolon", "Refs", "Ljava/io/PrintStream;", "Ljava/io/PrintStream", 0,
         "java.lang.ClassFormatError: Field \"out\" in class check/Refs has illegal signature \"Ljava/io/PrintStream\"",
         "the referenced field out has the illegal descriptor \"Ljava/io/PrintStream\": the class name at offset 1 has no \";\" after it"},
        {"a method's descriptor for a field", "Refs", "Ljava/io/PrintStream;", "()V", 0,
         "java.lang.ClassFormatError: Field \"out\" in class check/Refs has illegal signature \"()V\"",
         "the referenced field out has the illegal descriptor \"()V\": \"(\" at offset 0 is no type"},
        {"a field's descriptor for a method", "Refs", "(I)Ljava/lang/Integer;", "I", 0,
         "java.lang.ClassFormatError: Method \"valueOf\" in class check/Refs has illegal signature \"I\"",
         "the referenced method valueOf has the illegal descriptor \"I\": it does not begin with \"(\""},
        {"an old class's empty part in a method's", "Refs", "(I)Ljava/lang/Integer;", "(I)Ljava//Integer;", 46,
         "java.lang.ClassFormatError: Method \"valueOf\" in class check/Refs has illegal signature \"(I)Ljava//Integer;\"",
         "the referenced method valueOf has the illegal descriptor \"(I)Ljava//Integer;\": the class name \"java//Integer\" at offset 4 has an empty package or class name"},
        {"a class name in external form", "Refs", "java/util/ArrayList", "java.util.ArrayList", 0,
         "java.lang.ClassFormatError: Illegal class name \"java.util.ArrayList\" in class file check/Refs",
         "the constant pool's class #13 has the illegal name \"java.util.ArrayList\": the class name \"java.util.ArrayList\" at offset 0 holds \".\""},
        {"a class name with an empty part", "Refs", "java/util/ArrayList", "/java/util/ArrayList", 0,
         "java.lang.ClassFormatError: Illegal class name \"/java/util/ArrayList\" in class file check/Refs",
         "the constant pool's class #13 has the illegal name \"/java/util/ArrayList\": the class name \"/java/util/ArrayList\" at offset 0 has an empty package or class name"},
        {"an old class's class name with an empty part", "Refs", "java/util/ArrayList", "java/util//ArrayList", 46,
         "java.lang.ClassFormatError: Illegal class name \"java/util//ArrayList\" in class file check/Refs",
         "the constant pool's class #13 has the illegal name \"java/util//ArrayList\": the class name \"java/util//ArrayList\" at offset 0 has an empty package or class name"},
        {"an array class of a dotted name", "Refs", "[Ljava/lang/String;", "[Ljava.lang/String;", 0,
         "java.lang.ClassFormatError: Class name is empty or contains illegal character in descriptor in class file check/Refs",
         "the constant pool's class #16 has the illegal name \"[Ljava.lang/String;\": the class name \"java.lang/String\" at offset 2 holds \".\""},
        {"an interface extending a class", "Face", "java/lang/Object", "java/lang/Thread", 0,
         "java.lang.ClassFormatError: Interfaces must have java.lang.Object as superclass in class file check/Face",
         "an interface must have java.lang.Object as its super class, not java.lang.Thread"},
        {"an old interface extending a class", "Face", "java/lang/Object", "java/lang/Thread", 46,
         "java.lang.ClassFormatError: Interfaces must have java.lang.Object as superclass in class file check/Face",
         "an interface must have java.lang.Object as its super class, not java.lang.Thread"},
        {"an old class's leading slash in a method's", "Refs", "(I)Ljava/lang/Integer;", "(I)L/java/Integer;", 46, "loaded", ""},
        {"an old class's class name with a leading slash", "Refs", "java/util/ArrayList", "/java/util/ArrayList", 46, "loaded", ""},
        {"a line feed in a class name", "Refs", "java/util/ArrayList", "java/ut\nil/ArrayList", 0, "loaded", ""},
        {"an array class of a primitive", "Refs", "[Ljava/lang/String;", "[I", 0, "loaded", ""},
        {"an old interface", "Face", "java/lang/Object", "java/lang/Object", 46, "loaded", ""},
    };
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> simples;
    for (const Case& c : cases) {
        const std::string original = readText(GEN_CHECK "/check/" + std::string(c.simple) + ".class");
        const std::string bytes = withVersion(wholeTextsReplaced(original, c.from, c.to), c.major);
        ASSERT_NE(bytes, original) << c.name;
        files.emplace_back(c.simple, bytes);
        simples.push_back(c.simple);
    }
    const std::vector<std::string> folders = classFolders(dir, files);
    const std::vector<std::string> jvm = whatTheVirtualMachineSaysOfEach(simples, folders, dir, GEN_JAVA_HOME);
    for (std::size_t k = 0; k < folders.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jvm[k].rfind(c.jvm, 0), 0u) << jvm[k];
        expectGeneratedOrRefusedAsDamaged(folders[k], c.simple, c.reason);
    }
}

// The class file's bytes with the u2 at `offset` after the constant pool set to `value` (2: this
// class, 4: the super class, 8: the first interface).
std::string afterPoolSet(const std::string& bytes, std::size_t offset, unsigned value)
{
    std::string out = bytes;
    const std::size_t at = walkPool(bytes, [](std::size_t, std::size_t) {}) + offset;
    out.at(at) = static_cast<char>(value >> 8);
    out.at(at + 1) = static_cast<char>(value & 0xFF);
    return out;
}

// The class file's bytes with a dynamic constant of bootstrap method 0 appended to the constant
// pool (its name, its descriptor, its name and type, itself), as version 55, the first to have
// one.
std::string withDynamicConstant(const std::string& bytes, const std::string& name, const std::string& descriptor)
{
    const std::size_t end = walkPool(bytes, [](std::size_t, std::size_t) {});
    const unsigned count = static_cast<unsigned char>(bytes[8]) << 8 | static_cast<unsigned char>(bytes[9]);
    const auto u2 = [](unsigned v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    const std::string added = '\x01' + u2(static_cast<unsigned>(name.size())) + name + '\x01' +
                              u2(static_cast<unsigned>(descriptor.size())) + descriptor + '\x0C' + u2(count) +
                              u2(count + 1) + '\x11' + u2(0) + u2(count + 2);
    std::string out = bytes.substr(0, 6) + u2(55) + u2(count + 4) + bytes.substr(10, end - 10) + added + bytes.substr(end);
    return out;
}

// The last shapes that the virtual machine's format check refuses and the generator took: a
// super class that is none (index 0 outside java.lang.Object, or an array class), an interface
// or an InnerClasses outer class that is an array class, a dynamic call site or constant whose
// name and type holds a descriptor of the other kind, a local variable's descriptor that is
// none, and a reference's name that no field or method may have. Each is refused as a damaged
// class file, naming what is wrong, and nothing is written for it; its sound twins and the
// nearby shapes a virtual machine loads still generate. Each row is held to what the JDK's own
// virtual machine does with its file, and a JDK 25's where one is present: what either loads is
// never refused.
TEST_F(Generate, TheLastShapesTheVirtualMachineRefusesAreRefusedAsDamaged)
{
    using Patch = std::function<std::string(const std::string&)>;
    const auto text = [](std::string from, std::string to, unsigned major = 0) -> Patch {
        return [=](const std::string& bytes) { return withVersion(wholeTextsReplaced(bytes, from, to), major); };
    };
    const auto then = [](Patch a, Patch b) -> Patch { return [=](const std::string& bytes) { return b(a(bytes)); }; };
    const Patch asCompiled = [](const std::string& bytes) { return bytes; };
    const std::string object = "java.lang.ClassFormatError: ";
    struct Case {
        const char* name;
        const char* simple; // the class in package check
        Patch patch;
        std::string jvm;    // how the JDK's virtual machine's message begins; "loaded" when it loads the class
        std::string jvm25;  // a JDK 25's, where it differs
        std::string reason; // ours, after "damaged class file: "; empty when the class generates
    } const cases[] = {
        // The super types.
        {"an interface without a super class", "Face", [&](const std::string& b) { return afterPoolSet(b, 4, 0); },
         object + "Invalid superclass index 0 in class file check/Face", "",
         "the class names no super class: only java.lang.Object has none"},
        {"an old interface without a super class", "Face",
         then(text("java/lang/Object", "java/lang/Object", 46), [&](const std::string& b) { return afterPoolSet(b, 4, 0); }),
         object + "Invalid superclass index 0 in class file check/Face", "",
         "the class names no super class: only java.lang.Object has none"},
        {"a class without a super class", "Refs", [&](const std::string& b) { return afterPoolSet(b, 4, 0); },
         object + "Invalid superclass index 0 in class file check/Refs", "",
         "the class names no super class: only java.lang.Object has none"},
        {"a super class index naming a text", "Refs", [&](const std::string& b) { return afterPoolSet(b, 4, 4); },
         object + "Invalid superclass index 4 in class file check/Refs", "",
         "the super class index 4 names no class of the constant pool"},
        {"an array super class", "Refs", text("java/lang/Object", "[Ljava/lang/Object;"),
         object + "Bad superclass name in class file check/Refs", "", "the super class is the array class [Ljava.lang.Object;"},
        {"an old array super class of a primitive", "Refs", text("java/lang/Object", "[[I", 46),
         object + "Bad superclass name in class file check/Refs", "", "the super class is the array class [[I"},
        {"an array interface", "Face", text("java/lang/Runnable", "[Ljava/lang/Runnable;"),
         object + "Bad interface name in class file check/Face", "", "the interface is the array class [Ljava.lang.Runnable;"},
        {"an interface index naming a text", "Face", [&](const std::string& b) { return afterPoolSet(b, 8, 6); },
         object + "Interface name has bad constant pool index 6 in class file check/Face", "",
         "the interface index 6 names no class of the constant pool"},
        // An InnerClasses entry's outer class (the class's own attribute).
        {"an array outer class", "Lambdas", text("java/lang/invoke/MethodHandles", "[Ljava/lang/invoke/MethodHandles;"),
         object + "Outer class is an array class in class file check/Lambdas", "",
         "an InnerClasses entry's outer class is the array class [Ljava.lang.invoke.MethodHandles;"},
        {"an old array outer class of a primitive", "Locals", text("java/util/Map", "[[I", 46),
         object + "Outer class is an array class in class file check/Locals", "",
         "an InnerClasses entry's outer class is the array class [[I"},
        {"an array inner class", "Locals", text("java/util/Map$Entry", "[[I"), "loaded", "", ""},
        // Dynamic call sites and constants: a method's descriptor, and a field's.
        {"a call site of a field's descriptor", "Lambdas", text("()Ljava/lang/Runnable;", "Ljava/lang/Runnable;"),
         object + "Method \"run\" in class check/Lambdas has illegal signature \"Ljava/lang/Runnable;\"", "",
         "the dynamic call site run has the illegal descriptor \"Ljava/lang/Runnable;\": it does not begin with \"(\""},
        {"a dynamic constant of a method's descriptor", "Lambdas",
         [](const std::string& b) { return withDynamicConstant(b, "x", "()Ljava/lang/Object;"); },
         object + "CONSTANT_Dynamic \"x\" in class check/Lambdas has illegal signature \"()Ljava/lang/Object;\"", "",
         "the dynamic constant x has the illegal descriptor \"()Ljava/lang/Object;\": \"(\" at offset 0 is no type"},
        {"a dynamic constant of a field's descriptor", "Lambdas",
         [](const std::string& b) { return withDynamicConstant(b, "x", "Ljava/lang/Object;"); }, "loaded", "", ""},
        // What a special method's descriptor must be binds a method reference to it only: a JDK 25
        // takes it elsewhere.
        {"a call site named as a constructor", "Lambdas", text("run", "<init>"),
         object + "Method \"<init>\" in class check/Lambdas has illegal signature \"()Ljava/lang/Runnable;\"", "loaded", ""},
        {"an interface method reference to a constructor returning a value", "Lambdas", text("size", "<init>"),
         object + "Method \"<init>\" in class check/Lambdas has illegal signature \"()I\"", "loaded", ""},
        {"a method reference to a constructor returning a value", "Lambdas", text("parseInt", "<init>"),
         object + "Method \"<init>\" in class check/Lambdas has illegal signature \"(Ljava/lang/String;)I\"", "",
         "the referenced method <init> has the illegal descriptor \"(Ljava/lang/String;)I\": \"<init>\" must return void"},
        {"a method reference to a class initializer", "Lambdas", text("parseInt", "<clinit>"),
         object + "Bad method name at constant pool index 21 in class file check/Lambdas", "",
         "the referenced method <clinit> may not be called: a method reference calls no special method but \"<init>\""},
        // A local variable's descriptor (of a method's Code).
        {"a local variable's empty package", "Locals", text("Ljava/util/List;", "Ljava//List;"),
         object + "Class name is empty or contains illegal character in descriptor in class file check/Locals", "",
         "the local variable kept of the method sum has the illegal descriptor \"Ljava//List;\": the class name \"java//List\" "
         "at offset 1 has an empty package or class name"},
        {"a local variable's empty class name", "Locals", text("Ljava/util/List;", "L;"),
         object + "Class name is empty or contains illegal character in descriptor in class file check/Locals", "",
         "the local variable kept of the method sum has the illegal descriptor \"L;\": the class name at offset 1 is empty"},
        {"a local variable of no type", "Locals", text("Ljava/util/List;", "W"),
         object + "Field \"kept\" in class check/Locals has illegal signature \"W\"", "",
         "the local variable kept of the method sum has the illegal descriptor \"W\": \"W\" at offset 0 is no type"},
        {"an old local variable's empty package", "Locals", text("Ljava/util/List;", "Ljava//List;", 46),
         object + "Field \"kept\" in class check/Locals has illegal signature \"Ljava//List;\"", "",
         "the local variable kept of the method sum has the illegal descriptor \"Ljava//List;\": the class name \"java//List\" "
         "at offset 1 has an empty package or class name"},
        {"an old local variable's leading slash", "Locals", text("Ljava/util/List;", "L/java/List;", 46), "loaded", "", ""},
        {"a local variable's generic signature", "Locals", text("Ljava/util/List<Ljava/lang/Object;>;", "Ljava//List;"),
         "loaded", "", ""},
        // The names of references: a field's or a method's by their descriptor's kind.
        {"a field reference's dotted name", "Lambdas", text("err", "e.rr"),
         object + "Illegal field name \"e.rr\" in class check/Lambdas", "",
         "the referenced field \"e.rr\" has an illegal name: it holds \".\" at offset 1"},
        {"a field reference's empty name", "Lambdas", text("err", ""),
         object + "Illegal zero length constant pool entry at 15 in class check/Lambdas", "",
         "the referenced field \"\" has an illegal name: it is empty"},
        {"a method reference's name with a \"<\"", "Lambdas", text("parseInt", "parseInt<"),
         object + "Illegal method name \"parseInt<\" in class check/Lambdas", "",
         "the referenced method \"parseInt<\" has an illegal name: it holds \"<\" at offset 8"},
        {"a call site's name with a slash", "Lambdas", text("run", "r/un"),
         object + "Illegal method name \"r/un\" in class check/Lambdas", "",
         "the dynamic call site \"r/un\" has an illegal name: it holds \"/\" at offset 1"},
        {"an old method reference's hyphen", "Refs", text("valueOf", "value-Of", 46),
         object + "Illegal method name \"value-Of\" in class check/Refs", "",
         "the referenced method \"value-Of\" has an illegal name: it holds \"-\" at offset 5, which a name of a class "
         "file before version 49 does not"},
        {"an old method reference's leading digit", "Refs", text("valueOf", "1valueOf", 46),
         object + "Illegal method name \"1valueOf\" in class check/Refs", "",
         "the referenced method \"1valueOf\" has an illegal name: it begins with \"1\", which a name of a class file "
         "before version 49 does not"},
        {"a field reference's name with a \"<\"", "Lambdas", text("err", "e<rr"), "loaded", "", ""},
        {"a method reference's hyphen", "Refs", text("valueOf", "value-Of"), "loaded", "", ""},
        {"an old method reference's non-ASCII letter", "Refs", text("valueOf", "valu\xC3\xA9Of", 46), "loaded", "", ""},
        // The fixtures as compiled.
        {"the call sites as compiled", "Lambdas", asCompiled, "loaded", "", ""},
        {"the local variables as compiled", "Locals", asCompiled, "loaded", "", ""},
        {"the local variables as an old version", "Locals", text("kept", "kept", 46), "loaded", "", ""},
    };
    const std::string jdk25 = GEN_JDK25_HOME;
    const bool has25 = exists(jdk25 + "/bin/java");
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> simples;
    for (const Case& c : cases) {
        const std::string simple = c.simple;
        const std::string original = readText((simple == "Locals" ? GEN_LOCALS : GEN_CHECK) + std::string("/check/") + simple + ".class");
        ASSERT_FALSE(original.empty()) << c.name;
        const std::string bytes = c.patch(original);
        if (!c.reason.empty()) {
            ASSERT_NE(bytes, original) << c.name;
        }
        files.emplace_back(simple, bytes);
        simples.push_back(simple);
    }
    const std::vector<std::string> folders = classFolders(dir, files);
    const std::vector<std::string> jvm = whatTheVirtualMachineSaysOfEach(simples, folders, dir, GEN_JAVA_HOME);
    const std::vector<std::string> jvm25 = has25 ? whatTheVirtualMachineSaysOfEach(simples, folders, dir, jdk25) : jvm;
    for (std::size_t k = 0; k < folders.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jvm[k].rfind(c.jvm, 0), 0u) << jvm[k];
        if (has25) {
            EXPECT_EQ(jvm25[k].rfind(c.jvm25.empty() ? c.jvm : c.jvm25, 0), 0u) << jvm25[k];
        }
        // Refused exactly where every virtual machine refuses.
        EXPECT_EQ(c.reason.empty(), c.jvm == "loaded" || c.jvm25 == "loaded");
        expectGeneratedOrRefusedAsDamaged(folders[k], c.simple, c.reason);
    }
}

// A damaged super type is read twice, by the parse of the class that names it and by the walk of
// its members: it is said once, as the class's failure, and nothing else reaches standard error.
TEST_F(Generate, ADamagedSuperTypeIsSaidOnce)
{
    const std::string classes = classCopy();
    writeText(classes + "/gen/Base.class", "");
    const Outcome r = generate({"--out", dir + "/out", "--classpath", classes, "gen.Sub"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "FAILED gen.Sub\n");
    EXPECT_EQ(lines(r.err), (std::vector<std::string>{"nuvix_generate: gen.Sub: super type gen.Base: " + classes +
                                                          "/gen/Base.class: the file is empty",
                                                      "There are problems in generating of JNI wrappers! See " + dir +
                                                          "/out/NUVIX.LOG"}))
        << r.err;
}

// A refused class of a long name quotes the name and its file cut, as every message does.
// A path in a message keeps its start (where) and its end (which file) however long it is, and
// never splits a character; a path of ordinary length is quoted whole.
TEST(ShownPath, ALongPathLosesItsMiddleKeepingBothEnds)
{
    const std::string deep = "/home/" + std::string(300, 'd') + "/p/C.class";
    const std::string wide = "/" + std::string(98, 'a') + "\xc3\xa9" + std::string(150, 'b') + "\xc3\xa9" + std::string(99, 'z');
    struct Case {
        std::string path, shown;
    } const cases[] = {
        {"/tmp/p/C.class", "/tmp/p/C.class"},
        {std::string(200, 'x'), std::string(200, 'x')},
        {deep, deep.substr(0, 100) + "..." + deep.substr(deep.size() - 100) + " (" + std::to_string(deep.size()) + " bytes)"},
        // The cut moves to a character's start at either end: back at the head, on at the tail.
        {wide, wide.substr(0, 99) + "..." + wide.substr(wide.size() - 99) + " (" + std::to_string(wide.size()) + " bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::shownPath(c.path), c.shown) << c.path;
}

TEST_F(Generate, ALongClassNameIsCutInItsMessage)
{
    const std::string classes = dir + "/classes", simple(228, 'L');
    for (const std::string& folder : {classes, classes + "/p"})
        ::mkdir(folder.c_str(), 0755);
    const std::string file = classes + "/p/" + simple + ".class";
    writeText(file, readText(GEN_CLASSES "/gen/Other.class")); // holds gen.Other
    const Outcome r = generate({"--out", dir + "/out", "--classpath", classes, "p." + simple});
    EXPECT_EQ(r.status, 1);
    const std::string name = "p." + simple;
    const std::string said = text::shownName(name) + ": " + text::shownPath(file) +
                             ": wrong name: the file holds the class gen/Other";
    EXPECT_EQ(said.substr(0, 205), name.substr(0, 200) + "... (");
    EXPECT_TRUE(contains(r.err, "nuvix_generate: " + said + "\n")) << r.err;
    EXPECT_TRUE(contains(readText(dir + "/out/NUVIX.LOG"), "UNREADABLE BYTECODE: " + said + "\n"));
    for (const std::string& line : lines(r.err))
        EXPECT_FALSE(contains(line, file)) << "the file quoted whole: " << line;
}

// Members named by a character beyond U+FFFF: their declaration comments are in the UTF-8 of the
// rest of the header, which compiles; the names the members are looked up by in the virtual
// machine stay as the class file has them.
TEST_F(Generate, NamesBeyondSixteenBitsAreUtf8InTheHeader)
{
    const Outcome r = generate({"--out", dir + "/out", "--classpath", GEN_NAMES, "names.Wide"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header = readText(dir + "/out/names_WideJNIProxy.h");
    const std::string source = readText(dir + "/out/names_WideJNIProxy.cpp");
    const std::string a = "\xF0\x9D\x90\x80", b = "\xF0\x9D\x90\x81";             // U+1D400, U+1D401
    const std::string aPair = "\xED\xA0\xB5\xED\xB0\x80", bPair = "\xED\xA0\xB5\xED\xB0\x81"; // as class files hold them
    EXPECT_TRUE(contains(header, "// public int " + a + "(int p0);\n")) << header;
    EXPECT_TRUE(contains(header, "// public int " + b + ";\n")) << header;
    EXPECT_FALSE(contains(header, "\xED\xA0")) << header;
    EXPECT_TRUE(contains(source, "::" + a + "\", *this, clazz, ")) << "the member named in a failure";
    EXPECT_TRUE(contains(source, "_ID, \"" + aPair + "\", \"(I)I\"")) << "the method looked up";
    EXPECT_TRUE(contains(source, "_ID, \"" + bPair + "\", \"I\"")) << "the field looked up";

    writeText(dir + "/out/stdafx.h", "");
    const std::string compile = std::string(GEN_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                includeOptions(GEN_INCLUDE_DIRS) + " -I " + shellQuoted(dir + "/out") + " " +
                                shellQuoted(dir + "/out/names_WideJNIProxy.cpp") + " 2>&1";
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
}

TEST_F(Generate, ADamagedArchiveNamesItsUnreadableEntries)
{
    std::string jar = readText(GEN_JAR);
    // The data of the entry gen/Base.class, found through its local header.
    const std::string name = "gen/Base.class";
    std::size_t local = 0;
    for (;;) {
        local = jar.find(std::string("PK\x03\x04", 4), local);
        ASSERT_NE(local, std::string::npos);
        if (jar.compare(local + 30, name.size(), name) == 0)
            break;
        ++local;
    }
    const auto u16 = [&](std::size_t at) { return (unsigned char)jar[at] | ((unsigned char)jar[at + 1] << 8); };
    const std::size_t data = local + 30 + u16(local + 26) + u16(local + 28);
    for (std::size_t i = 0; i < 8; ++i)
        jar[data + 4 + i] = static_cast<char>(jar[data + 4 + i] ^ 0x5a);
    writeText(dir + "/damaged.jar", jar);

    Outcome r = generate({"--out", dir + "/out", "--archive", dir + "/damaged.jar"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "nuvix_generate: unreadable: gen.Base: " + dir + "/damaged.jar (entry gen/Base.class): "))
        << r.err;
    // The class whose superclass it is has no proxy without the superclass's members.
    EXPECT_TRUE(contains(r.out, "FAILED gen.Sub\n")) << r.out;
    EXPECT_TRUE(contains(r.err, "gen.Sub: super type gen.Base: ")) << r.err;
    EXPECT_TRUE(contains(r.out, "generated gen.Other\n")) << r.out;
    EXPECT_TRUE(exists(dir + "/out/gen_OtherJNIProxy.cpp"));
    EXPECT_FALSE(exists(dir + "/out/gen_SubJNIProxy.cpp"));
}

// An archive's run declares what its proxies name, not every class it read to find the
// public ones.
TEST_F(Generate, AnArchiveDeclaresOnlyWhatItsFilesName)
{
    const std::string out = dir + "/out";
    Outcome r = generate({"--out", out, "--archive", GEN_JAR});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "generated gen.Sub\n")) << r.out;
    EXPECT_FALSE(contains(r.out, "gen.Hidden")) << r.out;
    const std::string shared = readText(out + "/defproxies.h");
    EXPECT_FALSE(contains(shared, "Hidden")) << shared;
    EXPECT_TRUE(contains(shared, "#include \"gen_SubJNIProxy.h\"")) << shared;
    // Each class it declares is named by a file it wrote.
    std::string written;
    for (const char* file : {"gen_BaseJNIProxy", "gen_OtherJNIProxy", "gen_SubJNIProxy"})
        for (const char* extension : {".h", ".cpp"})
            written += readText(out + "/" + file + extension);
    for (std::size_t at = shared.find("#define NUVIX_DECLARED_"); at != std::string::npos;
         at = shared.find("#define NUVIX_DECLARED_", at + 1)) {
        const std::size_t end = shared.find('\n', at);
        const std::string guard = shared.substr(at + 8, end - at - 8);
        EXPECT_TRUE(contains(written, guard)) << guard << " is declared, but no generated file names it";
    }
}

// --jobs N: any number of threads writes, logs and prints what one does; a count that is no
// positive number is a command line that cannot be run.
TEST_F(Generate, JobsWriteWhatOneJobWrites)
{
    std::map<std::string, Outcome> outcomes;
    for (const char* jobs : {"1", "3"}) {
        const std::string out = dir + "/jobs" + jobs;
        outcomes[jobs] = generate({"--out", out, "--jobs", jobs, "--archive", GEN_JAR, "--natives", "gen.Sub",
                                   "gen.Missing", "--delegator", "java.lang.String", "java.util.ArrayList"});
    }
    const Outcome& one = outcomes["1"];
    const Outcome& three = outcomes["3"];
    EXPECT_EQ(one.status, 1) << one.err;
    EXPECT_EQ(three.status, 1) << three.err;
    EXPECT_EQ(three.out, one.out);
    EXPECT_EQ(three.err, replaceAll(one.err, "/jobs1/", "/jobs3/"));
    EXPECT_TRUE(contains(one.out, "generated java.util.ArrayList\n")) << one.out;
    const std::vector<std::string> files = {"NUVIX.LOG", "defproxies.h", "defproxies.cpp", "gen_SubJNIProxy.cpp",
                                            "java_util_ArrayListJNIProxy.h"};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string text = readText(dir + "/jobs1/" + file);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(readText(dir + "/jobs3/" + file), text);
    }
    EXPECT_EQ(readText(dir + "/jobs1/NUVIX.LOG"),
              "MISSING BYTECODE: gen.Missing\n"
              "FAILED TO DELEGATE: java.lang.String: java/lang/String is final: no class may extend it\n");

    for (const char* bad : {"0", "-2", "two", "3x", "", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        Outcome r = generate({"--out", dir + "/bad", "--jobs", bad, "gen.Other"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(contains(r.err, "--jobs needs a number of threads from 1 to 4096, not \"" + std::string(bad) + "\""))
            << r.err;
        EXPECT_TRUE(contains(r.err, "usage:")) << r.err;
    }
    Outcome missing = generate({"--out", dir + "/bad", "gen.Other", "--jobs"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(contains(missing.err, "--jobs needs a value")) << missing.err;
    EXPECT_FALSE(exists(dir + "/bad"));
}

// A super type that is not on the class path is said as one thread says it, on any number of
// threads: where only a super type's parse asks for it, once, at the first class in job order
// whose load parsed that super type (each worker has a parse cache of its own, and parses it
// again); where the walk of a class's members asks for it, at every such class.
TEST_F(Generate, AMissingSuperTypeIsSaidAsOneThreadSaysIt)
{
    std::vector<std::string> classes = {"lack.Face", "lack.Root", "lack.K1", "lack.K2"};
    for (int i = 1; i <= 16; ++i)
        classes.push_back(std::string("lack.F") + (i < 10 ? "0" : "") + std::to_string(i));
    const auto run = [&](const std::string& jobs, int round) {
        std::vector<std::string> args = {"--out", dir + "/out" + jobs + "-" + std::to_string(round), "--jobs", jobs,
                                         "--classpath", GEN_LACKING};
        args.insert(args.end(), classes.begin(), classes.end());
        return generate(args);
    };
    const Outcome one = run("1", 0);
    EXPECT_EQ(one.status, 0) << one.err;
    const std::string left = " is not on the class path; its members are left out";
    EXPECT_EQ(lines(one.err), (std::vector<std::string>{
                                  "nuvix_generate: warning: lack.F01: super type lack.Gone" + left,
                                  "nuvix_generate: warning: lack.K1: super type lack.GoneBase" + left,
                                  "nuvix_generate: warning: lack.K2: super type lack.GoneBase" + left,
                                  "nuvix_generate: warning: lack.Root: super type lack.GoneBase" + left,
                              }))
        << one.err;
    for (const char* jobs : {"2", "4", "8"}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string("--jobs ") + jobs + ", round " + std::to_string(round));
            const Outcome many = run(jobs, round);
            EXPECT_EQ(many.status, 0);
            EXPECT_EQ(many.out, one.out);
            EXPECT_EQ(many.err, one.err);
        }
    }
}

// An archive's public classes are told from the heads of its entries; an entry whose head is
// no class file's is still named as unreadable, and the others are generated.
// A class named in several ways gets the files of each kind, and a line for each; a class that
// cannot be written says why on standard error, not only in the log.
TEST_F(Generate, EveryKindOfFilesAClassIsNamedForIsWritten)
{
    const std::string out = dir + "/out";
    Outcome r = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Sub", "--delegator", "gen.Sub", "--natives",
                          "gen.Other", "--delegator", "gen.Other", "java.lang.Runnable", "--implement",
                          "java.lang.Runnable", "--delegator", "java.lang.String", "--delegator", "gen.Gone"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "FAILED gen.Gone (delegator)\n"
                     "generated gen.Other\n"
                     "generated gen.Other (delegator)\n"
                     "generated gen.Sub\n"
                     "generated gen.Sub (delegator)\n"
                     "generated java.lang.Runnable\n"
                     "generated java.lang.Runnable (implementation)\n"
                     "FAILED java.lang.String (delegator)\n");
    EXPECT_TRUE(contains(r.err, "java.lang.String: java/lang/String is final: no class may extend it\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "gen.Gone: not found on the class path\n")) << r.err;
    EXPECT_FALSE(contains(r.err, "not written")) << r.err;
    std::string sources;
    for (const char* file : {"gen_SubJNIProxy", "gen_SubJNIDelegator", "gen_OtherJNIProxy", "gen_OtherJNIDelegator",
                             "java_lang_RunnableJNIProxy", "java_lang_RunnableJNIImpl"}) {
        EXPECT_TRUE(exists(out + "/" + file + ".h")) << file;
        sources += " " + shellQuoted(out + "/" + file + ".cpp");
    }
    // Both kinds of one class build side by side.
    writeText(out + "/stdafx.h", "");
    const std::string compile = std::string(GEN_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                includeOptions(GEN_INCLUDE_DIRS) + " -I " + shellQuoted(out) + sources + " 2>&1";
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
}

TEST_F(Generate, EntriesThatAreNoClassFilesAreNamed)
{
    const std::string classes = classCopy();
    writeText(classes + "/gen/Bad.class", "no class file at all");
    writeText(classes + "/gen/Cut.class", readText(classes + "/gen/Other.class").substr(0, 40));
    const std::string jar = dir + "/mixed.jar";
    ASSERT_EQ(std::system((shellQuoted(GEN_JAVA_HOME "/bin/jar") + " cf " + shellQuoted(jar) + " -C " +
                           shellQuoted(classes) + " gen")
                              .c_str()),
              0);
    Outcome r = generate({"--out", dir + "/out", "--archive", jar});
    EXPECT_EQ(r.status, 1);
    for (const char* name : {"Bad", "Cut"})
        EXPECT_TRUE(contains(r.err, std::string("nuvix_generate: unreadable: gen.") + name + ": " + jar + " (entry gen/" +
                                        name + ".class): "))
            << r.err;
    EXPECT_TRUE(contains(r.out, "generated gen.Other\ngenerated gen.Sub\n")) << r.out;
    EXPECT_FALSE(contains(r.out, "Hidden")) << r.out;
}

// Archives that Java reads whole in shapes a ZIP library does not write give every class:
// 70,001 entries counted as 4,465 (the count wraps at 65,536 without the 64-bit records), sizes
// kept in the 64-bit extra field (zip -fz), two classes whose names differ only in case (each
// proxy made of its own class: the interface's has no constructor from a JObject_t).
TEST_F(Generate, ArchivesJavaReadsWholeGiveEveryClass)
{
    using testsupport::ZipItem;
    std::vector<ZipItem> wrapped(70001);
    for (std::size_t i = 0; i + 1 < wrapped.size(); ++i)
        wrapped[i] = ZipItem{"r/R" + std::to_string(i) + ".txt", {'r'}};
    wrapped.back() = ZipItem{"y/C70000.class", testsupport::emptyClass("y/C70000")};
    testsupport::writeZip(dir + "/wrapped.jar", wrapped);
    testsupport::writeZip(dir + "/wide.jar", {{"p/Wide.class", testsupport::emptyClass("p/Wide"), true}},
                          testsupport::ZipShape{testsupport::WideFields::InflatedSize, "", ""});
    testsupport::writeZip(dir + "/twins.jar", {{"z/Foo.class", testsupport::emptyClass("z/Foo"), true},
                                               {"z/foo.class", testsupport::emptyClass("z/foo", true), true}});
    struct Case {
        const char* archive;
        const char* out;
    } const cases[] = {
        {"wrapped.jar", "generated y.C70000\n"},
        {"wide.jar", "generated p.Wide\n"},
        {"twins.jar", "generated z.Foo\ngenerated z.foo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const std::string out = dir + "/out-" + c.archive;
        const Outcome listed = generate({"--out", out, "--archive", dir + "/" + c.archive});
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.out, c.out);
        EXPECT_EQ(listed.err, "");
    }
    const Outcome named = generate({"--out", dir + "/named", "--classpath", dir + "/wrapped.jar", "y.C70000"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "generated y.C70000\n");
    const std::string twins = dir + "/out-twins.jar/";
    EXPECT_TRUE(contains(readText(twins + "z_FooJNIProxy.h"), "FooJNIProxy(const JObject_t& o)"));
    EXPECT_FALSE(contains(readText(twins + "z_fooJNIProxy.h"), "fooJNIProxy(const JObject_t& o)"));
    EXPECT_TRUE(contains(readText(twins + "z_fooJNIProxy.h"), "fooJNIProxy(const jobject _peerObj)"));
}

// A hundred records that name one stream of a class's head and zeros: every one is refused
// with the reason before its data are inflated, and no class is generated. Zeros past what an
// entry may hold (20 MiB of them, 20 KiB deflated) are refused for that; fewer (8 MiB), because
// the records name one entry's data, as ZIP bombs do (the last alone is read, and found no
// class file). (How long it takes is measured in the archive bench.)
TEST_F(Generate, RecordsStatingMoreThanAClassHoldsAreRefusedWithTheReason)
{
    struct Case {
        unsigned size;
        const char* reason;
        int refused;
    } const cases[] = {
        {20u << 20, "entry too large (20971520 bytes", 100},
        {8u << 20, "the entry's data run into the next entry's", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<unsigned char> bytes = testsupport::emptyClass("y/C100");
        bytes.resize(c.size);
        std::vector<testsupport::ZipItem> items = {{"y/C100.class", bytes, true}};
        for (int i = 101; i < 200; ++i) {
            testsupport::ZipItem quoted;
            quoted.name = "y/C" + std::to_string(i) + ".class";
            quoted.dataOf = 0;
            items.push_back(quoted);
        }
        const std::string jar = dir + "/quoted.jar";
        testsupport::writeZip(jar, items);
        const Outcome r = generate({"--out", dir + "/out", "--archive", jar});
        EXPECT_EQ(r.status, 1);
        for (int i = 100; i < 100 + c.refused; ++i)
            EXPECT_TRUE(contains(r.err, "nuvix_generate: unreadable: y.C" + std::to_string(i) + ": " + jar +
                                            " (entry y/C" + std::to_string(i) + ".class): " + c.reason))
                << r.err;
        EXPECT_FALSE(contains(r.out, "generated")) << r.out;
    }
}

TEST_F(Generate, ArchivesThatCannotBeReadAreSaidSo)
{
    const std::string whole = readText(GEN_JAR);
    writeText(dir + "/empty.jar", "");
    writeText(dir + "/garbage.jar", std::string(500, 'g'));
    writeText(dir + "/truncated.jar", whole.substr(0, whole.size() / 2));
    struct Case {
        std::string archive;
        const char* reason;
    } const cases[] = {
        {dir + "/missing.jar", "No such file or directory"},
        {dir + "/empty.jar", "the file is empty"},
        {dir + "/garbage.jar", "not a ZIP archive"},
        {dir + "/truncated.jar", "not a ZIP archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        Outcome r = generate({"--out", dir + "/out", "--archive", c.archive});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(contains(r.err, "nuvix_generate: cannot read the archive " + c.archive + ": " + c.reason)) << r.err;
        EXPECT_FALSE(contains(r.err, "usage:")) << r.err;
    }
    EXPECT_FALSE(exists(dir + "/out"));
}

TEST_F(Generate, ClassPathsThatGiveNoClassesAreSaidSo)
{
    writeText(dir + "/garbage.jar", std::string(500, 'g'));
    ::mkdir((dir + "/image").c_str(), 0755);
    ::mkdir((dir + "/image/lib").c_str(), 0755);
    writeText(dir + "/image/lib/modules", "a runtime image");
    ::mkdir((dir + "/bare").c_str(), 0755);
    struct Case {
        std::vector<std::string> args;
        std::string warning;
    } const cases[] = {
        {{"--classpath", dir + "/missing"}, "warning: class path entry " + dir + "/missing: No such file or directory"},
        {{"--classpath", dir + "/garbage.jar"},
         "warning: class path entry " + dir + "/garbage.jar cannot be read as an archive: not a ZIP archive"},
        {{"--jre", dir + "/image"}, "warning: java.lang.Object is not found under the JRE home " + dir +
                                        "/image: its runtime image " + dir +
                                        "/image/lib/modules: not a runtime image (shorter than an image's header), "
                                        "nor on the class path"},
        {{"--jre", dir + "/bare"}, "warning: java.lang.Object is not found under the JRE home " + dir +
                                       "/bare: it has no jmods folder, no runtime image lib/modules and no rt.jar, "
                                       "nor on the class path; members inherited from the platform's classes are "
                                       "left out. Give --jre a JDK home (JDK 9 or later, with jmods or lib/modules), "
                                       "or a --classpath entry that holds java.base's classes"},
        // A home mistyped, or a file named for it, is said to be so, not taken for a JDK without jmods.
        {{"--jre", dir + "/nowhere"}, "warning: java.lang.Object is not found under the JRE home " + dir +
                                          "/nowhere: there is no such folder, nor on the class path"},
        {{"--jre", dir + "/garbage.jar"}, "warning: java.lang.Object is not found under the JRE home " + dir +
                                              "/garbage.jar: it is a regular file, no folder, nor on the class path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        std::vector<std::string> args = {"--out", dir + "/out"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--classpath", GEN_CLASSES, "gen.Other"});
        Outcome r = generate(args);
        // Said, and the classes that can be found are still generated.
        EXPECT_TRUE(contains(r.err, "nuvix_generate: " + c.warning)) << r.err;
        EXPECT_TRUE(contains(r.out, "generated gen.Other")) << r.out;
    }
    // A sound class path says nothing of the kind; nor does one whose own entries give the
    // platform's classes, whatever the JRE home (they are in before Object is looked for).
    for (const std::string& jre : {std::string(GEN_JAVA_HOME), dir + "/bare", std::string()}) {
        SCOPED_TRACE("--jre " + jre);
        Outcome sound = generate({"--out", dir + "/out", "--jre", jre, "--classpath", GEN_CLASSES, "--classpath",
                                  std::string(GEN_JAVA_HOME) + "/jmods/java.base.jmod", "gen.Other"});
        EXPECT_EQ(sound.status, 0) << sound.err;
        EXPECT_FALSE(contains(sound.err, "warning")) << sound.err;
        EXPECT_TRUE(contains(readText(dir + "/out/gen_OtherJNIProxy.h"), "getClass")) << "Object's members";
    }
    // Without Object the run fails and its log says why, once.
    Outcome bare = generate({"--out", dir + "/bare-out", "--jre", dir + "/bare", "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(bare.status, 1);
    EXPECT_TRUE(contains(readText(dir + "/bare-out/NUVIX.LOG"),
                         "MISSING BYTECODE: java.lang.Object: not found under the JRE home " + dir +
                             "/bare: it has no jmods folder, no runtime image lib/modules and no rt.jar, nor on the "
                             "class path\n"))
        << readText(dir + "/bare-out/NUVIX.LOG");
}

// A JDK home whose platform classes are only in its runtime image (the build's jlink image and,
// where this machine has one, a JDK that ships so): the classes named, and those of one module
// of the image, are generated with Object's members, without a warning.
TEST_F(Generate, AJdkWithItsClassesOnlyInItsRuntimeImage)
{
    Outcome withJmods = generate({"--out", dir + "/jmods", "java.lang.String", "java.util.function.Supplier"});
    ASSERT_EQ(withJmods.status, 0) << withJmods.err;
    for (const std::string& home : {std::string(GEN_IMAGE_HOME), std::string(GEN_JDK25_HOME)}) {
        SCOPED_TRACE(home);
        if (!exists(home + "/lib/modules")) {
            std::cout << "skipped: no JDK at " << home << "\n";
            continue;
        }
        const std::string out = dir + "/" + home.substr(home.rfind('/') + 1);
        Outcome r = generate({"--jre", home, "--out", out, "java.lang.String", "java.util.function.Supplier"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string proxy = readText(out + "/java_lang_StringJNIProxy.h");
        for (const char* inherited : {"getClass", "notifyAll", "wait"})
            EXPECT_TRUE(contains(proxy, inherited)) << inherited;
        if (home == GEN_IMAGE_HOME) {
            // Made from the same JDK as the jmods: the same files.
            for (const char* file : {"/java_lang_StringJNIProxy.h", "/java_lang_StringJNIProxy.cpp", "/defproxies.h"})
                EXPECT_EQ(readText(out + file), readText(dir + "/jmods" + file)) << file;
        }
        Outcome module = generate({"--jre", home, "--out", out + "-module", "--archive", home + "/lib/modules/java.base",
                                   "--package", "java.util.function"});
        EXPECT_EQ(module.status, 0) << module.err;
        EXPECT_TRUE(contains(module.out, "generated java.util.function.Supplier")) << module.out;
        EXPECT_FALSE(contains(module.out, "generated java.lang.String")) << module.out;
    }
}

// A command line that cannot be run names what is wrong with it before the usage, and nothing is
// written.
TEST_F(Generate, ACommandLineItCannotRunNamesTheMistake)
{
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--out", dir + "/out", "--bogus", "java.lang.String"}, "unknown option --bogus"},
        {{"java.lang.String"}, "--out is missing: name the folder the files are written to"},
        {{"--out", dir + "/out"}, "no class named: name the classes to generate, or an archive with --archive"},
        {{"--out", dir + "/out", "java.lang.String", "--classpath"}, "--classpath needs a value"},
        // Which folder was meant cannot be told.
        {{"--out", dir + "/out", "--out", dir + "/out2", "java.lang.String"},
         "--out is given twice (" + dir + "/out and " + dir + "/out2): name one folder"},
        // It picks among the classes of archives; without one it would pick nothing, unsaid.
        {{"--out", dir + "/out", "--package", "java.lang", "java.lang.String"},
         "--package is given without --archive: it picks the classes of the archives given"},
        {{"--out", dir + "/out", "--archive", GEN_JAR, "--package", ""}, "--package needs the name of a package, not \"\""},
        {{"--out", dir + "/out", "--archive", GEN_JAR, "--package", "./"}, "--package needs the name of a package, not \"./\""},
        // A file's path given as a class would be looked for as a class of that name.
        {{"--out", dir + "/out", GEN_JAR},
         std::string(GEN_JAR) + " is a file, not a class: give it with --archive (to generate its public classes) or "
                                "with --classpath (to find classes in it)"},
        {{"--out", dir + "/out", "--natives", "orders.jar"},
         "orders.jar names a file, not a class (there is no such file): give an archive with --archive (to generate "
         "its public classes) or with --classpath (to find classes in it)"},
        {{"--out", dir + "/out", "--delegator", GEN_CLASSES "/gen/Other.class"},
         GEN_CLASSES "/gen/Other.class is a class file, not a class: give the folder that holds its package with "
                     "--classpath, and the class by its name (p.C for FOLDER/p/C.class)"},
        {{"--out", dir + "/out", "--implement", GEN_CLASSES "/gen"},
         GEN_CLASSES "/gen is a folder, not a class: give it with --classpath (to find classes in it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const Outcome r = generate(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("nuvix_generate: " + c.said + "\nusage: nuvix_generate --out DIR", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(exists(dir + "/out"));
        EXPECT_FALSE(exists(dir + "/out2"));
    }
    // A class whose name only looks like a file's is a class.
    const Outcome named = generate({"--out", dir + "/out", "java.lang.Class"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "generated java.lang.Class\n");
}

// --help is an answer, not a run: the usage on standard output, nothing made.
TEST_F(Generate, HelpPrintsTheUsageAndWritesNothing)
{
    const Outcome r = generate({"--out", dir + "/out", "--help", "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "usage: nuvix_generate --out DIR [--jre HOME] [--classpath ENTRY[:ENTRY]...]...\n"
                     "                      [--natives CLASS]... [--implement INTERFACE]... [--delegator CLASS]...\n"
                     "                      [--archive FILE [--package PACKAGE]...] [--jobs N] CLASS...\n"
                     "       nuvix_generate --help\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(exists(dir + "/out"));
}

// A class named in its internal form is the class of the dotted name: it is printed and
// generated as that (its comments once named "public gen/Other()"), whatever kind of files.
TEST_F(Generate, AClassNamedWithSlashesIsTheDottedClass)
{
    const Outcome dotted = generate({"--out", dir + "/dotted", "--classpath", GEN_CLASSES, "gen.Other", "--delegator",
                                     "gen.Sub", "--natives", "gen.Base"});
    ASSERT_EQ(dotted.status, 0) << dotted.err;
    const Outcome slashed = generate({"--out", dir + "/slashed", "--classpath", GEN_CLASSES, "gen/Other", "--delegator",
                                      "gen/Sub", "--natives", "gen/Base"});
    EXPECT_EQ(slashed.status, 0) << slashed.err;
    EXPECT_EQ(slashed.out, "generated gen.Base\ngenerated gen.Other\ngenerated gen.Sub (delegator)\n");
    EXPECT_EQ(slashed.out, dotted.out);
    EXPECT_EQ(differingFiles(folderFiles(dir + "/slashed"), folderFiles(dir + "/dotted")), "");
    EXPECT_TRUE(contains(readText(dir + "/slashed/gen_OtherJNIProxy.h"), "// public gen.Other();\n"));
}

// A package that selects no public class of the archives is named: the user sees which prefix
// matched nothing. Nothing is made.
TEST_F(Generate, PackagesThatSelectNoClassAreNamed)
{
    const struct {
        std::vector<std::string> packages;
        std::string said;
    } cases[] = {
        {{"nosuch.pkg"}, "no public class of the package nosuch.pkg in the archives given"},
        {{"nosuch.pkg", "other/pkg"}, "no public class of the packages nosuch.pkg, other/pkg in the archives given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> args{"--out", dir + "/out", "--archive", GEN_JAR};
        for (const std::string& package : c.packages)
            args.insert(args.end(), {"--package", package});
        const Outcome r = generate(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "nuvix_generate: " + c.said + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(exists(dir + "/out"));
    }
}

// A package given with --package is that package and its subpackages, however it is spelled
// (dotted, internal, with a separator or ".*" after it), never a prefix of other packages' names:
// p.ref holds p.ref.deep but not p.reflect, a.order not a.orders. The same in a JAR and in a
// module archive, whose classes lie below classes/.
TEST_F(Generate, APackageIsThatPackageAndItsSubpackagesNotAPrefix)
{
    const std::string jmod = dir + "/packages.jmod";
    std::vector<testsupport::ZipItem> items;
    for (const char* file : {"p/Top", "p/ref/Ref", "p/ref/deep/Deep", "p/reflect/Reflect", "a/order/Order",
                             "a/orders/Orders"}) {
        const std::string bytes = readText(std::string(GEN_PACKAGES "/") + file + ".class");
        ASSERT_FALSE(bytes.empty()) << file;
        items.push_back({std::string("classes/") + file + ".class", std::vector<unsigned char>(bytes.begin(), bytes.end())});
    }
    testsupport::ZipShape moduleShape;
    moduleShape.prefix = std::string("JM\x01\x00", 4);
    testsupport::writeZip(jmod, items, moduleShape);

    const std::string ref = "generated p.ref.Ref\ngenerated p.ref.deep.Deep\n";
    const struct {
        std::vector<std::string> packages;
        std::string generated; // empty: none, said as such
    } cases[] = {
        {{"p.ref"}, ref},
        {{"p/ref"}, ref},
        {{"p.ref."}, ref},
        {{"p/ref/"}, ref},
        {{"p.ref.*"}, ref},
        {{"p.reflect"}, "generated p.reflect.Reflect\n"},
        {{"p"}, "generated p.Top\n" + ref + "generated p.reflect.Reflect\n"},
        {{"a.order"}, "generated a.order.Order\n"},
        {{"a.orders"}, "generated a.orders.Orders\n"},
        {{"a.orders", "p.ref.deep"}, "generated a.orders.Orders\ngenerated p.ref.deep.Deep\n"},
        {{"p.re"}, ""},
        {{"a.ord", "p.ref.Ref"}, ""},
    };
    for (const std::string& archive : {std::string(GEN_PACKAGES_JAR), jmod}) {
        for (const auto& c : cases) {
            std::string shown;
            std::vector<std::string> args{"--out", dir + "/out", "--archive", archive};
            for (const std::string& package : c.packages) {
                args.insert(args.end(), {"--package", package});
                shown += (shown.empty() ? "" : ", ") + package;
            }
            SCOPED_TRACE(archive + ": " + shown);
            const Outcome r = generate(args);
            EXPECT_EQ(r.out, c.generated);
            if (c.generated.empty()) {
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err, "nuvix_generate: no public class of the package" +
                                     std::string(c.packages.size() > 1 ? "s " : " ") + shown + " in the archives given\n");
                EXPECT_FALSE(exists(dir + "/out"));
            } else {
                EXPECT_EQ(r.status, 0) << r.err;
                EXPECT_EQ(r.err, "");
            }
            std::system(("rm -rf " + shellQuoted(dir + "/out")).c_str());
        }
    }
}

// A class path list is taken as java takes one: split at ":", each entry said on its own when it
// gives no classes, and the classes of the others found.
TEST_F(Generate, AClassPathListIsSplitAsJavaSplitsIt)
{
    const Outcome r = generate({"--out", dir + "/out", "--classpath", dir + "/missing.jar:" GEN_CLASSES ":" GEN_PACKAGES,
                                "gen.Other", "p.Top"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "generated gen.Other\ngenerated p.Top\n");
    EXPECT_EQ(r.err, "nuvix_generate: warning: class path entry " + dir + "/missing.jar: No such file or directory\n");
}

TEST_F(Generate, OutputFolders)
{
    // Parents that do not exist yet are made.
    Outcome made = generate({"--out", dir + "/a/b/c", "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(exists(dir + "/a/b/c/gen_OtherJNIProxy.h"));

    // A file where a folder must be: the reason is said, and no log is promised.
    writeText(dir + "/file", "x");
    Outcome blocked = generate({"--out", dir + "/file/sub", "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_TRUE(contains(blocked.err, "nuvix_generate: cannot make the output folder " + dir + "/file/sub: ")) << blocked.err;
    EXPECT_FALSE(contains(blocked.err, "NUVIX.LOG")) << blocked.err;
}

// The log of an earlier, failed run does not stay beside the files of a later one that
// succeeded, as if it told of them; one that cannot be removed stops the run with the reason.
TEST_F(Generate, AnEarlierRunsLogIsRemovedFirst)
{
    const std::string out = dir + "/out";
    Outcome failed = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other", "gen.Missing"});
    ASSERT_EQ(failed.status, 1) << failed.err;
    ASSERT_TRUE(contains(readText(out + "/NUVIX.LOG"), "gen.Missing"));

    Outcome succeeded = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(succeeded.status, 0) << succeeded.err;
    EXPECT_FALSE(exists(out + "/NUVIX.LOG"));

    // A log that is a folder cannot be removed: said, and nothing is generated.
    ASSERT_EQ(::mkdir((out + "/NUVIX.LOG").c_str(), 0755), 0);
    ::unlink((out + "/gen_OtherJNIProxy.h").c_str());
    Outcome blocked = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_TRUE(contains(blocked.err, "nuvix_generate: cannot remove the log of an earlier run, " + out + "/NUVIX.LOG: "))
        << blocked.err;
    EXPECT_FALSE(exists(out + "/gen_OtherJNIProxy.h"));
}

// A full disk: every file keeps its old text, each failure and the log's are said with the
// reason, and no log (empty or not) is promised or left. A read-only folder with no earlier log
// in it is said to be one that cannot be written, before anything is tried.
TEST_F(Generate, AFullDiskOrAReadOnlyFolderIsSaidWithItsReason)
{
    const std::string out = dir + "/out";
    ASSERT_EQ(generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub"}).status, 0);
    const std::vector<std::string> files{"gen_OtherJNIProxy.h", "gen_OtherJNIProxy.cpp", "gen_SubJNIProxy.h",
                                         "gen_SubJNIProxy.cpp", "defproxies.h", "defproxies.cpp"};
    for (const std::string& name : files)
        writeText(out + "/" + name, "// old " + name + "\n");

    simulateFileSystem(out, 0);
    const Outcome full = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub"});
    EXPECT_EQ(full.status, 1) << full.err;
    for (const std::string& name : files)
        EXPECT_EQ(readText(out + "/" + name), "// old " + name + "\n");
    // Each pair of files fails at its first.
    for (const char* name : {"gen_OtherJNIProxy.h", "gen_SubJNIProxy.h", "defproxies.h"})
        EXPECT_TRUE(contains(full.err, "nuvix_generate: cannot write " + out + "/" + name + ": No space left on device\n"))
            << name << "\n" << full.err;
    EXPECT_TRUE(contains(full.err, "nuvix_generate: cannot write the log " + out + "/NUVIX.LOG: No space left on device\n"))
        << full.err;
    EXPECT_TRUE(contains(full.err, "There are problems in generating of JNI wrappers!\n")) << full.err;
    EXPECT_FALSE(contains(full.err, "See ")) << full.err;
    EXPECT_FALSE(exists(out + "/NUVIX.LOG"));
    // Nothing half written stays behind.
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(out.c_str()), ::closedir);
    while (const dirent* entry = ::readdir(folder.get()))
        EXPECT_FALSE(std::string(entry->d_name).size() > 4 &&
                     std::string(entry->d_name).compare(std::string(entry->d_name).size() - 4, 4, ".tmp") == 0)
            << entry->d_name;

    // A disk that fills part way, after the first class's files: those are new, and every
    // other file keeps its old text.
    const std::string fresh = dir + "/fresh";
    environment.clear();
    ASSERT_EQ(generate({"--out", fresh, "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub"}).status, 0);
    const long long firstClass =
        static_cast<long long>(readText(fresh + "/gen_OtherJNIProxy.h").size() + readText(fresh + "/gen_OtherJNIProxy.cpp").size());
    simulateFileSystem(out, firstClass + 100);
    const Outcome part = generate({"--out", out, "--jobs", "1", "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub"});
    EXPECT_EQ(part.status, 1) << part.err;
    EXPECT_EQ(part.out, "generated gen.Other\nFAILED gen.Sub\n");
    for (const std::string& name : files) {
        const std::string expected =
            name.rfind("gen_Other", 0) == 0 ? readText(fresh + "/" + name) : "// old " + name + "\n";
        EXPECT_EQ(readText(out + "/" + name), expected) << name;
    }
    EXPECT_TRUE(contains(part.err, "nuvix_generate: cannot write the log " + out + "/NUVIX.LOG: No space left on device\n"))
        << part.err;
    EXPECT_FALSE(exists(out + "/NUVIX.LOG"));

    // An empty folder on a read-only file system.
    const std::string empty = dir + "/empty";
    ASSERT_EQ(::mkdir(empty.c_str(), 0755), 0);
    simulateFileSystem(empty, -1);
    const Outcome readOnly = generate({"--out", empty, "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(readOnly.status, 2);
    EXPECT_EQ(readOnly.err, "nuvix_generate: cannot write in the output folder " + empty + ": Read-only file system\n");
    EXPECT_EQ(readOnly.out, "");
}

// A folder the user may not write in is a command line that cannot be run, said once before
// any file is tried (it once failed every file on its own, exit status 1), as on a read-only
// file system: so also when every file there is already up to date. What the folder holds
// stays as it was; an earlier run's log there is named as what cannot be removed.
TEST_F(Generate, AFolderWithoutWritePermissionIsSaidOnce)
{
    const std::string skip = permissionsSkip();
    if (!skip.empty())
        GTEST_SKIP() << skip;
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0); // the user the program runs as reaches its folders
    const std::string unreachable = reachableByNobody();
    if (!unreachable.empty())
        GTEST_SKIP() << unreachable;
    const std::string classes = classCopy(); // out of the build folder, which nobody may not reach
    const std::string earlier = dir + "/earlier", empty = dir + "/empty";
    ASSERT_EQ(generate({"--out", earlier, "--classpath", classes, "gen.Other", "gen.Missing"}).status, 1);
    const std::string logged = readText(earlier + "/NUVIX.LOG");
    ASSERT_EQ(::mkdir(empty.c_str(), 0755), 0);
    const struct {
        const char* what;
        std::string out;
        bool withLog;
        std::string said;
    } cases[] = {
        {"an empty folder", empty, false, "cannot write in the output folder " + empty + ": Permission denied"},
        {"the files of an earlier run, up to date", earlier, false,
         "cannot write in the output folder " + earlier + ": Permission denied"},
        {"an earlier run's log", earlier, true,
         "cannot remove the log of an earlier run, " + earlier + "/NUVIX.LOG: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(c.out.c_str(), 0755), 0);
        if (c.withLog)
            writeText(c.out + "/NUVIX.LOG", logged);
        else
            ::unlink((c.out + "/NUVIX.LOG").c_str());
        const std::map<std::string, std::string> before = folderFiles(c.out);
        ASSERT_EQ(::chmod(c.out.c_str(), 0555), 0);
        asNobody = true;
        const Outcome r = generate({"--out", c.out, "--classpath", classes, "gen.Other"});
        asNobody = false;
        ASSERT_EQ(::chmod(c.out.c_str(), 0755), 0);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "nuvix_generate: " + c.said + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(differingFiles(folderFiles(c.out), before), "");
    }
}

// A run removes from its folder what a killed run left there (its temporary files and their
// anchor), looking through the folder once however it is named, and nothing else of that shape:
// not a user's file, and not the pending files of a writer at work, dated long ago, which that
// writer then commits whole.
TEST_F(Generate, ARunRemovesWhatKilledWritersLeftAndNothingElse)
{
    const std::string out = dir + "/out";
    ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
    ASSERT_TRUE(leftovers::killedWithFilesPending({out + "/gen_OtherJNIProxy.h", out + "/defproxies.h"}));
    const std::vector<std::string> killed = leftovers::namesOfOurs(out);
    ASSERT_EQ(killed.size(), 3u) << "two temporary files and their anchor";
    const std::vector<std::string> planted = leftovers::plantLookalikes(out);
    nuvix::files::WriteBatch live;
    std::vector<nuvix::files::WriteError> errors;
    const std::string mine(50000, 'm');
    ASSERT_TRUE(live.add({{out + "/mine.h", mine}, {out + "/mine.cpp", mine}}, errors));
    std::vector<std::string> pending;
    for (const std::string& name : leftovers::namesOfOurs(out))
        if (std::find(killed.begin(), killed.end(), name) == killed.end())
            pending.push_back(name);
    ASSERT_EQ(pending.size(), 3u) << "two temporary files and their anchor";
    const timespec old[2] = {{631152000, 0}, {631152000, 0}};
    for (const std::string& name : pending)
        ASSERT_EQ(::utimensat(AT_FDCWD, (out + "/" + name).c_str(), old, 0), 0);

    const Outcome r = generate({"--out", out + "/", "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "generated gen.Other\n");
    EXPECT_EQ(leftovers::namesOfOurs(out), pending);
    EXPECT_EQ(leftovers::lookalikesLost(out, planted), std::vector<std::string>{});
    ASSERT_TRUE(live.commit(errors)) << errors.front().text();
    EXPECT_EQ(readText(out + "/mine.h"), mine);
    EXPECT_EQ(readText(out + "/mine.cpp"), mine);
    EXPECT_EQ(leftovers::namesOfOurs(out), std::vector<std::string>{});
}

TEST_F(Generate, WriteErrorsFailTheRunAndLeaveTheOldFilesWhole)
{
    const std::string out = dir + "/out";
    ASSERT_EQ(generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub"}).status, 0);
    // Old texts that the run must replace (a file that holds its new text already is not written).
    const std::string header = "// an older gen_SubJNIProxy.h\n";
    writeText(out + "/gen_SubJNIProxy.h", header);

    // A file-size limit fails every write past it, as a full disk does.
    Outcome full = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub"}, 2048);
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(contains(full.err, "File too large")) << full.err;
    EXPECT_EQ(readText(out + "/gen_SubJNIProxy.h"), header);
    // The shared declarations still include the header that stays.
    EXPECT_TRUE(contains(readText(out + "/defproxies.h"), "#include \"gen_SubJNIProxy.h\"\n"));

    // Standard output that takes nothing: the run cannot say what it did.
    if (access("/dev/full", W_OK) == 0) {
        Outcome closed = generate({"--out", out, "--classpath", GEN_CLASSES, "gen.Other"}, 0, "/dev/full");
        EXPECT_EQ(closed.status, 1);
        EXPECT_TRUE(contains(closed.err, "cannot write to standard output")) << closed.err;
    }
}

// Whatever fails, the output folder builds: every header "defproxies.h" includes is there,
// and a class whose new files could not be written keeps its old ones and its include. A
// class is "generated" only when its files hold their new text.
TEST_F(Generate, AFailedRunLeavesFilesThatBuild)
{
    const std::string fresh = dir + "/fresh";
    ASSERT_EQ(generate({"--out", fresh, "--classpath", GEN_CLASSES, "gen.Other"}).status, 0);
    const long long otherFiles = static_cast<long long>(readText(fresh + "/gen_OtherJNIProxy.h").size() +
                                                        readText(fresh + "/gen_OtherJNIProxy.cpp").size());
    const std::vector<std::string> both{"gen.Other", "gen.Sub"};
    const struct {
        const char* what;
        std::vector<std::string> before, after; // the classes of the earlier run and of this one
        long long bytes;                        // what still fits; -1: no full disk
        const char* spared;                     // names written all the same
        const char* noRoomFor;                  // names a rename cannot place
        bool folderForSource;                   // a folder takes the place of gen_SubJNIProxy.cpp
        const char* printed;
        bool sharedReplaced;                    // "defproxies.h" holds this run's text
        bool subIncluded;
    } cases[] = {
        {"a class whose files do not fit", both, both, otherFiles + 100, "defproxies.h,defproxies.cpp", "", false,
         "generated gen.Other\nFAILED gen.Sub\n", true, true},
        {"a folder in place of a class's source", both, both, -1, "", "", true, "generated gen.Other\nFAILED gen.Sub\n",
         true, true},
        {"a class left out while defproxies does not fit", both, {"gen.Other"}, 0, "", "", false, "FAILED gen.Other\n",
         false, true},
        {"a class whose header finds no room at the commit", {"gen.Other"}, both, 1 << 30, "",
         "gen_SubJNIProxy.h", false, "generated gen.Other\nFAILED gen.Sub\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir + "/out";
        std::system(("rm -rf " + shellQuoted(out)).c_str());
        environment.clear();
        std::vector<std::string> args{"--out", out, "--jobs", "1", "--classpath", GEN_CLASSES};
        std::vector<std::string> first = args, second = args;
        first.insert(first.end(), c.before.begin(), c.before.end());
        second.insert(second.end(), c.after.begin(), c.after.end());
        ASSERT_EQ(generate(first).status, 0);
        // The earlier run's files, each a little other than this run writes it, so that every one
        // is written again.
        std::map<std::string, std::string> earlier;
        for (const std::string& name : lines(listing(out))) {
            if (name == "NUVIX.LOG")
                continue;
            earlier[name] = readText(out + "/" + name) + "// an earlier run's\n";
            writeText(out + "/" + name, earlier[name]);
        }
        if (c.folderForSource) {
            ASSERT_EQ(::unlink((out + "/gen_SubJNIProxy.cpp").c_str()), 0);
            ASSERT_EQ(::mkdir((out + "/gen_SubJNIProxy.cpp").c_str(), 0755), 0);
        }
        if (c.bytes >= 0) {
            simulateFileSystem(out, c.bytes);
            environment.push_back(std::string("NUVIX_TEST_FULL_DISK_SPARE=") + c.spared);
            environment.push_back(std::string("NUVIX_TEST_FULL_DISK_NO_ROOM_FOR=") + c.noRoomFor);
        }
        const Outcome r = generate(second);
        environment.clear();
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, c.printed);
        const std::string unwritten = c.folderForSource ? "gen_SubJNIProxy.cpp: a folder of that name is in the way"
                                                        : "gen_SubJNIProxy.h: No space left on device";
        if (c.after.size() == 2) {
            EXPECT_TRUE(contains(r.err, "nuvix_generate: cannot write " + out + "/" + unwritten + "\n")) << r.err;
        }
        const std::string shared = readText(out + "/defproxies.h");
        EXPECT_EQ(shared == earlier["defproxies.h"], !c.sharedReplaced) << shared;
        EXPECT_EQ(contains(shared, "#include \"gen_SubJNIProxy.h\"\n"), c.subIncluded) << shared;
        // A class that was not written keeps its old files, or has none.
        for (const char* file : {"gen_SubJNIProxy.h", "gen_SubJNIProxy.cpp"})
            if (!c.folderForSource || file == std::string("gen_SubJNIProxy.h")) {
                EXPECT_EQ(readText(out + "/" + file), earlier[file]) << file;
            }

        // Every source there, and a program's that uses what defproxies.h brings, compile.
        writeText(out + "/stdafx.h", "");
        std::string program = "#include \"stdafx.h\"\n#include \"defproxies.h\"\n"
                              "void useOther() { (void)CPP_Java_Brovan::gen::OtherJNIProxy::other(); }\n";
        if (c.subIncluded)
            program += "jint useSub(CPP_Java_Brovan::gen::SubJNIProxy& s) { return s.sub(); }\n";
        writeText(out + "/program.cpp", program);
        std::string sources;
        for (const std::string& name : lines(listing(out))) {
            struct stat st;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0 &&
                ::stat((out + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                sources += " " + shellQuoted(out + "/" + name);
        }
        const std::string compile = std::string(GEN_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                    includeOptions(GEN_INCLUDE_DIRS) + " -I " + shellQuoted(out) + sources + " 2>&1";
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
    }
}

// A real file system filled to a few kilobytes: what the temporary files of a class that did
// not fit took is free again for the next, so some classes are written and others not, and the
// small shared files fit at the end. Every class keeps its files whole, old or new, and
// "defproxies.h" includes each, so a program using all of them compiles.
TEST_F(Generate, ARealFullFileSystemLeavesFilesThatBuild)
{
    const std::string fs = dir + "/fs";
    ASSERT_EQ(::mkdir(fs.c_str(), 0755), 0);
    if (::mount("tmpfs", fs.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << "): the preloaded full disk stands in";
    const std::unique_ptr<const char, void (*)(const char*)> mounted(fs.c_str(), [](const char* at) { ::umount(at); });
    const std::string out = fs + "/out";
    std::vector<std::string> args{"--out", out, "--jobs", "1", "--classpath", GEN_CLASSES, "gen.Other", "gen.Sub",
                                  "java.lang.Runnable", "java.util.ArrayList"};
    ASSERT_EQ(generate(args).status, 0);
    std::map<std::string, std::string> earlier;
    for (const std::string& name : lines(listing(out)))
        earlier[name] = readText(out + "/" + name) + "// an earlier run's\n";
    const std::string filler = fs + "/filler";
    std::set<std::string> outcomes;
    for (const long long freeBytes : {16 << 10, 48 << 10, 120 << 10, 200 << 10}) {
        SCOPED_TRACE(freeBytes);
        ::unlink(filler.c_str());
        for (const auto& [name, text] : earlier)
            writeText(out + "/" + name, text);
        struct statvfs room;
        ASSERT_EQ(::statvfs(fs.c_str(), &room), 0);
        const long long available = static_cast<long long>(room.f_bavail) * static_cast<long long>(room.f_frsize);
        ASSERT_GT(available, freeBytes);
        writeText(filler, std::string(static_cast<std::size_t>(available - freeBytes), 'x'));

        // Exit status 1 for a class that failed, or for shared files that did not fit.
        const Outcome r = generate(args);
        EXPECT_EQ(r.status, contains(r.out, "FAILED") || contains(r.err, "cannot write") ? 1 : 0) << r.err;
        outcomes.insert(r.out);
        // A class is whole, new or old; one that failed keeps its earlier files.
        for (const std::string& line : lines(r.out)) {
            const bool failed = line.rfind("FAILED ", 0) == 0;
            const std::string stem = replaceAll(line.substr(line.find(' ') + 1), ".", "_") + "JNIProxy";
            for (const char* extension : {".h", ".cpp"}) {
                const std::string file = stem + extension;
                const std::string text = readText(out + "/" + file);
                if (failed) {
                    EXPECT_EQ(text, earlier[file]) << file;
                } else {
                    EXPECT_NE(text, earlier[file]) << file;
                }
            }
        }
        ::unlink(filler.c_str());
        writeText(out + "/stdafx.h", "");
        writeText(out + "/program.cpp",
                  "#include \"stdafx.h\"\n#include \"defproxies.h\"\n"
                  "jint useSub(CPP_Java_Brovan::gen::SubJNIProxy& s) { return s.sub(); }\n"
                  "jint useList(CPP_Java_Brovan::java::util::ArrayListJNIProxy& l) { return l.size(); }\n"
                  "void useRunnable(CPP_Java_Brovan::java::lang::RunnableJNIProxy& r) { r.run(); }\n");
        std::string sources;
        for (const std::string& name : lines(listing(out)))
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)
                sources += " " + shellQuoted(out + "/" + name);
        const std::string compile = std::string(GEN_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                    includeOptions(GEN_INCLUDE_DIRS) + " -I " + shellQuoted(out) + sources + " 2>&1";
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile << "\n" << r.out << r.err;
        ::unlink((out + "/program.cpp").c_str());
        ::unlink((out + "/stdafx.h").c_str());
    }
    // The sizes chosen stop the run at different classes: the cases differ.
    EXPECT_GT(outcomes.size(), 1u);
}

// Java lets a class file name a class with what C++ names cannot hold, and the parser takes
// some malformed names: each such class is refused with its reason, and nothing that would not
// build is written. A package named after a C++ keyword gets "_", as other keywords do.
TEST_F(Generate, ClassNamesThatCppCannotHoldAreRefused)
{
    const std::string classes = dir + "/names";
    const std::string other = readText(GEN_CLASSES "/gen/Other.class");
    struct Case {
        std::string name; // dotted, as given on the command line
        std::string file; // below the class folder
        std::string internal;
        std::string reason;
    } const cases[] = {
        {"9x", "9x.class", "9x", "9x: \"9x\" cannot be a C++ name: it begins with a digit"},
        {"p.-x", "p/-x.class", "p/-x", "p.-x: \"-x\" cannot be a C++ name: it holds \"-\""},
        {"A B", "A B.class", "A B", "A B: \"A B\" cannot be a C++ name: it holds a space"},
        {"a\nb", "a\nb.class", "a\nb", "a\\nb: \"a\\nb\" cannot be a C++ name: it holds the control character U+000A"},
        {"/abs/Root", "abs/Root.class", "/abs/Root", "/abs/Root: the name has an empty package or class name"},
        {"p//Double", "p/Double.class", "p//Double", "p//Double: the name has an empty package or class name"},
    };
    std::vector<std::string> args = {"--out", dir + "/out", "--classpath", classes, "gen.Other", "class.Q", "names.Uses"};
    ::mkdir(classes.c_str(), 0755);
    for (const char* folder : {"/p", "/abs", "/class", "/names"})
        ::mkdir((classes + folder).c_str(), 0755);
    writeText(classes + "/class/Q.class", renamedClass(other, "class/Q"));
    // A class whose members name one that C++ cannot: those members are left out.
    writeText(classes + "/names/Uses.class", replacedInTexts(readText(GEN_NAMES "/names/Uses.class"), "names/Zz", "names/A B"));
    for (const Case& c : cases) {
        writeText(classes + "/" + c.file, renamedClass(other, c.internal));
        args.push_back(c.name);
    }
    std::system(("cp -r " + shellQuoted(GEN_CLASSES "/gen") + " " + shellQuoted(classes)).c_str());

    Outcome r = generate(args);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(contains(r.out, "generated gen.Other\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "generated class.Q\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "generated names.Uses\n")) << r.out;
    for (const char* member : {"field fieldLnames/A B;", "constructor <init>(Lnames/A B;)V", "method make()[Lnames/A B;",
                               "method take(Lnames/A B;)V"})
        EXPECT_TRUE(contains(r.err, std::string("nuvix_generate: warning: names.Uses: ") + member +
                                        " is left out: \"A B\" cannot be a C++ name: it holds a space"))
            << r.err;
    const std::string uses = readText(dir + "/out/names_UsesJNIProxy.h");
    EXPECT_TRUE(contains(uses, "keep")) << uses;
    EXPECT_TRUE(contains(uses, "count")) << uses;
    const std::string log = readText(dir + "/out/NUVIX.LOG");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string shown = c.reason.substr(0, c.reason.find(": "));
        EXPECT_TRUE(contains(r.out, "FAILED " + shown + "\n")) << r.out;
        EXPECT_TRUE(contains(r.err, "nuvix_generate: " + c.reason)) << r.err;
        EXPECT_TRUE(contains(log, "FAILED TO GENERATE: " + c.reason)) << log;
    }
    // One line a class: no name splits a line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 9) << r.out;
    for (const char* name : {"gen_OtherJNIProxy.h", "class_QJNIProxy.h", "defproxies.h"})
        EXPECT_TRUE(exists(dir + "/out/" + name)) << name;
    const std::string shared = readText(dir + "/out/defproxies.h");
    for (const char* refused : {"9x", "-x", "A B", "Root", "Double"})
        EXPECT_FALSE(contains(shared, refused)) << shared;

    // What was written builds.
    writeText(dir + "/out/stdafx.h", "");
    const std::string compile = std::string(GEN_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                includeOptions(GEN_INCLUDE_DIRS) + " -I " + shellQuoted(dir + "/out") + " " +
                                shellQuoted(dir + "/out/class_QJNIProxy.cpp") + " " +
                                shellQuoted(dir + "/out/names_UsesJNIProxy.cpp") + " 2>&1";
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
    EXPECT_TRUE(contains(readText(dir + "/out/class_QJNIProxy.h"), "namespace class_ {"));
}

// A class file found under one name that names itself another is refused as the virtual machine
// refuses it, for every kind of files, with what it holds: text of the file's choosing never
// reaches the generated C++ (the implementation and the delegator name their Java class after it).
// A name no class can have (a ";" in it) is refused first, as the virtual machine's format check
// refuses it among the constant pool's class names; so is a class that names such a super type.
TEST_F(Generate, AClassFileThatNamesItselfOtherwiseIsRefusedForEveryKind)
{
    const std::string odd = readText(GEN_NAMES "/names/Odd.class");
    const std::string classes = dir + "/classes", jarred = dir + "/jarred", jar = dir + "/named.jar";
    for (const std::string& folder : {classes, classes + "/p", jarred, jarred + "/q"})
        ::mkdir(folder.c_str(), 0755);
    writeText(classes + "/p/C1.class", renamedClass(odd, "p/Y\";int evil=1;//"));
    writeText(classes + "/p/C3.class", renamedClass(odd, "p/C3\\\n"));
    writeText(jarred + "/q/C2.class", renamedClass(odd, "q/Y\";int evil=2;//"));
    ASSERT_EQ(std::system((shellQuoted(GEN_JAVA_HOME "/bin/jar") + " cf " + shellQuoted(jar) + " -C " +
                           shellQuoted(jarred) + " q")
                              .c_str()),
              0);
    writeText(classes + "/p/Sub.class",
              replacedInTexts(renamedClass(readText(GEN_CLASSES "/gen/Sub.class"), "p/Sub"), "gen/Base", "p/S;x"));
    writeText(classes + "/p/S;x.class", renamedClass(readText(GEN_CLASSES "/gen/Base.class"), "p/S;x"));

    const Outcome r = generate({"--out", dir + "/out", "--classpath", classes, "--archive", jar, "--implement", "p.C1",
                                "--delegator", "p.C1", "--implement", "q.C2", "--delegator", "q.C2", "p.C1", "p.C3",
                                "p.Sub"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::string log = readText(dir + "/out/NUVIX.LOG");
    struct Case {
        const char* shown;
        std::string where;
        std::string reason;
    } const cases[] = {
        {"p.C1", classes + "/p/C1.class",
         "damaged class file: the constant pool's class #1 has the illegal name \"p/Y\";int evil=1;//\": the class "
         "name \"p/Y\";int evil=1;//\" at offset 0 holds \";\""},
        {"q.C2", jar + " (entry q/C2.class)",
         "damaged class file: the constant pool's class #1 has the illegal name \"q/Y\";int evil=2;//\": the class "
         "name \"q/Y\";int evil=2;//\" at offset 0 holds \";\""},
        {"p.C3", classes + "/p/C3.class", "wrong name: the file holds the class p/C3\\\\\\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        for (const char* kind : {"", " (implementation)", " (delegator)"}) {
            if (std::string(c.shown) != "p.C3" || *kind == 0) {
                EXPECT_TRUE(contains(r.out, "FAILED " + std::string(c.shown) + kind + "\n")) << r.out;
            }
        }
        const std::string sentence = std::string(c.shown) + ": " + c.where + ": " + c.reason;
        EXPECT_TRUE(contains(r.err, "nuvix_generate: " + sentence + "\n")) << r.err;
        EXPECT_TRUE(contains(log, "UNREADABLE BYTECODE: " + sentence)) << log;
    }
    EXPECT_TRUE(contains(r.out, "FAILED p.Sub\n")) << r.out;
    EXPECT_TRUE(contains(r.err, "nuvix_generate: p.Sub: " + classes +
                                    "/p/Sub.class: damaged class file: the constant pool's class #2 has the illegal name "
                                    "\"p/S;x\": the class name \"p/S;x\" at offset 0 holds \";\"\n"))
        << r.err;
    // Nothing but the shared files and the log was written, and nothing the files hold came in.
    EXPECT_EQ(listing(dir + "/out").size(), std::string("NUVIX.LOG\ndefproxies.cpp\ndefproxies.h\n").size())
        << listing(dir + "/out");
    for (const char* shared : {"/out/defproxies.h", "/out/defproxies.cpp"})
        EXPECT_FALSE(contains(readText(dir + shared), "evil")) << shared;
}

// What the JDK's virtual machine makes of loading each class of the class path (one line each:
// the name, then "loaded" or the error that kept it back), in one start of it.
std::string javaLoads(const std::string& classPath, const std::vector<std::string>& names)
{
    std::string command = shellQuoted(GEN_JAVA_HOME "/bin/java") + " -Xshare:auto -cp " +
                          shellQuoted(GEN_CYCLES "/probe:" + classPath) + " LoadProbe";
    for (const std::string& name : names)
        command += " " + name;
    std::string out;
    // Standard error left out: a JAVA_TOOL_OPTIONS of the environment is said there.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// Class files of two compilations mixed so that super types form cycles (p.A extends p.B extends
// p.A; the interfaces p.I and p.K likewise; p.C and p.L run into them): every kind of files is
// refused for each, as the virtual machine refuses to load them, in the words of every other
// refusal: the class's failure with its file and the way round the cycle on standard error, a
// line in the log, exit status 1, and no files of the class.
TEST_F(Generate, ClassesWhoseSuperTypesFormACycleAreRefusedForEveryKind)
{
    const std::string classes = GEN_CYCLES "/classes";
    struct Case {
        const char* name;
        const char* kind;
        const char* stem;
        bool inCycle;
        const char* way;
    } const cases[] = {
        {"p.A", "", "JNIProxy", true, "p.A extends p.B extends p.A"},
        {"p.A", " (delegator)", "JNIDelegator", true, "p.A extends p.B extends p.A"},
        {"p.B", "", "JNIProxy", true, "p.B extends p.A extends p.B"},
        {"p.C", "", "JNIProxy", false, "p.C extends p.A extends p.B extends p.A"},
        {"p.I", "", "JNIProxy", true, "p.I extends p.K extends p.I"},
        {"p.I", " (implementation)", "JNIImpl", true, "p.I extends p.K extends p.I"},
        {"p.K", " (implementation)", "JNIImpl", true, "p.K extends p.I extends p.K"},
        {"p.L", " (delegator)", "JNIDelegator", false, "p.L implements p.I extends p.K extends p.I"},
    };
    const Outcome r = generate({"--out", dir + "/out", "--classpath", classes, "p.A", "--natives", "p.B", "p.C", "p.I",
                                "--implement", "p.I", "--implement", "p.K", "--delegator", "p.A", "--delegator", "p.L"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_FALSE(contains(r.err, "error: ")) << "nothing but the program's own messages: " << r.err;
    const std::string log = readText(dir + "/out/NUVIX.LOG");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.kind);
        EXPECT_TRUE(contains(r.out, "FAILED " + std::string(c.name) + c.kind + "\n")) << r.out;
        const std::string file = classes + "/p/" + std::string(c.name).substr(2) + ".class";
        const std::string said = std::string(c.name) + ": " + text::shownPath(file) + ": its super types " +
                                 (c.inCycle ? "form a cycle: " : "run into a cycle: ") + c.way;
        EXPECT_TRUE(contains(r.err, "nuvix_generate: " + said + "\n")) << r.err;
        EXPECT_TRUE(contains(log, "CYCLIC SUPER TYPES: " + std::string(c.name) + ": " + text::shownPath(file) + ": " +
                                      c.way + "\n"))
            << log;
        EXPECT_FALSE(exists(dir + "/out/p_" + std::string(c.name).substr(2) + c.stem + ".h"));
    }
    EXPECT_EQ(lines(log).size(), std::size(cases)) << log;
    std::vector<std::string> written = lines(listing(dir + "/out"));
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"NUVIX.LOG", "defproxies.cpp", "defproxies.h"}));

    // Picked from an archive, the classes of the cycles fail and the class beside them is written.
    const Outcome picked = generate({"--out", dir + "/picked", "--archive", GEN_CYCLES "/cycles.jar"});
    EXPECT_EQ(picked.status, 1) << picked.out << picked.err;
    EXPECT_EQ(picked.out, "FAILED p.A\nFAILED p.B\nFAILED p.C\nFAILED p.I\nFAILED p.K\nFAILED p.L\ngenerated p.Sound\n");
    EXPECT_TRUE(contains(picked.err, "nuvix_generate: p.B: " + text::shownPath(GEN_CYCLES "/cycles.jar (entry p/B.class)") +
                                         ": its super types form a cycle: p.B extends p.A extends p.B\n"))
        << picked.err;
    EXPECT_TRUE(exists(dir + "/picked/p_SoundJNIProxy.h"));
    EXPECT_FALSE(exists(dir + "/picked/p_AJNIProxy.h"));
}

// The virtual machine refuses the classes of the fixture's cycles, and those that run into them,
// with ClassCircularityError, and loads the class beside them.
TEST(SuperTypeCycles, TheVirtualMachineRefusesTheSameClasses)
{
    EXPECT_EQ(javaLoads(GEN_CYCLES "/classes", {"p.A", "p.B", "p.C", "p.I", "p.K", "p.L", "p.Sound"}),
              "p.A ClassCircularityError\n"
              "p.B ClassCircularityError\n"
              "p.C ClassCircularityError\n"
              "p.I ClassCircularityError\n"
              "p.K ClassCircularityError\n"
              "p.L ClassCircularityError\n"
              "p.Sound loaded\n");
}

// Names that the virtual machine takes in a class file and C++ cannot hold (a quote, a backslash,
// a line end, a NUL, a trigraph): the proxy leaves those members out, saying so, and builds; an
// implementation or a delegator, which cannot leave a method out, fails with the reason.
TEST_F(Generate, MemberNamesThatCppCannotHoldNeverReachTheCode)
{
    const std::string classes = dir + "/classes";
    for (const std::string& folder : {classes, classes + "/names"})
        ::mkdir(folder.c_str(), 0755);
    const std::pair<std::string, std::string> renames[] = {
        {"quote", "a\"b"}, {"slash", "c\\d"}, {"line", "e\nf"}, {"zero", "g\xC0\x80h"}, {"quest", "k?\?/"}};
    const std::string odd = editedTexts(readText(GEN_NAMES "/names/Odd.class"), [&](std::size_t, const std::string& text) {
        for (const auto& [from, to] : renames)
            if (text == from)
                return to;
        return text;
    });
    writeText(classes + "/names/Odd.class", odd);

    const Outcome r = generate({"--out", dir + "/out", "--classpath", classes, "--implement", "names.Odd",
                                "--delegator", "names.Odd", "names.Odd"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "generated names.Odd\n")) << r.out;
    const std::string reason = "names.Odd: method a\"b()V: \"a\"b\" cannot be a C++ name: it holds \"\"\"";
    for (const char* kind : {"implementation", "delegator"})
        EXPECT_TRUE(contains(r.out, "FAILED names.Odd (" + std::string(kind) + ")\n")) << r.out;
    EXPECT_TRUE(contains(r.err, "nuvix_generate: " + reason + "\n")) << r.err;
    const std::string log = readText(dir + "/out/NUVIX.LOG");
    EXPECT_TRUE(contains(log, "FAILED TO IMPLEMENT: " + reason)) << log;
    EXPECT_TRUE(contains(log, "FAILED TO DELEGATE: " + reason)) << log;
    for (const char* member : {"method a\"b()V is left out: \"a\"b\" cannot be a C++ name: it holds \"\"\"",
                               "method c\\\\d(Ljava/lang/String;)I is left out: \"c\\\\d\" cannot be a C++ name: it holds \"\\\"",
                               "method e\\nf()V is left out: \"e\\nf\" cannot be a C++ name: it holds the control "
                               "character U+000A",
                               "method g\\xc0\\x80h()V is left out: \"g\\xc0\\x80h\" cannot be a C++ name: it holds bytes "
                               "that are not UTF-8",
                               "field k?\?/I is left out: \"k?\?/\" cannot be a C++ name: it holds \"?\""})
        EXPECT_TRUE(contains(r.err, std::string("nuvix_generate: warning: names.Odd: ") + member + "\n")) << r.err;
    EXPECT_FALSE(exists(dir + "/out/names_OddJNIImpl.cpp"));
    EXPECT_FALSE(exists(dir + "/out/names_OddJNIDelegator.cpp"));
    const std::string proxy = readText(dir + "/out/names_OddJNIProxy.h") + readText(dir + "/out/names_OddJNIProxy.cpp");
    EXPECT_TRUE(contains(proxy, " keep(")) << proxy;
    for (const char* left : {"a\"b", "c\\d", "e\nf", "?\?/"})
        EXPECT_FALSE(contains(proxy, left)) << left;

    writeText(dir + "/out/stdafx.h", "");
    const std::string compile = std::string(GEN_CXX) + " -std=c++17 -Wall -Werror -fsyntax-only " +
                                includeOptions(GEN_INCLUDE_DIRS) + " -I " + shellQuoted(dir + "/out") + " " +
                                shellQuoted(dir + "/out/names_OddJNIProxy.cpp") + " 2>&1";
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
}

// A class whose generated files' names are as long as a folder takes (255 bytes) is written: the
// temporary files beside them keep within the limit too.
TEST_F(Generate, GeneratedFileNamesUpToTheLongestAFolderTakes)
{
    const std::string classes = dir + "/classes";
    for (const std::string& folder : {classes, classes + "/p"})
        ::mkdir(folder.c_str(), 0755);
    const std::string simple(241, 'L'); // p_LLL...JNIProxy.cpp: 255 bytes
    writeText(classes + "/p/" + simple + ".class", renamedClass(readText(GEN_CLASSES "/gen/Other.class"), "p/" + simple));
    const Outcome r = generate({"--out", dir + "/out", "--classpath", classes, "p." + simple});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::string stem = dir + "/out/p_" + simple + "JNIProxy";
    EXPECT_EQ(stem.size() + 4 - dir.size() - 5, 255u);
    EXPECT_TRUE(contains(readText(stem + ".cpp"), "::other()")) << r.err;
    EXPECT_TRUE(exists(stem + ".h")) << r.err;
}

// A JDK home whose platform classes' file is there but is no regular file (a FIFO, a folder, a
// device) is said with that file and what it is, on the command line and in the log that the
// wizard's run writes too; the FIFO is never opened, so the run does not wait on it.
TEST_F(Generate, APlatformFileThatIsNoRegularFileIsNamed)
{
    struct Case {
        const char* name;
        const char* file; // below the home
        const char* kind;
    } const cases[] = {
        {"jmodfifo", "jmods/java.base.jmod", "a FIFO"}, {"jmodfolder", "jmods/java.base.jmod", "a folder"},
        {"imagefifo", "lib/modules", "a FIFO"},         {"imagefolder", "lib/modules", "a folder"},
        {"imagedevice", "lib/modules", "a device"},
    };
    timeLimit = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string home = dir + "/" + c.name, file = home + "/" + c.file;
        for (const std::string& folder : {home, home + "/lib", home + "/jmods"})
            if (folder != home + "/jmods" || contains(c.file, "jmods"))
                ::mkdir(folder.c_str(), 0755);
        if (std::string(c.kind) == "a FIFO")
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else if (std::string(c.kind) == "a folder")
            ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
        else
            ASSERT_EQ(::symlink("/dev/null", file.c_str()), 0);
        const Outcome r = generate({"--out", dir + "/out", "--jre", home, "--classpath", GEN_CLASSES, "gen.Other"});
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string why = file + ": not a regular file (" + c.kind + ")";
        EXPECT_TRUE(contains(r.err, "warning: java.lang.Object is not found under the JRE home " + home + ": " + why +
                                        ", nor on the class path"))
            << r.err;
        EXPECT_TRUE(contains(readText(dir + "/out/NUVIX.LOG"), "UNREADABLE BYTECODE: java.lang.Object: " + why));
    }
}

// A damaged runtime image quotes the name it stumbled on cut to a readable length, with its size:
// a name of 400 KB leaves every line of the message and of the log short.
TEST_F(Generate, ALongNameInADamagedImageIsCutInItsMessage)
{
    imageforge::Resource r;
    r.module = "java.base";
    r.parent = std::string(400000, 'a');
    r.base = "Long";
    r.extension = "class";
    r.stored = {0xCA, 0xFE};
    r.size = 1u << 20; // more than the file holds
    const std::string home = imageHome("long", imageforge::writeImage({r}));
    const Outcome r1 = generate({"--out", dir + "/out", "--jre", home, "--classpath", GEN_CLASSES, "gen.Other"});
    EXPECT_EQ(r1.status, 1) << r1.err.substr(0, 2000);
    const std::string cut = "damaged runtime image: /java.base/" + std::string(189, 'a') +
                            "... (400022 bytes) ends past the end of the file";
    EXPECT_TRUE(contains(r1.err, "its runtime image " + home + "/lib/modules: " + cut)) << r1.err.substr(0, 2000);
    const std::string log = readText(dir + "/out/NUVIX.LOG");
    EXPECT_TRUE(contains(log, cut)) << log.substr(0, 2000);
    for (const std::string& text : {r1.err, log})
        for (const std::string& line : lines(text))
            EXPECT_LT(line.size(), 1000u) << line.substr(0, 2000);
}

// With fewer file descriptors than archives on the class path, the archives kept open give way
// to those needed.
TEST_F(Generate, FewerDescriptorsThanArchives)
{
    // java.lang.Object from a folder that comes first in the class path's order, so that the
    // run finds it before any archive is opened.
    const std::string extract =
        shellQuoted(GEN_JAVA_HOME "/bin/jimage") + " extract --dir " + shellQuoted(dir + "/0platform") +
        " --include 'regex:/java.base/java/lang/Object\\.class' " + shellQuoted(GEN_JAVA_HOME "/lib/modules");
    ASSERT_EQ(std::system(extract.c_str()), 0) << extract;
    std::vector<std::string> args = {"--jre", "", "--out", dir + "/out", "--jobs", "1", "--classpath",
                                     dir + "/0platform/java.base"};
    for (int i = 0; i < 83; ++i) {
        const std::string link = dir + "/a" + (i < 10 ? "0" : "") + std::to_string(i) + ".jar";
        ASSERT_EQ(::symlink(GEN_JAVA_HOME "/lib/jrt-fs.jar", link.c_str()), 0);
        args.insert(args.end(), {"--classpath", link});
    }
    // Last in the class path's order: opened after the others took every descriptor.
    ASSERT_EQ(::symlink(GEN_JAR, (dir + "/z.jar").c_str()), 0);
    args.insert(args.end(), {"--classpath", dir + "/z.jar", "gen.Other"});

    // Fewer descriptors than archives: the archives kept open are given back when one more is
    // needed, and the class is found.
    Outcome fewer = generate(args, 0, std::string(), {{RLIMIT_NOFILE, 64}});
    EXPECT_EQ(fewer.status, 0) << fewer.err;
    EXPECT_TRUE(contains(fewer.out, "generated gen.Other\n")) << fewer.out;
}

// One descriptor beside the standard files: a class's header and source cannot both be made;
// what fails names the limit, and no temporary file is left.
TEST_F(Generate, OneFreeDescriptorNamesTheLimit)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer the program cannot start with one free descriptor: the sanitizer's "
                    "runtime opens files of its own (the process's maps) before main";
#endif
    Outcome starved = generate({"--out", dir + "/starved", "--classpath", GEN_CLASSES, "gen.Other"}, 0, std::string(),
                               {{RLIMIT_NOFILE, 4}});
    EXPECT_EQ(starved.status, 1);
    EXPECT_TRUE(contains(starved.err, std::string(std::strerror(EMFILE)) +
                                          " (at most 4 files may be open: raise the limit, ulimit -n)"))
        << starved.err;
    EXPECT_EQ(listing(dir + "/starved").find(".tmp"), std::string::npos) << "a temporary file is left";
}

// Few file descriptors with a JDK whose platform classes are in seventy module archives: the
// archives kept open leave room for the files written, on one thread and on eight, and every
// class is written over the old files.
TEST_F(Generate, FewFileDescriptorsWithAJdksModuleArchives)
{
    if (!exists(GEN_JAVA_HOME "/jmods/java.base.jmod"))
        GTEST_SKIP() << GEN_JAVA_HOME " has no jmods";
    for (const rlim_t files : {16, 64}) {
        for (const char* jobs : {"1", "8"}) {
            SCOPED_TRACE(std::to_string(files) + " files, --jobs " + jobs);
            const std::string out = dir + "/out" + std::to_string(files) + "-" + jobs;
            ::mkdir(out.c_str(), 0755);
            writeText(out + "/com_google_common_base_OptionalJNIProxy.h", "// old\n");
            const Outcome r = generate({"--out", out, "--jobs", jobs, "--archive", GEN_GUAVA}, 0, std::string(),
                                       {{RLIMIT_NOFILE, files}});
            EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
            EXPECT_FALSE(contains(r.out, "FAILED")) << r.out.substr(0, 2000);
            EXPECT_NE(readText(out + "/com_google_common_base_OptionalJNIProxy.h"), "// old\n");
            EXPECT_TRUE(exists(out + "/defproxies.h"));
            EXPECT_EQ(listing(out).find(".tmp"), std::string::npos) << "a temporary file is left";
        }
    }
}

// Scarce memory never aborts the run: a class that runs out of memory fails with "out of
// memory" (exit status 1), the others are written, every file is either its old text or its
// new one, and no temporary file is left behind.
TEST_F(Generate, ScarceMemoryFailsClassesAndLeavesEveryFileOldOrNew)
{
    if (!addressLimitSkip().empty())
        GTEST_SKIP() << addressLimitSkip();
    const std::vector<std::string> run = {"--jobs", "8", "--archive", GEN_GUAVA};
    std::vector<std::string> args = {"--out", dir + "/new"};
    args.insert(args.end(), run.begin(), run.end());
    const Outcome plenty = generate(args);
    ASSERT_EQ(plenty.status, 0) << plenty.err;
    std::vector<std::string> names;
    for (const std::string& line : lines(listing(dir + "/new")))
        if (line != "NUVIX.LOG")
            names.push_back(line);
    ASSERT_GT(names.size(), 20u);

    // At 80 MB the run takes no more workers than the limit has room for, and writes every
    // class; at 30 MB some classes run out of memory all the same.
    for (const rlim_t megabytes : {80, 30}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const std::string out = dir + "/out" + std::to_string(megabytes);
        ::mkdir(out.c_str(), 0755);
        for (const std::string& name : names)
            writeText(out + "/" + name, "// old\n");
        args = {"--out", out};
        args.insert(args.end(), run.begin(), run.end());
        const Outcome r = generate(args, 0, std::string(), {{RLIMIT_AS, megabytes << 20}});
        ASSERT_TRUE(r.status == 0 || r.status == 1) << "exit status " << r.status << "\n" << r.err;
        if (megabytes == 80) {
            EXPECT_EQ(r.status, 0) << r.err;
        }
        if (r.status == 1) {
            EXPECT_TRUE(contains(r.err, ": out of memory\n")) << r.err;
            EXPECT_FALSE(contains(r.err, "bad_alloc")) << r.err;
        }
        for (const std::string& line : lines(r.out)) {
            if (line.rfind("generated ", 0) == 0) {
                EXPECT_FALSE(contains(r.err, line.substr(10) + ": out of memory")) << line;
            }
        }
        for (const std::string& name : lines(listing(out))) {
            SCOPED_TRACE(name);
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a temporary file is left";
            if (name == "NUVIX.LOG")
                continue;
            const std::string text = readText(out + "/" + name);
            if (name.rfind("defproxies.", 0) == 0) {
                // What the run wrote names what it wrote: whole, and no header of a class that failed.
                if (text == "// old\n")
                    continue;
                const std::string full = readText(dir + "/new/" + name);
                EXPECT_EQ(text.substr(0, 40), full.substr(0, 40));
                EXPECT_EQ(text.substr(text.size() - 2), full.substr(full.size() - 2));
                for (const std::string& line : lines(text)) {
                    if (line.rfind("#include \"", 0) != 0 || line.find("JNIProxy.h") == std::string::npos)
                        continue;
                    const std::string header = line.substr(10, line.size() - 11);
                    EXPECT_EQ(readText(out + "/" + header), readText(dir + "/new/" + header)) << line;
                }
                continue;
            }
            EXPECT_TRUE(text == "// old\n" || text == readText(dir + "/new/" + name)) << text.substr(0, 200);
        }
    }
}

// Eight threads that all run out of memory at once, thousands of classes each failing: the
// run ends with exit status 1 and "out of memory", never an abort, no temporary file is left,
// and an old file is either whole or replaced by its new text.
TEST_F(Generate, ManyClassesOutOfMemoryOnEightThreadsEndTheRunCleanly)
{
    if (!addressLimitSkip().empty())
        GTEST_SKIP() << addressLimitSkip();
    const std::string jmod = GEN_JAVA_HOME "/jmods/java.base.jmod";
    if (!exists(jmod))
        GTEST_SKIP() << GEN_JAVA_HOME " has no jmods";
    for (const rlim_t megabytes : {20, 40}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const std::string out = dir + "/out" + std::to_string(megabytes);
        ::mkdir(out.c_str(), 0755);
        writeText(out + "/java_lang_ObjectJNIProxy.h", "// old\n");
        const Outcome r = generate({"--out", out, "--jobs", "8", "--archive", jmod}, 0, std::string(),
                                   {{RLIMIT_AS, megabytes << 20}});
        EXPECT_EQ(r.status, 1) << r.err.substr(0, 2000);
        EXPECT_TRUE(contains(r.err, "out of memory\n")) << r.err.substr(0, 2000);
        EXPECT_FALSE(contains(r.err, "terminate called")) << r.err.substr(0, 2000);
        EXPECT_EQ(listing(out).find(".tmp"), std::string::npos) << "a temporary file is left:\n" << listing(out);
        const std::string header = readText(out + "/java_lang_ObjectJNIProxy.h");
        EXPECT_TRUE(header == "// old\n" || contains(header, "#endif")) << header.substr(0, 200);
    }
}

// A runtime image that is no file is refused at once, as an archive that is no file is: a FIFO
// would otherwise hold the run until something writes to it.
TEST_F(Generate, ARuntimeImageThatIsAFifoIsRefusedAtOnce)
{
    const std::string home = dir + "/fifo";
    for (const std::string& folder : {home, home + "/lib"})
        ::mkdir(folder.c_str(), 0755);
    ASSERT_EQ(::mkfifo((home + "/lib/modules").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir + "/pipe.jar").c_str(), 0644), 0);
    timeLimit = 20;
    for (const std::string& archive : {home + "/lib/modules/java.base", home + "/lib/modules", dir + "/pipe.jar"}) {
        SCOPED_TRACE(archive);
        const Outcome r = generate({"--out", dir + "/out", "--archive", archive});
        EXPECT_EQ(r.status, 2) << r.err;
        const bool image = contains(archive, "/lib/modules");
        EXPECT_TRUE(contains(r.err, "nuvix_generate: cannot read the archive " + archive + ": not a " +
                                        (image ? "regular file (a FIFO)" : "file")))
            << r.err;
    }
}

// A small image whose locations all name one long package would have the reader hold
// gigabytes of names: it is refused at once, with that reason, within little memory.
TEST_F(Generate, ARuntimeImageWhoseNamesWouldTakeGigabytesIsRefusedWithItsReason)
{
    // 20,000 locations of a 40,000-byte package: 800 MB of names (and as much again lowered)
    // from a file of 600 KB.
    const std::string home = imageHome("huge", imageforge::sharedParentImage(20000, 40000));
    timeLimit = 60;
    std::vector<std::pair<int, rlim_t>> limits;
    if (shadowSanitizer() == nullptr) // (whose shadow memory takes terabytes of address space)
        limits.push_back({RLIMIT_AS, rlim_t{1} << 30});
    // What the program really used, which a sanitizer's build can be held to as well.
    const long within = 512L << 10;
    const Outcome jre = generate({"--out", dir + "/out", "--jre", home, "--classpath", GEN_CLASSES, "gen.Other"}, 0,
                                 std::string(), limits);
    EXPECT_EQ(jre.status, 1) << jre.err;
    EXPECT_TRUE(contains(jre.err, "warning: java.lang.Object is not found under the JRE home " + home +
                                      ": its runtime image " + home +
                                      "/lib/modules: damaged runtime image: the names of its locations come to more than"))
        << jre.err;
    EXPECT_LT(jre.peakKiB, within);
    const Outcome module = generate({"--out", dir + "/out", "--jre", "", "--archive", home + "/lib/modules/java.base"},
                                    0, std::string(), limits);
    EXPECT_EQ(module.status, 2) << module.err;
    EXPECT_TRUE(contains(module.err, "cannot read the archive " + home + "/lib/modules/java.base: damaged runtime "
                                     "image: the names of its locations come to more than"))
        << module.err;
    EXPECT_LT(module.peakKiB, within);
}

// java.lang.Object that is in the image but cannot be read (its bytes damaged, or compressed
// by string sharing) is said as such, not as not found.
TEST_F(Generate, AnUnreadableObjectIsSaidAsUnreadableNotAsMissing)
{
    std::vector<imageforge::Resource> resources;
    std::string error;
    ASSERT_TRUE(imageforge::readSmallImage(std::string(GEN_IMAGE_HOME) + "/lib/modules", resources, error)) << error;
    const auto withObject = [&](auto change) {
        std::vector<imageforge::Resource> copy = resources;
        for (imageforge::Resource& r : copy)
            if (r.base == "Object")
                change(r);
        return imageforge::writeImage(copy);
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> image;
        const char* reason;
    } const cases[] = {
        {"garbage", withObject([](imageforge::Resource& r) { std::fill(r.stored.begin(), r.stored.end(), 0x5A); }), ""},
        {"shared", withObject([](imageforge::Resource& r) { imageforge::compressOnce(r, "compact-cp"); }),
         "compressed by \"compact-cp\", which is not read here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string home = imageHome(c.name, c.image);
        const Outcome r = generate({"--out", dir + "/out", "--jre", home, "--classpath", GEN_CLASSES, "gen.Other"});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(contains(r.err, "nuvix_generate: warning: java.lang.Object cannot be read: " + home +
                                        "/lib/modules (entry java/lang/Object.class): " + c.reason))
            << r.err;
        EXPECT_FALSE(contains(r.err, "is not found under the JRE home")) << r.err;
    }
}
