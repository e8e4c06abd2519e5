// Text from files as messages and logs show it: on one line, and a name of any length cut to
// one that can be read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Text as one line of a log or message can show it: control characters, backslashes and bytes
// that are not UTF-8 escaped as in C ("\n", "\x0b").
std::string printable(std::string_view text);

// How long a name quoted in a message may be before it is cut.
inline constexpr std::size_t shownNameLimit = 200;

// A name that a file gave, as a message quotes it: printable, and when longer than `limit` bytes
// cut there (at a character's start) and followed by "..." and its size, "(400000 bytes)", so
// that a name of any length leaves the message short enough to read.
std::string shownName(std::string_view name, std::size_t limit = shownNameLimit);

// A path as a message quotes it: printable, and when longer than `limit` bytes its middle left
// out ("/home/me/pro...ject/p/C.class (312 bytes)"), so that its start still says where and its
// end which file, however long a folder or a name in it is.
std::string shownPath(std::string_view path, std::size_t limit = shownNameLimit);

} // namespace text
