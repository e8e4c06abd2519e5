// The generators' output files, written whole through the shared writer, and their log.
#include "GeneratedFiles.hpp"

#include <mutex>
#include <set>
#include <sstream>

#include "ClassFileLoader.hpp"
#include "GenerationContext.hpp"
#include "JavaClassName.hpp"
#include "text/shown.h"

namespace {

// Texts already written out, kept with their room for the next proxy's texts: a run of many
// classes then neither grows a text step by step again nor touches fresh memory for each.
std::mutex spareTextsLock;
std::vector<std::string> spareTexts;
constexpr std::size_t keptSpareTexts = 4;
constexpr std::size_t largestSpareText = 1024 * 1024;

std::string spareText() {
    {
        std::lock_guard<std::mutex> guard(spareTextsLock);
        if (!spareTexts.empty()) {
            std::string text = std::move(spareTexts.back());
            spareTexts.pop_back();
            text.clear();
            return text;
        }
    }
    // A first size that holds most proxies' headers.
    std::string text;
    text.reserve(32 * 1024);
    return text;
}

// A stream that appends straight to a string: no put area to copy from, and no copy of the
// whole text at the end (it is moved out).
class TextBuffer : public std::streambuf {
public:
    TextBuffer() : text(spareText()) {}
    std::string text;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

class TextStream : public std::ostream {
public:
    TextStream() : std::ostream(nullptr) {
        rdbuf(&buffer);
        // A stream swallows what its buffer throws and only marks itself bad: out of memory
        // would leave a text cut short that is then written as if whole.
        exceptions(std::ios::badbit);
    }
    TextBuffer buffer;
};

} // namespace

std::unique_ptr<std::ostream> newText() { return std::make_unique<TextStream>(); }

std::string textOf(const std::ostream* stream) {
    if (const auto* text = dynamic_cast<const TextStream*>(stream))
        return text->buffer.text;
    const auto* text = dynamic_cast<const std::ostringstream*>(stream);
    return text != nullptr ? text->str() : std::string();
}

void recycleText(std::string&& text) {
    if (text.capacity() > largestSpareText)
        return;
    std::lock_guard<std::mutex> guard(spareTextsLock);
    if (spareTexts.size() < keptSpareTexts)
        spareTexts.push_back(std::move(text));
}

std::string takeText(std::ostream* stream) {
    if (auto* text = dynamic_cast<TextStream*>(stream))
        return std::move(text->buffer.text);
    return textOf(stream);
}

std::string loadProblemLine(const ClassLoadProblem& problem) {
    const std::string name = JavaClassName(problem.className).dotted();
    if (problem.notFound())
        return "MISSING BYTECODE: " + name;
    if (!problem.cycle.empty())
        return "CYCLIC SUPER TYPES: " + text::shownName(name) + ": " + text::shownPath(problem.location) + ": " +
               problem.cycle;
    // The name and the file as every message quotes them: cut when long.
    return "UNREADABLE BYTECODE: " + text::shownName(name) + ": " + text::shownPath(problem.location) + ": " +
           problem.reason;
}

bool failUnreadableSuperTypes(GenerationContext& run, const std::string& folder, const std::string& className,
                              const ClassLoadProblems& problems) {
    const JavaClassName self(className);
    // A super type that the parse and then the walk both asked for is reported once.
    std::set<std::string> reported;
    for (const ClassLoadProblem& p : problems.all()) {
        if (p.notFound() || JavaClassName(p.className) == self || !reported.insert(p.className).second)
            continue;
        run.log(folder, loadProblemLine(p) + " (a super type of " + className + ")");
        run.fail(className + ": super type " + p.text());
    }
    return reported.empty();
}
