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

} // namespace com
