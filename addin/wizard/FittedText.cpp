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
    // head characters from the start and tail from the end; the longer side gives up one at a
    // time, so what goes is the middle.
    std::size_t head = n / 2, tail = n - head;
    auto shown = [&] { return word.substr(0, starts[head]) + ellipsis + word.substr(starts[n - tail]); };
    std::string text = shown();
    while (head + tail > 2 && measure.getTextExtent(text).cx > width) {
        if (tail > head ? tail > 1 : head == 1) --tail;
        else --head;
        text = shown();
    }
    return text;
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
