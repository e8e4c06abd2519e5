// What a run pays for the files that stand in its folder: each run looks through its folder for
// what killed writers left there once, however the folder is named and however many files it
// writes there. Rows, each into a folder of its own holding no other file and then 100,000:
//   one sweep          removeLeftovers of the folder, once: what one look through it costs;
//   command line       a run's batch as the command line makes it (the folder named "out/",
//                      two files written, the log's folder swept at commit);
//   add-in Generate    the same, then the project's settings file and project file saved
//                      beside them, as the add-in's Generate does;
//   registry session   49 writes of a registry file that lies in that folder, as a host
//                      session's registration and unregistration make.
// For each row, the instructions each held file adds ((100,000 files - none) / 100,000) and how
// many looks through the folder that is (against one sweep's). Goal: at most 275 instructions
// a held file, what one look cost before (the commit before this benchmark), times one look.
//
// sweep_bench: prints the table (instructions counted under callgrind, in a run of its own;
// valgrind must be installed).
// sweep_bench --instructions FOLDER: runs every row once in the folders prepared there.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GenerationContext.hpp"
#include "Instructions.hpp"
#include "files/atomic_write.h"
#include "win32/registry.h"
#include "xml/dom.h"

namespace fs = std::filesystem;

namespace {

const int held = 100000;
const double goalPerFile = 275;

struct Row {
    const char* name;
    std::function<void(const std::string& folder)> run;
};

void commandLineRun(const std::string& folder) {
    const std::string out = folder + "/";
    GenerationContext run;
    run.beginBatch(out);
    const bool written = run.writeFiles(out, {{out + "gen_OtherJNIProxy.h", "// header\n"},
                                              {out + "gen_OtherJNIProxy.cpp", "// source\n"}}) &&
                         run.commitBatch();
    if (!written) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        std::exit(1);
    }
}

const std::vector<Row>& rows() {
    static const std::vector<Row> all{
        {"one sweep", [](const std::string& folder) { nuvix::files::removeLeftovers(folder); }},
        {"command line", commandLineRun},
        {"add-in Generate",
         [](const std::string& folder) {
             commandLineRun(folder);
             xml::writeFileAtomically(folder + "/App.jniprj", "<NUVIX/>");
             xml::writeFileAtomically(folder + "/App.vcproj", "<VisualStudioProject/>");
         }},
        {"registry session",
         [](const std::string& folder) {
             win32::registry::useFileStore(folder + "/registry.reg");
             for (int i = 0; i < 49; ++i) {
                 win32::HKEY key = nullptr;
                 const std::string name = "Software\\Bench\\" + std::to_string(i % 7);
                 if (win32::RegCreateKeyExA(win32::HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0,
                                            win32::KEY_ALL_ACCESS, nullptr, &key, nullptr) != win32::ERROR_SUCCESS) {
                     std::fprintf(stderr, "cannot write the registry in %s\n", folder.c_str());
                     std::exit(1);
                 }
                 const std::string value = "value " + std::to_string(i);
                 win32::RegSetValueExA(key, ("V" + std::to_string(i)).c_str(), 0, win32::REG_SZ,
                                       reinterpret_cast<const win32::BYTE*>(value.c_str()),
                                       static_cast<win32::DWORD>(value.size() + 1));
                 win32::RegCloseKey(key);
             }
             win32::registry::useMemoryStore();
         }},
    };
    return all;
}

std::string folderOf(const std::string& base, std::size_t row, int files) {
    return base + "/row" + std::to_string(row) + "-" + std::to_string(files);
}

std::string label(std::size_t row, int files) { return std::string(rows()[row].name) + " " + std::to_string(files); }

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--instructions") {
        for (std::size_t row = 0; row < rows().size(); ++row) {
            for (const int files : {0, held}) {
                const std::string folder = folderOf(argv[2], row, files);
                bench::startCounting();
                rows()[row].run(folder);
                bench::stopCounting(label(row, files));
            }
        }
        return 0;
    }
    const std::string base = bench::makeFolder(fs::temp_directory_path().string(), "sweep-bench-");
    if (base.empty())
        return 1;
    // The held files: names as a project folder's, none of them hidden, and a few hidden ones of
    // a temporary file's shape that are the user's.
    for (std::size_t row = 0; row < rows().size(); ++row) {
        for (const int files : {0, held}) {
            const std::string folder = folderOf(base, row, files);
            fs::create_directory(folder);
            for (int i = 0; i < files; ++i) {
                const std::string name = i % 1000 == 999 ? ".notes." + std::to_string(i) + ".0.1.tmp"
                                                         : "org_example_Class" + std::to_string(i) + "JNIProxy.h";
                std::ofstream(folder + "/" + name);
            }
        }
    }
    const std::map<std::string, double> counts = bench::countInstructions(fs::canonical("/proc/self/exe").string(), {base});
    fs::remove_all(base);
    if (counts.size() != rows().size() * 2) {
        std::fprintf(stderr, "no instruction counts\n");
        return 1;
    }
    const auto perFile = [&](std::size_t row) {
        return (counts.at(label(row, held)) - counts.at(label(row, 0))) / held;
    };
    const double oneLook = perFile(0);
    std::printf("%-18s %14s %14s %16s %8s\n", "run", "none (M)", "100,000 (M)", "per held file", "looks");
    bool over = false;
    for (std::size_t row = 0; row < rows().size(); ++row) {
        const double each = perFile(row);
        over = over || each > goalPerFile;
        std::printf("%-18s %14.2f %14.2f %16.1f %8.2f\n", rows()[row].name, counts.at(label(row, 0)) / 1e6,
                    counts.at(label(row, held)) / 1e6, each, each / oneLook);
    }
    std::printf("goal: at most %.0f instructions a held file (one look through the folder at its old cost): %s\n",
                goalPerFile, over ? "over goal" : "within goal");
    return 0;
}
