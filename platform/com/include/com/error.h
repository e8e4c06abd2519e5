// The exception that a failed automation call throws: the call's result code and, where the
// callee gave one, a description for the user.
#pragma once
#include <stdexcept>
#include <string>

#include "com/hresult.h"

namespace com {

class Error : public std::runtime_error {
public:
    explicit Error(HRESULT code, const std::string& description = std::string());

    HRESULT code() const noexcept { return code_; }
    // The callee's description; empty when it gave none.
    const std::string& description() const noexcept { return description_; }

private:
    HRESULT code_;
    std::string description_;
};

// Throws Error(code, description) when code is a failure; answers code otherwise.
HRESULT check(HRESULT code, const std::string& description = std::string());

// "0x80004005" for E_FAIL.
std::string formatHresult(HRESULT code);
// What a code means in words ("the class is not registered" for REGDB_E_CLASSNOTREG); null
// for a code without known words.
const char* hresultMeaning(HRESULT code);

// The description a failing callee leaves for its caller on the calling thread, read back
// (and cleared) by the caller right after the call, as a return value cannot carry it.
void SetErrorInfo(const std::string& description);
std::string TakeErrorInfo();

// For a call across a module boundary: throws Error(code, the callee's description) when code
// is a failure; answers code otherwise.
HRESULT checkCall(HRESULT code);

// The result code for the exception being handled (call inside a catch block): an Error's
// code, E_OUTOFMEMORY, or E_FAIL for anything else; its text is left as the error info.
HRESULT resultOfCurrentException() noexcept;

// Runs body where a module answers its callers: what it answers, or the code of what it
// threw with the description left as error info. Nothing thrown passes the boundary.
template <class Body>
HRESULT guard(Body&& body) noexcept {
    try {
        TakeErrorInfo();  // no stale description is read back after this call
        return body();
    } catch (...) {
        return resultOfCurrentException();
    }
}

} // namespace com
