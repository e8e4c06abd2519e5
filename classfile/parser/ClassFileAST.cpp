#include "ClassFileAST.hpp"

#include "ByteOrder.hpp"
#include "StringUtil.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

using antlr::RefAST;

const char* const* ClassFileAST::s_tokenNames = nullptr;
int ClassFileAST::s_tokenCount = 0;

void ClassFileAST::setTokenNames(const char* const* names)
{
    s_tokenNames = names;
    s_tokenCount = 0;
    if (names)
        while (names[s_tokenCount])
            ++s_tokenCount;
}

const char* ClassFileAST::typeName() const
{
    int type = getType();
    if (!s_tokenNames || type < 0 || type >= s_tokenCount)
        return nullptr;
    return s_tokenNames[type];
}

namespace {

// Numbers are written locale-independently: to_chars follows the "C" locale's printf forms.
std::string formatUnsigned(unsigned long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatSigned(long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatDouble(double v, std::chars_format fmt)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, 6);
    return std::string(buf, r.ptr);
}

template <class Node>
const Node* sameClass(const RefAST& t)
{
    return dynamic_cast<const Node*>(t.get());
}

void putBigEndian(unsigned char* out, std::uint64_t v, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        out[i] = static_cast<unsigned char>(v & 0xFF);
        v >>= 8;
    }
}

} // namespace

// ShortAST ---------------------------------------------------------------------------------

ShortAST::ShortAST(int type, unsigned short value)
{
    setType(type);
    setValue(value);
}

void ShortAST::setValue(unsigned short value)
{
    m_value = value;
    setText(formatUnsigned(value));
}

const unsigned char* ShortAST::getBytes()
{
    putBigEndian(m_bytes, m_value, 2);
    return m_bytes;
}

void ShortAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const ShortAST* s = sameClass<ShortAST>(t))
        setValue(s->m_value);
}

RefAST ShortAST::clone() const { return RefAST(new ShortAST(*this)); }
RefAST ShortAST::factory() { return RefAST(new ShortAST); }

// IntAST -----------------------------------------------------------------------------------

void IntAST::setValue(int value)
{
    m_value = value;
    setText(formatSigned(value));
}

const unsigned char* IntAST::getBytes()
{
    putBigEndian(m_bytes, static_cast<std::uint32_t>(m_value), 4);
    return m_bytes;
}

void IntAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const IntAST* s = sameClass<IntAST>(t))
        setValue(s->m_value);
}

RefAST IntAST::clone() const { return RefAST(new IntAST(*this)); }
RefAST IntAST::factory() { return RefAST(new IntAST); }

// FloatAST ---------------------------------------------------------------------------------

void FloatAST::setValue(float value)
{
    m_value = value;
    setText(formatDouble(static_cast<double>(value), std::chars_format::scientific));
}

const unsigned char* FloatAST::getBytes()
{
    std::uint32_t bits = 0x7FC00000u; // the canonical NaN, whatever the payload
    if (!std::isnan(m_value))
        std::memcpy(&bits, &m_value, 4);
    putBigEndian(m_bytes, bits, 4);
    return m_bytes;
}

void FloatAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const FloatAST* s = sameClass<FloatAST>(t))
        setValue(s->m_value);
}

RefAST FloatAST::clone() const { return RefAST(new FloatAST(*this)); }
RefAST FloatAST::factory() { return RefAST(new FloatAST); }

// LongAST ----------------------------------------------------------------------------------

void LongAST::setValue(std::int64_t value)
{
    m_value = value;
    setText(formatSigned(value) + "l");
}

const unsigned char* LongAST::getBytes()
{
    putBigEndian(m_bytes, static_cast<std::uint64_t>(m_value), 8);
    return m_bytes;
}

void LongAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const LongAST* s = sameClass<LongAST>(t))
        setValue(s->m_value);
}

RefAST LongAST::clone() const { return RefAST(new LongAST(*this)); }
RefAST LongAST::factory() { return RefAST(new LongAST); }

// DoubleAST --------------------------------------------------------------------------------

void DoubleAST::setValue(double value)
{
    m_value = value;
    setText(formatDouble(value, std::chars_format::general));
}

const unsigned char* DoubleAST::getBytes()
{
    std::uint64_t bits = 0x7FF8000000000000ull; // the canonical NaN, whatever the payload
    if (!std::isnan(m_value))
        std::memcpy(&bits, &m_value, 8);
    putBigEndian(m_bytes, bits, 8);
    return m_bytes;
}

void DoubleAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const DoubleAST* s = sameClass<DoubleAST>(t))
        setValue(s->m_value);
}

RefAST DoubleAST::clone() const { return RefAST(new DoubleAST(*this)); }
RefAST DoubleAST::factory() { return RefAST(new DoubleAST); }

// StringAST --------------------------------------------------------------------------------

StringAST::StringAST(int type, const std::string& value)
{
    initialize(type, value);
}

const unsigned char* StringAST::getBytes()
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

void StringAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
}

RefAST StringAST::clone() const { return RefAST(new StringAST(*this)); }
RefAST StringAST::factory() { return RefAST(new StringAST); }

// WStringAST -------------------------------------------------------------------------------

WStringAST::WStringAST(int type, const std::u16string& value) : m_value(value)
{
    setType(type);
}

std::string WStringAST::getText() const { return utf16ToUtf8(m_value); }

const unsigned char* WStringAST::getBytes()
{
    m_bytes.resize(m_value.size() * 2);
    for (std::size_t i = 0; i < m_value.size(); ++i) {
        m_bytes[2 * i] = static_cast<unsigned char>(m_value[i] >> 8);
        m_bytes[2 * i + 1] = static_cast<unsigned char>(m_value[i] & 0xFF);
    }
    return m_bytes.data();
}

void WStringAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const WStringAST* s = sameClass<WStringAST>(t))
        m_value = s->m_value;
}

RefAST WStringAST::clone() const { return RefAST(new WStringAST(*this)); }
RefAST WStringAST::factory() { return RefAST(new WStringAST); }

// ByteArrayAST -----------------------------------------------------------------------------

ByteArrayAST::ByteArrayAST(int type, const std::vector<unsigned char>& value)
{
    setType(type);
    setValue(value);
}

ByteArrayAST::ByteArrayAST(int type, std::vector<unsigned char>&& value)
{
    setType(type);
    setValue(std::move(value));
}

void ByteArrayAST::setValue(const std::vector<unsigned char>& value)
{
    m_value = value;
    renewText();
}

void ByteArrayAST::setValue(std::vector<unsigned char>&& value)
{
    m_value = std::move(value);
    renewText();
}

void ByteArrayAST::renewText()
{
    static const char hex[] = "0123456789ABCDEF";
    std::string t = "(Size-" + formatUnsigned(m_value.size()) + ")";
    std::size_t shown = m_value.size() < 20 ? m_value.size() : 20;
    for (std::size_t i = 0; i < shown; ++i) {
        t.push_back(hex[m_value[i] >> 4]);
        t.push_back(hex[m_value[i] & 0xF]);
    }
    if (m_value.size() > 20)
        t += "...";
    setText(t);
}

void ByteArrayAST::initialize(RefAST t)
{
    antlr::CommonAST::initialize(t);
    if (const ByteArrayAST* s = sameClass<ByteArrayAST>(t))
        setValue(s->m_value);
}

RefAST ByteArrayAST::clone() const { return RefAST(new ByteArrayAST(*this)); }
RefAST ByteArrayAST::factory() { return RefAST(new ByteArrayAST); }
