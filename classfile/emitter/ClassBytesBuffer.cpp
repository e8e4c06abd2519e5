/*
 * Renders the class bytes gathered in the binary string stream as hexadecimal C array text.
 */
#include "ClassBytesBuffer.hpp"

#include <ios>

// Out of memory throws instead of cutting the class bytes short.
ClassBytesBuffer::ClassBytesBuffer() : stream(std::ios::out | std::ios::binary) { stream.exceptions(std::ios::badbit); }

ClassBytesBuffer::~ClassBytesBuffer() {}

std::string ClassBytesBuffer::toCArrayText() {
    static const char hex[] = "0123456789abcdef";
    stream.flush();
    const std::string data = stream.str();
    std::string text;
    text.reserve(data.size() * 5 + data.size() / 15);
    for (size_t p = 0; p < data.size(); ++p) {
        if (p > 0)
            text += (p % 15 == 0) ? ",\n" : ",";
        const unsigned char b = static_cast<unsigned char>(data[p]);
        text += "0x";
        text += hex[b >> 4];
        text += hex[b & 0x0f];
    }
    return text;
}
