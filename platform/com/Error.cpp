// The failed-call exception.
#include "com/error.h"

#include <cstdio>

namespace com {

std::string formatHresult(HRESULT code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

namespace {
std::string message(HRESULT code, const std::string& description) {
    return description.empty() ? "call failed with " + formatHresult(code)
                               : description + " (" + formatHresult(code) + ")";
}
} // namespace

Error::Error(HRESULT code, const std::string& description)
    : std::runtime_error(message(code, description)), code_(code), description_(description) {}

HRESULT check(HRESULT code, const std::string& description) {
    if (FAILED(code))
        throw Error(code, description);
    return code;
}

} // namespace com
