// registry_bench [rounds]: sessions of registry calls on a registry file of 1 KB and on one of
// 7.9 MB (71,174 keys, most of them COM classes, as a machine's export holds): the setup
// program's run (runPathfix: the mirror of both vendors written again, what keeps a JVM from
// being found looked at, the file's problems asked for) and the wizard's start (the mirror
// kept, the installed JVMs enumerated, JAVA_HOME under HKEY_CURRENT_USER "Environment" read and
// left as it is). Both registries already hold this machine's JDK, its mirror and JAVA_HOME,
// as after the first setup, so these sessions write nothing. Also the first setup: pathfix on
// a registry that names only the JDK, which writes the mirror (four rewrites of the file).
//
// Prints the instructions of each session in a process of its own (counted by callgrind: the
// benchmark runs itself again with --instructions), the ratio of the large file's to the small
// one's (a session reads the file once, which costs what the file holds), and the instructions
// of the calls after the first (the file read once, what each further call costs), whose ratio
// has the goal of at most 3; then the wall time of the pathfix program as a whole process on
// each file (median of the rounds).
//
// Then the whole session the issue timed: the bundled example's road (examples/addin) on each
// registry, which names only this machine's JDK at first: pathfix writes the mirror, then the
// host program loads and registers the add-in, opens the wizard, plays the example's script
// (the JVM checked, the JAR and java.base classes added, Generate, Close), and unregisters it.
// The host program's instructions, as a whole process under callgrind, on each file, and their
// ratio against the goal of at most 3; then its wall time (median of the rounds).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Instructions.hpp"
#include "JvmDiscovery.hpp"
#include "JreMirror.hpp"
#include "Pathfix.hpp"
#include "RegistryAccess.hpp"
#include "WholeProcess.hpp"
#include "win32/registry.h"
#include "win32/system.h"

namespace {

const std::string javaHome = BENCH_JAVA_HOME;

std::string fileText(const std::string& path);

// The version the JDK is registered under: the one the build's session script picks the JVM by
// (the script that sessionscript wrote for this JDK, as "SUN" and the version).
std::string registeredVersion() {
    const std::string script = fileText(EXAMPLE_SCRIPT);
    const std::string select = "select 1003 \"SUN";
    const size_t at = script.find(select);
    if (at == std::string::npos) return "17";
    const size_t from = at + select.size();
    return script.substr(from, script.find('"', from) - from);
}

const std::string jdkVersion = registeredVersion();

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

// This machine's JDK and, as after the first setup, its mirror as pathfix writes it and
// JAVA_HOME: about 1 KB.
std::string jvmKeys(bool setUp) {
    const std::string home = "\"" + escaped(javaHome) + "\"";
    const std::string lib = "\"" + escaped(mirrorRuntimeLib(javaHome)) + "\"";
    const std::string jdk = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit]\n\"CurrentVersion\"=\"" + jdkVersion +
                            "\"\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Development Kit\\" + jdkVersion +
                            "]\n\"JavaHome\"=" + home + "\n\n";
    if (!setUp) return jdk;
    return "[HKEY_CURRENT_USER\\Environment]\n\"JAVA_HOME\"=" + home + "\n\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment]\n\"CurrentVersion\"=\"" + jdkVersion +
           "\"\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\BRIMOX\\JavaSoft\\Java2 Runtime Environment\\" + jdkVersion +
           "]\n\"JavaHome\"=\"" +
           escaped(mirrorJavaHome(javaHome)) + "\"\n\"RuntimeLib\"=" + lib + "\n\n" + jdk;
}

// The JVM keys among `pairs` COM classes, each a class key with its name and its server key
// with the library and threading model: two keys a class.
std::string largeRegistry(int pairs, bool setUp) {
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    text.reserve(8 * 1024 * 1024);
    char guid[48];
    for (int i = 0; i < pairs; ++i) {
        std::snprintf(guid, sizeof guid, "{%08X-4E2B-11D3-9C7A-%012llX}", 0x1F3A5000u + unsigned(i),
                      0xA0C91E3B00ull + static_cast<unsigned long long>(i));
        const std::string clsid = std::string("[HKEY_CLASSES_ROOT\\CLSID\\") + guid;
        text += clsid + "]\n@=\"Widget " + std::to_string(i) + " Class\"\n\n";
        text += clsid + "\\InprocServer32]\n@=\"C:\\\\Windows\\\\System32\\\\comp" + std::to_string(i % 977) +
                ".dll\"\n\"ThreadingModel\"=\"Both\"\n\n";
        if (i == pairs / 2) text += jvmKeys(setUp);
    }
    return text;
}

std::string smallRegistry(bool setUp) { return "Windows Registry Editor Version 5.00\n\n" + jvmKeys(setUp); }

// What the wizard does with the registry when it opens: the mirror of both vendors kept, the
// installed JVMs found, and JAVA_HOME set only when it differs.
void wizardStart() {
    mirrorAllVendors(MirrorPolicy::KeepComplete);
    JvmSet found, installed;
    EnumerateJvms(found, installed);
    RegistryKey environment;
    const win32::REGSAM access = win32::KEY_READ | win32::KEY_WRITE;
    if (environment.open(win32::HKEY_CURRENT_USER, "Environment", access) ||
        environment.create(win32::HKEY_CURRENT_USER, "Environment", access, nullptr)) {
        std::string stored;
        if (!readStringValue(environment.get(), "JAVA_HOME", stored) || stored != javaHome)
            writeStringValue(environment.get(), "JAVA_HOME", javaHome);
    }
    if (installed.empty()) std::fprintf(stderr, "the wizard found no JVM\n");
}

// Counted sessions, each on a store that has read nothing yet, as a process starts: the first
// setup on a registry that names only the JDK (it writes the mirror), then the sessions after.
int countSessions(const std::string& file, const std::string& first) {
    win32::registry::useFileStore(first);
    bench::startCounting();
    runPathfix();
    bench::stopCounting("pathfix-first");
    win32::registry::useFileStore(file);
    bench::startCounting();
    runPathfix();
    bench::stopCounting("pathfix");
    win32::registry::useFileStore(file);
    bench::startCounting();
    wizardStart();
    bench::stopCounting("wizard");
    // The same session again on the store as it is now: the calls without the first read.
    bench::startCounting();
    wizardStart();
    bench::stopCounting("wizard-again");
    const win32::registry::FileReads reads = win32::registry::fileReads();
    std::fprintf(stderr, "%s: %lu reads, %lu parses\n", file.c_str(), reads.reads, reads.parses);
    return 0;
}

// A folder holding the example's session as run-addin-example.sh lays it out: the project, the
// script with its paths filled in, an installation folder and the registry, mirrored by pathfix.
struct HostSession {
    std::string folder, project, script, registry;
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool prepareSession(const std::string& folder, const std::string& registryText, HostSession& session) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder + "/install", error);
    fs::create_directories(folder + "/Orders", error);
    const std::string source = EXAMPLE_SOURCE;
    for (const char* name : {"Orders.vcproj", "Orders.cpp", "stdafx.h", "stdafx.cpp"})
        fs::copy_file(source + "/" + name, folder + "/Orders/" + name, error);
    session.folder = folder;
    session.project = folder + "/Orders/Orders.vcproj";
    session.script = folder + "/session.script";
    session.registry = folder + "/registry.reg";
    // The script sessionscript wrote for this JDK and the example's JAR, as the build keeps it.
    std::ofstream(session.script, std::ios::binary) << fileText(EXAMPLE_SCRIPT);
    std::ofstream(session.registry, std::ios::binary) << registryText;
    const bench::ProcessRun run = bench::runProcess({"/usr/bin/env", "NUVIX_REGISTRY=" + session.registry, PATHFIX_PROGRAM});
    if (run.wall < 0) std::fprintf(stderr, "pathfix failed on %s\n", session.registry.c_str());
    return run.wall >= 0 && fs::exists(session.project);
}

std::vector<std::string> hostCommand(const HostSession& session) {
    return {"/usr/bin/env", "ZARIVIR71UDU=" + session.folder + "/install", HOST_PROGRAM, "--addin", ADDIN_LIBRARY,
            "--project", session.project, "--registry", session.registry, "--script", session.script};
}

// The host program's instructions for the whole session, under callgrind; negative on failure.
double sessionInstructions(const HostSession& session) {
    const std::string out = session.folder + "/callgrind.out";
    std::vector<std::string> command = hostCommand(session);
    const std::vector<std::string> valgrind{"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out};
    command.insert(command.begin() + 2, valgrind.begin(), valgrind.end());
    if (bench::runProcess(command, session.folder + "/host.log").wall < 0) {
        std::fprintf(stderr, "the session under callgrind failed: %s/host.log\n", session.folder.c_str());
        return -1;
    }
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) return std::atof(line.c_str() + line.find(' ') + 1);
    return -1;
}

int hostSessions(const std::string& dir, int rounds) {
    const std::pair<const char*, std::string> registries[] = {{"1 KB", smallRegistry(false)},
                                                              {"7.9 MB", largeRegistry(35586, false)}};
    double counted[2] = {-1, -1};
    int status = 0;
    for (int i = 0; i < 2; ++i) {
        HostSession session;
        if (!prepareSession(dir + "/session", registries[i].second, session)) return 1;
        // As in the registry sessions above: no registry is written just before a session.
        ::sleep(3);
        counted[i] = sessionInstructions(session);
        std::vector<double> walls;
        for (int round = 0; round < rounds; ++round) {
            if (!prepareSession(dir + "/session", registries[i].second, session)) return 1;
            const bench::ProcessRun run = bench::runProcess(hostCommand(session), session.folder + "/host.log");
            if (run.wall >= 0) walls.push_back(run.wall);
        }
        if (counted[i] < 0 || walls.empty()) {
            std::printf("the example's host session on %s failed (%s/host.log)\n", registries[i].first, session.folder.c_str());
            status = 1;
            continue;
        }
        std::printf("the example's host session on %-7s %10.2f M instructions, median %.3f s (%s)\n", registries[i].first,
                    counted[i] / 1e6, bench::median(walls), bench::spread(walls, 3).c_str());
    }
    if (counted[0] > 0 && counted[1] > 0) {
        const double ratio = counted[1] / counted[0];
        std::printf("the example's host session, 7.9 MB / 1 KB in instructions: %.2f  [goal 3] %s\n", ratio,
                    ratio <= 3 ? "ok" : "over goal");
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::string(argv[1]) == "--instructions") return countSessions(argv[2], argv[3]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    struct stat st;
    const std::string memory = ::stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp";
    const std::string dir = bench::makeFolder(memory, "regbench");
    if (dir.empty()) return 1;
    const std::string small = dir + "/small.reg", large = dir + "/large.reg";
    std::ofstream(small, std::ios::binary) << smallRegistry(true);
    std::ofstream(large, std::ios::binary) << largeRegistry(35586, true);
    const std::string smallFirst = dir + "/small-first.reg", largeFirst = dir + "/large-first.reg";
    std::ofstream(smallFirst, std::ios::binary) << smallRegistry(false);
    std::ofstream(largeFirst, std::ios::binary) << largeRegistry(35586, false);
    // A registry is not written just before a session: files older than their time stamps'
    // grain are not read again to be compared.
    ::sleep(3);
    std::printf("registry files: %s %lld bytes, %s %lld bytes\n", small.c_str(),
                static_cast<long long>(std::filesystem::file_size(small)), large.c_str(),
                static_cast<long long>(std::filesystem::file_size(large)));

    const auto smallCounts = bench::countInstructions(argv[0], {small, smallFirst});
    const auto largeCounts = bench::countInstructions(argv[0], {large, largeFirst});
    int status = 0;
    if (smallCounts.size() == 4 && largeCounts.size() == 4) {
        std::printf("instructions (M)        1 KB       7.9 MB     ratio\n");
        for (const char* label : {"pathfix-first", "pathfix", "wizard", "wizard-again"}) {
            const double a = smallCounts.at(label), b = largeCounts.at(label);
            std::printf("%-18s %10.2f %12.2f %9.2f\n", label, a / 1e6, b / 1e6, b / a);
        }
        // A session reads its file once, which costs what the file holds: the goal is on what
        // each call costs once the file is read.
        const double a = smallCounts.at("pathfix") + smallCounts.at("wizard");
        const double b = largeCounts.at("pathfix") + largeCounts.at("wizard");
        std::printf("a session (pathfix and the wizard's start), 7.9 MB / 1 KB: %.2f (one read of each file)\n", b / a);
        const double again = largeCounts.at("wizard-again") / smallCounts.at("wizard-again");
        std::printf("the calls after the file's first read, 7.9 MB / 1 KB: %.2f  [goal 3] %s\n", again,
                    again <= 3 ? "ok" : "over goal");
    } else {
        std::printf("no instruction counts (valgrind missing?)\n");
        status = 1;
    }

    for (const auto& [name, file] : {std::pair<const char*, std::string>{"1 KB", small}, {"7.9 MB", large}}) {
        std::vector<double> walls;
        for (int i = 0; i < rounds; ++i) {
            const bench::ProcessRun run =
                bench::runProcess({"/usr/bin/env", "NUVIX_REGISTRY=" + file, PATHFIX_PROGRAM});
            if (run.wall >= 0) walls.push_back(run.wall);
        }
        if (walls.empty()) {
            std::printf("pathfix on %s failed\n", name);
            status = 1;
            continue;
        }
        std::printf("pathfix on %-7s median %.3f s (%s)\n", name, bench::median(walls), bench::spread(walls, 3).c_str());
    }
    if (hostSessions(dir, rounds) != 0) status = 1;
    std::filesystem::remove_all(dir);
    return status;
}
