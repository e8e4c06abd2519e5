// Texts shortened to fit a static control.
#include "FittedText.hpp"

#include <algorithm>
#include <vector>

using namespace ui;

namespace {

const std::string ellipsis = "...";

// Where the UTF-8 characters of a word start.
std::vector<std::size_t> characterStarts(const std::string& word) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// The word with as many characters of its middle left out as it takes to be at most width wide
// (its first and last character kept in any case); the word itself when it is that narrow.
std::string shortenMiddle(const DC& measure, const std::string& word, LONG width) {
    if (measure.getTextExtent(word).cx <= width) return word;
    const std::vector<std::size_t> starts = characterStarts(word);
    const std::size_t n = starts.size();
    if (n <= 2) return word;
    // The word's first kept / 2 characters and its last (kept + 1) / 2, so that what goes is the
    // middle. One character more never makes the text narrower, so the most that fit are found
    // by halving: as many measures as the length has binary digits, where taking away one
    // character at a time measured the whole text once per character.
    auto shown = [&](std::size_t kept) {
        const std::size_t head = kept / 2, tail = kept - head;
        return word.substr(0, starts[head]) + ellipsis + word.substr(starts[n - tail]);
    };
    std::size_t low = 2, high = n;   // low: the fewest kept, shown even when it is too wide
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (measure.getTextExtent(shown(middle)).cx <= width) low = middle;
        else high = middle - 1;
    }
    return shown(low);
}

struct Word {
    std::string whole;
    std::string shown;
    LONG least = 0;   // the width of its shortest form
    char after = 0;   // the blank or line break that follows it; 0 for the last
};

} // namespace

std::string FitTextToControl(const Wnd& control, const std::string& text) {
    if (!control.hwnd()) return text;
    DC measure;
    measure.createCompatibleDC(nullptr);
    measure.selectFont(control.getFont());
    const RECT area = control.getClientRect();
    auto fits = [&](const std::string& t) {
        return measure.drawText(t, area, DT_WORDBREAK | DT_CALCRECT) <= area.height();
    };
    if (fits(text)) return text;

    std::vector<Word> words;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find_first_of(" \n", at);
        Word word;
        word.whole = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        word.shown = word.whole;
        if (end != std::string::npos) word.after = text[end];
        words.push_back(word);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    auto joined = [&] {
        std::string out;
        for (const Word& word : words) {
            out += word.shown;
            if (word.after) out += word.after;
        }
        return out;
    };
    // A word wider than a line would be broken across lines: it takes one line at most.
    for (Word& word : words) {
        word.shown = shortenMiddle(measure, word.whole, area.width());
        word.least = measure.getTextExtent(shortenMiddle(measure, word.whole, 0)).cx;
    }
    std::string shown = joined();
    // Then the widest long word (a name or a path: the words of a sentence are short and stay
    // whole) gives up a quarter of its width, until the lines fit or no word can.
    const LONG shortest = std::max<LONG>(1, area.width() / 4);
    while (!fits(shown)) {
        Word* widest = nullptr;
        LONG most = 0;
        for (Word& word : words) {
            const LONG width = measure.getTextExtent(word.shown).cx;
            if (width > most && width > std::max(word.least, shortest)) {
                widest = &word;
                most = width;
            }
        }
        if (!widest) break;
        widest->shown = shortenMiddle(measure, widest->whole, std::max({widest->least, shortest, most * 3 / 4}));
        shown = joined();
    }
    return shown;
}
