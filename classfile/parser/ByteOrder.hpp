// Class files are big-endian; these reverse the bytes of a value on the little-endian host.
// Each is its own inverse: bytes that lie in memory in file order become the number, and a
// number becomes bytes that lie in memory most significant first.
#pragma once
#include <cstdint>

inline std::uint16_t bigEndian16(std::uint16_t v) { return __builtin_bswap16(v); }
inline std::uint32_t bigEndian32(std::uint32_t v) { return __builtin_bswap32(v); }
inline std::uint64_t bigEndian64(std::uint64_t v) { return __builtin_bswap64(v); }
