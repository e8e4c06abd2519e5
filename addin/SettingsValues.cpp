// Conversions between the settings files' attribute texts and values.
#include "SettingsValues.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <strings.h>

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos) return std::string();
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// A decimal number with an optional sign, fraction and exponent, and nothing else.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    size_t start = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        start = 1;
    }
    // from_chars takes no sign of its own, and would read "inf" and "nan" as numbers.
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.'))
        return false;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    double parsed = 0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace

bool parseSettingsBool(const std::string& text, bool& value) {
    const std::string t = trimmed(text);
    if (strcasecmp(t.c_str(), "true") == 0) {
        value = true;
        return true;
    }
    if (strcasecmp(t.c_str(), "false") == 0) {
        value = false;
        return true;
    }
    double number = 0;
    if (!parseNumber(t, number)) return false;
    value = number != 0;
    return true;
}

bool parseSettingsShort(const std::string& text, short& value) {
    double number = 0;
    if (!parseNumber(trimmed(text), number)) return false;
    const double rounded = std::nearbyint(number);   // the default rounding: half to even
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return false;
    value = static_cast<short>(rounded);
    return true;
}

std::string formatSettingsBool(bool value) { return value ? "-1" : "0"; }

std::string formatSettingsShort(short value) { return std::to_string(value); }
