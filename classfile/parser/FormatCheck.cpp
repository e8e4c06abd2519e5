// The virtual machine's format check of texts and descriptors (see FormatCheck.hpp).
#include "FormatCheck.hpp"

#include "text/shown.h"

#include <cstdint>
#include <cstring>

namespace formatcheck {

namespace {

std::string hexByte(unsigned char b)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[b >> 4], digits[b & 0xF]};
}

std::string at(std::size_t offset) { return " at offset " + std::to_string(offset); }

} // namespace

std::optional<std::string> modifiedUtf8Problem(const unsigned char* data, std::size_t size, unsigned major)
{
    const bool shortestForm = major > 47;
    if (isPlainText(data, size))
        return std::nullopt;
    for (std::size_t i = 0; i < size; ++i) {
        // Runs of plain bytes eight at a time.
        while (i + 8 <= size && ((detail::oddBytes(detail::load8(data + i)) & 0x8080808080808080ull) == 0))
            i += 8;
        if (i == size)
            break;
        const unsigned char b = data[i];
        if (b == 0)
            return "a NUL byte" + at(i);
        if (b < 0x80)
            continue;
        const std::size_t start = i;
        switch (b >> 4) {
        case 0xC:
        case 0xD: {
            if (i + 1 >= size || (data[i + 1] & 0xC0) != 0x80)
                return "the character" + at(start) + " is cut short";
            const unsigned c = (b & 0x1Fu) << 6 | (data[i + 1] & 0x3Fu);
            // The NUL character's two bytes (C0 80) are its only form.
            if (shortestForm && c != 0 && c < 0x80)
                return "the character" + at(start) + " is not in its shortest form";
            i += 1;
            break;
        }
        case 0xE: {
            if (i + 2 >= size || (data[i + 1] & 0xC0) != 0x80 || (data[i + 2] & 0xC0) != 0x80)
                return "the character" + at(start) + " is cut short";
            const unsigned c = (b & 0xFu) << 12 | (data[i + 1] & 0x3Fu) << 6 | (data[i + 2] & 0x3Fu);
            if (shortestForm && c < 0x800)
                return "the character" + at(start) + " is not in its shortest form";
            i += 2;
            break;
        }
        default:
            // A continuation byte, or the lead of a four-byte form, which modified UTF-8 has not:
            // characters past U+FFFF are pairs of three-byte surrogates.
            return "the byte " + hexByte(b) + at(start) + " begins no character";
        }
    }
    return std::nullopt;
}

bool isModifiedUtf8(const unsigned char* data, std::size_t size, unsigned major)
{
    const bool shortestForm = major > 47;
    std::size_t i = 0;
    while (i < size) {
        const unsigned b = data[i];
        if (b - 1 < 0x7F) {
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            if (i + 1 >= size || (data[i + 1] & 0xC0) != 0x80)
                return false;
            // Only C0 80 (the NUL character) of the two-byte forms below U+0080.
            if (shortestForm && b < 0xC2 && !(b == 0xC0 && data[i + 1] == 0x80))
                return false;
            i += 2;
            continue;
        }
        if ((b & 0xF0) == 0xE0) {
            if (i + 2 >= size || (data[i + 1] & 0xC0) != 0x80 || (data[i + 2] & 0xC0) != 0x80)
                return false;
            if (shortestForm && b == 0xE0 && data[i + 1] < 0xA0)
                return false;
            i += 3;
            continue;
        }
        return false; // a NUL byte, a continuation byte, or a four-byte form's lead
    }
    return true;
}

namespace {

// The character at d[i] as a message shows it: the whole of a multi-byte one.
std::string shownCharacter(std::string_view d, std::size_t i)
{
    const unsigned char b = static_cast<unsigned char>(d[i]);
    std::size_t n = b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC0 && b < 0xE0 ? 2 : 1;
    return "\"" + text::printable(d.substr(i, n)) + "\"";
}

// Reads descriptors by the virtual machine's grammar, saying where one is not one.
class DescriptorReader {
public:
    DescriptorReader(std::string_view d, unsigned major) : d(d), major(major) {}

    // One field type at i (a return type when voidOk): the offset after it, or npos with why.
    std::size_t type(std::size_t i, bool voidOk)
    {
        unsigned dimensions = 0;
        for (; i < d.size(); ++i) {
            switch (d[i]) {
            case 'V':
                if (!voidOk || dimensions != 0)
                    return fail(std::string(dimensions != 0 ? "an array of void" : "void") + at(i) +
                                " is no type of a value");
                return i + 1;
            case 'B':
            case 'C':
            case 'D':
            case 'F':
            case 'I':
            case 'J':
            case 'S':
            case 'Z':
                return i + 1;
            case 'L':
                return className(i + 1);
            case '[':
                if (++dimensions > 255)
                    return fail("more than 255 array dimensions" + at(i - 255));
                continue;
            default:
                return fail(shownCharacter(d, i) + at(i) + " is no type");
            }
        }
        return fail(dimensions != 0 ? "it ends after \"[\"" : "it ends where a type must be");
    }

    std::string why;

private:
    std::size_t fail(std::string reason)
    {
        why = std::move(reason);
        return std::string_view::npos;
    }

    // The class name at i, up to its ";": the offset after the ";", or npos with why.
    std::size_t className(std::size_t i)
    {
        const std::size_t end = d.find(';', i);
        if (end == std::string_view::npos)
            return fail("the class name" + at(i) + " has no \";\" after it");
        const std::string_view name = d.substr(i, end - i);
        if (name.empty())
            return fail("the class name" + at(i) + " is empty");
        const auto shown = [&] { return "the class name \"" + text::shownName(name) + "\"" + at(i); };
        for (std::size_t j = 0; j < name.size(); ++j) {
            const char c = name[j];
            if (c == '.' || c == '[')
                return fail(shown() + " holds \"" + c + "\"");
            // Before version 49 the virtual machine reads names by an older rule, whose slashes
            // are not the newer rule's: left as they are.
            if (c == '/' && major >= 49 && (j == 0 || j + 1 == name.size() || name[j + 1] == '/'))
                return fail(shown() + " has an empty package or class name");
        }
        return end + 1;
    }

    std::string_view d;
    unsigned major;
};

} // namespace

std::optional<std::string> fieldDescriptorProblem(std::string_view descriptor, unsigned major)
{
    if (descriptor.empty())
        return std::string("it is empty");
    DescriptorReader reader(descriptor, major);
    const std::size_t end = reader.type(0, false);
    if (end == std::string_view::npos)
        return reader.why;
    if (end != descriptor.size())
        return "more follows the type" + at(end);
    return std::nullopt;
}

std::optional<std::string> methodDescriptorProblem(std::string_view name, std::string_view descriptor, unsigned major)
{
    if (name == "<clinit>" && descriptor != "()V" && major >= 51)
        return std::string("a class initializer takes nothing and returns void: its descriptor is \"()V\"");
    if (descriptor.empty() || descriptor[0] != '(')
        return std::string("it does not begin with \"(\"");
    DescriptorReader reader(descriptor, major);
    std::size_t i = 1;
    while (i < descriptor.size() && descriptor[i] != ')') {
        i = reader.type(i, false);
        if (i == std::string_view::npos)
            return reader.why;
    }
    if (i == descriptor.size())
        return std::string("its parameters have no \")\" after them");
    ++i;
    if (!name.empty() && name[0] == '<') {
        if (descriptor.substr(i) != "V")
            return "\"" + text::shownName(name) + "\" must return void";
        return std::nullopt;
    }
    if (i == descriptor.size())
        return std::string("it has no return type");
    const std::size_t end = reader.type(i, true);
    if (end == std::string_view::npos)
        return reader.why;
    if (end != descriptor.size())
        return "more follows the return type" + at(end);
    return std::nullopt;
}

namespace {

// What a byte of a class name in a descriptor is to the quick check.
enum NameByte : unsigned char { Plain = 0, End = 1, Refused = 2, Slash = 3 };

struct NameBytes {
    unsigned char kind[256] = {};
    constexpr NameBytes()
    {
        kind[static_cast<unsigned char>(';')] = End;
        kind[static_cast<unsigned char>('.')] = Refused;
        kind[static_cast<unsigned char>('[')] = Refused;
        kind[static_cast<unsigned char>('/')] = Slash;
    }
};
constexpr NameBytes nameBytes;

// The class name at p, through its ";": the byte after it, or null when it is no name.
const char* skipClassName(const char* p, const char* end, bool newNames)
{
    const char* const start = p;
    bool afterSlash = true; // the name's start counts as a part's
    for (;;) {
        const char* const run = p;
        while (p != end && nameBytes.kind[static_cast<unsigned char>(*p)] == Plain)
            ++p;
        if (p != run)
            afterSlash = false;
        if (p == end)
            return nullptr;
        const unsigned char k = nameBytes.kind[static_cast<unsigned char>(*p)];
        if (k == End)
            return p == start || (newNames && afterSlash) ? nullptr : p + 1;
        if (k == Refused || (newNames && afterSlash))
            return nullptr;
        afterSlash = true;
        ++p;
    }
}

// One field type at p (a return type when voidOk): the byte after it, or null.
const char* skipType(const char* p, const char* end, bool voidOk, bool newNames)
{
    const char* const start = p;
    while (p != end && *p == '[')
        ++p;
    if (p == end || p - start > 255)
        return nullptr;
    switch (*p) {
    case 'B':
    case 'C':
    case 'D':
    case 'F':
    case 'I':
    case 'J':
    case 'S':
    case 'Z':
        return p + 1;
    case 'V':
        return voidOk && p == start ? p + 1 : nullptr;
    case 'L':
        return skipClassName(p + 1, end, newNames);
    default:
        return nullptr;
    }
}

} // namespace

bool isFieldDescriptor(std::string_view descriptor, unsigned major)
{
    const char* const end = descriptor.data() + descriptor.size();
    return skipType(descriptor.data(), end, false, major >= 49) == end;
}

bool isMethodDescriptor(std::string_view name, std::string_view descriptor, unsigned major)
{
    const char* p = descriptor.data();
    const char* const end = p + descriptor.size();
    if (p == end || *p != '(')
        return false;
    const bool newNames = major >= 49;
    ++p;
    while (p != end && *p != ')') {
        p = skipType(p, end, false, newNames);
        if (p == nullptr)
            return false;
    }
    if (p == end)
        return false;
    ++p;
    if (!name.empty() && name[0] == '<')
        return end - p == 1 && *p == 'V' && (name != "<clinit>" || major < 51 || descriptor.size() == 3);
    return skipType(p, end, true, newNames) == end;
}

} // namespace formatcheck
