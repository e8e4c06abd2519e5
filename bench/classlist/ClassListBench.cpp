// How long the Add Java Classes dialog takes to list the classes of an archive of 4,000 and of
// 16,000 entries, and the ratio of the two: the list keeps itself sorted, so each insert must
// find its place without walking the rows (a ratio near 4 is linear, 16 quadratic).
//
// classlist_bench [rounds]: prints the median time of each size over the rounds (5) and the
// ratio. The archives are made in a temporary folder: packages of a real library's shape,
// entries in the scattered order an archive's directory holds them, a few nested classes.
#include <minizip/zip.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AddJavaClassesDlg.hpp"
#include "ui/driver.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A class file's bytes do not matter to the listing: a small stored entry each.
bool makeArchive(const std::string& path, int classes) {
    std::vector<std::string> names;
    std::mt19937 random(20261215);
    const int packages = std::max(1, classes / 100);
    for (int i = 0; i < classes; ++i) {
        char name[96];
        int package = i % packages;
        if (i % 10 == 9)
            std::snprintf(name, sizeof name, "org/example/lib%02d/part%03d/Outer%05d$Inner.class", package % 7, package, i);
        else
            std::snprintf(name, sizeof name, "org/example/lib%02d/part%03d/Class%05d.class", package % 7, package, i);
        names.push_back(name);
    }
    std::shuffle(names.begin(), names.end(), random);
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) return false;
    static const unsigned char bytes[] = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 52};
    for (const std::string& name : names) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK ||
            zipWriteInFileInZip(z, bytes, sizeof bytes) != ZIP_OK || zipCloseFileInZip(z) != ZIP_OK) {
            zipClose(z, nullptr);
            return false;
        }
    }
    return zipClose(z, nullptr) == ZIP_OK;
}

// Opens the dialog on the archive and answers the seconds until its list was filled (the
// dialog lists the first archive while it opens) and the rows it shows.
double fill(const std::string& archive, int* rows) {
    ModuleMap modules{{archive, MODULE_ARCHIVE}};
    JvmDefinition jvm;
    ChosenClassMap chosen;
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    Clock::time_point filled;
    ui::driver::push("the list is filled", [&] {
        filled = Clock::now();
        *rows = static_cast<int>(ui::SendMessageA(ui::GetDlgItem(dialog.hwnd(), 1029), ui::LVM_GETITEMCOUNT, 0, 0));
    });
    ui::driver::load("escape\n");
    const Clock::time_point start = Clock::now();
    dialog.DoModal();
    return std::chrono::duration<double>(filled - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path dir = fs::temp_directory_path() / ("classlist-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int sizes[] = {4000, 16000};
    double times[2] = {};
    for (int k = 0; k < 2; ++k) {
        const std::string archive = (dir / ("classes" + std::to_string(sizes[k]) + ".jar")).string();
        if (!makeArchive(archive, sizes[k])) {
            std::fprintf(stderr, "cannot make %s\n", archive.c_str());
            fs::remove_all(dir);
            return 1;
        }
        std::vector<double> runs;
        int rows = 0;
        for (int r = 0; r < rounds; ++r) runs.push_back(fill(archive, &rows));
        times[k] = median(runs);
        std::printf("%6d entries (%5d classes listed): %8.2f ms\n", sizes[k], rows, times[k] * 1000);
    }
    for (const std::string& error : ui::driver::errors()) std::fprintf(stderr, "driver: %s\n", error.c_str());
    std::printf("ratio 16,000 / 4,000: %.2f (linear 4, quadratic 16; goal at most 6)\n", times[1] / times[0]);
    fs::remove_all(dir);
    return 0;
}
