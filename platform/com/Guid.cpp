// The text form of GUIDs.
#include "com/guid.h"

#include <cstdio>

namespace com {

std::string toString(const GUID& g) {
    char text[40];
    // The braced form in upper-case hex: 8, 4 and 4 digits, then Data4's first two bytes and its
    // last six; 38 characters and the terminator fit.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1),
                  unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                  g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

} // namespace com
