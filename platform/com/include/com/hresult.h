// Result codes of COM calls, with the values the platform gives them.
#pragma once
#include <cstdint>

namespace com {

using HRESULT = std::int32_t;

// Success is any non-negative code, so S_FALSE (1) counts as a success too; every code with the
// top bit set is a failure.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// Each hex value has its top bit set, so the cast to the signed type gives a negative number and
// FAILED holds for it.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
// The class factory and the server's registration.
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
// Like the codes above, these are negative, so a client's check() or checkCall() turns them into a
// thrown Error.
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);

// A Win32 error code as a result code (FACILITY_WIN32).
constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t code) {
    // Zero and codes already negative as int32 pass unchanged, so 0 stays S_OK and an HRESULT is
    // not wrapped twice. Any other code keeps its low 16 bits under 0x8007: code 5 becomes
    // 0x80070005, equal to E_ACCESSDENIED, and 14 becomes E_OUTOFMEMORY. Bits above the low 16 are
    // dropped.
    return static_cast<std::int32_t>(code) <= 0 ? static_cast<HRESULT>(code)
                                                : static_cast<HRESULT>((code & 0x0000FFFFu) | 0x80070000u);
}

} // namespace com
