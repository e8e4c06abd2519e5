#pragma once
#include <string>

// A copy of `s` with every byte equal to `from` replaced by `to`.
std::string replaceChar(std::string s, char from, char to);

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& s);
