// The C array text of the byte sink: values, separators and line layout.
#include <gtest/gtest.h>

#include "ClassBytesBuffer.hpp"

namespace {

// Each call uses a new buffer, so no case sees the bytes of another, and the text is rendered from
// whatever has been written to its stream.
std::string textOf(const std::string& bytes) {
    ClassBytesBuffer buffer;
    buffer.stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return buffer.toCArrayText();
}

std::string range(int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i)
        s += static_cast<char>(i);
    return s;
}

TEST(ClassBytesBufferTest, LineLayoutAndLastElement) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // A line holds 15 values, and every value but the last is followed by a comma, so a full line
    // ends in ",\n". With 16 bytes, 0x00 to 0x0e fill the first line and 0x0f starts the second.
    // No bytes give an empty text.
    const Case cases[] = {
        {"", ""},
        {"\xca", "0xca"},
        {"\xff\x80\x7f", "0xff,0x80,0x7f"},
        {range(0, 15), "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e"},
        {range(0, 16), "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,\n0x0f"},
        {range(0, 30), "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,\n"
                       "0x0f,0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,0x18,0x19,0x1a,0x1b,0x1c,0x1d"},
        {range(0, 31), "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,\n"
                       "0x0f,0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,0x18,0x19,0x1a,0x1b,0x1c,0x1d,\n0x1e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(c.text, textOf(c.bytes));
    }
}

TEST(ClassBytesBufferTest, EveryByteValueAndRepeatedRendering) {
    ClassBytesBuffer buffer;
    const std::string all = range(0, 256);
    buffer.stream.write(all.data(), 256);
    const std::string text = buffer.toCArrayText();
    // Rendering does not use up the stream, so a second call gives the same text.
    EXPECT_EQ(text, buffer.toCArrayText());
    // 256 values: 17 full lines of 15 and a last line holding one value.
    EXPECT_EQ(256u * 4 + 255 + 17, text.size());
    EXPECT_EQ(text.substr(text.size() - 5), "\n0xff");
    // Bytes from 0x80 up print as unsigned values, so no minus sign appears, and no spaces pad the
    // values.
    EXPECT_EQ(std::string::npos, text.find('-'));
    EXPECT_EQ(std::string::npos, text.find(' '));
    size_t lines = 1;
    for (char ch : text)
        lines += ch == '\n';
    EXPECT_EQ(18u, lines);
    // Writing more afterwards extends the same text.
    buffer.stream.put('\x01');
    // The last line held only 0xff, so the new value joins it after a comma and no newline is
    // needed.
    EXPECT_EQ(text + ",0x01", buffer.toCArrayText());
}

}  // namespace
