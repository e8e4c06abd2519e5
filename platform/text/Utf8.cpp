// UTF-8 code points in and out.
#include "text/utf8.h"

namespace utf8 {

// Takes the payload bits the lead byte leaves and adds 6 bits from each continuation byte. For
// example, C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
std::size_t decode(const std::string& text, std::size_t at, char32_t& c) {
    if (at >= text.size())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t n;
    char32_t value;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // `least` is the smallest value that needs this length. Without it, C0 80 would decode to
        // U+0000 as an overlong form.
        n = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Checking the length before the loop keeps every byte(at + i) inside the string.
    if (text.size() - at < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    c = value;
    return n;
}

// Chooses the length by the same ranges decode checks. For example, U+20AC becomes E2 82 AC.
void append(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace utf8
