// Constants of the Java class-file format shared by every reader and writer of class files.
#pragma once
#include <cstdint>

// Access flags (16-bit values).
constexpr std::uint16_t ACC_PUBLIC = 0x0001;
constexpr std::uint16_t ACC_PRIVATE = 0x0002;
constexpr std::uint16_t ACC_PROTECTED = 0x0004;
constexpr std::uint16_t ACC_STATIC = 0x0008;
constexpr std::uint16_t ACC_FINAL = 0x0010;
constexpr std::uint16_t ACC_SYNCHRONIZED = 0x0020; // ACC_SUPER on a class
constexpr std::uint16_t ACC_SUPER = 0x0020;
constexpr std::uint16_t ACC_VOLATILE = 0x0040;
constexpr std::uint16_t ACC_TRANSIENT = 0x0080;
constexpr std::uint16_t ACC_NATIVE = 0x0100;
constexpr std::uint16_t ACC_INTERFACE = 0x0200;
constexpr std::uint16_t ACC_ABSTRACT = 0x0400;
constexpr std::uint16_t ACC_STRICT = 0x0800;
constexpr std::uint16_t ACC_MODULE = 0x8000; // a module's description (module-info)
