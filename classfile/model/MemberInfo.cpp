/*
 * Holds one constant-pool value tagged by kind, kept as UTF-8 text, UTF-16 text or a number in a
 * union. toString renders the value as text, and getValue copies it into the reusable holder.
 * MethodInfo and FieldInfo copy all their members and start with zero access flags.
 */
#include "MemberInfo.hpp"

#include "StringUtil.hpp"

#include <charconv>
#include <cmath>

ConstantPoolValue::ConstantPoolValue() : kind(None) { number.d = 0.0; }

ConstantPoolValue::ConstantPoolValue(std::string value) : text(std::move(value)), kind(Utf8) { number.d = 0.0; }

ConstantPoolValue::ConstantPoolValue(std::u16string value) : wideText(std::move(value)), kind(Unicode)
{
    // Writing the double member first gives the union's full width a set value before any narrower
    // member is stored, so a later copy of number copies only set bytes.
    number.d = 0.0;
}

ConstantPoolValue::ConstantPoolValue(std::int32_t value) : kind(Integer)
{
    number.d = 0.0;
    number.i = value;
}

ConstantPoolValue::ConstantPoolValue(float value) : kind(Float)
{
    number.d = 0.0;
    number.f = value;
}

ConstantPoolValue::ConstantPoolValue(std::int64_t value) : kind(Long) { number.l = value; }

ConstantPoolValue::ConstantPoolValue(double value) : kind(Double) { number.d = value; }

ConstantPoolValue::ConstantPoolValue(const ConstantPoolValue& other)
    : text(other.text), wideText(other.wideText), number(other.number), kind(other.kind)
{
}

ConstantPoolValue& ConstantPoolValue::operator=(const ConstantPoolValue& other)
{
    // The guard skips copying when an object is assigned to itself.
    if (this != &other) {
        kind = other.kind;
        text = other.text;
        wideText = other.wideText;
        number = other.number;
        holder = other.holder;
    }
    return *this;
}

ConstantPoolValue::~ConstantPoolValue() = default;

namespace {

// Shortest text that reads back to the same value; to_chars ignores the locale.
template <typename T> std::string shortest(T value, std::chars_format format)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string ConstantPoolValue::toString() const
{
    switch (kind) {
    case Utf8:
        return text;
    case Unicode:
        return utf16ToUtf8(wideText);
    case Integer:
        return std::to_string(number.i);
    case Float:
        // A NaN or infinite float gives empty text. Any other float gives the shortest text that
        // reads back to the same value, for example 0.5f gives "0.5".
        if (!std::isfinite(static_cast<double>(number.f)))
            return std::string();
        return shortest(number.f, std::chars_format::general);
    case Long:
        // A long gets the suffix "l", so 5 gives "5l".
        return std::to_string(static_cast<long long>(number.l)) + "l";
    case Double:
        if (!std::isfinite(number.d))
            return std::string();
        // Doubles always use exponent form, so 1.5 gives "1.5e+00"; a NaN or infinite double gives
        // empty text, as a float does.
        return shortest(number.d, std::chars_format::scientific);
    default:
        return std::string();
    }
}

ConstantPoolValue::Value& ConstantPoolValue::getValue()
{
    // Only the member for the current kind is written into holder, so members written by earlier
    // calls remain. A non-finite float or double leaves holder.number as it was. Changes made
    // through the returned reference do not reach text, wideText or number.
    switch (kind) {
    case Utf8:
        holder.text = text;
        break;
    case Unicode:
        holder.wideText = wideText;
        break;
    case Integer:
        holder.number.i = number.i;
        break;
    case Float:
        if (std::isfinite(static_cast<double>(number.f)))
            holder.number.f = number.f;
        break;
    case Long:
        holder.number.l = number.l;
        break;
    case Double:
        if (std::isfinite(number.d))
            holder.number.d = number.d;
        break;
    default:
        break;
    }
    return holder;
}

// The access flags start at zero; every other member is default-constructed.
MethodInfo::MethodInfo() : accessFlags(0) {}
MethodInfo::MethodInfo(const MethodInfo& other) = default;
MethodInfo& MethodInfo::operator=(const MethodInfo& other) = default;
MethodInfo::~MethodInfo() = default;

FieldInfo::FieldInfo() : accessFlags(0) {}
FieldInfo::FieldInfo(const FieldInfo& other) = default;
FieldInfo& FieldInfo::operator=(const FieldInfo& other) = default;
FieldInfo::~FieldInfo() = default;
