// The writer of generated text: lines at the level that scopes set, the margin for directives,
// and a text that cannot take a line is never left looking whole.
#include "CodeWriter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

TEST(CodeWriter, ScopesSetTheIndentOfEachLine)
{
    std::ostringstream out;
    CodeWriter w(out, 1, "  ");
    w.line("f(", 42, ',', std::string(" x"), ") {");
    {
        CodeWriter::Indent body(w);
        w.margin("#ifdef X");
        {
            CodeWriter::Indent nested(w, 2);
            w.line("deep;");
        }
        w.blank();
        w.open();
        for (std::size_t i = 0; i < 3; ++i)
            w.put(i);
        w.end();
    }
    w.line("}");
    EXPECT_EQ(out.str(), "  f(42, x) {\n"
                         "#ifdef X\n"
                         "        deep;\n"
                         "\n"
                         "    012\n"
                         "  }\n");
    EXPECT_EQ(w.level(), 1u);
}

namespace {

// A buffer that is full after a few characters, as one is when memory runs out.
class FullBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        const std::streamsize taken = std::min(n, room);
        room -= taken;
        return taken;
    }
    int_type overflow(int_type c) override { return room-- > 0 ? traits_type::not_eof(c) : traits_type::eof(); }

private:
    std::streamsize room = 8;
};

} // namespace

TEST(CodeWriter, ATextThatTakesNoMoreFailsInsteadOfBeingCutShort)
{
    FullBuffer buffer;
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    CodeWriter w(out);
    w.line("short");
    EXPECT_THROW(w.line("a line longer than the room left"), std::ios_base::failure);
}
