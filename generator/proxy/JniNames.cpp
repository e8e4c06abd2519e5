// The names of native entry points as the virtual machine looks them up, and the arguments
// they pass on to the C++ member that implements a native method.
#include "JniNames.hpp"

#include "StringUtil.hpp"
#include "TypeMapping.hpp"

#include <cstdio>

std::string escapeJniChar(char16_t unit)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "_0%04x", static_cast<unsigned>(unit));
    return buffer;
}

std::string escapeJniChar(char byte) { return escapeJniChar(static_cast<char16_t>(static_cast<unsigned char>(byte))); }

std::string mangleJniName(const std::string& text)
{
    std::string out;
    const std::size_t size = text.size();
    auto cont = [&](std::size_t i) { return i < size && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
            out += static_cast<char>(b);
        } else if (b == '_') {
            out += "_1";
        } else if (b == '.') {
            out += "_";
        } else if (b == ';') {
            out += "_2";
        } else if (b == '[') {
            out += "_3";
        } else if (b < 0x80) {
            out += escapeJniChar(static_cast<char16_t>(b));
        } else if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
            // Two bytes (also the modified form of NUL, 0xC0 0x80).
            out += escapeJniChar(static_cast<char16_t>(((b & 0x1F) << 6) | (text[i + 1] & 0x3F)));
            i += 2;
            continue;
        } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            // Three bytes: one code unit; a surrogate of the modified form stays one unit.
            out += escapeJniChar(static_cast<char16_t>(((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) |
                                                       (text[i + 2] & 0x3F)));
            i += 3;
            continue;
        } else if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            // Standard four-byte UTF-8: the surrogate pair that Java holds.
            char32_t c = (static_cast<char32_t>(b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) |
                         ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
            c -= 0x10000;
            out += escapeJniChar(static_cast<char16_t>(0xD800 + (c >> 10)));
            out += escapeJniChar(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
            i += 4;
            continue;
        } else {
            // A byte that starts no valid sequence is escaped by its own value.
            out += escapeJniChar(static_cast<char16_t>(b));
        }
        ++i;
    }
    return out;
}

std::string jniNativeName(const std::string& name, const std::string& descriptor, const std::string& dottedClassName,
                          bool overloaded)
{
    std::string out = "Java_" + mangleJniName(dottedClassName) + "_" + mangleJniName(name);
    if (overloaded) {
        std::string rest = descriptor.empty() ? std::string() : descriptor.substr(1);
        std::size_t close = rest.rfind(')');
        if (close != std::string::npos)
            rest = rest.substr(0, close);
        out += "__" + mangleJniName(replaceChar(rest, '/', '.'));
    }
    return out;
}

std::string nativeCallArgs(const TypeNaming& naming, const std::string& descriptor, int first)
{
    std::vector<std::string> types = methodHelperParams(naming, descriptor);
    std::vector<bool> refs = splitParameters(descriptor);
    std::string out;
    bool any = false;
    for (int i = first < 0 ? 0 : first; i < static_cast<int>(refs.size()); ++i) {
        if (any)
            out += ", ";
        any = true;
        std::string p = "p" + std::to_string(i);
        out += refs[static_cast<std::size_t>(i)] ? types[static_cast<std::size_t>(i)] + "(JObject_t(" + p + "))" : p;
    }
    return out;
}
