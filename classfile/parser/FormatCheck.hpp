// What the virtual machine's format check refuses in a class file's texts and member
// descriptors, as the parser checks each while it reads: a class the virtual machine would not
// define is refused here too, before any of its bytes reach generated code.
//
// The rules are the virtual machine's for classes of an application's loader: constant-pool
// texts are modified UTF-8 (no NUL byte, no stray or cut sequence, each character in its
// shortest form from version 48 on); a descriptor is read whole by the descriptor grammar, with
// class names in internal form ("java/lang/Object": no ".", ";" or "[", no empty part; before
// version 49 only no "//") and at most 255 array dimensions; a class name of the constant pool
// is one in internal form or an array's descriptor; a field's or method's name is one of its
// kind (isMemberName). Each answers why, in words for a message, or nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formatcheck {

// Texts and descriptors are checked for every class read: the sound ones, nearly all, pass
// these quick checks, which make no message; only a text or descriptor that fails one is read
// again by the functions below for why.

namespace detail {
// The high bit of each byte of (w - ones) | w is set where the byte is 0 or has its own high
// bit set (a borrow runs on only from a 0 byte, which is set already).
inline std::uint64_t oddBytes(std::uint64_t w) { return (w - 0x0101010101010101ull) | w; }
inline std::uint64_t load8(const unsigned char* at)
{
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
}
inline std::uint32_t load4(const unsigned char* at)
{
    std::uint32_t w;
    std::memcpy(&w, at, 4);
    return w;
}
} // namespace detail

// True when no byte is 0 and none has its high bit set: plain ASCII, modified UTF-8 for sure.
inline bool isPlainText(const unsigned char* data, std::size_t size)
{
    using namespace detail;
#if defined(__SSE2__)
    if (size >= 16) {
        // A byte's high bit, or all of a 0 byte's bits; the last sixteen bytes first, so that the
        // loop reads whole blocks only.
        const auto odd = [](const unsigned char* at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_or_si128(v, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
        };
        __m128i any = odd(data + size - 16);
        for (std::size_t i = 0; i + 16 < size; i += 16)
            any = _mm_or_si128(any, odd(data + i));
        return _mm_movemask_epi8(any) == 0;
    }
#endif
    if (size >= 8) {
        std::uint64_t odd = oddBytes(load8(data + size - 8));
        for (std::size_t i = 0; i + 8 < size; i += 8)
            odd |= oddBytes(load8(data + i));
        return (odd & 0x8080808080808080ull) == 0;
    }
    if (size >= 4) {
        const std::uint32_t a = load4(data), b = load4(data + size - 4);
        return (((a - 0x01010101u) | a | (b - 0x01010101u) | b) & 0x80808080u) == 0;
    }
    if (size == 0)
        return true;
    // One to three bytes: the first, the middle and the last are all of them.
    const unsigned a = data[0], b = data[size / 2], c = data[size - 1];
    return (((a - 1) | a | (b - 1) | b | (c - 1) | c) & 0x80u) == 0;
}

// True when the text is modified UTF-8: what modifiedUtf8Problem answers nothing for.
bool isModifiedUtf8(const unsigned char* data, std::size_t size, unsigned major);
// The same for a text of any length, plain or not: a short one plain is told inline; a long one
// is looked through for plain blocks of sixty-four bytes, and from the first that is not plain
// on (that block read again) by isModifiedUtf8.
bool isModifiedUtf8Text(const unsigned char* data, std::size_t size, unsigned major);
inline bool isPoolText(const unsigned char* data, std::size_t size, unsigned major)
{
    if (size < 64)
        return isPlainText(data, size) || isModifiedUtf8(data, size, major);
    return isModifiedUtf8Text(data, size, major);
}

// True when the descriptor (or the class name) is one: what the functions below answer nothing
// for.
bool isFieldDescriptor(std::string_view descriptor, unsigned major);
bool isMethodDescriptor(std::string_view name, std::string_view descriptor, unsigned major);
bool isClassName(std::string_view name, unsigned major);

// `major` is the class file's major version: before 48 a character need not be in its
// shortest form.
std::optional<std::string> modifiedUtf8Problem(const unsigned char* data, std::size_t size, unsigned major);

// Before version 49 a class name is only checked for what both rules refuse (an empty name, ".",
// "[", ";" or "//"): the older rule of names is not the newer one, and leaves a "/" first or last.
std::optional<std::string> fieldDescriptorProblem(std::string_view descriptor, unsigned major);
// `name` is the method's: "<init>" and "<clinit>" return void, and "<clinit>" takes nothing
// from version 51 on.
std::optional<std::string> methodDescriptorProblem(std::string_view name, std::string_view descriptor, unsigned major);
// A class name of the constant pool (CONSTANT_Class): "java/lang/Object", or "[Ljava/lang/Object;".
std::optional<std::string> classNameProblem(std::string_view name, unsigned major);

// The name of a field or a method (a member's, a name and type's, a local variable's, which is a
// field's): not empty; from version 49 on no ".", ";", "[" or "/", and in a method's no "<" or ">"
// but in "<init>" and "<clinit>"; before version 49 a Java identifier, or one of those two for a
// method. Of an older name only its ASCII characters are judged: whether another character may
// stand in an identifier is told by Java's own tables, which change with its Unicode version, and
// a name some virtual machine takes is never refused.
bool isMemberName(std::string_view name, bool method, unsigned major);
std::optional<std::string> memberNameProblem(std::string_view name, bool method, unsigned major);

} // namespace formatcheck
