/*
 * Tests of ConstantPoolValue, the constant a field carries, and of the flag tests of member
 * records. The texts are what generated C++ initialisers hold: longs end in 'l', floats print
 * short, doubles keep the exponent form, text and UTF-16 come out as UTF-8, and NaN or infinite
 * values give no text. Copies must keep kind and value, and the text must not follow the process's
 * numeric locale.
 */
#include "MemberFilterOptions.hpp"
#include "MemberInfo.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A value and the text that toString must give for it.
struct TextCase {
    ConstantPoolValue value;
    const char* text;
};

TEST(ConstantPoolValue, TextsAreCxxLiterals)
{
    // The UTF-16 case needs two literals, because a hex escape would swallow a following B; the
    // expected bytes are the UTF-8 form of U+00E9.
    const TextCase cases[] = {
        {ConstantPoolValue(std::int32_t(-7)), "-7"},
        {ConstantPoolValue(std::int64_t(5)), "5l"},
        {ConstantPoolValue(std::int64_t(4294967296LL)), "4294967296l"},
        {ConstantPoolValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808l"},
        {ConstantPoolValue(0.5f), "0.5"},
        {ConstantPoolValue(1.0f), "1"},
        {ConstantPoolValue(std::string("some text")), "some text"},
        {ConstantPoolValue(std::string()), ""},
        {ConstantPoolValue(std::u16string(u"A\u00e9B")), "A\xc3\xa9" "B"},
        {ConstantPoolValue(), ""},
        {ConstantPoolValue(std::numeric_limits<double>::quiet_NaN()), ""},
        {ConstantPoolValue(std::numeric_limits<double>::infinity()), ""},
        {ConstantPoolValue(-std::numeric_limits<double>::infinity()), ""},
        {ConstantPoolValue(std::numeric_limits<float>::quiet_NaN()), ""},
        {ConstantPoolValue(std::numeric_limits<float>::infinity()), ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.value.toString(), c.text) << "kind " << int(c.value.kind);
}

// Floating constants become initialisers in generated code: they must read back unchanged.
TEST(ConstantPoolValue, FloatingTextsReadBackToTheSameValue)
{
    // Among them are the smallest subnormal double, the largest finite one, and 1e22; each must
    // survive a trip through its text.
    const double doubles[] = {0.1, 1.0 / 3.0, 4.9e-324, 1.7976931348623157e308, -2.5, 123456789.123456789, 1e22};
    for (double d : doubles) {
        std::string text = ConstantPoolValue(d).toString();
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
        EXPECT_NE(text.find('e'), std::string::npos) << "doubles keep the exponent form: " << text;
    }
    // 16777217.0f is no float value: it is rounded to 16777216 when compiled, and that is what the
    // text must give back.
    const float floats[] = {0.1f, 1.0f / 3.0f, 1.4e-45f, 3.4028235e38f, 16777217.0f, -0.75f};
    for (float f : floats) {
        std::string text = ConstantPoolValue(f).toString();
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    }
    EXPECT_EQ(ConstantPoolValue(1.0).toString(), "1e+00");
}

TEST(ConstantPoolValue, TextsIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string that this one returned.
    std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so a skip needs nothing restored.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::string d = ConstantPoolValue(2.5).toString();
    std::string f = ConstantPoolValue(2.5f).toString();
    // Restored before the checks, so the rest of the run has the saved locale whatever they find.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(d, "2.5e+00");
    EXPECT_EQ(f, "2.5");
}

TEST(ConstantPoolValue, CopiesKeepKindAndValue)
{
    // 4294967296 is 2^32: a copy that kept only 32 bits of the number would read back 0.
    ConstantPoolValue big(std::int64_t(4294967296LL));
    ConstantPoolValue copy(big);
    EXPECT_EQ(copy.kind, ConstantPoolValue::Long);
    EXPECT_EQ(copy.number.l, 4294967296LL);
    ConstantPoolValue assigned;
    assigned = ConstantPoolValue(std::string("x"));
    EXPECT_EQ(assigned.kind, ConstantPoolValue::Utf8);
    EXPECT_EQ(assigned.text, "x");

    FieldInfo field;
    EXPECT_EQ(field.constantValue.kind, ConstantPoolValue::None);
    EXPECT_EQ(field.constantValue.toString(), "");
    field.setName("MAX");
    field.setDescriptor("I");
    field.constantValue = ConstantPoolValue(std::int32_t(10));
    FieldInfo fieldCopy = field;
    EXPECT_EQ(fieldCopy.getName(), "MAX");
    EXPECT_EQ(fieldCopy.constantValue.kind, ConstantPoolValue::Integer);
    EXPECT_EQ(fieldCopy.constantValue.number.i, 10);
}

TEST(ConstantPoolValue, GetValueRefreshesTheHolderOfItsKind)
{
    ConstantPoolValue v(std::int32_t(42));
    EXPECT_EQ(v.getValue().number.i, 42);
    ConstantPoolValue nan(std::numeric_limits<double>::quiet_NaN());
    // The holder is changed behind the value; getValue must give what the holder now holds, not
    // the NaN the value was made with.
    nan.holder.number.d = 7.0;
    EXPECT_EQ(nan.getValue().number.d, 7.0);
    ConstantPoolValue s(std::string("abc"));
    EXPECT_EQ(s.getValue().text, "abc");
}

TEST(MemberRecords, FlagTests)
{
    MethodInfo m;
    // 0x0109 is ACC_NATIVE 0x0100, ACC_STATIC 0x0008 and ACC_PUBLIC 0x0001 of the class file
    // format.
    m.setAccessFlags(0x0109);
    EXPECT_EQ(m.isPublic(), 1);
    EXPECT_EQ(m.isStatic(), 1);
    EXPECT_EQ(m.isNative(), 1);
    EXPECT_EQ(m.isPrivate(), 0);
    EXPECT_EQ(m.isProtected(), 0);
    FieldInfo f;
    // Each test reads only its own bit, so both answer even in a combination the class file format
    // does not allow for one member.
    f.setAccessFlags(ACC_PRIVATE | ACC_PROTECTED);
    EXPECT_EQ(f.isPrivate(), 1);
    EXPECT_EQ(f.isProtected(), 1);
    EXPECT_EQ(f.isPublic(), 0);
    EXPECT_EQ(f.isStatic(), 0);
}

} // namespace
