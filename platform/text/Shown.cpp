// Text from files as messages and logs show it.
#include "text/shown.h"

#include "text/utf8.h"

#include <cstdio>

namespace text {

namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

} // namespace

std::string printable(std::string_view view)
{
    const std::string text(view);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        const std::size_t n = b < 0x80 ? 1 : utf8::decode(text, i, c);
        if (n > 1) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        ++i;
        switch (b) {
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        default:
            break;
        }
        if (n == 1 && !isControl(b)) {
            out += static_cast<char>(b);
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(b));
        out += escape;
    }
    return out;
}

std::string shownName(std::string_view name, std::size_t limit)
{
    if (name.size() <= limit)
        return printable(name);
    // Back to the start of a character, so that the cut leaves no half of one.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return printable(name.substr(0, cut)) + "... (" + std::to_string(name.size()) + " bytes)";
}

std::string shownPath(std::string_view path, std::size_t limit)
{
    if (path.size() <= limit)
        return printable(path);
    const auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80; };
    // Both ends on a character's start, so that the cut leaves no half of one.
    std::size_t head = limit / 2;
    while (head > 0 && continuation(head))
        --head;
    std::size_t tail = path.size() - (limit - limit / 2);
    while (tail < path.size() && continuation(tail))
        ++tail;
    return printable(path.substr(0, head)) + "..." + printable(path.substr(tail)) + " (" +
           std::to_string(path.size()) + " bytes)";
}

} // namespace text
