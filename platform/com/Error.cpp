// The failed-call exception and the error info that carries a description across a boundary.
#include "com/error.h"

#include <cstdio>
#include <new>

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

thread_local std::string errorInfo;

// Inside a handler that must not throw: a description that cannot be stored is dropped.
void leave(const char* description) noexcept {
    try {
        errorInfo = description;
    } catch (...) {
        errorInfo.clear();
    }
}
} // namespace

Error::Error(HRESULT code, const std::string& description)
    : std::runtime_error(message(code, description)), code_(code), description_(description) {}

HRESULT check(HRESULT code, const std::string& description) {
    if (FAILED(code))
        throw Error(code, description);
    return code;
}

void SetErrorInfo(const std::string& description) { errorInfo = description; }

std::string TakeErrorInfo() {
    std::string taken;
    taken.swap(errorInfo);
    return taken;
}

HRESULT checkCall(HRESULT code) {
    std::string description = TakeErrorInfo();
    if (FAILED(code))
        throw Error(code, description);
    return code;
}

HRESULT resultOfCurrentException() noexcept {
    try {
        throw;
    } catch (const Error& e) {
        leave(e.description().empty() ? e.what() : e.description().c_str());
        return FAILED(e.code()) ? e.code() : E_FAIL;
    } catch (const std::bad_alloc&) {
        leave("out of memory");
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        leave(e.what());
        return E_FAIL;
    } catch (...) {
        leave("unknown exception");
        return E_FAIL;
    }
}

} // namespace com
