// How long the Add Java Classes dialog takes to list the classes of an archive of 4,000 and of
// 16,000 entries, in name order and shuffled, and the ratio of the two sizes: the list keeps
// itself sorted, so each insert must find its place without moving the rows after it (a ratio
// near 4 is linear, 4.67 n log n with nothing else per row, 16 quadratic). The goal: at most
// 4.5 for the instructions of the shuffled archives.
//
// Then what one click on a row costs in that list at 4,000 and at 64,000 rows: a click changes
// two rows (the old one loses the selection, the new one gains it), so it must cost about the
// same at both sizes. The goal: at most 1.5 for the ratio of the instructions.
//
// And what fitting the list's column to its names adds to filling it, at 4,000 and 64,000 rows:
// the fill is counted as the dialog does it (listing, inserting, fitting), then the fit again
// alone on the same rows; its peer is the same fill without the fit (the fill's count less the
// fit's), which is what the dialog did before it fitted its column. The goal: at most 1.1 for
// the fill against its peer at both sizes.
//
// classlist_bench [rounds]: prints the median time of each case over the rounds (5), then its
// instructions, counted under callgrind in a run of its own (valgrind must be installed), and
// the ratios. The archives are made in a temporary folder: packages of a real library's shape,
// a few nested classes, entries in name order or in the scattered order an archive's directory
// may hold them.
//
// classlist_bench --instructions FOLDER: lists each archive of FOLDER once, counting each
// listing, then clicks rows of the lists to click in, counting the clicks (run so under
// callgrind by the first form).
#include <minizip/zip.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AddJavaClassesDlg.hpp"
#include "Instructions.hpp"
#include "ListColumns.hpp"
#include "ui/driver.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A class file's bytes do not matter to the listing: a small stored entry each. With `nested`,
// every tenth class is a nested one, which the list leaves out.
bool makeArchive(const std::string& path, int classes, bool shuffled, bool nested = true) {
    std::vector<std::string> names;
    std::mt19937 random(20261215);
    const int packages = std::max(1, classes / 100);
    for (int i = 0; i < classes; ++i) {
        char name[96];
        int package = i % packages;
        if (nested && i % 10 == 9)
            std::snprintf(name, sizeof name, "org/example/lib%02d/part%03d/Outer%05d$Inner.class", package % 7, package, i);
        else
            std::snprintf(name, sizeof name, "org/example/lib%02d/part%03d/Class%05d.class", package % 7, package, i);
        names.push_back(name);
    }
    if (shuffled)
        std::shuffle(names.begin(), names.end(), random);
    else
        std::sort(names.begin(), names.end());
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

struct Case {
    const char* order;
    int entries;
    bool shuffled;
    std::string archive;
    std::string label() const { return std::string(order) + " " + std::to_string(entries); }
};

std::vector<Case> cases(const fs::path& dir) {
    std::vector<Case> all;
    for (bool shuffled : {false, true})
        for (int entries : {4000, 16000}) {
            const char* order = shuffled ? "shuffled" : "name-order";
            all.push_back({order, entries, shuffled,
                           (dir / (std::string(order) + std::to_string(entries) + ".jar")).string()});
        }
    return all;
}

// Opens the dialog on the archive and answers the seconds until its list was filled (the
// dialog lists the first archive while it opens) and the rows it shows; with a label, the
// instructions until then are counted under it, and with `fitLabel` then those of fitting the
// filled list's column once more.
double fill(const std::string& archive, int* rows, const std::string& label = "", const std::string& fitLabel = "") {
    ModuleMap modules{{archive, MODULE_ARCHIVE}};
    JvmDefinition jvm;
    ChosenClassMap chosen;
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    Clock::time_point filled;
    ui::driver::push("the list is filled", [&] {
        filled = Clock::now();
        if (!label.empty())
            bench::stopCounting(label);
        *rows = static_cast<int>(ui::SendMessageA(ui::GetDlgItem(dialog.hwnd(), 1029), ui::LVM_GETITEMCOUNT, 0, 0));
        if (!fitLabel.empty()) {
            ui::ListView list;
            list.attach(ui::GetDlgItem(dialog.hwnd(), 1029));
            bench::startCounting();
            FitListColumns(list, 1);
            bench::stopCounting(fitLabel);
        }
    });
    ui::driver::load("escape\n");
    if (!label.empty())
        bench::startCounting();
    const Clock::time_point start = Clock::now();
    dialog.DoModal();
    return std::chrono::duration<double>(filled - start).count();
}

// The lists clicked in, by their rows, each filled from an archive of classes in name order.
const int clickSizes[] = {4000, 64000};
constexpr int clicks = 20;

std::string clickArchive(const fs::path& dir, int entries) {
    return (dir / ("click" + std::to_string(entries) + ".jar")).string();
}

std::string clickLabel(int entries) { return "click " + std::to_string(entries); }
std::string fillLabel(int entries) { return "fill " + std::to_string(entries); }
std::string fitLabel(int entries) { return "fit " + std::to_string(entries); }

// Opens the dialog on the archive and, once its list is filled, selects a row, then clicks two
// other rows in turn `clicks` times, each click with the messages it causes (the repaint of
// the list included); answers the seconds of one click. With a label the instructions of the
// clicks are counted under it.
double clickRows(const std::string& archive, const std::string& label = "") {
    ModuleMap modules{{archive, MODULE_ARCHIVE}};
    JvmDefinition jvm;
    ChosenClassMap chosen;
    CAddJavaClassesDlg dialog;
    dialog.SetData(&modules, &chosen, &jvm);
    double seconds = 0;
    ui::driver::push("the list is filled", [&] {
        ui::HWND list = ui::GetDlgItem(dialog.hwnd(), 1029);
        ui::driver::selectRow(list, 3);
        ui::driver::pump();
        if (!label.empty()) bench::startCounting();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < clicks; ++i) {
            ui::driver::selectRow(list, 1 + i % 2);
            ui::driver::pump();
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count() / clicks;
        if (!label.empty()) bench::stopCounting(label);
    });
    ui::driver::load("escape\n");
    dialog.DoModal();
    return seconds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--instructions") {
        int rows = 0;
        const std::vector<Case> all = cases(argv[2]);
        fill(all.front().archive, &rows);   // what the first dialog sets up once is not counted
        for (const Case& c : all) fill(c.archive, &rows, c.label());
        for (int entries : clickSizes) clickRows(clickArchive(argv[2], entries), clickLabel(entries));
        for (int entries : clickSizes) fill(clickArchive(argv[2], entries), &rows, fillLabel(entries), fitLabel(entries));
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path dir = fs::temp_directory_path() / ("classlist-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<Case> all = cases(dir);
    std::map<std::string, double> times;
    for (const Case& c : all) {
        if (!makeArchive(c.archive, c.entries, c.shuffled)) {
            std::fprintf(stderr, "cannot make %s\n", c.archive.c_str());
            fs::remove_all(dir);
            return 1;
        }
        std::vector<double> runs;
        int rows = 0;
        for (int r = 0; r < rounds; ++r) runs.push_back(fill(c.archive, &rows));
        times[c.label()] = median(runs);
        std::printf("%-10s %6d entries (%5d classes listed): %8.2f ms\n", c.order, c.entries, rows, times[c.label()] * 1000);
    }
    std::map<int, double> clickTimes;
    for (int entries : clickSizes) {
        if (!makeArchive(clickArchive(dir, entries), entries, false, false)) {
            std::fprintf(stderr, "cannot make %s\n", clickArchive(dir, entries).c_str());
            fs::remove_all(dir);
            return 1;
        }
        clickTimes[entries] = clickRows(clickArchive(dir, entries));
        std::printf("click in a list of %5d rows: %8.3f ms\n", entries, clickTimes[entries] * 1000);
    }
    for (const std::string& error : ui::driver::errors()) std::fprintf(stderr, "driver: %s\n", error.c_str());
    const std::map<std::string, double> instructions =
        bench::countInstructions(fs::canonical("/proc/self/exe").string(), {dir.string()});
    for (const Case& c : all) {
        auto found = instructions.find(c.label());
        if (found != instructions.end())
            std::printf("%-10s %6d entries: %8.1f M instructions\n", c.order, c.entries, found->second / 1e6);
    }
    for (const char* order : {"name-order", "shuffled"}) {
        const std::string small = std::string(order) + " 4000", large = std::string(order) + " 16000";
        std::printf("%-10s ratio 16,000 / 4,000: time %.2f", order, times[large] / times[small]);
        if (instructions.count(small) && instructions.count(large)) {
            const double ratio = instructions.at(large) / instructions.at(small);
            std::printf(", instructions %.2f (goal at most 4.5: %s)", ratio, ratio <= 4.5 ? "met" : "NOT MET");
        }
        std::printf("\n");
    }
    const std::string small = clickLabel(clickSizes[0]), large = clickLabel(clickSizes[1]);
    for (int entries : clickSizes) {
        auto found = instructions.find(clickLabel(entries));
        if (found != instructions.end())
            std::printf("click in a list of %5d rows: %8.3f M instructions\n", entries, found->second / clicks / 1e6);
    }
    std::printf("click ratio 64,000 / 4,000: time %.2f", clickTimes[clickSizes[1]] / clickTimes[clickSizes[0]]);
    if (instructions.count(small) && instructions.count(large)) {
        const double ratio = instructions.at(large) / instructions.at(small);
        std::printf(", instructions %.2f (goal at most 1.5: %s)", ratio, ratio <= 1.5 ? "met" : "NOT MET");
    }
    std::printf("\n");
    for (int entries : clickSizes) {
        if (!instructions.count(fillLabel(entries)) || !instructions.count(fitLabel(entries))) continue;
        const double filled = instructions.at(fillLabel(entries)), fit = instructions.at(fitLabel(entries));
        const double ratio = filled / (filled - fit);
        std::printf("fill of %5d rows: %8.1f M instructions, of which fitting the column %6.1f M; against the "
                    "fill without fitting %.3f (goal at most 1.1: %s)\n",
                    entries, filled / 1e6, fit / 1e6, ratio, ratio <= 1.1 ? "met" : "NOT MET");
    }
    fs::remove_all(dir);
    return 0;
}
