// The C++ names of generated code: the user's name substitution, the words C++ reserves and
// the names the headers generated code sees already take, and why a name cannot be a C++
// identifier.
#include "CppNames.hpp"

#include "JavaClassName.hpp"
#include "StringUtil.hpp"
#include "TextParts.hpp"
#include "text/shown.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <unordered_set>

using textparts::forEachPart;

namespace {

const char* const keywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "char16_t",
    "char32_t", "char8_t", "compl", "concept", "consteval", "constexpr", "constinit", "const_cast",
    "co_await", "co_return", "co_yield", "decltype", "delete", "dynamic_cast", "explicit", "export",
    "extern", "friend", "inline", "mutable", "namespace", "noexcept", "not", "not_eq", "nullptr",
    "operator", "or", "or_eq", "register", "reinterpret_cast", "requires", "signed", "sizeof",
    "static_assert", "static_cast", "struct", "template", "thread_local", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "wchar_t", "xor", "xor_eq",
    // Words both languages reserve: javac never makes such a name, but a class file may hold one.
    "break", "case", "catch", "char", "class", "const", "continue", "default", "do", "double", "else",
    "enum", "false", "float", "for", "goto", "if", "int", "long", "new", "private", "protected", "public",
    "return", "short", "static", "switch", "this", "throw", "true", "try", "void", "volatile", "while",
    // Names that generated code itself declares or names without qualification: the
    // members every proxy declares, its namespace, and the standard library's namespace,
    // through which constants name their limits.
    "clazz", "_clazzName", "_clazzCache", "jstringArray", "CPP_Java_Brovan", "std"};
// Every macro of the headers that generated code and a project's "stdafx.h" commonly see, in
// standard C++ and in the compiler's GNU dialect (which predefines `linux` and `unix`), and
// every name the JNI and runtime headers declare at namespace scope; derived from
// those headers when the generator is built, in byte order.
const char* const fromHeaders[] = {
#include "ReservedNames.inc"
};

// Both lists in one table, looked up by hash: every Java name of every generated member
// passes through here.
const std::unordered_set<std::string_view>& reservedTable()
{
    static const std::unordered_set<std::string_view> table = [] {
        std::unordered_set<std::string_view> t(std::begin(keywords), std::end(keywords));
        t.insert(std::begin(fromHeaders), std::end(fromHeaders));
        return t;
    }();
    return table;
}

bool isReserved(std::string_view name)
{
    const std::size_t nul = name.find('\0');
    if (nul == std::string_view::npos)
        return reservedTable().count(name) != 0;
    // A name that holds a NUL: the keywords are compared whole, the names from the headers as
    // C strings, up to the NUL.
    if (std::find(std::begin(keywords), std::end(keywords), name) != std::end(keywords))
        return true;
    return std::binary_search(std::begin(fromHeaders), std::end(fromHeaders), name.substr(0, nul),
                              [](std::string_view a, std::string_view b) { return a < b; });
}

// substituteName of the name at [p, p + n), appended to out.
void appendSubstituted(const NameSubstitutionMap* substitutions, std::string& out, const char* p, std::size_t n)
{
    if (substitutions != nullptr && !substitutions->empty()) {
        auto it = substitutions->find(std::string(p, n));
        if (it != substitutions->end()) {
            out += it->second;
            return;
        }
    }
    bool plain = true;
    for (std::size_t i = 0; i < n && plain; ++i)
        plain = p[i] != '$' && static_cast<unsigned char>(p[i]) < 0x80;
    if (plain && !isReserved(std::string_view(p, n))) {
        // Nothing to replace, convert or add: the common case, without copies.
        out.append(p, n);
        return;
    }
    std::string r = plain ? std::string(p, n) : standardUtf8(replaceChar(std::string(p, n), '$', '_'));
    // Until free: a name with "_" added can be reserved too (_SIZE_T and _SIZE_T_ are both macros).
    while (isReserved(r))
        r += '_';
    out += r;
}

} // namespace

bool isCppReservedWord(const std::string& name) { return isReserved(name); }

namespace {

struct CodeRange {
    char32_t from, to;
};

// The characters beyond ASCII that C++ identifiers may hold (C++11 to C++20, which g++ and
// Visual C++ follow in C++17), less the bidirectional controls, which compilers warn of.
constexpr CodeRange identifierRanges[] = {
    {0xA8, 0xA8},       {0xAA, 0xAA},       {0xAD, 0xAD},       {0xAF, 0xAF},       {0xB2, 0xB5},
    {0xB7, 0xBA},       {0xBC, 0xBE},       {0xC0, 0xD6},       {0xD8, 0xF6},       {0xF8, 0xFF},
    {0x100, 0x167F},    {0x1681, 0x180D},   {0x180F, 0x1FFF},   {0x200B, 0x200D},   {0x203F, 0x2040},
    {0x2054, 0x2054},   {0x2060, 0x2065},   {0x206A, 0x206F},   {0x2070, 0x218F},   {0x2460, 0x24FF},
    {0x2776, 0x2793},   {0x2C00, 0x2DFF},   {0x2E80, 0x2FFF},   {0x3004, 0x3007},   {0x3021, 0x302F},
    {0x3031, 0x303F},   {0x3040, 0xD7FF},   {0xF900, 0xFD3D},   {0xFD40, 0xFDCF},   {0xFDF0, 0xFE44},
    {0xFE47, 0xFFFD},   {0x10000, 0x1FFFD}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x40000, 0x4FFFD},
    {0x50000, 0x5FFFD}, {0x60000, 0x6FFFD}, {0x70000, 0x7FFFD}, {0x80000, 0x8FFFD}, {0x90000, 0x9FFFD},
    {0xA0000, 0xAFFFD}, {0xB0000, 0xBFFFD}, {0xC0000, 0xCFFFD}, {0xD0000, 0xDFFFD}, {0xE0000, 0xEFFFD}};
// Combining marks: allowed, but not first.
constexpr CodeRange combiningRanges[] = {{0x300, 0x36F}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};

template <std::size_t N>
bool inRanges(const CodeRange (&ranges)[N], char32_t c)
{
    for (const CodeRange& r : ranges)
        if (c >= r.from && c <= r.to)
            return true;
    return false;
}


std::string codePoint(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// How a message names an ASCII character that a name may not hold.
std::string asciiCharacter(unsigned char c)
{
    if (c == ' ')
        return "a space";
    if (isControl(c))
        return "the control character " + codePoint(c);
    return std::string("\"") + static_cast<char>(c) + "\"";
}

} // namespace

std::optional<std::string> cppIdentifierProblem(const std::string& text)
{
    if (text.empty())
        return "it is empty";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (isAsciiDigit(b) && i == 0)
                return "it begins with a digit";
            if (!isAsciiLetter(b) && !isAsciiDigit(b) && b != '_')
                return "it holds " + asciiCharacter(b);
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t n = utf8::decode(text, i, c);
        if (n == 0)
            return "it holds bytes that are not UTF-8";
        if (!inRanges(identifierRanges, c))
            return "it holds the character " + codePoint(c);
        if (i == 0 && inRanges(combiningRanges, c))
            return "it begins with the combining character " + codePoint(c);
        i += n;
    }
    return std::nullopt;
}

std::optional<std::string> classNameProblem(const TypeNaming& naming, const std::string& className)
{
    const std::string dotted = JavaClassName(className).dotted();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(dotted.find('.', start), dotted.size());
        const std::string part = dotted.substr(start, end - start);
        if (part.empty())
            return "the name has an empty package or class name (a separator at either end, or two in a row)";
        const std::string cpp = substituteName(naming, part);
        const std::optional<std::string> why = cppIdentifierProblem(cpp);
        if (why) {
            const bool substituted = cpp != standardUtf8(replaceChar(part, '$', '_'));
            return "\"" + printableText(part) + "\"" + (substituted ? " (as \"" + printableText(cpp) + "\")" : "") +
                   " cannot be a C++ name: " + *why;
        }
        // A substitution makes the C++ name; the file names keep the Java name.
        for (const char c : part) {
            if (isControl(static_cast<unsigned char>(c)) || c == '"' || c == '\\')
                return "\"" + printableText(part) + "\" cannot be in the name of a generated file, which an #include "
                       "names: it holds " + asciiCharacter(static_cast<unsigned char>(c));
        }
        if (end == dotted.size())
            return std::nullopt;
        start = end + 1;
    }
}

std::optional<std::string> memberNameProblem(const std::string& javaName)
{
    const std::optional<std::string> why = cppIdentifierProblem(standardUtf8(replaceChar(javaName, '$', '_')));
    if (!why)
        return std::nullopt;
    return "\"" + printableText(javaName) + "\" cannot be a C++ name: " + *why;
}

std::optional<std::string> descriptorNameProblem(const TypeNaming& naming, const std::string& descriptor)
{
    for (std::size_t i = 0; i < descriptor.size(); ++i) {
        if (descriptor[i] != 'L')
            continue; // "(", ")", "[" and the base types
        const std::size_t end = std::min(descriptor.find(';', i), descriptor.size());
        // Most names are plain: letters, digits, "_", "$", and "/" between parts that do not
        // begin with a digit. Only the others are looked at closely.
        bool plain = end > i + 1;
        bool partStart = true;
        for (std::size_t j = i + 1; j < end && plain; ++j) {
            const unsigned char c = static_cast<unsigned char>(descriptor[j]);
            if (c == '/') {
                plain = !partStart && j + 1 < end;
                partStart = true;
                continue;
            }
            plain = isAsciiLetter(c) || c == '_' || c == '$' || (isAsciiDigit(c) && !partStart);
            partStart = false;
        }
        if (!plain) {
            if (std::optional<std::string> why = classNameProblem(naming, descriptor.substr(i + 1, end - i - 1)))
                return why;
        }
        i = end;
    }
    return std::nullopt;
}

std::string cppStringLiteral(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += c;
        } else if (isControl(b)) {
            // Three octal digits: an escape that no following character can lengthen.
            out += '\\';
            out += static_cast<char>('0' + (b >> 6));
            out += static_cast<char>('0' + ((b >> 3) & 7));
            out += static_cast<char>('0' + (b & 7));
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string printableText(const std::string& text) { return text::printable(text); }

std::string standardUtf8(const std::string& text)
{
    // A character beyond the 16-bit range is a pair of three-byte surrogates in class files;
    // C++ sources take it as one four-byte sequence.
    std::string out;
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 5 < n && at(i) == 0xED && (at(i + 1) & 0xF0) == 0xA0 && (at(i + 2) & 0xC0) == 0x80 &&
            at(i + 3) == 0xED && (at(i + 4) & 0xF0) == 0xB0 && (at(i + 5) & 0xC0) == 0x80) {
            const char32_t high = 0xD000 | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
            const char32_t low = 0xD000 | ((at(i + 4) & 0x3F) << 6) | (at(i + 5) & 0x3F);
            const char32_t c = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string substituteName(const TypeNaming& naming, const std::string& name)
{
    std::string out;
    appendSubstituted(naming.substitutions, out, name.data(), name.size());
    return out;
}

std::string substituteQualifiedName(const TypeNaming& naming, const std::string& name)
{
    // Each part between "." and ";" substituted, the parts joined by "." and a ";" of the
    // name kept at the end; empty parts are dropped.
    std::string out;
    out.reserve(name.size() + 8);
    auto separator = [](char c) { return c == '.' || c == ';'; };
    bool first = true;
    const bool any = forEachPart(name, separator, [&](std::size_t start, std::size_t length) {
        if (!first)
            out += '.';
        appendSubstituted(naming.substitutions, out, name.data() + start, length);
        first = false;
    });
    if (!any)
        return name;
    if (name.find(';') != std::string::npos)
        out += ';';
    return out;
}

std::string simpleClassName(const TypeNaming& naming, const std::string& dottedName)
{
    return substituteName(naming, JavaClassName(dottedName).simpleName());
}

std::string proxyScope(const TypeNaming& naming, const std::vector<std::string>& packageParts)
{
    std::string out = "CPP_Java_Brovan::";
    for (const std::string& part : packageParts) {
        appendSubstituted(naming.substitutions, out, part.data(), part.size());
        out += "::";
    }
    return out;
}
