// The loosely typed values that automation calls pass where a parameter may hold one of
// several kinds (or nothing), and arrays of them.
#pragma once
#include <string>
#include <variant>
#include <vector>

namespace com {

using Variant = std::variant<std::monostate, long, bool, std::string>;
using SafeArray = std::vector<Variant>;

// Automation's boolean: all bits set for true.
using VARIANT_BOOL = short;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

} // namespace com
