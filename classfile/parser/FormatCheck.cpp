// The virtual machine's format check of texts, names and descriptors (see FormatCheck.hpp). Each
// rule has one reading that says why: the state machine of modified UTF-8, the grammar of
// descriptors and class names (whose quick form runs the same code without the reasons), the
// byte table of member names. The quick checks add readings of their own where a byte at a time
// would cost: modified UTF-8 sixteen and thirty-two bytes at a time, descriptors and class names
// of common lengths by masks of sixteen bytes. Every such reading gives the rule's verdict, and
// the tests (FormatCheckTests) hold each to the one that says why.
#include "FormatCheck.hpp"

#include "text/shown.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FORMATCHECK_WIDE_BLOCKS 1
#endif

namespace formatcheck {

namespace {

std::string hexByte(unsigned char b)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[b >> 4], digits[b & 0xF]};
}

std::string at(std::size_t offset) { return " at offset " + std::to_string(offset); }

// ---- modified UTF-8 ----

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

// Before version 48 a character need not be in its shortest form.
const std::uint16_t* utf8Machine(unsigned major) { return major > 47 ? shortestUtf8.next : olderUtf8.next; }

// Why the machine refused the character that begins at `start`: the byte that begins it, its
// bytes missing, or (when they are all there) its form.
std::string whyNoCharacter(const unsigned char* data, std::size_t size, std::size_t start)
{
    const unsigned char b = data[start];
    if (b == 0)
        return "a NUL byte" + at(start);
    // A continuation byte, or the lead of a four-byte form, which modified UTF-8 has not:
    // characters past U+FFFF are pairs of three-byte surrogates.
    const std::size_t length = b >> 5 == 0x6 ? 2 : b >> 4 == 0xE ? 3 : 0;
    if (length == 0)
        return "the byte " + hexByte(b) + at(start) + " begins no character";
    for (std::size_t k = 1; k < length; ++k)
        if (start + k >= size || (data[start + k] & 0xC0) != 0x80)
            return "the character" + at(start) + " is cut short";
    return "the character" + at(start) + " is not in its shortest form";
}

} // namespace

namespace {

#if defined(__SSE2__)
// The machine's verdict sixteen bytes at a time, for a text of 18 bytes or more: each byte is a
// continuation exactly where one of the two before it leads a character that needs it (C0 and
// above one byte back, E0 and above two); no byte is 0 or F0 and above; and a character does not
// end past the text. Null when the text holds a C0, C1 or E0, whose shortest forms (from version
// 48 on) the machine reads: they are rare.
std::optional<bool> utf8ByBlocks(const unsigned char* data, std::size_t size)
{
    const __m128i zero = _mm_setzero_si128(), twoBytes = _mm_set1_epi8(static_cast<char>(0xBF)),
                  threeBytes = _mm_set1_epi8(static_cast<char>(0xDF)), allOnes = _mm_set1_epi8(-1),
                  lastLead = _mm_set1_epi8(static_cast<char>(0xEF)),
                  belowLeads = _mm_set1_epi8(-64), evenMask = _mm_set1_epi8(static_cast<char>(0xFE)),
                  c0 = _mm_set1_epi8(static_cast<char>(0xC0)), e0 = _mm_set1_epi8(static_cast<char>(0xE0));
    __m128i wrong = zero, rare = zero;
    const auto block = [&](__m128i v, __m128i before1, __m128i before2) {
        const __m128i needed = _mm_or_si128(_mm_subs_epu8(before1, twoBytes), _mm_subs_epu8(before2, threeBytes));
        const __m128i continuation = _mm_cmpgt_epi8(belowLeads, v); // 80 to BF, read as signed
        // Wrong where a continuation is needed and absent, or there and not needed.
        wrong = _mm_or_si128(wrong, _mm_cmpeq_epi8(_mm_cmpeq_epi8(needed, zero), continuation));
        // 0, or F0 and above: v - 1 at least EF.
        const __m128i less = _mm_add_epi8(v, allOnes);
        wrong = _mm_or_si128(wrong, _mm_cmpeq_epi8(_mm_max_epu8(less, lastLead), less));
        rare = _mm_or_si128(rare, _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(v, evenMask), c0), _mm_cmpeq_epi8(v, e0)));
    };
    const auto at = [&](std::size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k)); };
    const __m128i first = at(0);
    block(first, _mm_slli_si128(first, 1), _mm_slli_si128(first, 2));
    std::size_t k = 16;
    for (; k + 16 <= size; k += 16)
        block(at(k), at(k - 1), at(k - 2));
    if (k < size)
        block(at(size - 16), at(size - 17), at(size - 18));
    if (_mm_movemask_epi8(rare) != 0)
        return std::nullopt;
    // The last character whole: no lead in the last byte, no three-byte lead in the one before.
    return _mm_movemask_epi8(wrong) == 0 && data[size - 1] < 0xC0 && data[size - 2] < 0xE0;
}
#endif

#if defined(FORMATCHECK_WIDE_BLOCKS)
// The verdict of utf8ByBlocks thirty-two bytes at a time, where the processor has the
// instructions (wideBlocks), for a text of 34 bytes or more: long texts of other scripts cost
// half as much.
// One block of 32 bytes at v, the bytes one and two before it at before1 and before2.
[[gnu::target("avx2"), gnu::always_inline]] inline void wideBlock(const unsigned char* v, const unsigned char* before1,
                                                                  const unsigned char* before2, __m256i& wrong,
                                                                  __m256i& rare)
{
    const auto* const at = reinterpret_cast<const __m256i*>(v);
    const __m256i bytes = _mm256_loadu_si256(at);
    const __m256i needed =
        _mm256_or_si256(_mm256_subs_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(before1)),
                                         _mm256_set1_epi8(static_cast<char>(0xBF))),
                        _mm256_subs_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(before2)),
                                         _mm256_set1_epi8(static_cast<char>(0xDF))));
    // 80 to BF, read as signed
    const __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0xC0)), bytes);
    wrong = _mm256_or_si256(wrong, _mm256_cmpeq_epi8(_mm256_cmpeq_epi8(needed, _mm256_setzero_si256()), continuation));
    // 0, or F0 and above: v - 1 at least EF.
    const __m256i less = _mm256_add_epi8(bytes, _mm256_set1_epi8(-1));
    wrong = _mm256_or_si256(wrong,
                            _mm256_cmpeq_epi8(_mm256_max_epu8(less, _mm256_set1_epi8(static_cast<char>(0xEF))), less));
    rare = _mm256_or_si256(
        rare, _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_and_si256(bytes, _mm256_set1_epi8(static_cast<char>(0xFE))),
                                                _mm256_set1_epi8(static_cast<char>(0xC0))),
                              _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0xE0)))));
}

[[gnu::target("avx2")]] std::optional<bool> utf8ByWideBlocks(const unsigned char* data, std::size_t size)
{
    __m256i wrong = _mm256_setzero_si256(), rare = _mm256_setzero_si256();
    // The first 32 bytes with two zeros before them, as no byte is before the text.
    unsigned char head[34] = {};
    std::memcpy(head + 2, data, 32);
    wideBlock(head + 2, head + 1, head, wrong, rare);
    std::size_t k = 32;
    for (; k + 32 <= size; k += 32)
        wideBlock(data + k, data + k - 1, data + k - 2, wrong, rare);
    if (k < size)
        wideBlock(data + size - 32, data + size - 33, data + size - 34, wrong, rare);
    if (_mm256_movemask_epi8(rare) != 0)
        return std::nullopt;
    return _mm256_movemask_epi8(wrong) == 0 && data[size - 1] < 0xC0 && data[size - 2] < 0xE0;
}

bool hasWideBlocks()
{
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
}
#endif

} // namespace

bool isModifiedUtf8Text(const unsigned char* data, std::size_t size, unsigned major)
{
#if defined(__SSE2__)
    // Plain text is looked at sixty-four bytes at a time, and left at the first block that is
    // not: the rest, from that block on, is read by the check of what is not plain, and the plain
    // prefix not again. It ends between characters (no byte of it leads one), so the rest is read
    // as a text of its own.
    const __m128i zero = _mm_setzero_si128();
    std::size_t k = 0;
    for (; k + 64 <= size; k += 64) {
        __m128i odd = zero;
        for (std::size_t j = k; j < k + 64; j += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + j));
            odd = _mm_or_si128(odd, _mm_or_si128(v, _mm_cmpeq_epi8(v, zero)));
        }
        if (_mm_movemask_epi8(odd) != 0)
            return isModifiedUtf8(data + k, size - k, major);
    }
    return isPlainText(data + k, size - k) || isModifiedUtf8(data + k, size - k, major);
#else
    return isPlainText(data, size) || isModifiedUtf8(data, size, major);
#endif
}

bool isModifiedUtf8(const unsigned char* data, std::size_t size, unsigned major)
{
#if defined(__SSE2__)
    if (size >= 18)
#if defined(FORMATCHECK_WIDE_BLOCKS)
        if (const std::optional<bool> sound =
                size >= 34 && hasWideBlocks() ? utf8ByWideBlocks(data, size) : utf8ByBlocks(data, size))
#else
        if (const std::optional<bool> sound = utf8ByBlocks(data, size))
#endif
            return *sound;
#endif
    const std::uint16_t* const next = utf8Machine(major);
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

std::optional<std::string> modifiedUtf8Problem(const unsigned char* data, std::size_t size, unsigned major)
{
    const std::uint16_t* const next = utf8Machine(major);
    unsigned state = Between;
    std::size_t start = 0; // where the character being read begins
    for (std::size_t i = 0; i < size; ++i) {
        if (state == Between)
            start = i;
        state = next[state + data[i]];
        if (state == Refused8)
            return whyNoCharacter(data, size, start);
    }
    if (state != Between)
        return whyNoCharacter(data, size, start);
    return std::nullopt;
}

namespace {

// ---- class names and descriptors ----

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

#if defined(__SSE2__)
// A descriptor or name of 16 to 64 bytes read at once: which of its bytes are ";", "/", and "."
// or "[", one bit each. The last sixteen bytes are read from its end back, so that no byte
// outside it is read.
struct TextMasks {
    std::uint64_t end = 0, slash = 0, refused = 0;
};
inline TextMasks textMasks(const char* d, std::size_t n)
{
    const __m128i semicolon = _mm_set1_epi8(';'), slash = _mm_set1_epi8('/'), dot = _mm_set1_epi8('.'),
                  bracket = _mm_set1_epi8('[');
    TextMasks m;
    const auto add = [&](const char* at, unsigned drop, std::size_t shift) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto bits = [&](__m128i b) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b)) >> drop) << shift;
        };
        m.end |= bits(_mm_cmpeq_epi8(v, semicolon));
        m.slash |= bits(_mm_cmpeq_epi8(v, slash));
        m.refused |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, dot), _mm_cmpeq_epi8(v, bracket)));
    };
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16)
        add(d + k, 0, k);
    if (k < n)
        add(d + n - 16, static_cast<unsigned>(16 - (n - k)), k);
    return m;
}
inline std::uint64_t bitsBelow(std::size_t k) { return k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1; }

// The rule of Grammar::name below over the bytes [a, end) by the masks: the same verdict.
inline bool nameByMasks(const TextMasks& m, std::size_t a, std::size_t end, bool newNames)
{
    if (a == end)
        return false;
    const std::uint64_t range = bitsBelow(end) & ~bitsBelow(a);
    const std::uint64_t slashes = m.slash & range;
    std::uint64_t emptyPart = slashes & (slashes << 1);
    if (newNames)
        emptyPart |= slashes & ((std::uint64_t{1} << a) | (std::uint64_t{1} << (end - 1)));
    return ((m.refused & range) | emptyPart) == 0;
}

// Descriptors of 16 to 64 bytes read by the masks: the verdict of Grammar<false> below, which
// reads the others.
class MaskedDescriptor {
public:
    MaskedDescriptor(std::string_view d, bool newNames) : d(d), m(textMasks(d.data(), d.size())), newNames(newNames) {}

    // One field type at i (a return type when voidOk): the offset after it, or npos.
    std::size_t type(std::size_t i, bool voidOk) const
    {
        const std::size_t start = i;
        while (i < d.size() && d[i] == '[')
            ++i;
        if (i == d.size())
            return std::string_view::npos;
        const unsigned char c = static_cast<unsigned char>(d[i]);
        if (nameBytes.primitive[c])
            return i + 1;
        if (c == 'L') {
            if (i + 1 >= d.size())
                return std::string_view::npos;
            const std::uint64_t ends = m.end >> (i + 1) << (i + 1);
            if (ends == 0)
                return std::string_view::npos;
            const std::size_t end = static_cast<std::size_t>(__builtin_ctzll(ends));
            return nameByMasks(m, i + 1, end, newNames) ? end + 1 : std::string_view::npos;
        }
        return c == 'V' && voidOk && i == start ? i + 1 : std::string_view::npos;
    }

    bool method(bool voidOnly) const
    {
        if (d[0] != '(')
            return false;
        std::size_t i = 1;
        while (i < d.size() && d[i] != ')') {
            if (nameBytes.primitive[static_cast<unsigned char>(d[i])]) {
                ++i;
                continue;
            }
            i = type(i, false);
            if (i == std::string_view::npos)
                return false;
        }
        if (i == d.size())
            return false;
        if (voidOnly)
            return d.size() - i == 2 && d[i + 1] == 'V';
        return type(i + 1, true) == d.size();
    }

    bool field() const { return type(0, false) == d.size(); }


private:
    std::string_view d;
    TextMasks m;
    bool newNames;
};
// A class constant's name of 16 bytes or more, the whole text, by the rule of Grammar::name
// below: no ".", ";" or "[", and no empty part.
inline bool classNameByBlocks(const char* d, std::size_t n, bool newNames)
{
    const __m128i semicolon = _mm_set1_epi8(';'), slash = _mm_set1_epi8('/'), dot = _mm_set1_epi8('.'),
                  bracket = _mm_set1_epi8('[');
    __m128i refused = _mm_setzero_si128();
    unsigned carry = 0, empty = 0; // the slash ending the block before; empty parts met
    const auto add = [&](const char* at, unsigned drop) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        refused = _mm_or_si128(refused, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, dot), _mm_cmpeq_epi8(v, bracket)),
                                                     _mm_cmpeq_epi8(v, semicolon)));
        const unsigned slashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, slash))) >> drop;
        empty |= slashes & ((slashes << 1) | carry);
        carry = slashes >> (15 - drop);
    };
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16)
        add(d + k, 0);
    if (k < n)
        add(d + n - 16, static_cast<unsigned>(16 - (n - k))); // bytes read twice add no slash pair of their own
    if (_mm_movemask_epi8(refused) != 0 || empty != 0)
        return false;
    return !newNames || (d[0] != '/' && d[n - 1] != '/');
}

constexpr std::size_t maskedMin = 16, maskedMax = 64;
inline bool masked(std::string_view d) { return d.size() >= maskedMin && d.size() <= maskedMax; }
#endif

// The grammar of class names and descriptors as the virtual machine reads them. A Grammar<false>
// only answers whether a text passes; a Grammar<true> says why not in `why`. Offsets are into
// the text d; a rule answers the offset after what it read, or npos.
template <bool Tell>
class Grammar {
public:
    static constexpr std::size_t no = std::string_view::npos;

    Grammar(std::string_view d, unsigned major) : d(d), newNames(major >= 49) {}

    // One field type at i (a return type when voidOk).
    std::size_t type(std::size_t i, bool voidOk)
    {
        const std::size_t start = i;
        while (i < d.size() && d[i] == '[')
            ++i;
        if (i - start > 255)
            return fail([&] { return "more than 255 array dimensions" + at(start); });
        if (i == d.size())
            return fail([&] { return std::string(i != start ? "it ends after \"[\"" : "it ends where a type must be"); });
        const unsigned char c = static_cast<unsigned char>(d[i]);
        if (nameBytes.primitive[c])
            return i + 1;
        if (c == 'L')
            return className(i + 1);
        if (c == 'V') {
            if (voidOk && i == start)
                return i + 1;
            return fail([&] {
                return std::string(i != start ? "an array of void" : "void") + at(i) + " is no type of a value";
            });
        }
        return fail([&] { return shownCharacter(d, i) + at(i) + " is no type"; });
    }

    // A method descriptor, the whole text; `method` is the method's name: "<init>" and
    // "<clinit>" return void, and "<clinit>" takes nothing from version 51 on.
    bool methodDescriptor(std::string_view method, unsigned major)
    {
#if defined(__SSE2__)
        if constexpr (!Tell)
            if (masked(d) && method != "<clinit>")
                return MaskedDescriptor(d, newNames).method(!method.empty() && method[0] == '<');
#endif
        if (method == "<clinit>" && d != "()V" && major >= 51)
            return fail([] {
                return std::string("a class initializer takes nothing and returns void: its descriptor is \"()V\"");
            }) != no;
        if (d.empty() || d[0] != '(')
            return fail([] { return std::string("it does not begin with \"(\""); }) != no;
        std::size_t i = 1;
        while (i < d.size() && d[i] != ')') {
            // A primitive type, the most common parameter, without the call.
            if (nameBytes.primitive[static_cast<unsigned char>(d[i])]) {
                ++i;
                continue;
            }
            i = type(i, false);
            if (i == no)
                return false;
        }
        if (i == d.size())
            return fail([] { return std::string("its parameters have no \")\" after them"); }) != no;
        ++i;
        if (!method.empty() && method[0] == '<') {
            if (d.size() - i != 1 || d[i] != 'V')
                return fail([&] { return "\"" + text::shownName(method) + "\" must return void"; }) != no;
            return true;
        }
        if (i == d.size())
            return fail([] { return std::string("it has no return type"); }) != no;
        return whole(type(i, true), "more follows the return type");
    }

    // A field descriptor, the whole text.
    bool fieldDescriptor()
    {
#if defined(__SSE2__)
        if constexpr (!Tell)
            if (masked(d))
                return MaskedDescriptor(d, newNames).field();
#endif
        if (d.empty())
            return fail([] { return std::string("it is empty"); }) != no;
        return whole(type(0, false), "more follows the type");
    }

    // A class name of its own (the whole text): one in internal form, or an array's descriptor.
    bool classConstant()
    {
        if (!d.empty() && d[0] == '[')
            return fieldDescriptor();
#if defined(__SSE2__)
        if constexpr (!Tell)
            if (d.size() >= maskedMin)
                return classNameByBlocks(d.data(), d.size(), newNames);
#endif
        return name(0, d.size());
    }

    std::string why;

private:
    template <class Reason>
    std::size_t fail(Reason reason)
    {
        if constexpr (Tell)
            why = reason();
        (void)reason;
        return no;
    }

    bool whole(std::size_t end, const char* more)
    {
        if (end == no)
            return false;
        if (end != d.size())
            return fail([&] { return more + at(end); }) != no;
        return true;
    }

    // The class name at i, up to its ";": the offset after the ";".
    std::size_t className(std::size_t i)
    {
        const std::size_t end = d.find(';', i);
        if (end == no)
            return fail([&] { return "the class name" + at(i) + " has no \";\" after it"; });
#if defined(__SSE2__)
        if constexpr (!Tell)
            if (end - i >= maskedMin)
                return classNameByBlocks(d.data() + i, end - i, newNames) ? end + 1 : no;
#endif
        return name(i, end) ? end + 1 : no;
    }

    // The rule of a class name, the bytes [i, end): not empty; no ".", ";" or "["; no empty
    // part under the newer rule (no "/" first, last or after another), and no "//" under the
    // older one, which (from version 49 on no longer) reads names as Java's identifiers.
    bool name(std::size_t i, std::size_t end)
    {
        if (i == end)
            return fail([&] { return "the class name" + at(i) + " is empty"; }) != no;
        const auto shown = [&] { return "the class name \"" + text::shownName(d.substr(i, end - i)) + "\"" + at(i); };
        for (std::size_t j = i; j < end; ++j) {
            const unsigned char k = nameBytes.kind[static_cast<unsigned char>(d[j])];
            if (k == Plain)
                continue;
            if (k != Slash)
                return fail([&] { return shown() + " holds \"" + d[j] + "\""; }) != no;
            const bool emptyPart =
                (j + 1 < end && d[j + 1] == '/') || (newNames && (j == i || j + 1 == end));
            if (emptyPart)
                return fail([&] { return shown() + " has an empty package or class name"; }) != no;
        }
        return true;
    }

    std::string_view d;
    bool newNames;
};

template <class Check>
std::optional<std::string> problem(Grammar<true>& grammar, Check check)
{
    if (check(grammar))
        return std::nullopt;
    return std::move(grammar.why);
}

} // namespace

bool isFieldDescriptor(std::string_view descriptor, unsigned major)
{
    return Grammar<false>(descriptor, major).fieldDescriptor();
}

bool isMethodDescriptor(std::string_view name, std::string_view descriptor, unsigned major)
{
    return Grammar<false>(descriptor, major).methodDescriptor(name, major);
}

bool isClassName(std::string_view name, unsigned major) { return Grammar<false>(name, major).classConstant(); }

std::optional<std::string> fieldDescriptorProblem(std::string_view descriptor, unsigned major)
{
    Grammar<true> grammar(descriptor, major);
    return problem(grammar, [](Grammar<true>& g) { return g.fieldDescriptor(); });
}

std::optional<std::string> methodDescriptorProblem(std::string_view name, std::string_view descriptor, unsigned major)
{
    Grammar<true> grammar(descriptor, major);
    return problem(grammar, [&](Grammar<true>& g) { return g.methodDescriptor(name, major); });
}

std::optional<std::string> classNameProblem(std::string_view name, unsigned major)
{
    Grammar<true> grammar(name, major);
    return problem(grammar, [](Grammar<true>& g) { return g.classConstant(); });
}

namespace {

// ---- names of fields and methods ----

// What a byte of a member's name is refused in, one bit a rule: a name of version 49 on, a
// method's name of version 49 on, an older name (ASCII that is no part of a Java identifier); and
// the digits, which an older name does not begin with.
enum MemberNameBit : unsigned char { RefusedNew = 1, RefusedInMethod = 2, RefusedOld = 4, Digit = 8 };

struct MemberNameBytes {
    unsigned char bits[256] = {};
    constexpr MemberNameBytes()
    {
        for (unsigned b = 0; b < 0x80; ++b) {
            const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == '$';
            const bool digit = b >= '0' && b <= '9';
            if (!letter && !digit)
                bits[b] |= RefusedOld;
            if (digit)
                bits[b] |= Digit;
        }
        for (const char c : {'.', ';', '[', '/'})
            bits[static_cast<unsigned char>(c)] |= RefusedNew | RefusedInMethod;
        for (const char c : {'<', '>'})
            bits[static_cast<unsigned char>(c)] |= RefusedInMethod;
    }
};
constexpr MemberNameBytes memberNameBytes;

// The bits a name's bytes may not have, by its kind and its class file's version.
unsigned char refusedBits(bool method, unsigned major)
{
    return major < 49 ? RefusedOld : method ? RefusedInMethod : RefusedNew;
}

bool isSpecialMethodName(std::string_view name) { return name == "<init>" || name == "<clinit>"; }

} // namespace

bool isMemberName(std::string_view name, bool method, unsigned major)
{
    const std::size_t n = name.size();
    if (n == 0)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    if (method && p[0] == '<')
        return isSpecialMethodName(name);
    // A table look-up a byte, four a round: names are short, and a round of masks over words
    // costs more than it saves on them.
    const unsigned char* const bits = memberNameBytes.bits;
    unsigned seen = 0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        seen |= bits[p[i]] | bits[p[i + 1]] | bits[p[i + 2]] | bits[p[i + 3]];
    for (; i < n; ++i)
        seen |= bits[p[i]];
    if (major < 49 && (bits[p[0]] & Digit) != 0)
        return false;
    return (seen & refusedBits(method, major)) == 0;
}

std::optional<std::string> memberNameProblem(std::string_view name, bool method, unsigned major)
{
    if (name.empty())
        return std::string("it is empty");
    if (method && name[0] == '<') {
        if (isSpecialMethodName(name))
            return std::nullopt;
        return std::string("only \"<init>\" and \"<clinit>\" begin with \"<\"");
    }
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const bool older = major < 49;
    if (older && (memberNameBytes.bits[p[0]] & Digit) != 0)
        return "it begins with " + shownCharacter(name, 0) + ", which a name of a class file before version 49 does not";
    const unsigned char refused = refusedBits(method, major);
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((memberNameBytes.bits[p[i]] & refused) != 0)
            return "it holds " + shownCharacter(name, i) + at(i) +
                   (older ? ", which a name of a class file before version 49 does not" : "");
    return std::nullopt;
}

} // namespace formatcheck
