// Small, bounded registry reads and writes for the JVM discovery and the JRE mirror. Every
// failure answers false: a key that does not open is absent, a value that does not read is
// missing.
#pragma once
#include <string>

#include "win32/registry.h"

// Owns one open key and closes it when it leaves scope.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() { close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool open(win32::HKEY parent, const std::string& path, win32::REGSAM access);
    // Creates the key (or opens it when it exists), non-volatile.
    bool create(win32::HKEY parent, const std::string& path, win32::REGSAM access,
                const win32::SECURITY_ATTRIBUTES* security);
    void close();
    win32::HKEY get() const { return key; }

private:
    win32::HKEY key = nullptr;
};

// Values and subkey names longer than these are treated as absent, as the registry layout of
// the vendors never needs more.
inline constexpr unsigned registryValueBufferSize = 1024;
inline constexpr unsigned registryNameBufferSize = 260;

// Reads a value as text whatever its type: the bytes the registry returns, up to the first
// zero within them. A value without a terminating zero is never read past its length.
bool readStringValue(win32::HKEY key, const char* name, std::string& value);

// The name of the subkey at index; false at the end, on any error and for a name that does not
// fit the name buffer.
bool enumSubkeyName(win32::HKEY key, win32::DWORD index, std::string& name);

// Writes a REG_SZ value with its terminating zero.
bool writeStringValue(win32::HKEY key, const char* name, const std::string& value);
