// UTF-8 code points in and out. Decoding is strict: a caller that must take any bytes decides
// itself what a malformed sequence stands for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace utf8 {

// The code point of the well-formed sequence at text[at] and the sequence's length; 0 (and c
// untouched) for a malformed or overlong sequence (the class files' two-byte NUL among them), a
// surrogate, a value above U+10FFFF or a sequence cut by the end of the text.
std::size_t decode(const std::string& text, std::size_t at, char32_t& c);

// Appends the UTF-8 bytes of the code point c to out.
void append(char32_t c, std::string& out);

} // namespace utf8
