// Globally unique identifiers of classes, interfaces and type libraries, with their text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" as the registry keeps it.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace com {

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;

constexpr bool operator==(const GUID& a, const GUID& b) noexcept {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
constexpr bool operator!=(const GUID& a, const GUID& b) noexcept { return !(a == b); }

namespace detail {
constexpr int hexValue(char c) noexcept {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
} // namespace detail

// Reads "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", in braces or without, hex digits in either
// case. False (out unchanged) for anything else.
constexpr bool parseGuid(std::string_view text, GUID& out) noexcept {
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}')
            return false;
        text = text.substr(1, 36);
    }
    if (text.size() != 36)
        return false;
    // The 32 digits in order; dashes only at their four places.
    std::uint8_t bytes[16] = {};
    int digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (dashPlace) {
            if (text[i] != '-')
                return false;
            continue;
        }
        const int v = detail::hexValue(text[i]);
        if (v < 0)
            return false;
        bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] << 4 | v);
        ++digit;
    }
    GUID g{};
    g.Data1 = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    g.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = bytes[8 + i];
    out = g;
    return true;
}

// A GUID from its text; a malformed text is a compile-time error where the result is a
// constant, std::invalid_argument otherwise.
constexpr GUID guid(std::string_view text) {
    GUID g{};
    if (!parseGuid(text, g))
        throw std::invalid_argument("malformed GUID text");
    return g;
}

// "{1C4D2BF3-092E-4150-AFEB-CACA4D0FCA65}": braces, upper-case digits.
std::string toString(const GUID& g);

} // namespace com
