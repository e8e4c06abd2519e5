// What drawText costs to break a text into the lines of its box, as a wrapped label or a message
// box does at every paint and the fitting of a too-long text does for every shortening:
// paragraphs of ordinary words (English, German, Russian, about 2,000 bytes each) in a box of 300
// and of 1,200 pixels, short words (1 to 60 letters: Latin, German, Russian, about 2,000 bytes
// each) in narrow boxes of 100 and 300 pixels, where most words are broken inside, and one word
// of 4,000 and of 32,000 bytes (a path) broken inside a box of 300. Each row is counted in
// instructions under callgrind.
//
// Against a peer (another build of this same source, on another tree's platform_ui: see
// CMakeLists.txt), each row of paragraphs or short words must take at most 1.05 times the
// peer's instructions, and every row must be broken into the same lines as the peer breaks it.
// The long word must cost what its length does: 32,000 bytes at most 9.6 times 4,000 (8 when
// linear, with a fifth to spare).
//
// drawtext_bench [--peer PROGRAM] [rounds]: prints each row's median time over the rounds (5),
// then its instructions, counted in a run of its own under callgrind (valgrind must be
// installed), the peer's beside them, the ratios against their goals, and whether the peer's
// lines are the same.
//
// drawtext_bench --instructions: draws each row once, counting each (run so under callgrind by
// the first form, of itself and of the peer).
//
// drawtext_bench --lines: prints each row's lines (run so by the first form, of the peer).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Instructions.hpp"
#include "WholeProcess.hpp"
#include "ui/gdi.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr double paragraphGoal = 1.05;
constexpr double longWordGoal = 8 * 1.2;

// A text of `size` bytes or a little less: `piece` again and again, cut after a whole word.
std::string paragraphOf(const std::string& piece, std::size_t size) {
    std::string text;
    while (text.size() + piece.size() + 1 <= size) text += (text.empty() ? "" : " ") + piece;
    const std::string more = piece.substr(0, size - text.size() - 1);
    const std::size_t blank = more.rfind(' ');
    if (blank != std::string::npos) text += " " + more.substr(0, blank);
    return text;
}

const std::string english = paragraphOf(
    "The wizard writes a C++ class for each Java class you choose, with a method for each of its public "
    "methods and fields, and a skeleton for each native method it declares. Nothing is written until you "
    "press Finish; the log then says which files were written, which were left as they were because "
    "nothing in them changed, and which could not be written and why. A class that cannot be read is "
    "named in the log with the archive it came from, and the others are written all the same.",
    2000);

const std::string german = paragraphOf(
    "Der Assistent schreibt für jede gewählte Java-Klasse eine C++-Klasse mit einer Methode für jede "
    "öffentliche Methode und jedes Feld, und ein Gerüst für jede native Methode, die sie deklariert. "
    "Geschrieben wird erst, wenn Sie auf Fertigstellen klicken; das Protokoll nennt dann die Dateien, "
    "die geschrieben wurden, die unverändert blieben, und jene, die nicht geschrieben werden konnten, "
    "mit dem Grund. Größere Bibliotheksverzeichnisse dürfen überall liegen.",
    2000);

const std::string russian = paragraphOf(
    "Мастер пишет класс C++ для каждого выбранного класса Java, с методом для каждого его открытого "
    "метода и поля и с заготовкой для каждого объявленного в нём собственного метода. Ничего не "
    "записывается, пока вы не нажмёте Готово; журнал затем говорит, какие файлы записаны, какие "
    "остались прежними, и какие записать не удалось и почему.",
    2000);

// Words of 1 to 60 letters of `alphabet` (whole UTF-8 characters), their lengths drawn from a
// fixed sequence, until about `size` bytes: in a narrow box most are wider than a line and are
// broken inside, the rest share lines.
std::string shortWordsOf(const std::vector<std::string>& alphabet, std::size_t size) {
    std::string text;
    unsigned state = 12345;
    std::size_t letter = 0;
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        const unsigned length = 1 + (state >> 16) % 60;
        if (!text.empty()) text += ' ';
        for (unsigned i = 0; i < length; ++i) text += alphabet[letter++ % alphabet.size()];
    }
    return text;
}

std::vector<std::string> lettersOf(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

const std::string latinWords = shortWordsOf(lettersOf("thequickbrownfoxjumpsoverthelazydogWIZARD"), 2000);
const std::string germanWords = shortWordsOf(lettersOf("größeredateienüberallmöglichÄÖÜ"), 2000);
const std::string russianWords = shortWordsOf(lettersOf("съешьжеещёэтихмягкихфранцузскихбулок"), 2000);

// A word of `size` bytes: a path that goes ever deeper.
std::string longWordOf(std::size_t size) {
    std::string word = "/home/someone/projects";
    while (word.size() < size) word += "/a-folder-with-a-rather-long-name";
    word.resize(size);
    return word;
}

struct Row {
    std::string label;
    std::string text;
    int width;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (const auto& [name, text] : {std::pair<const char*, const std::string*>{"English", &english},
                                     {"German", &german},
                                     {"Russian", &russian}})
        for (int width : {300, 1200}) out.push_back({std::string(name) + " in " + std::to_string(width) + " px", *text, width});
    for (const auto& [name, text] : {std::pair<const char*, const std::string*>{"Latin", &latinWords},
                                     {"German", &germanWords},
                                     {"Russian", &russianWords}})
        for (int width : {100, 300})
            out.push_back({std::string(name) + " words 1-60 in " + std::to_string(width) + " px", *text, width});
    for (std::size_t size : {4000, 32000})
        out.push_back({"a word of " + std::to_string(size) + " bytes in 300 px", longWordOf(size), 300});
    return out;
}

// Breaks the row's text into lines as a label of the dialogs' font does; answers the seconds it
// took and, with `counted`, counts its instructions under that label.
double draw(const Row& row, int* lines, bool counted = false) {
    ui::DC dc;
    dc.createCompatibleDC(nullptr);
    dc.selectFont(ui::defaultGuiFont());
    const ui::RECT box{0, 0, row.width, 1000000};
    if (counted) bench::startCounting();
    const Clock::time_point start = Clock::now();
    const int height = dc.drawText(row.text, box, ui::DT_WORDBREAK | ui::DT_CALCRECT);
    const Clock::time_point end = Clock::now();
    if (counted) bench::stopCounting(row.label);
    *lines = height / std::max<int>(1, dc.getTextExtent("Ag").cy);
    return std::chrono::duration<double>(end - start).count();
}

// Each row's lines as drawText breaks them (each after its top, which places the empty ones),
// the rows one after the other: what the peer must break alike.
std::string linesOf(const std::vector<Row>& all) {
    std::string out;
    for (const Row& row : all) {
        ui::DC dc;
        dc.createCompatibleDC(nullptr);
        dc.selectFont(ui::defaultGuiFont());
        std::vector<ui::DrawnText> drawn;
        dc.setTextLog(&drawn, ui::POINT{0, 0});
        dc.drawText(row.text, ui::RECT{0, 0, row.width, 1000000}, ui::DT_WORDBREAK);
        out += row.label + "\n";
        for (const ui::DrawnText& line : drawn) out += std::to_string(line.origin.y) + " " + line.text + "\n";
    }
    return out;
}

// The first row whose lines differ between two outputs of linesOf; empty when none does.
std::string firstDifference(const std::vector<Row>& all, const std::string& ours, const std::string& theirs) {
    auto rowIn = [&](const std::string& lines, std::size_t i) {
        const std::size_t start = lines.find(all[i].label + "\n");
        if (start == std::string::npos) return std::string();
        const std::size_t end = i + 1 < all.size() ? lines.find(all[i + 1].label + "\n", start) : lines.size();
        return lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string mine = rowIn(ours, i);
        if (mine.empty() || mine != rowIn(theirs, i)) return all[i].label;
    }
    return std::string();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<Row> all = rows();
    int lines = 0;
    if (argc > 1 && std::string(argv[1]) == "--instructions") {
        for (const Row& row : all) draw(row, &lines);   // what the first use of a font sets up is not counted
        for (const Row& row : all) draw(row, &lines, true);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--lines") {
        std::fputs(linesOf(all).c_str(), stdout);
        return 0;
    }
#ifdef DRAWTEXT_PEER
    std::string peer = DRAWTEXT_PEER;
#else
    std::string peer;
#endif
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--peer" && i + 1 < argc) peer = argv[++i];
        else rounds = std::max(1, std::atoi(argv[i]));
    }
    for (const Row& row : all) draw(row, &lines);
    for (const Row& row : all) {
        std::vector<double> runs;
        for (int r = 0; r < rounds; ++r) runs.push_back(draw(row, &lines));
        std::printf("%-32s %5zu bytes, %4d lines: %9.3f ms\n", row.label.c_str(), row.text.size(), lines,
                    bench::median(runs) * 1000);
    }
    const std::map<std::string, double> ours =
        bench::countInstructions(std::filesystem::canonical("/proc/self/exe").string(), {});
    std::map<std::string, double> theirs;
    if (!peer.empty()) theirs = bench::countInstructions(peer, {});
    bool over = false;
    for (const Row& row : all) {
        auto found = ours.find(row.label);
        if (found == ours.end()) continue;
        std::printf("%-32s %9.3f M instructions", row.label.c_str(), found->second / 1e6);
        auto other = theirs.find(row.label);
        if (other != theirs.end()) {
            const double ratio = found->second / other->second;
            std::printf(", peer %9.3f M: %.3f times", other->second / 1e6, ratio);
            if (row.text.size() < 4000) {
                std::printf(" (goal at most %.2f: %s)", paragraphGoal, ratio <= paragraphGoal ? "met" : "over goal");
                over |= ratio > paragraphGoal;
            }
        }
        std::printf("\n");
    }
    const std::string small = all[all.size() - 2].label, large = all.back().label;
    if (ours.count(small) && ours.count(large)) {
        const double ratio = ours.at(large) / ours.at(small);
        std::printf("a word of 32000 bytes against 4000: %.2f times the instructions (goal at most %.1f: %s)\n", ratio,
                    longWordGoal, ratio <= longWordGoal ? "met" : "over goal");
        over |= ratio > longWordGoal;
    }
    if (!peer.empty()) {
        // The same lines, or a cheaper row means nothing.
        const std::string dir = bench::makeFolder("/tmp", "drawtext-lines-");
        const std::string file = dir + "/peer.txt";
        std::string theirLines;
        if (!dir.empty() && bench::runProcess({peer, "--lines"}, file).wall >= 0) {
            std::ifstream in(file, std::ios::binary);
            theirLines.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (!dir.empty()) std::filesystem::remove_all(dir);
        const std::string differs = firstDifference(all, linesOf(all), theirLines);
        if (differs.empty()) {
            std::printf("every row broken into the same lines as the peer's\n");
        } else {
            std::printf("%s: broken into other lines than the peer's (over goal)\n", differs.c_str());
            over = true;
        }
    }
    if (peer.empty())
        std::printf("no peer: the paragraphs are not compared (give --peer, or configure DRAWTEXT_PEER_SOURCE and "
                    "DRAWTEXT_PEER_BUILD)\n");
    else if (theirs.empty())
        std::fprintf(stderr, "no instructions counted for the peer %s\n", peer.c_str());
    return over ? 1 : 0;
}
