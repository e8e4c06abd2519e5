// The failed-call exception and the error info that carries a description across a boundary.
#include "com/error.h"
#include "win32/types.h"

#include <cstdio>
#include <new>

namespace com {

std::string formatHresult(HRESULT code) {
    char text[16];
    // %08X pads to eight upper-case hex digits after "0x". The cast shows a failure code, which is
    // negative, as its 32-bit pattern. Ten characters and the terminator fit the buffer.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

const char* hresultMeaning(HRESULT code) {
    // Any code not listed answers nullptr, so callers must test for it; message then falls back to
    // the bare code.
    switch (code) {
    case E_NOTIMPL: return "not implemented";
    case E_NOINTERFACE: return "no such interface";
    case E_POINTER: return "a null pointer";
    case E_ABORT: return "aborted";
    case E_UNEXPECTED: return "unexpected failure";
    case E_ACCESSDENIED: return "access denied";
    case E_OUTOFMEMORY: return "out of memory";
    case E_INVALIDARG: return "an invalid argument";
    case DISP_E_MEMBERNOTFOUND: return "no such member";
    case DISP_E_TYPEMISMATCH: return "a type mismatch";
    case DISP_E_BADINDEX: return "an index out of range";
    case CLASS_E_NOAGGREGATION: return "the class cannot be aggregated";
    case CLASS_E_CLASSNOTAVAILABLE: return "the server does not serve the class";
    case REGDB_E_CLASSNOTREG: return "the class is not registered";
    case SELFREG_E_TYPELIB: return "the type library could not be registered";
    case SELFREG_E_CLASS: return "the class could not be registered";
    case CO_E_CLASSSTRING: return "the class id is not a valid GUID";
    // The registry's failures, as registration answers them.
    case HRESULT_FROM_WIN32(win32::ERROR_FILE_NOT_FOUND): return "not found";
    case HRESULT_FROM_WIN32(win32::ERROR_DISK_FULL): return "the disk is full";
    case HRESULT_FROM_WIN32(win32::ERROR_LOCK_VIOLATION): return "the file system refused a lock";
    case HRESULT_FROM_WIN32(win32::ERROR_BADDB): return "the registry's file cannot be understood in full";
    case HRESULT_FROM_WIN32(win32::ERROR_KEY_DELETED): return "a registry key was deleted while it was in use";
    case HRESULT_FROM_WIN32(win32::ERROR_NO_SYSTEM_RESOURCES): return "a bound of the registry was reached";
    default: return nullptr;
    }
}

namespace {
// A bare code says nothing to a user: its meaning goes first when it has a known one.
std::string message(HRESULT code, const std::string& description) {
    // A caller's description wins over the table. With an empty one, E_OUTOFMEMORY gives "out of
    // memory (0x8007000E)", and an unlisted code gives "call failed with 0x...".
    if (!description.empty())
        return description + " (" + formatHresult(code) + ")";
    const char* meaning = hresultMeaning(code);
    return meaning != nullptr ? std::string(meaning) + " (" + formatHresult(code) + ")"
                              : "call failed with " + formatHresult(code);
}

// Kept per thread, so a description left by a failed call is taken only by a check on that same
// thread.
thread_local std::string errorInfo;

// Inside a handler that must not throw: a description that cannot be stored is dropped.
void leave(const char* description) noexcept {
    // Assigning may allocate and throw bad_alloc. Catching it keeps leave noexcept, and clear
    // leaves the slot empty rather than holding an older text.
    try {
        errorInfo = description;
    } catch (...) {
        errorInfo.clear();
    }
}
} // namespace

Error::Error(HRESULT code, const std::string& description)
    : std::runtime_error(message(code, description)), code_(code), description_(description) {}

// Successful codes, S_FALSE among them, come back unchanged; only FAILED codes throw.
HRESULT check(HRESULT code, const std::string& description) {
    if (FAILED(code))
        throw Error(code, description);
    return code;
}

void SetErrorInfo(const std::string& description) { errorInfo = description; }

std::string TakeErrorInfo() {
    // The swap returns the text and empties the slot together, so each description is taken at
    // most once.
    std::string taken;
    taken.swap(errorInfo);
    return taken;
}

HRESULT checkCall(HRESULT code) {
    // The slot is emptied even on success, so a description left earlier cannot attach itself to a
    // later failure.
    std::string description = TakeErrorInfo();
    if (FAILED(code))
        throw Error(code, description);
    return code;
}

HRESULT resultOfCurrentException() noexcept {
    try {
        // Rethrows the exception being handled; this must run inside a catch block, or
        // std::terminate is called.
        throw;
    } catch (const Error& e) {
        // The bare description is stored when there is one, without the code suffix that what()
        // adds.
        leave(e.description().empty() ? e.what() : e.description().c_str());
        // An Error built with a success code would otherwise report success across the boundary,
        // so it becomes E_FAIL.
        return FAILED(e.code()) ? e.code() : E_FAIL;
    } catch (const std::bad_alloc&) {
        // This handler must stay ahead of the std::exception one, which would otherwise catch
        // bad_alloc and answer E_FAIL.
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
