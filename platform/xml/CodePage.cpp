// Code page 932 for files that declare "shift_jis" (see CodePage.hpp).
#include "CodePage.hpp"

#include <iconv.h>
#include <libxml/encoding.h>

#include <cctype>
#include <cerrno>

#include "XmlText.hpp"
#include "xml/dom.h"

namespace xml::codepage {

namespace {

// The converter's name for the code page, and the names files use for it.
const char* const kCodePage = "CP932";
// Names are compared after upper-casing the declaration, so every entry must be written in
// capitals; "CP932" stays in the list so that isCp932 accepts it, while registerCp932Names skips
// it.
const char* const kNames[] = {"SHIFT_JIS",   "SHIFT-JIS", "SJIS",  "X-SJIS", "MS_KANJI", "CSSHIFTJIS",
                              "WINDOWS-31J", "MS932",     "CP932"};

// Each byte goes to toupper through unsigned char, so bytes of 0x80 and above never reach it as
// negative values; only ASCII letters change.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}


} // namespace

bool isCp932(const std::string& encodingName) {
    const std::string name = upper(encodingName);
    for (const char* known : kNames)
        if (name == known)
            return true;
    return false;
}

// The name equal to kCodePage is skipped, so the converter's own name is never made an alias of
// itself; the other eight names each become an alias of "CP932".
void registerCp932Names() {
    for (const char* name : kNames)
        if (upper(name) != kCodePage)
            xmlAddEncodingAlias(kCodePage, name);
}

// One direction of the C library's converter, closed with its owner.
struct Cp932::Converter {
    // iconv_open gives (iconv_t)-1 on failure; throwing here means a Converter never holds an
    // unusable handle, and the destructor can close unconditionally.
    Converter(const char* to, const char* from) : handle(::iconv_open(to, from)) {
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw Error(std::string("this system cannot convert ") + from + " to " + to);
    }
    ~Converter() { ::iconv_close(handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole of in converted, or false.
    bool convert(const std::string& in, std::string& out) {
        ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
        // The earlier call with null buffers clears shift state left by a previous conversion.
        // Sixteen bytes are meant for one character's form; output that would not fit makes iconv
        // return -1, and so false.
        char buffer[16];
        char* source = const_cast<char*>(in.data());
        size_t sourceLeft = in.size();
        char* target = buffer;
        size_t targetLeft = sizeof buffer;
        // Input left unconverted also counts as failure, so a lone lead byte at the end gives
        // false rather than a shorter result.
        if (::iconv(handle, &source, &sourceLeft, &target, &targetLeft) == static_cast<size_t>(-1) || sourceLeft != 0)
            return false;
        out.assign(buffer, static_cast<size_t>(target - buffer));
        return true;
    }

    iconv_t handle;
};

Cp932::Cp932()
    : toCodePage_(std::make_unique<Converter>(kCodePage, "UTF-8")),
      fromCodePage_(std::make_unique<Converter>("UTF-8", kCodePage)) {}

Cp932::~Cp932() = default;

// The character goes through UTF-8 to the code page. An empty result counts as no form, and out is
// only appended to on success.
bool Cp932::encode(std::uint32_t c, std::string& out) {
    std::string utf8, bytes;
    text::appendUtf8(c, utf8);
    if (!toCodePage_->convert(utf8, bytes) || bytes.empty())
        return false;
    out += bytes;
    return true;
}

std::map<std::uint32_t, std::string> Cp932::otherForms(const std::string& bytes) {
    std::map<std::uint32_t, std::string> forms;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // A lead byte takes the next byte (which may be in the ASCII range) as its trail.
        const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        // A lead byte that ends the input is taken alone; its conversion then fails and it is
        // skipped.
        const size_t length = doubleByte && i + 1 < bytes.size() ? 2 : 1;
        const std::string original = bytes.substr(i, length);
        i += length;
        std::string utf8, again;
        size_t at = 0;
        std::uint32_t c = 0;
        // Skips byte sequences that do not convert, or that convert to more than one code point.
        if (!fromCodePage_->convert(original, utf8) || utf8.empty() || !text::decodeUtf8(utf8, at, c) ||
            at != utf8.size())
            continue;
        // Bytes the converter does not write back for this character are its other form; emplace
        // keeps the first such form seen for a code point.
        if (!encode(c, again) || again != original)
            forms.emplace(c, original);
    }
    return forms;
}

} // namespace xml::codepage
