// Character input for the byte lexer straight from bytes in memory, without the runtime's
// queue: the lexer looks one byte ahead, so a position into the bytes is all it needs.
#pragma once
#include <antlr/InputBuffer.hpp>

#include <cstddef>
#include <cstdio>

class ByteInputBuffer : public antlr::InputBuffer {
public:
    ByteInputBuffer(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    int getChar() override { return m_pos < m_size ? m_data[m_pos++] : EOF; }
    int LA(unsigned int i) override
    {
        std::size_t at = m_pos + i - 1;
        return at < m_size ? m_data[at] : EOF;
    }
    void consume() override { ++m_pos; }
    void fill(unsigned int) override {}
    unsigned int mark() override { return static_cast<unsigned int>(m_pos); }
    void rewind(unsigned int mark) override { m_pos = mark; }
    void reset() override { m_pos = 0; }

    std::size_t position() const { return m_pos; }
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
