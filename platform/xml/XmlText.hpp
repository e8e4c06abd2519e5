// Character-level helpers of the XML layer: names, UTF-8 decoding and the characters XML 1.0
// can hold.
#pragma once
#include <cstdint>
#include <string>

namespace xml::text {

// Decodes the UTF-8 sequence at text[i]; advances i past it. Answers false (i unchanged) for
// a malformed or overlong sequence, a surrogate or a value above U+10FFFF.
bool decodeUtf8(const std::string& text, size_t& i, std::uint32_t& codePoint);

// Appends the UTF-8 bytes of the character c to out.
void appendUtf8(std::uint32_t c, std::string& out);

// A character that XML 1.0 documents may contain.
inline bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// An XML name: a letter, '_' or ':' (or any non-ASCII character) first, then also digits,
// '.' and '-'. Non-ASCII bytes must form valid UTF-8.
bool isName(const std::string& name);

std::string trim(const std::string& text);

} // namespace xml::text
