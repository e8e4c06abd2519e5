// Bounded registry reads and writes over the Win32-shaped registry.
#include "RegistryAccess.hpp"

#include <cstring>

// Closing first releases any key already held, and a failed open leaves the object holding none.
bool RegistryKey::open(win32::HKEY parent, const std::string& path, win32::REGSAM access) {
    close();
    win32::HKEY opened = nullptr;
    if (win32::RegOpenKeyExA(parent, path.c_str(), 0, access, &opened) != win32::ERROR_SUCCESS) return false;
    key = opened;
    return true;
}

bool RegistryKey::create(win32::HKEY parent, const std::string& path, win32::REGSAM access,
                         const win32::SECURITY_ATTRIBUTES* security) {
    // The disposition is discarded, so a caller cannot tell a new key from an existing one.
    close();
    win32::HKEY created = nullptr;
    win32::DWORD disposition = 0;
    if (win32::RegCreateKeyExA(parent, path.c_str(), 0, nullptr, win32::REG_OPTION_NON_VOLATILE, access,
                               security, &created, &disposition) != win32::ERROR_SUCCESS)
        return false;
    key = created;
    return true;
}

void RegistryKey::close() {
    if (key) win32::RegCloseKey(key);
    // Resetting to null makes a second close, or the destructor after close, do nothing.
    key = nullptr;
}

// A value too long for the buffer fails the query and reads as missing.
bool readStringValue(win32::HKEY key, const char* name, std::string& value) {
    char buffer[registryValueBufferSize] = {};
    win32::DWORD size = sizeof buffer;
    win32::DWORD type = 0;
    if (win32::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<win32::BYTE*>(buffer), &size) !=
        win32::ERROR_SUCCESS)
        return false;
    // The registry answers how many bytes it wrote; the text ends at the first zero among them.
    const size_t length = size > sizeof buffer ? sizeof buffer : size;
    const void* zero = std::memchr(buffer, 0, length);
    value.assign(buffer, zero ? static_cast<const char*>(zero) - buffer : length);
    return true;
}

bool enumSubkeyName(win32::HKEY key, win32::DWORD index, std::string& name) {
    char buffer[registryNameBufferSize] = {};
    win32::DWORD size = sizeof buffer;
    if (win32::RegEnumKeyExA(key, index, buffer, &size, nullptr, nullptr, nullptr, nullptr) != win32::ERROR_SUCCESS)
        return false;
    // On success the size counts characters without the terminating zero. The clamp only keeps the
    // copy inside the buffer.
    name.assign(buffer, size < sizeof buffer ? size : sizeof buffer);
    return true;
}

bool writeStringValue(win32::HKEY key, const char* name, const std::string& value) {
    // The size counts the terminating zero, which REG_SZ data carries.
    return win32::RegSetValueExA(key, name, 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(value.c_str()),
                                 static_cast<win32::DWORD>(value.size() + 1)) == win32::ERROR_SUCCESS;
}
