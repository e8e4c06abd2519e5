// Lines of generated text, written straight into the stream's buffer: a stream's own
// operator<< checks its state and builds a sentry for every piece, which a proxy's tens of
// thousands of pieces would pay for.
#include "CodeWriter.hpp"

#include "GeneratorOptions.hpp"

CodeWriter::CodeWriter(std::ostream& out, std::size_t level, std::string_view unit)
    : out_(out), buffer_(out.rdbuf()), level_(level), unit_(unit)
{
}

std::string_view CodeWriter::defaultUnit() { return nameStems::indent; }

void CodeWriter::indent()
{
    for (std::size_t i = 0; i < level_; ++i)
        putText(unit_);
}

// A buffer that takes less than it was given marks the stream bad, which throws where the
// stream asks for that (the run's texts do): a text cut short is never written as whole.
void CodeWriter::putText(std::string_view text)
{
    if (buffer_ == nullptr ||
        buffer_->sputn(text.data(), static_cast<std::streamsize>(text.size())) != static_cast<std::streamsize>(text.size()))
        out_.setstate(std::ios::badbit);
}

void CodeWriter::putChar(char c)
{
    if (buffer_ == nullptr || std::streambuf::traits_type::eq_int_type(buffer_->sputc(c), std::streambuf::traits_type::eof()))
        out_.setstate(std::ios::badbit);
}
