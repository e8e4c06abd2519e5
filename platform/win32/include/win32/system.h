// Environment variables, the environment-change broadcast and dynamic loading with
// Win32-shaped calls.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "win32/types.h"

namespace win32 {

// --- Environment -------------------------------------------------------------------------
// Length of the value without its NUL when it fits into size bytes; otherwise the size
// needed including the NUL; 0 with ERROR_ENVVAR_NOT_FOUND when the variable is missing.
DWORD GetEnvironmentVariableA(const char* name, char* buffer, DWORD size);
// value null removes the variable.
BOOL SetEnvironmentVariableA(const char* name, const char* value);
// Replaces every %NAME% of a set variable by its value (unknown ones stay as written);
// answers the size needed including the NUL, 0 on failure.
DWORD ExpandEnvironmentStringsA(const char* source, char* destination, DWORD size);
std::string expandEnvironmentStrings(const std::string& text);

// --- Window messages that cross processes ------------------------------------------------
inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xffff));
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT SMTO_NORMAL = 0x0000;
inline constexpr UINT SMTO_BLOCK = 0x0001;
inline constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

// A broadcast of WM_SETTINGCHANGE is recorded and delivered to in-process listeners; the
// text that lParam points to (or empty) is what they receive. Other messages are ignored.
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, DWORD_PTR* result);

struct SettingChange {
    WPARAM wParam;
    std::string area;   // the text lParam pointed to
    UINT flags;
    UINT timeout;
};
namespace broadcast {
using Listener = std::function<void(const SettingChange&)>;
int addListener(Listener listener);   // answers an id for removeListener
void removeListener(int id);
std::vector<SettingChange> recorded();
void clearRecorded();
} // namespace broadcast

// --- Dynamic loading ---------------------------------------------------------------------
HMODULE LoadLibraryA(const char* fileName);
// The loader's own words for the last LoadLibraryA of this thread that failed.
std::string lastLoadError();
// Only a library that is already loaded; null otherwise (it is not loaded here).
HMODULE GetModuleHandleA(const char* moduleName);
FARPROC GetProcAddress(HMODULE module, const char* procName);
BOOL FreeLibrary(HMODULE module);

} // namespace win32
