// What Add JDK's refusal of a JVM name that is taken costs, with names of 255, 1,000, 4,000
// and 32,000 characters: the message line "Another JVM is named "<name>"" shows the name with
// its middle left out, fitted to the line by the width of its font. From OK pressed to the
// message shown, each size is timed and counted in instructions; the ratio of two sizes tells
// how the cost grows: 8 times the name is 8 times the instructions when the cost is linear,
// 10 for n log n, 64 for its square. The goals: at most 10 for 32,000 against 4,000, and at
// most 5 for 4,000 against 1,000 (linear 4, n log n 4.8, square 16).
//
// fittedtext_bench [rounds]: prints the median time of each size over the rounds (5), then
// its instructions, counted under callgrind in a run of its own (valgrind must be installed),
// and the ratios.
//
// fittedtext_bench --instructions: refuses each name once, counting each refusal (run so under
// callgrind by the first form).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Instructions.hpp"
#include "JvmDefinitionDlg.hpp"
#include "ui/driver.h"
#include "ui/window.h"

using Clock = std::chrono::steady_clock;

namespace {

const int sizes[] = {255, 1000, 4000, 32000};
constexpr int messageLineId = 1028;

std::string label(int size) { return "refuse " + std::to_string(size); }

// A JVM name of `size` characters, as a long name typed or pasted by a user would be.
std::string nameOf(int size) {
    const std::string piece = "OpenJDK-17.0.15+6-Debian-1deb12u1-";
    std::string name;
    while (static_cast<int>(name.size()) < size) name += piece;
    name.resize(static_cast<std::size_t>(size));
    return name;
}

// Opens Add JDK with the name typed and taken, presses OK and answers the seconds until the
// message line says why; with a label, the instructions of the same span are counted under it.
// `shown` receives the message line's text.
double refuse(int size, std::string* shown, const std::string& counted = "") {
    const std::string name = nameOf(size);
    JvmDefinition definition;
    definition.name = name;
    definition.jdkHome = "/usr/lib/jvm/some-jdk";
    definition.jreHome = "/usr/lib/jvm/some-jdk";
    CJvmDefinitionDlg dialog;
    dialog.Init("Add JDK", {}, definition);
    dialog.SetTakenNames({name});
    Clock::time_point start, end;
    ui::driver::push("start", [&] {
        if (!counted.empty()) bench::startCounting();
        start = Clock::now();
    });
    ui::driver::load("enter\n");
    ui::driver::push("the message is shown", [&] {
        end = Clock::now();
        if (!counted.empty()) bench::stopCounting(counted);
        *shown = ui::windowText(ui::GetDlgItem(dialog.hwnd(), messageLineId));
    });
    ui::driver::load("escape\n");
    dialog.DoModal();
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    std::string shown;
    if (argc > 1 && std::string(argv[1]) == "--instructions") {
        refuse(sizes[0], &shown);   // what the first dialog sets up once is not counted
        for (int size : sizes) refuse(size, &shown, label(size));
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::map<int, double> times;
    refuse(sizes[0], &shown);
    for (int size : sizes) {
        std::vector<double> runs;
        for (int r = 0; r < rounds; ++r) runs.push_back(refuse(size, &shown));
        times[size] = median(runs);
        std::printf("a taken name of %5d characters: %8.3f ms, shown as \"%s\"\n", size, times[size] * 1000,
                    shown.c_str());
    }
    int rc = 0;
    for (const std::string& error : ui::driver::errors()) {
        std::fprintf(stderr, "driver: %s\n", error.c_str());
        rc = 1;
    }
    const std::map<std::string, double> instructions =
        bench::countInstructions(std::filesystem::canonical("/proc/self/exe").string(), {});
    for (int size : sizes) {
        auto found = instructions.find(label(size));
        if (found != instructions.end())
            std::printf("a taken name of %5d characters: %8.2f M instructions\n", size, found->second / 1e6);
    }
    const struct {
        int small, large;
        double goal;
    } ratios[] = {{1000, 4000, 5}, {4000, 32000, 10}};
    for (const auto& r : ratios) {
        std::printf("ratio %d / %d: time %.2f", r.large, r.small, times[r.large] / times[r.small]);
        if (instructions.count(label(r.small)) && instructions.count(label(r.large))) {
            const double ratio = instructions.at(label(r.large)) / instructions.at(label(r.small));
            std::printf(", instructions %.2f (goal at most %.0f: %s)", ratio, r.goal, ratio <= r.goal ? "met" : "NOT MET");
        }
        std::printf("\n");
    }
    return rc;
}
