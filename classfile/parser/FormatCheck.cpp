// The virtual machine's format check of texts and descriptors (see FormatCheck.hpp).
#include "FormatCheck.hpp"

#include "text/shown.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Modified UTF-8 read by a state machine, a table look-up a byte. The states, each a row of 256
// entries: between characters; one continuation byte to come; two to come; after E0 (its next
// byte at least A0 in the shortest form); after C0 (only C0 80 below U+0080); refused, for good.
enum Utf8State : std::uint16_t { Between = 0, One = 256, Two = 512, AfterE0 = 768, AfterC0 = 1024, Refused8 = 1280 };

struct Utf8Machine {
    std::uint16_t next[6 * 256] = {};
    constexpr explicit Utf8Machine(bool shortestForm)
    {
        for (unsigned b = 0; b < 256; ++b) {
            const bool continuation = (b & 0xC0) == 0x80;
            std::uint16_t between = Refused8; // a NUL byte, a continuation, a four-byte form's lead
            if (b >= 0x01 && b <= 0x7F)
                between = Between;
            else if (b >= 0xC0 && b <= 0xDF)
                between = !shortestForm || b >= 0xC2 ? One : b == 0xC0 ? AfterC0 : Refused8;
            else if (b >= 0xE0 && b <= 0xEF)
                between = shortestForm && b == 0xE0 ? AfterE0 : Two;
            next[Between + b] = between;
            next[One + b] = continuation ? Between : Refused8;
            next[Two + b] = continuation ? One : Refused8;
            next[AfterE0 + b] = b >= 0xA0 && b <= 0xBF ? One : Refused8;
            next[AfterC0 + b] = b == 0x80 ? Between : Refused8;
            next[Refused8 + b] = Refused8;
        }
    }
};
constexpr Utf8Machine shortestUtf8{true};
constexpr Utf8Machine olderUtf8{false};

} // namespace

bool isModifiedUtf8(const unsigned char* data, std::size_t size, unsigned major)
{
    // Before version 48 a character need not be in its shortest form.
    const std::uint16_t* const next = major > 47 ? shortestUtf8.next : olderUtf8.next;
    unsigned state = Between;
    std::size_t i = 0;
    // Four bytes a round: the texts that come here are long ones of other scripts.
    for (; i + 4 <= size; i += 4) {
        state = next[state + data[i]];
        state = next[state + data[i + 1]];
        state = next[state + data[i + 2]];
        state = next[state + data[i + 3]];
    }
    for (; i < size; ++i)
        state = next[state + data[i]];
    return state == Between;
}

namespace {

// What a byte of a descriptor is: in a class name, and as a type's letter.
enum NameByte : unsigned char { Plain = 0, End = 1, Refused = 2, Slash = 3 };

struct NameBytes {
    unsigned char kind[256] = {};
    bool primitive[256] = {}; // the letters of the primitive types of values, "V" not among them
    constexpr NameBytes()
    {
        for (const char c : {'B', 'C', 'D', 'F', 'I', 'J', 'S', 'Z'})
            primitive[static_cast<unsigned char>(c)] = true;
        kind[static_cast<unsigned char>(';')] = End;
        kind[static_cast<unsigned char>('.')] = Refused;
        kind[static_cast<unsigned char>('[')] = Refused;
        kind[static_cast<unsigned char>('/')] = Slash;
    }
};
constexpr NameBytes nameBytes;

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
            case 'L':
                return className(i + 1);
            case '[':
                if (++dimensions > 255)
                    return fail("more than 255 array dimensions" + at(i - 255));
                continue;
            default:
                if (nameBytes.primitive[static_cast<unsigned char>(d[i])])
                    return i + 1;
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


// The class name at p, through its ";", a byte at a time: the byte after it, or null when it is
// no name.
const char* skipClassNameBytes(const char* p, const char* end, bool newNames)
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

#if defined(__SSE2__)
// The bytes of 16 at `at` that a class name treats apart, one bit each.
struct NameMasks {
    unsigned end, refused, slash;
};
inline NameMasks nameMasks(const char* at)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return {static_cast<unsigned>(_mm_movemask_epi8(is(';'))),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(is('.'), is('[')))),
            static_cast<unsigned>(_mm_movemask_epi8(is('/')))};
}
#endif

// The class name at p, through its ";": the byte after it, or null when it is no name. The
// descriptor begins at `begin`: names are read sixteen bytes at a time, the last sixteen of the
// descriptor read from its end back, so that no byte outside it is read.
const char* skipClassName(const char* p, const char* begin, const char* end, bool newNames)
{
#if defined(__SSE2__)
    if (end - begin >= 16) {
        const char* const start = p;
        unsigned afterSlash = 1; // the name's start counts as a part's
        for (;;) {
            const std::size_t left = static_cast<std::size_t>(end - p);
            if (left == 0)
                return nullptr;
            NameMasks m;
            unsigned n = 16;
            if (left >= 16) {
                m = nameMasks(p);
            } else {
                // The last sixteen bytes, those before p shifted out.
                n = static_cast<unsigned>(left);
                m = nameMasks(end - 16);
                m.end >>= 16 - n;
                m.refused >>= 16 - n;
                m.slash >>= 16 - n;
            }
            const unsigned firstEnd = m.end & -m.end;
            const unsigned name = firstEnd != 0 ? firstEnd - 1 : 0xFFFFu;
            if ((m.refused & name) != 0)
                return nullptr;
            const unsigned slashes = m.slash & name;
            if (newNames) {
                // A part is empty where a "/" or the ";" follows a "/" or the name's start.
                if (((slashes | firstEnd) & ((slashes << 1) | afterSlash)) != 0)
                    return nullptr;
            } else if (firstEnd == 1 && p == start) {
                return nullptr;
            }
            if (firstEnd != 0)
                return p + __builtin_ctz(firstEnd) + 1;
            afterSlash = (slashes >> (n - 1)) & 1;
            p += n;
        }
    }
#endif
    return skipClassNameBytes(p, end, newNames);
}

// One field type at p (a return type when voidOk) of the descriptor [begin, end): the byte after
// it, or null.
const char* skipType(const char* p, const char* begin, const char* end, bool voidOk, bool newNames)
{
    const char* const start = p;
    while (p != end && *p == '[')
        ++p;
    if (p == end || p - start > 255)
        return nullptr;
    if (nameBytes.primitive[static_cast<unsigned char>(*p)])
        return p + 1;
    switch (*p) {
    case 'V':
        return voidOk && p == start ? p + 1 : nullptr;
    case 'L':
        return skipClassName(p + 1, begin, end, newNames);
    default:
        return nullptr;
    }
}

} // namespace

bool isFieldDescriptor(std::string_view descriptor, unsigned major)
{
    const char* const end = descriptor.data() + descriptor.size();
    return skipType(descriptor.data(), descriptor.data(), end, false, major >= 49) == end;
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
        // A primitive type, the most common parameter, without the call.
        if (nameBytes.primitive[static_cast<unsigned char>(*p)]) {
            ++p;
            continue;
        }
        p = skipType(p, descriptor.data(), end, false, newNames);
        if (p == nullptr)
            return false;
    }
    if (p == end)
        return false;
    ++p;
    if (!name.empty() && name[0] == '<')
        return end - p == 1 && *p == 'V' && (name != "<clinit>" || major < 51 || descriptor.size() == 3);
    return skipType(p, descriptor.data(), end, true, newNames) == end;
}

} // namespace formatcheck
