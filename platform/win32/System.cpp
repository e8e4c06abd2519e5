/*
 * Win32-shaped environment, setting-change broadcast and dynamic-loading calls, built on POSIX
 * getenv/setenv and dlopen/dlsym/dlclose. Most failures are reported through a per-thread last
 * error, as on Windows. Environment reads and writes share one mutex. WM_SETTINGCHANGE broadcasts
 * are logged and handed to listeners held in one process-wide registry.
 */
#include "win32/system.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace win32 {

namespace {
// Per thread, and left unchanged by a call that succeeds.
thread_local DWORD lastError = 0;
// What the loader said of the last library that failed. A plain buffer, which needs nothing done
// at its thread's end. (A thread_local with a destructor keeps the library that holds it loaded
// for as long as its thread lives; the registry's reason for a refusal is one, see Registry.cpp.)
thread_local char loadError[512];
std::mutex envMutex;   // setenv/getenv are not safe against each other
}

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

// ---- Environment ------------------------------------------------------------------------

DWORD GetEnvironmentVariableA(const char* name, char* buffer, DWORD size) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> lock(envMutex);
    const char* v = std::getenv(name);
    if (!v) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    const size_t n = std::strlen(v);
    // Value "abc" (n = 3): size 4 copies it and answers 3; size 3 or a null buffer copies nothing
    // and answers 4.
    if (!buffer || n + 1 > size) return DWORD(n + 1);
    std::memcpy(buffer, v, n + 1);
    return DWORD(n);
}

BOOL SetEnvironmentVariableA(const char* name, const char* value) {
    // Empty names and names holding '=' are refused before the lock is taken.
    if (!name || !*name || std::strchr(name, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(envMutex);
    const int rc = value ? ::setenv(name, value, 1) : ::unsetenv(name);
    return rc == 0 ? TRUE : FALSE;
}

std::string expandEnvironmentStrings(const std::string& text) {
    std::string out;
    // The lock covers the whole expansion, so no setenv can change a value while it is being
    // copied.
    std::lock_guard<std::mutex> lock(envMutex);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            const size_t close = text.find('%', i + 1);
            // "%%" fails close > i + 1, so its first % is copied as plain text.
            if (close != std::string::npos && close > i + 1) {
                const std::string name = text.substr(i + 1, close - i - 1);
                if (const char* v = std::getenv(name.c_str())) {
                    out += v;
                    i = close + 1;
                    continue;
                }
                // An unknown name stays as written; its closing % may open the next one.
                out += text.substr(i, close - i);
                // "%X%Y%" with X unset and Y=1: "%X" is copied, i stops on the second %, and "%Y%"
                // then expands, giving "%X1".
                i = close;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

DWORD ExpandEnvironmentStringsA(const char* source, char* destination, DWORD size) {
    if (!source) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string r = expandEnvironmentStrings(source);
    // Unlike GetEnvironmentVariableA, the answer counts the NUL even when the text was copied.
    if (destination && r.size() + 1 <= size) std::memcpy(destination, r.c_str(), r.size() + 1);
    return DWORD(r.size() + 1);
}

// ---- Broadcast --------------------------------------------------------------------------

namespace {
// The mutex guards the listeners, the log and nextId alike.
struct Broadcasts {
    std::mutex mutex;
    std::map<int, broadcast::Listener> listeners;
    std::vector<SettingChange> log;
    int nextId = 1;
};
Broadcasts& broadcasts() {
    static Broadcasts b;
    return b;
}
} // namespace

LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, DWORD_PTR* result) {
    if (result) *result = 0;
    // Any other window or message has no effect, yet still answers 1.
    if (window != HWND_BROADCAST || message != WM_SETTINGCHANGE) return 1;
    // The text is copied, so neither the log nor the listeners depend on the caller's buffer.
    SettingChange change{wParam, lParam ? reinterpret_cast<const char*>(lParam) : "", flags, timeout};
    std::map<int, broadcast::Listener> listeners;
    {
        auto& b = broadcasts();
        std::lock_guard<std::mutex> lock(b.mutex);
        b.log.push_back(change);
        // The listeners are copied, so one removed during delivery may still be called this time.
        listeners = b.listeners;
    }
    // Delivered outside the lock so that a listener may broadcast in turn.
    for (auto& l : listeners) l.second(change);
    return 1;
}

namespace broadcast {
int addListener(Listener listener) {
    auto& b = broadcasts();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Ids start at 1 and only grow, so a removed id is never reused.
    const int id = b.nextId++;
    b.listeners[id] = std::move(listener);
    return id;
}
void removeListener(int id) {
    auto& b = broadcasts();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.listeners.erase(id);
}
std::vector<SettingChange> recorded() {
    auto& b = broadcasts();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.log;
}
void clearRecorded() {
    auto& b = broadcasts();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.log.clear();
}
} // namespace broadcast

// ---- Dynamic loading --------------------------------------------------------------------

HMODULE LoadLibraryA(const char* fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        std::snprintf(loadError, sizeof loadError, "%s", "no file name");
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at once, so a missing one fails here, not at first use.
    void* h = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        const char* why = ::dlerror();
        std::snprintf(loadError, sizeof loadError, "%s", why ? why : "unknown error");
    }
    return static_cast<HMODULE>(h);
}

// A successful load does not clear it; it holds the thread's last failure.
std::string lastLoadError() { return loadError; }

HMODULE GetModuleHandleA(const char* moduleName) {
    // The handle of the main program.
    if (!moduleName) return static_cast<HMODULE>(::dlopen(nullptr, RTLD_NOW));
    void* h = ::dlopen(moduleName, RTLD_NOW | RTLD_NOLOAD);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // RTLD_NOLOAD still counts a reference; a module handle does not own one.
    ::dlclose(h);
    return static_cast<HMODULE>(h);
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
    if (!module || !procName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* p = ::dlsym(module, procName);
    if (!p) SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(p);
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) return FALSE;
    // Each successful LoadLibraryA needs its own FreeLibrary, since dlclose drops one reference.
    return ::dlclose(module) == 0 ? TRUE : FALSE;
}

} // namespace win32
