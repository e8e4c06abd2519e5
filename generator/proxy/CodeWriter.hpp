// The one way generated C++ text is written: lines at an indentation level that scopes raise
// and lower, so that the nesting of the text shows in the nesting of the code that writes it.
#pragma once
#include <charconv>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

class CodeWriter {
public:
    // Writes into out (the run's text buffer), level steps of unit in from the margin.
    explicit CodeWriter(std::ostream& out, std::size_t level = 0, std::string_view unit = defaultUnit());

    // One line at the current level, made of the pieces in order: texts, characters and
    // integers, each written straight into the text (no line is put together first).
    template <class... Pieces>
    void line(const Pieces&... pieces)
    {
        indent();
        (put(pieces), ...);
        end();
    }
    // One line at the margin whatever the level: preprocessor lines, and the access labels
    // that a proxy class keeps there.
    template <class... Pieces>
    void margin(const Pieces&... pieces)
    {
        (put(pieces), ...);
        end();
    }
    // An empty line.
    void blank() { end(); }

    // A line written in steps, for pieces chosen in a loop: open() at the current level,
    // put() each piece, end() it.
    void open() { indent(); }
    template <class Piece>
    void put(const Piece& piece)
    {
        if constexpr (std::is_same_v<Piece, char>)
            putChar(piece);
        else if constexpr (std::is_integral_v<Piece>)
            putNumber(piece);
        else
            putText(std::string_view(piece));
    }
    void end() { putChar('\n'); }

    std::size_t level() const { return level_; }

    // Raises the level by steps for its lifetime.
    class Indent {
    public:
        explicit Indent(CodeWriter& writer, std::size_t steps = 1) : writer_(writer), steps_(steps)
        {
            writer_.level_ += steps_;
        }
        ~Indent() { writer_.level_ -= steps_; }
        Indent(const Indent&) = delete;
        Indent& operator=(const Indent&) = delete;

    private:
        CodeWriter& writer_;
        std::size_t steps_;
    };

    static std::string_view defaultUnit();

private:
    void indent();
    void putText(std::string_view text);
    void putChar(char c);
    template <class Number>
    void putNumber(Number n)
    {
        char digits[24];
        const auto done = std::to_chars(digits, digits + sizeof digits, n);
        putText(std::string_view(digits, static_cast<std::size_t>(done.ptr - digits)));
    }

    std::ostream& out_;
    std::streambuf* buffer_;
    std::size_t level_;
    std::string_view unit_;
};
