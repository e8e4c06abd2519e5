// Code page 932, the one the IDE writes when a project file declares "shift_jis". There the
// bytes 0x5C and 0x7E are the backslash and the tilde; the C library's converter of that
// name reads them as the yen sign and the overline, which would turn every path of a project
// file into another on its way back. Such files are read and written as code page 932.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace xml::codepage {

// Whether an encoding name of a declaration means code page 932 ("shift_jis", "cp932", ...).
bool isCp932(const std::string& encodingName);

// Tells libxml2 to read every such name as code page 932. Called once, before any parse.
void registerCp932Names();

// Characters to bytes of code page 932 and back, through the C library's converter.
class Cp932 {
public:
    // Throws xml::Error when the system has no converter for the code page.
    Cp932();
    ~Cp932();
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    // Appends the bytes of the character c to out; false when the code page has none.
    bool encode(std::uint32_t c, std::string& out);

    // The code page has characters with two byte forms (NEC's and IBM's rows), of which the
    // converter writes only one. For each such character that bytes (a file in the code page)
    // holds in the other form, the form it used, so that saving gives back the same bytes.
    std::map<std::uint32_t, std::string> otherForms(const std::string& bytes);

private:
    struct Converter;
    std::unique_ptr<Converter> toCodePage_;
    std::unique_ptr<Converter> fromCodePage_;
};

} // namespace xml::codepage
