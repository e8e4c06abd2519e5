// Walking the parts of a text between separator characters, shared by the string utilities of
// the type mapping and the substitution of qualified names.
#pragma once
#include <cstddef>
#include <string>

namespace textparts {

// Calls part(start, length) for each run of characters between separators, in order, and
// says whether there was one: runs of separators count as one, and none at either end.
template <class Separator, class Part>
inline bool forEachPart(const std::string& text, Separator separator, Part part)
{
    const std::size_t n = text.size();
    bool any = false;
    for (std::size_t i = 0; i < n;) {
        while (i < n && separator(text[i]))
            ++i;
        if (i == n)
            break;
        const std::size_t start = i;
        while (i < n && !separator(text[i]))
            ++i;
        part(start, i - start);
        any = true;
    }
    return any;
}

} // namespace textparts
