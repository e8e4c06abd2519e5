// The quick checks of texts and descriptors against the full ones that say why. A class file is
// refused only by the full check, and the full check runs only where a quick one fails: a quick
// check that passes what the full one refuses lets a damaged class through. The quick checks read
// sixteen bytes at a time, so the cases run over lengths around those blocks, each text in a
// buffer of its own size (a read past it shows under the address sanitizer).
#include "FormatCheck.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The text alone in a buffer of its size.
struct Alone {
    explicit Alone(const std::string& text) : size(text.size()), bytes(new unsigned char[text.size() + !text.size()])
    {
        std::memcpy(bytes.get(), text.data(), text.size());
    }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes.get()), size}; }
    std::size_t size;
    std::unique_ptr<unsigned char[]> bytes;
};

std::string hex(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
        out += std::string{digits[c >> 4], digits[c & 15], ' '};
    return out;
}

void expectTextChecksAgree(const std::string& text)
{
    const Alone alone(text);
    for (unsigned major : {45u, 47u, 48u, 52u}) {
        const bool quick = formatcheck::isModifiedUtf8(alone.bytes.get(), alone.size, major);
        const bool full = !formatcheck::modifiedUtf8Problem(alone.bytes.get(), alone.size, major);
        ASSERT_EQ(quick, full) << "major " << major << ": " << hex(text);
        ASSERT_EQ(formatcheck::isPoolText(alone.bytes.get(), alone.size, major), full) << "major " << major << ": " << hex(text);
        if (formatcheck::isPlainText(alone.bytes.get(), alone.size)) {
            ASSERT_TRUE(full) << "plain, yet refused: " << hex(text);
        }
    }
}

// Pieces of texts: sound characters of every length, and the forms the check refuses.
const std::vector<std::string> soundPieces = {
    "a", "Z", "\x7F", "\x01", std::string("\xC0\x80"), "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\xA0\x80", "\xEF\xBF\xBF",
};
const std::vector<std::string> badPieces = {
    std::string(1, '\0'), "\x80", "\xBF", "\xC0\x81", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x9D\x90\x80", "\xF8", "\xFF",
    "\xC2",               "\xE1\x80",
};

} // namespace

TEST(FormatCheck, QuickAndFullChecksOfTextsAgree)
{
    // Every text of up to three bytes drawn from the bytes where the rules change.
    const unsigned char edges[] = {0x00, 0x01, 0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                   0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF8, 0xFF};
    const std::size_t n = sizeof edges;
    for (std::size_t length = 0; length <= 3; ++length) {
        std::size_t count = 1;
        for (std::size_t k = 0; k < length; ++k)
            count *= n;
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            for (std::size_t k = 0, rest = i; k < length; ++k, rest /= n)
                text += static_cast<char>(edges[rest % n]);
            expectTextChecksAgree(text);
        }
    }
    // Texts of up to 70 bytes built of sound pieces, with now and then one refused piece in it;
    // every fourth of up to 300 bytes, past the blocks that long texts are read in.
    std::mt19937 random(58);
    for (int round = 0; round < 20000; ++round) {
        const std::size_t target = random() % (round % 4 == 0 ? 301 : 71);
        const bool spoiled = random() % 2 == 0;
        std::size_t spoilAt = random() % (target + 1);
        std::string text;
        while (text.size() < target) {
            if (spoiled && text.size() >= spoilAt && spoilAt != SIZE_MAX) {
                text += badPieces[random() % badPieces.size()];
                spoilAt = SIZE_MAX; // one piece only
                continue;
            }
            // Mostly plain, as real texts are.
            text += random() % 4 != 0 ? std::string(1, static_cast<char>('a' + random() % 26))
                                      : soundPieces[random() % soundPieces.size()];
        }
        expectTextChecksAgree(text);
    }
}

namespace {

void expectDescriptorChecksAgree(const std::string& descriptor)
{
    const Alone alone(descriptor);
    for (unsigned major : {48u, 49u, 50u, 51u, 52u}) {
        // Every text is tried as a class constant's name too: "[I" is one, "java/lang" as well.
        ASSERT_EQ(formatcheck::isClassName(alone.view(), major), !formatcheck::classNameProblem(alone.view(), major))
            << "class name, major " << major << ": " << descriptor;
        if (descriptor.size() > 2 && descriptor.front() == 'L' && descriptor.back() == ';') {
            const Alone name(descriptor.substr(1, descriptor.size() - 2));
            ASSERT_EQ(formatcheck::isClassName(name.view(), major), !formatcheck::classNameProblem(name.view(), major))
                << "class name, major " << major << ": " << descriptor;
        }
        ASSERT_EQ(formatcheck::isFieldDescriptor(alone.view(), major),
                  !formatcheck::fieldDescriptorProblem(alone.view(), major))
            << "field, major " << major << ": " << descriptor;
        for (const char* name : {"m", "<init>", "<clinit>"})
            ASSERT_EQ(formatcheck::isMethodDescriptor(name, alone.view(), major),
                      !formatcheck::methodDescriptorProblem(name, alone.view(), major))
                << name << ", major " << major << ": " << descriptor;
    }
}

// A field type drawn from the grammar: primitives, arrays and class names of several parts.
std::string randomType(std::mt19937& random)
{
    static const char* const parts[] = {"java", "lang", "a", "Object", "Map$Entry", "x1", "veryLongPackageName"};
    std::string type(random() % 6 == 0 ? 1 + random() % 3 : 0, '[');
    if (random() % 3 != 0)
        return type + "BCDFIJSZ"[random() % 8];
    type += 'L';
    const std::size_t count = 1 + random() % 4;
    for (std::size_t k = 0; k < count; ++k)
        type += std::string(k ? "/" : "") + parts[random() % (sizeof parts / sizeof *parts)];
    return type + ';';
}

} // namespace

TEST(FormatCheck, QuickAndFullChecksOfDescriptorsAgree)
{
    for (const char* descriptor :
         {"", "(", ")", "()", "()V", "()I", "(V)V", "V", "[V", "I", "II", "L;", "La;", "L/a;", "La/;", "La//b;", "La.b;",
          "La[b;", "La/b", "(La/b;)V", "(La/b)V", "(Ljava/lang/String;Ljava/lang/Object;)Ljava/lang/String;",
          "(Ljava/lang/String//;)V", "(Ljava/lang/Strin/;)V", "(Ljava/lang/Stri/;)V", "(Ljava/lang/Str/;)V",
          "Ljava/util//ArrayList;", "L/java/util/ArrayList/;", "Ljava/util/ArrayList//;", "L//java/util/ArrayList;",
          "L/java/util/ArrayList;", "Ljava;util/ArrayList;", "Ljava.util.ArrayList;", "Ljava/util/Array[List;"})
        expectDescriptorChecksAgree(descriptor);

    // Sound descriptors of every length up to 80 or so, and each with one byte changed, added or
    // taken away: the bytes a class name treats apart land before, in and after each block.
    const char spoilers[] = "()[;/.LIVZ\n";
    std::mt19937 random(58);
    for (int round = 0; round < 20000; ++round) {
        std::string descriptor;
        const bool method = random() % 4 != 0;
        if (method) {
            descriptor = "(";
            for (std::size_t k = random() % 4; k > 0; --k)
                descriptor += randomType(random);
            descriptor += ')';
            descriptor += random() % 3 == 0 ? std::string("V") : randomType(random);
        } else {
            descriptor = randomType(random);
        }
        if (round % 3 != 0) {
            const std::size_t at = random() % descriptor.size();
            const char spoiler = spoilers[random() % (sizeof spoilers - 1)];
            switch (random() % 3) {
            case 0: descriptor[at] = spoiler; break;
            case 1: descriptor.insert(at, 1, spoiler); break;
            default: descriptor.erase(at, 1); break;
            }
        }
        expectDescriptorChecksAgree(descriptor);
    }
}

// The names of fields and methods: what each kind may hold from version 49 on, and the older rule
// of Java identifiers, of which only ASCII is judged (a character beyond it may stand in a name
// that some virtual machine takes). The quick check and the one that says why agree on every
// name of a small alphabet of the bytes the rules treat apart.
TEST(FormatCheck, NamesOfFieldsAndMethods)
{
    struct Case {
        const char* name;
        bool method;
        unsigned major;
        const char* why; // null: a legal name
    } const cases[] = {
        {"f", false, 52, nullptr},
        {"f.g", false, 52, "it holds \".\" at offset 1"},
        {"f/g", true, 52, "it holds \"/\" at offset 1"},
        {"f;g", false, 52, "it holds \";\" at offset 1"},
        {"f[g", true, 52, "it holds \"[\" at offset 1"},
        {"f<g", false, 52, nullptr},
        {"m<", true, 52, "it holds \"<\" at offset 1"},
        {"m>n", true, 52, "it holds \">\" at offset 1"},
        {"<init>", true, 52, nullptr},
        {"<clinit>", true, 46, nullptr},
        {"<x>", true, 52, "only \"<init>\" and \"<clinit>\" begin with \"<\""},
        {"<init>", false, 52, nullptr},
        {"<init>", false, 48, "it holds \"<\" at offset 0, which a name of a class file before version 49 does not"},
        {"", true, 52, "it is empty"},
        {"a-b c", false, 49, nullptr},
        {"a-b", false, 48, "it holds \"-\" at offset 1, which a name of a class file before version 49 does not"},
        {"1a", true, 46, "it begins with \"1\", which a name of a class file before version 49 does not"},
        {"1a", true, 49, nullptr},
        {"a1$_Z", true, 46, nullptr},
        {"\xC3\xA9t\xC3\xA9", false, 46, nullptr},
        {"a/b", false, 46, "it holds \"/\" at offset 1, which a name of a class file before version 49 does not"},
        {"abcdefgh.ijk", false, 52, "it holds \".\" at offset 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.method ? " (method), " : " (field), ") + std::to_string(c.major));
        EXPECT_EQ(formatcheck::isMemberName(c.name, c.method, c.major), c.why == nullptr);
        EXPECT_EQ(formatcheck::memberNameProblem(c.name, c.method, c.major).value_or("none"), c.why ? c.why : "none");
    }

    const char alphabet[] = {'a', '1', '.', '/', ';', '[', '<', '>', '-', '$', '\xC3', '\xA9'};
    std::mt19937 random(58);
    for (int round = 0; round < 20000; ++round) {
        std::string name;
        for (std::size_t k = random() % 14; k > 0; --k)
            name += alphabet[random() % sizeof alphabet];
        if (round % 16 == 0)
            name = (round % 32 == 0 ? "<init>" : "<clinit>") + name.substr(0, round % 3);
        const Alone alone(name);
        for (unsigned major : {46u, 48u, 49u, 52u})
            for (bool method : {false, true})
                ASSERT_EQ(formatcheck::isMemberName(alone.view(), method, major),
                          !formatcheck::memberNameProblem(alone.view(), method, major))
                    << (method ? "method " : "field ") << major << ": " << hex(name);
    }
}
